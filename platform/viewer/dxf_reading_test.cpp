// DXF drawings from other programs, read as the control reads them: in the
// reader program, through GDAL.
#include "platform/viewer/dxf_reading.h"
#include "platform/viewer/test_drawings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

namespace viewer {
namespace {

using test::TempFile;

// A text DXF: the header's version and code page (none when empty), the
// entities, and the end of file unless it is cut.
std::string Dxf(const std::string& version, const std::string& codePage, const std::string& entities,
                bool ended = true)
{
    std::string dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + version + "\n";
    if (!codePage.empty())
        dxf += "9\n$DWGCODEPAGE\n3\n" + codePage + "\n";
    dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities;
    return ended ? dxf + "0\nENDSEC\n0\nEOF\n" : dxf;
}

std::string Line(int y)
{
    return "0\nLINE\n8\n0\n10\n0\n20\n" + std::to_string(y) + "\n11\n5\n21\n" + std::to_string(y) + "\n";
}

struct Read {
    std::optional<ReadEnd> end;
    Drawing drawing;
};

Read ReadDxf(const std::string& bytes)
{
    const TempFile file("drawing.dxf", bytes);
    Read read;
    const int fd = open(file.Path().c_str(), O_RDONLY | O_CLOEXEC);
    const std::unique_ptr<DxfReading> reading = DxfReading::Start(fd, bytes.size(), read.drawing);
    close(fd);
    while (reading && !(read.end = reading->Step())) {
        pollfd awaited{reading->Awaited(), POLLIN, 0};
        poll(&awaited, 1, 100);
    }
    return read;
}

TEST(DxfReading, TextsAreReadInTheEncodingTheDrawingHas)
{
    struct Case {
        const char *version, *codePage, *kind, *text, *shown;
    };
    const Case cases[] = {
        // From 2007 on UTF-8, whatever code page the header names.
        {"AC1024", "ANSI_1252", "TEXT", "Citt\xC3\xA0 \xC3\xA8 gi\xC3\xA0 \xE2\x82\xAC", "Città è già €"},
        {"AC1009", "ANSI_1252", "TEXT", "\x80 Citt\\U+00E0", "€ Città"},
        {"AC1015", "ANSI_1250", "TEXT", "\x8A\xE8", "Šč"},
        {"AC1015", "", "TEXT", "\x80", "€"},
        {"AC1024", "ANSI_1252", "MTEXT", "PRIMA\\PSECONDA \\U+00E8", "PRIMA\nSECONDA è"},
        // An escape names its character, not the code page's byte of that number.
        {"AC1015", "ANSI_1252", "TEXT", "\\U+0080\x80", "\u0080€"},
        {"AC1015", "ANSI_1252", "MTEXT", "\\U+0080\x80", "\u0080€"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("0\n") + c.kind + "\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + c.text + "\n";
        const Read read = ReadDxf(Dxf(c.version, c.codePage, text));
        ASSERT_EQ(read.end, ReadEnd::Whole) << c.shown;
        ASSERT_EQ(read.drawing.Labels().size(), 1u) << c.shown;
        EXPECT_EQ(read.drawing.Text(read.drawing.Labels()[0]), c.shown);
    }
}

TEST(DxfReading, HatchesAndSolidsAreFilledInTheirColoursAroundTheirHoles)
{
    const std::string ring = "92\n2\n72\n0\n73\n1\n93\n4\n";
    const auto square = [&](int low, int high) {
        const std::string l = std::to_string(low), h = std::to_string(high);
        return ring + "10\n" + l + "\n20\n" + l + "\n10\n" + h + "\n20\n" + l + "\n10\n" + h + "\n20\n" + h + "\n10\n" +
               l + "\n20\n" + h + "\n97\n0\n";
    };
    const std::string hatch = "0\nHATCH\n8\n0\n62\n3\n100\nAcDbEntity\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n"
                              "210\n0\n220\n0\n230\n1\n2\nANSI31\n70\n0\n71\n0\n91\n2\n" +
                              square(0, 10) + square(2, 4) + "75\n0\n76\n1\n98\n0\n";
    const std::string solid = "0\nSOLID\n8\n0\n62\n1\n10\n20\n20\n0\n11\n30\n21\n0\n12\n20\n22\n10\n13\n30\n23\n10\n";
    const Read read = ReadDxf(Dxf("AC1015", "ANSI_1252", hatch + solid));
    ASSERT_EQ(read.end, ReadEnd::Whole);
    EXPECT_EQ(read.drawing.Elements(), 2u);
    std::vector<std::pair<PathKind, QRgb>> paths;
    for (const Path& path : read.drawing.Paths())
        paths.emplace_back(path.kind, path.colour);
    EXPECT_EQ(paths, (std::vector<std::pair<PathKind, QRgb>>{
                         {PathKind::Hatch, 0xFF00FF00}, {PathKind::Hole, 0xFF00FF00}, {PathKind::Fill, 0xFFFF0000}}));
}

TEST(DxfReading, ASplineGivenByFitPointsIsDrawnThroughThemAndWhatFollowsIsRead)
{
    const std::string spline = "0\nSPLINE\n100\nAcDbEntity\n8\n0\n62\n1\n100\nAcDbSpline\n70\n0\n71\n3\n"
                               "72\n0\n73\n0\n74\n4\n11\n0\n21\n0\n31\n0\n11\n1\n21\n2\n31\n0\n"
                               "11\n3\n21\n1\n31\n0\n11\n4\n21\n4\n31\n0\n";
    const Read read = ReadDxf(Dxf("AC1024", "ANSI_1252", Line(-5) + spline + Line(-10)));
    ASSERT_EQ(read.end, ReadEnd::Whole);
    EXPECT_EQ(read.drawing.Elements(), 3u);
    const auto red = std::find_if(read.drawing.Paths().begin(), read.drawing.Paths().end(),
                                  [](const Path& p) { return p.colour == 0xFFFF0000; });
    ASSERT_NE(red, read.drawing.Paths().end());
    const std::vector<test::Point> curve = test::PathPoints(read.drawing, *red);
    EXPECT_GT(curve.size(), 4u);   // a curve, not the fit points' polyline
    for (const test::Point fit : {test::Point{0, 0}, {1, 2}, {3, 1}, {4, 4}})
        EXPECT_TRUE(std::any_of(curve.begin(), curve.end(), [&](test::Point p) {
            return std::abs(p.x - fit.x) < 1e-6 && std::abs(p.y - fit.y) < 1e-6;
        })) << fit.x << "," << fit.y;
}

TEST(DxfReading, ADrawingCutShortIsToldAndKeepsWhatWasWhole)
{
    struct Case {
        std::string bytes;
        std::size_t elements;
    };
    const std::string lines = Line(0) + Line(1) + Line(2);
    const Case cases[] = {
        // No end of file: nothing after the last line tells that it is whole.
        {Dxf("AC1015", "ANSI_1252", lines, false), 2},
        {Dxf("AC1015", "ANSI_1252", lines, false) + "0\nLINE\n8\n0\n10\n5\n20\n14", 3},   // cut inside a line
        {Dxf("AC1015", "ANSI_1252", "", false), 0},       // cut before its first entity
    };
    for (const Case& c : cases) {
        const Read read = ReadDxf(c.bytes);
        EXPECT_EQ(read.end, ReadEnd::Cut) << c.bytes;
        EXPECT_EQ(read.drawing.Elements(), c.elements) << c.bytes;
    }
    EXPECT_EQ(ReadDxf(Dxf("AC1015", "ANSI_1252", lines)).end, ReadEnd::Whole);
}

// The drawing is the reader's standard input even when the host's own was
// closed and the drawing took its place; a host that ignores SIGCHLD never
// learns how the reader ended, and the drawing's own end tells then.
TEST(DxfReading, AWholeDrawingIsWholeWhateverTheHostDidToItsProcess)
{
    const std::string lines = Dxf("AC1015", "ANSI_1252", Line(0) + Line(1) + Line(2));
    for (const bool ignoresChildren : {false, true}) {
        const int input = fcntl(0, F_DUPFD_CLOEXEC, 3);
        close(0);
        struct sigaction ignore {}, before;
        ignore.sa_handler = ignoresChildren ? SIG_IGN : SIG_DFL;
        sigaction(SIGCHLD, &ignore, &before);
        const Read read = ReadDxf(lines);
        sigaction(SIGCHLD, &before, nullptr);
        dup2(input, 0);
        close(input);
        EXPECT_EQ(read.end, ReadEnd::Whole) << ignoresChildren;
        EXPECT_EQ(read.drawing.Elements(), 3u) << ignoresChildren;
    }
}

TEST(DxfReading, AFileEndingInCarriageReturnsIsReadToItsEnd)
{
    struct Case {
        std::string bytes;
        ReadEnd end;
        std::size_t elements;
    };
    std::string crlf = Dxf("AC1015", "ANSI_1252", Line(0) + Line(1));
    for (std::size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos; at += 2)
        crlf.insert(at, 1, '\r');
    const std::string ended = crlf.substr(0, crlf.size() - 1);  // "EOF\r"
    const Case cases[] = {
        {ended, ReadEnd::Whole, 2},
        {ended + "\r\r", ReadEnd::Whole, 2},
        {"0\r\nSECTION\r\n2\r\nENTITIES\r\r", ReadEnd::Cut, 0},
        {"MAPPA\r\n\r\r", ReadEnd::Cut, 0},
    };
    for (const Case& c : cases) {
        // A reading that never came back would end at the time limit, as too large.
        const Read read = ReadDxf(c.bytes);
        EXPECT_EQ(read.end, c.end) << c.bytes;
        EXPECT_EQ(read.drawing.Elements(), c.elements) << c.bytes;
    }
}

// Drawings may lie at negative coordinates: a line in any tile, first or not.
TEST(DxfReading, ALineInAnyTileAroundTheOriginIsKept)
{
    for (const auto& lines : test::TileCases()) {
        std::string entities;
        for (const std::vector<test::Point>& line : lines)
            entities += "0\nLINE\n8\n0\n10\n" + std::to_string(line[0].x) + "\n20\n" + std::to_string(line[0].y) +
                        "\n11\n" + std::to_string(line[1].x) + "\n21\n" + std::to_string(line[1].y) + "\n";
        const Read read = ReadDxf(Dxf("AC1015", "ANSI_1252", entities));
        EXPECT_EQ(read.end, ReadEnd::Whole);
        test::ExpectPaths(read.drawing, lines);
    }
}

}  // namespace
}  // namespace viewer
