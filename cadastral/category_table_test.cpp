/*
 * Checks ClassifyBorder on codes chosen at each rule's edges, spot-checks the names CategoryOf
 * returns, and checks LineaStyleOf on codes parsed by ParseInteger.
 */
#include "cadastral/category_table.h"

#include <gtest/gtest.h>

#include <string>

#include "cadastral/values.h"

namespace cxf {
namespace {

struct ClassCase {
    const char* code;
    const char* sheetCode;
    BorderClass expected;
    // Gives each parameter a readable name in the test output.
    friend void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.code << " in " << c.sheetCode; }
};

class ClassifyBorderTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassifyBorderTest, ConvertersRule)
{
    const ClassCase& c = GetParam();
    EXPECT_EQ(ClassifyBorder(c.code, c.sheetCode), c.expected) << c.code << " in " << c.sheetCode;
}

// The final character matters: a code that lacks it no longer starts with the sheet code.
constexpr const char* kSheet = "A123_0015A0";

// "A123_0015A0X" is Confine because the sheet code is only a prefix test. "A123_0015A" is one
// character short, so it is Particelle. "STRADA1" in sheet "STRADA" is Confine because the sheet
// test comes first. A lone "+" is too short for Fabbricati. Lowercase "strada1" and the short
// "STRAD" fall to Particelle. With an empty sheet code, every code without a trailing '+' is
// Confine.
INSTANTIATE_TEST_SUITE_P(Codes, ClassifyBorderTest, ::testing::Values(
    ClassCase{"STRADA12", kSheet, BorderClass::Strada},
    ClassCase{"ACQUA3", kSheet, BorderClass::Acqua},
    ClassCase{"strada1", kSheet, BorderClass::Particelle},
    ClassCase{"STRAD", kSheet, BorderClass::Particelle},
    ClassCase{"A123_0015A0", kSheet, BorderClass::Confine},
    ClassCase{"A123_0015A0X", kSheet, BorderClass::Confine},
    ClassCase{"A123_0015A", kSheet, BorderClass::Particelle},
    ClassCase{"STRADA1", "STRADA", BorderClass::Confine},
    ClassCase{"123+", kSheet, BorderClass::Fabbricati},
    ClassCase{"STRADA+", kSheet, BorderClass::Fabbricati},
    ClassCase{"A123_0015A0+", kSheet, BorderClass::Fabbricati},
    ClassCase{"+", kSheet, BorderClass::Particelle},
    ClassCase{"123", "", BorderClass::Confine},
    ClassCase{"STRADA12", "", BorderClass::Confine},
    ClassCase{"12+", "", BorderClass::Fabbricati}));

// Samples one or two fields from each of the five classes.
TEST(CategoryTableTest, NamesOfEachClass)
{
    const BorderCategory& strada = CategoryOf(BorderClass::Strada);
    EXPECT_STREQ(strada.classWord, "STRADA");
    EXPECT_STREQ(strada.shpTipo, "STRADE");
    const BorderCategory& building = CategoryOf(BorderClass::Fabbricati);
    EXPECT_STREQ(building.dxfRingLayer, "G_F_RES");
    EXPECT_STREQ(building.dxfLabelLayer, "CAMPITURE");
    EXPECT_STREQ(building.dxfTipo, "FABBRICATO");
    EXPECT_STREQ(CategoryOf(BorderClass::Confine).shpLayer, "foglio");
    EXPECT_STREQ(CategoryOf(BorderClass::Particelle).dxfTipo, "PARTICELLA");
    EXPECT_STREQ(CategoryOf(BorderClass::Acqua).dxfLabelLayer, "A_ACQUE");
}

struct LineaCase {
    const char* code;
    const char* linetype;
    const char* layer;
    friend void PrintTo(const LineaCase& c, std::ostream* os) { *os << c.code; }
};

class LineaStyleTest : public ::testing::TestWithParam<LineaCase> {};

TEST_P(LineaStyleTest, CodeReadAsWholeNumber)
{
    const LineaStyle& style = LineaStyleOf(ParseInteger(GetParam().code));
    EXPECT_STREQ(style.linetype, GetParam().linetype) << GetParam().code;
    EXPECT_STREQ(style.layer, GetParam().layer) << GetParam().code;
}

// Covers every table entry and the codes 1 and 24, which take the default. The codes 2, 0, "AB"
// and "-5" must also fall back to CONTINUOUS on VARIE. "05" and " 6" must reach the same entries
// as 5 and 6.
INSTANTIATE_TEST_SUITE_P(Codes, LineaStyleTest, ::testing::Values(
    LineaCase{"05", "DASHED", "VARIE"}, LineaCase{" 6", "DOT", "VARIE"},
    LineaCase{"12", "CONTINUOUS", "LATCHFRAME"}, LineaCase{"29", "BORDER", "VARIE"},
    LineaCase{"30", "PHANTOM", "LATCHFRAME"}, LineaCase{"31", "DIVIDE2", "VARIE"},
    LineaCase{"32", "DIVIDEX2", "VARIE"}, LineaCase{"33", "DIVIDE", "VARIE"},
    LineaCase{"34", "DASHDOT", "VARIE"}, LineaCase{"35", "HIDDEN", "VARIE"},
    LineaCase{"1", "CONTINUOUS", "VARIE"}, LineaCase{"24", "CONTINUOUS", "VARIE"},
    LineaCase{"2", "CONTINUOUS", "VARIE"}, LineaCase{"0", "CONTINUOUS", "VARIE"},
    LineaCase{"AB", "CONTINUOUS", "VARIE"}, LineaCase{"-5", "CONTINUOUS", "VARIE"}));

}  // namespace
}  // namespace cxf
