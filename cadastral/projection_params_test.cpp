#include "cadastral/projection_params.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win/test_prefix.h"

namespace cxf {
namespace {

class TerranoFiles : public win::testing::TestPrefix {
protected:
    void WriteTerranoDat(const std::string& bytes) const { MakeFile("terrano/dati/terrano.dat", bytes); }
    void WriteFalseOrigin(const std::string& bytes) const { MakeFile("terrano/dati/falsa_origine.dat", bytes); }
};

TEST_F(TerranoFiles, ReadsEveryValueInItsForm)
{
    WriteTerranoDat("Terrano 4.1 - dati cantiere\r\n"
                    "  41.0 gradi\r\n"
                    "30.5\r\n"     // a fraction on an integer line is dropped
                    "12,5\r\n"     // '.' is the only decimal separator
                    "-3\r\n"
                    "\t+15x\r\n"
                    "2.5e1\r\n"
                    "1\r\n"
                    "2\r\n"
                    "4");          // no line end on the last line
    ProjectionParams p;
    ASSERT_TRUE(ReadProjectionParams(p).Ok());
    EXPECT_EQ(p.latDegrees, 41.0);
    EXPECT_EQ(p.latMinutes, 30);
    EXPECT_EQ(p.latSeconds, 12.0);
    EXPECT_EQ(p.lonDegrees, -3.0);
    EXPECT_EQ(p.lonMinutes, 15);
    EXPECT_EQ(p.lonSeconds, 25.0);
    EXPECT_EQ(p.methodFlag, 1);
    EXPECT_EQ(p.zoneCode, 2);
    EXPECT_EQ(p.datumCode, 4);
}

// Floating lines take the longest leading decimal number, and nothing else
// that a C library would read as a number.
TEST_F(TerranoFiles, FloatingLinesTakeTheLeadingDecimalNumber)
{
    const struct {
        std::string line;
        double value;
    } cases[] = {
        {"12,5", 12}, {" \t-.5", -0.5}, {"+7.25xyz", 7.25}, {"3e2", 300}, {"3e", 3}, {"3.e-1x", 0.3},
        {".", 0},     {"-", 0},          {"0x19", 0},        {"inf", 0},   {"nan", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteTerranoDat("x\n41\n55\n" + c.line + "\n3\n31\n51.13\n0\n1\n4\n");
        ProjectionParams p;
        ASSERT_TRUE(ReadProjectionParams(p).Ok());
        EXPECT_EQ(p.latSeconds, c.value);
    }
}

TEST_F(TerranoFiles, ZoneAndDatumSetFromTheirCodes)
{
    const struct {
        std::string zoneLine, datumLine;
        int zone, datumSet;
    } cases[] = {
        {"2", "4", 1, 0},
        {"0", "0", 0, 1},
        {"1", "1", 0, 1},
        {"3", "5", 0, 1},
        {"est", "", 0, 1},   // lines without a number read as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoneLine + " / " + c.datumLine);
        WriteTerranoDat("x\n41\n55\n24.4\n3\n31\n51.13\n0\n" + c.zoneLine + "\n" + c.datumLine + "\n");
        ProjectionParams p;
        ASSERT_TRUE(ReadProjectionParams(p).Ok());
        EXPECT_EQ(p.Zone(), c.zone);
        EXPECT_EQ(p.DatumSet(), c.datumSet);
    }
}

// Lines are read in pieces of 31 characters, the line end included: a first
// line of 31 characters or more leaves a piece that is taken as line 2.
TEST_F(TerranoFiles, LongFirstLineShiftsEveryValue)
{
    const std::string values = "41\n55\n24.4\n3\n31\n51.13\n0\n2\n4\n";
    WriteTerranoDat(std::string(30, 'T') + "\n" + values);
    ProjectionParams p;
    ASSERT_TRUE(ReadProjectionParams(p).Ok());
    EXPECT_EQ(p.latDegrees, 41);
    EXPECT_EQ(p.datumCode, 4);

    WriteTerranoDat(std::string(31, 'T') + "7\n" + values);
    ASSERT_TRUE(ReadProjectionParams(p).Ok());
    EXPECT_EQ(p.latDegrees, 7);   // the rest of line 1
    EXPECT_EQ(p.latMinutes, 41);
    EXPECT_EQ(p.zoneCode, 0);     // the method flag's line
    EXPECT_EQ(p.datumCode, 2);
}

TEST_F(TerranoFiles, ReadsTheFalseOrigin)
{
    WriteFalseOrigin("1000.5\r\n-2000 m\r\n");
    FalseOrigin o;
    ASSERT_TRUE(ReadFalseOrigin(o).Ok());
    EXPECT_EQ(o.x, 1000.5);
    EXPECT_EQ(o.y, -2000.0);
}

// A file that is missing, a folder, empty or a line short is named with what
// is wrong with it, and nothing is taken from it.
TEST_F(TerranoFiles, UnusableFilesAreReportedByNameAndTakeNothing)
{
    enum class Layout { Missing, Folder, Text };
    const struct {
        Layout layout;
        std::string terranoDat, falseOrigin;
        TerranoFault fault;
        std::string problem;
    } cases[] = {
        {Layout::Missing, "", "", TerranoFault::CannotOpen, "Impossibile aprire il file %s !!!"},
        {Layout::Folder, "", "", TerranoFault::CannotOpen, "Impossibile aprire il file %s !!!"},
        {Layout::Text, "", "", TerranoFault::Short, "File %s incompleto !!!"},
        {Layout::Text, "x\n41\n55\n24.4\n3\n31\n51.13\n0\n2", "1000\n", TerranoFault::Short, "File %s incompleto !!!"},
    };
    const auto expectedMessage = [](std::string problem, std::string_view path) {
        return "\n" + problem.replace(problem.find("%s"), 2, path);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem + " " + c.terranoDat);
        std::filesystem::remove_all(OnC("terrano"));
        if (c.layout == Layout::Folder) {
            MakeFolder("terrano/dati/terrano.dat");
            MakeFolder("terrano/dati/falsa_origine.dat");
        } else if (c.layout == Layout::Text) {
            WriteTerranoDat(c.terranoDat);
            WriteFalseOrigin(c.falseOrigin);
        }

        ProjectionParams p;
        p.latDegrees = 99;
        const TerranoFileResult params = ReadProjectionParams(p);
        EXPECT_EQ(params.fault, c.fault);
        EXPECT_EQ(params.Message(), expectedMessage(c.problem, "c:\\terrano\\dati\\terrano.dat"));
        EXPECT_EQ(p.latDegrees, 99);

        FalseOrigin o{5, 6};
        const TerranoFileResult origin = ReadFalseOrigin(o);
        EXPECT_EQ(origin.fault, c.fault);
        EXPECT_EQ(origin.Message(), expectedMessage(c.problem, "c:\\terrano\\dati\\falsa_origine.dat"));
        EXPECT_EQ(o.x, 5);
    }
}

}  // namespace
}  // namespace cxf
