/*
 * Tests GaussBoagaStep against Terrano files written under the test prefix. A missing or short
 * file gives no step and a message naming each faulty file. The false origin moves a point before
 * the transform. The zone code picks the false easting.
 */
#include "converter/gauss_boaga_step.h"

#include <gtest/gtest.h>

#include "platform/win/test_prefix.h"

namespace quarvex {
namespace {

// The sample origin: 45°41'30.52" north, 2°47'08.41" west of the zone table's meridian.
constexpr const char* kTerrano = "ORIGINE\r\n45\r\n41\r\n30.52\r\n-2\r\n47\r\n8.41\r\n0\r\n1\r\n4\r\n";

class GaussBoagaStepTest : public win::testing::TestPrefix {
protected:
    void Terrano(const std::string& bytes) const { MakeFile("terrano/dati/terrano.dat", bytes); }
    void FalseOrigin(const std::string& bytes) const { MakeFile("terrano/dati/falsa_origine.dat", bytes); }

    // Only for files that read cleanly: the message must be empty, and value() throws if Read gave
    // nothing.
    GaussBoagaStep Step() const
    {
        std::string message;
        std::optional<GaussBoagaStep> step = GaussBoagaStep::Read(message);
        EXPECT_EQ(message, "");
        return step.value();
    }
};

TEST_F(GaussBoagaStepTest, AFaultyFileIsNamedAndGivesNoStep)
{
    const struct {
        const char* name;
        // A nullopt file is not written at all, which gives the "cannot open" message instead of
        // the "incomplete" one.
        std::optional<std::string> terrano, falseOrigin;
        std::string message;
    } cases[] = {
        {"no terrano.dat", std::nullopt, "0\n0\n",
         "\nImpossibile aprire il file c:\\terrano\\dati\\terrano.dat !!!"},
        {"short falsa_origine.dat", kTerrano, "-20000\n",
         "\nFile c:\\terrano\\dati\\falsa_origine.dat incompleto !!!"},
        {"both", "x\n45\n", std::nullopt,
         "\nFile c:\\terrano\\dati\\terrano.dat incompleto !!!"
         "\nImpossibile aprire il file c:\\terrano\\dati\\falsa_origine.dat !!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder, so a file written by an earlier case cannot satisfy a later one.
        std::filesystem::remove_all(OnC("terrano"));
        if (c.terrano) Terrano(*c.terrano);
        if (c.falseOrigin) FalseOrigin(*c.falseOrigin);
        std::string message;
        EXPECT_FALSE(GaussBoagaStep::Read(message));
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(GaussBoagaStepTest, TheMapYIsTheNorthAndTheFalseOriginMovesThePointBeforeTheTransform)
{
    Terrano(kTerrano);
    FalseOrigin("0\n0\n");
    const GaussBoagaStep plain = Step();
    double x0 = 0, y0 = 0, x = 0, y = 1000;
    plain.ToGrid(x0, y0);
    plain.ToGrid(x, y);
    // 1000 m up the sheet is about 1000 m up the grid, whatever the convergence.
    EXPECT_NEAR(y - y0, 1000, 5);
    EXPECT_NEAR(x - x0, 0, 50);

    FalseOrigin("1000\n2000\n");
    const GaussBoagaStep moved = Step();
    // The pairs differ by exactly the false origin (1000, 2000), and the sums are exact in binary,
    // so both calls feed the transform identical inputs and the results must match exactly.
    double mx = 10.5, my = -20.25, px = 1010.5, py = 1979.75;
    moved.ToGrid(mx, my);
    plain.ToGrid(px, py);
    EXPECT_EQ(mx, px);
    EXPECT_EQ(my, py);
}

TEST_F(GaussBoagaStepTest, TheZoneCodeChoosesTheFalseEasting)
{
    FalseOrigin("0\n0\n");
    const struct {
        const char* zoneCode;
        double falseEasting;
    } cases[] = {{"2", 2520000}, {"1", 1500000}, {"3", 1500000}, {"", 1500000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoneCode);
        // Only the zone code line changes from case to case; the origin and the lines around it
        // stay the same.
        Terrano(std::string("ORIGINE\n42\n0\n0\n3\n30\n0\n0\n") + c.zoneCode + "\n4\n");
        double x = 0, y = 0;
        Step().ToGrid(x, y);
        // The origin lies about 3 degrees from either central meridian.
        EXPECT_NEAR(x, c.falseEasting, 350000);
        EXPECT_NEAR(y, 4650000, 30000);
    }
}

}  // namespace
}  // namespace quarvex
