#include "platform/viewer/cxf_drawing.h"

#include "platform/viewer/test_drawings.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

constexpr char kHeader[] = "MAPPA\r\nA123_0015A0\r\n1000\r\n";
constexpr char kLinea[] = "LINEA\r\n1\r\n2\r\n100.5\r\n200.5\r\n110.5\r\n210.5\r\n";

struct Read {
    ReadEnd end;
    Drawing drawing;
};

Read ReadSheet(const std::string& bytes)
{
    win::TextFile file;
    file.OpenBytes(bytes);
    Read read;
    read.end = ReadCxfDrawing(file, read.drawing, ReadLimits::ForFile(bytes.size()));
    return read;
}

// A record the file ends inside, even one whose last number is cut
// ("144" of "14456.2"), draws nothing and leaves the extent alone.
TEST(CxfDrawing, ARecordCutShortIsNotDrawn)
{
    const Read whole = ReadSheet(std::string(kHeader) + kLinea + "EOF\r\n");
    ASSERT_EQ(whole.end, ReadEnd::Whole);
    for (const char* cut : {"LINEA\r\n1\r\n3\r\n1.5\r\n2.5\r\n14456.2\r\n144", "LINEA\r\n1\r\n3\r\n1.5\r\n2.5\r\n1",
                            "TESTO\r\nA\r\n1\r\n0\r\n50000"}) {
        const Read read = ReadSheet(std::string(kHeader) + kLinea + cut);
        EXPECT_EQ(read.end, ReadEnd::Cut) << cut;
        EXPECT_EQ(read.drawing.Elements(), 1u) << cut;
        EXPECT_EQ(read.drawing.Paths().size(), 1u) << cut;
        EXPECT_TRUE(read.drawing.Labels().empty()) << cut;
        EXPECT_EQ(read.drawing.Extent().minX, whole.drawing.Extent().minX) << cut;
        EXPECT_EQ(read.drawing.Extent().maxY, whole.drawing.Extent().maxY) << cut;
    }
}

// Without a whole EOF line the sheet is cut wherever the cut fell, even past
// its last record's last line end: that record is not drawn.
TEST(CxfDrawing, ASheetWithoutItsEofLineIsCut)
{
    for (const char* end : {"", "EO", "E"}) {
        const Read read = ReadSheet(std::string(kHeader) + kLinea + kLinea + end);
        EXPECT_EQ(read.end, ReadEnd::Cut) << end;
        EXPECT_EQ(read.drawing.Elements(), 1u) << end;
        EXPECT_EQ(read.drawing.Paths().size(), 1u) << end;
    }
    const Read whole = ReadSheet(std::string(kHeader) + kLinea + kLinea + "EOF\r\n");
    EXPECT_EQ(whole.end, ReadEnd::Whole);
    EXPECT_EQ(whole.drawing.Elements(), 2u);
}

TEST(CxfDrawing, TextsAreTheWindowsCodePage)
{
    const Read read =
        ReadSheet(std::string(kHeader) + "TESTO\r\n\x80 Citt\xE0 \x93x\x94\r\n1\r\n0\r\n5\r\n5\r\nEOF\r\n");
    ASSERT_EQ(read.drawing.Labels().size(), 1u);
    EXPECT_EQ(read.drawing.Text(read.drawing.Labels()[0]), "€ Città “x”");
}

// Sheets may lie at negative coordinates: a line in any tile, first or not.
TEST(CxfDrawing, ALineInAnyTileAroundTheOriginIsKept)
{
    for (const auto& lines : test::TileCases()) {
        std::string sheet = kHeader;
        for (const std::vector<test::Point>& line : lines) {
            sheet += "LINEA\r\n1\r\n" + std::to_string(line.size()) + "\r\n";
            for (const test::Point p : line)
                sheet += std::to_string(p.x) + "\r\n" + std::to_string(p.y) + "\r\n";
        }
        const Read read = ReadSheet(sheet + "EOF\r\n");
        EXPECT_EQ(read.end, ReadEnd::Whole);
        test::ExpectPaths(read.drawing, lines);
    }
}

}  // namespace
}  // namespace viewer
