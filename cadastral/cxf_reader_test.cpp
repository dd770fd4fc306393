/*
 * Tests CxfReader on files written to a test directory. Each test writes bytes with MakeFile,
 * opens them through file_, then walks the records with Next and ReadVertex. Tests check the
 * parsed values and the flags Truncated, LongLine and EndLineSeen. They cover the keyword order
 * and rules, pieces of kLineChars characters, files cut inside a record, and counts far larger
 * than the file or negative.
 */
#include "cadastral/cxf_reader.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/test_prefix.h"

namespace cxf {
namespace {

// Holds the open file and its reader together, so the reader's reference to file_ stays valid for
// the whole test.
class CxfReaderTest : public win::testing::TestPrefix {
protected:
    // Opens a sheet of the given bytes; the reader reads it through file_.
    CxfReader& Open(const std::string& bytes, ReaderRules rules = {})
    {
        MakeFile("sheet.cxf", bytes);
        // file_ must be open before the reader is built on it. A test that opens a second sheet
        // closes file_ first.
        EXPECT_TRUE(file_.Open(OnC("sheet.cxf"), win::TextFile::Mode::Read));
        // emplace destroys any earlier reader and builds a new one on the same file_.
        reader_.emplace(file_, rules);
        return *reader_;
    }

    // Returns x and y of each vertex in turn, two strings per vertex. It stops at the first failed
    // ReadVertex, so a cut file gives fewer than 2 × count strings.
    std::vector<std::string> Vertices(int count)
    {
        std::vector<std::string> values;
        std::string x, y;
        for (int i = 0; i < count && reader_->ReadVertex(x, y); ++i)
            values.insert(values.end(), {x, y});
        return values;
    }

    win::TextFile file_;
    // Held in an optional because the reader keeps a reference and has no default constructor.
    std::optional<CxfReader> reader_;
};

TEST_F(CxfReaderTest, HeaderAndBordoLoseLineEndsAndCodeBlanks)
{
    // The BORDO code line "  12\t3+ " has its spaces and tab removed to give "123+". The other
    // values keep their blanks. The island count of 1 is followed by one island-size line, then 7
    // vertices (14 lines).
    CxfReader& reader = Open(
        "MAPPA\r\n A123_0015A0 \r\n2000\r\n"
        "BORDO\r\n  12\t3+ \r\n18\r\n 0.5\r\n1.0\r\n2.0\r\n3.0\r\n4.0\r\n1\r\n     7\r\n     3\r\n"
        "   1523.450\r\n10\r\n20\r\n21\r\n30\r\n31\r\n40\r\n41\r\n50\r\n51\r\n60\r\n61\r\n70\r\n71\r\n");
    ASSERT_EQ(reader.Next(), Keyword::Mappa);
    // Only sheetCode loses its blanks; the raw line is kept beside it.
    EXPECT_EQ(reader.Header().sheetCodeLine, " A123_0015A0 ");
    EXPECT_EQ(reader.Header().sheetCode, "A123_0015A0");
    EXPECT_EQ(reader.Header().scale, "2000");

    ASSERT_EQ(reader.Next(), Keyword::Bordo);
    const CxfBordo& bordo = reader.Bordo();
    EXPECT_EQ(bordo.code, "123+");
    EXPECT_EQ(bordo.angle, " 0.5");
    EXPECT_EQ(bordo.centroidY, "4.0");
    EXPECT_EQ(bordo.islandCount, 1);
    EXPECT_EQ(bordo.vertexTotal, 7);
    EXPECT_EQ(bordo.islandSizes, std::vector<std::int64_t>{3});
    // The reader leaves vertices to the caller, who reads as many as vertexTotal says.
    const std::vector<std::string> vertices = Vertices(7);
    ASSERT_EQ(vertices.size(), 14u);
    EXPECT_EQ(vertices.front(), "   1523.450");
    EXPECT_EQ(vertices.back(), "71");
    EXPECT_FALSE(reader.Truncated());
    // No line remains after the last vertex, so Next reaches the end of the file.
    EXPECT_EQ(reader.Next(), Keyword::End);
}

// Zero counts: the vertices follow L9 directly, and a LINEA has two value lines.
TEST_F(CxfReaderTest, ZeroCountsReadNoFurtherLines)
{
    // The BORDO has island count 0 and total 2. The LINEA has code 5 and count 0, so the SIMBOLO
    // line comes right after its two value lines.
    CxfReader& reader = Open("BORDO\n7\n18\n0\n1\n2\n3\n4\n0\n2\n10\n11\n12\n13\nLINEA\n5\n0\nSIMBOLO\n3\n0\n1\n2\n");
    ASSERT_EQ(reader.Next(), Keyword::Bordo);
    // A zero island count reads no size line, so "10" is the first vertex.
    EXPECT_TRUE(reader.Bordo().islandSizes.empty());
    EXPECT_EQ(Vertices(2), (std::vector<std::string>{"10", "11", "12", "13"}));
    ASSERT_EQ(reader.Next(), Keyword::Linea);
    EXPECT_EQ(reader.Linea().code, "5");
    // Count 0 leaves no vertex lines, so the next Next starts at "SIMBOLO".
    EXPECT_EQ(reader.Linea().vertexCount, 0);
    ASSERT_EQ(reader.Next(), Keyword::Simbolo);
    EXPECT_EQ(reader.Simbolo().code, "3");
    EXPECT_FALSE(reader.Truncated());
}

struct KeywordCase {
    const char* line;
    ReaderRules rules;
    // Which form matched, taken from the record's backslash field.
    Keyword keyword;   // End: passed over, so the next line's record is read
    bool backslash;
    // Writes each backslash as "-bs" and adds the rule set, so every case gets a distinct name.
    friend void PrintTo(const KeywordCase& c, std::ostream* os)
    {
        // Test names must not hold a backslash.
        for (const char* p = c.line; *p; ++p)
            *os << (*p == '\\' ? std::string("-bs") : std::string(1, *p));
        *os << (c.rules.indexMapHeader ? " index" : "") << (c.rules.skipTestoSimboloLineaBs ? " console" : "");
    }
};

class KeywordMatchTest : public CxfReaderTest, public ::testing::WithParamInterface<KeywordCase> {};

// Each line is followed by the value lines of any record and a FIDUCIALE, so
// a line passed over shows as that FIDUCIALE or as a record of the values.
TEST_P(KeywordMatchTest, MatchesInOrder)
{
    const KeywordCase& c = GetParam();
    // The seven v lines and two zeros give any record all its value lines; BORDO reads the zeros
    // as its counts. None of these lines is a keyword. So a keyword line that is passed over lets
    // Next run on to FIDUCIALE, whose number is "9".
    CxfReader& reader = Open(std::string(c.line) + "\nv1\nv2\nv3\nv4\nv5\nv6\nv7\n0\n0\nFIDUCIALE\n9\n7\n1\n2\n3\n4\n",
                             c.rules);
    const Keyword keyword = reader.Next();
    if (c.keyword == Keyword::End) {
        EXPECT_EQ(keyword, Keyword::Fiduciale);
        EXPECT_EQ(reader.Fiduciale().number, "9");
        return;
    }
    ASSERT_EQ(keyword, c.keyword);
    switch (keyword) {
    case Keyword::Testo:
        EXPECT_EQ(reader.Testo().backslash, c.backslash);
        // TESTO reads text, height, angle, x, y, so y is the fifth value line.
        EXPECT_EQ(reader.Testo().y, "v5");
        break;
    case Keyword::Simbolo: EXPECT_EQ(reader.Simbolo().backslash, c.backslash); break;
    case Keyword::Fiduciale: EXPECT_EQ(reader.Fiduciale().backslash, c.backslash); break;
    case Keyword::Linea: EXPECT_EQ(reader.Linea().backslash, c.backslash); break;
    case Keyword::Mappa:
    // A header reads the sheet-code line and the scale, so the code is v1.
    case Keyword::QuadroUnione: EXPECT_EQ(reader.Header().sheetCode, "v1"); break;
    default: break;
    }
}

constexpr ReaderRules kPlain{};
// Only the "QUADRO D'UNIONE" header is read.
constexpr ReaderRules kIndexMap{true, false};
// Only the backslash forms of TESTO, SIMBOLO and LINEA are passed over.
constexpr ReaderRules kConsole{false, true};

INSTANTIATE_TEST_SUITE_P(Lines, KeywordMatchTest, ::testing::Values(
    KeywordCase{"MAPPA", kPlain, Keyword::Mappa, false},
    KeywordCase{"QUADRO D'UNIONE", kPlain, Keyword::End, false},
    KeywordCase{"QUADRO D'UNIONE", kIndexMap, Keyword::QuadroUnione, false},
    KeywordCase{"QUADRO D'UNION", kIndexMap, Keyword::End, false},
    KeywordCase{"BORDO2", kPlain, Keyword::Bordo, false},
    KeywordCase{"bordo", kPlain, Keyword::End, false},
    KeywordCase{" BORDO", kPlain, Keyword::End, false},
    KeywordCase{"EOF", kPlain, Keyword::End, false},
    KeywordCase{"TESTO", kPlain, Keyword::Testo, false},
    KeywordCase{"TESTO\\", kPlain, Keyword::Testo, true},
    KeywordCase{"TESTO\\", kConsole, Keyword::End, false},
    KeywordCase{"TESTO", kConsole, Keyword::Testo, false},
    KeywordCase{"SIMBOLO\\", kPlain, Keyword::Simbolo, true},
    KeywordCase{"SIMBOLO\\", kConsole, Keyword::End, false},
    KeywordCase{"FIDUCIALE\\", kPlain, Keyword::Fiduciale, true},
    KeywordCase{"FIDUCIALE\\", kConsole, Keyword::Fiduciale, true},
    KeywordCase{"LINEA", kPlain, Keyword::Linea, false},
    KeywordCase{"LINEA\\", kPlain, Keyword::Linea, true},
    KeywordCase{"LINEA\\", kConsole, Keyword::End, false},
    KeywordCase{"LINEA2", kConsole, Keyword::Linea, false}));

// A value line that begins with a keyword is consumed by its record; a
// passed-over record's value lines are tested like any other line.
TEST_F(CxfReaderTest, ValueLinesAreNeverKeywordsOfTheirRecord)
{
    CxfReader& plain = Open("TESTO\nBORDO\n18\n0\n1\n2\nSIMBOLO\\\nSIMBOLO\n3\n0\n1\n2\n");
    ASSERT_EQ(plain.Next(), Keyword::Testo);
    EXPECT_EQ(plain.Testo().text, "BORDO");
    ASSERT_EQ(plain.Next(), Keyword::Simbolo);
    EXPECT_TRUE(plain.Simbolo().backslash);
    EXPECT_EQ(plain.Simbolo().code, "SIMBOLO");
    EXPECT_EQ(plain.Simbolo().y, "1");
    EXPECT_EQ(plain.Next(), Keyword::End);

    file_.Close();
    CxfReader& console = Open("SIMBOLO\\\nSIMBOLO\n3\n0\n1\n2\n", kConsole);
    ASSERT_EQ(console.Next(), Keyword::Simbolo);
    EXPECT_FALSE(console.Simbolo().backslash);
    EXPECT_EQ(console.Simbolo().code, "3");
    EXPECT_EQ(console.Simbolo().y, "2");
}

// Lines are read in pieces of 99 characters: a longer text shifts the record.
TEST_F(CxfReaderTest, LongLineIsReadAsTwoLines)
{
    // A 120-character line is read as 99 characters without a line end, then the remaining 21 as a
    // second line. Every later value moves down one field, and 2.5 is passed over before SIMBOLO.
    const std::string text(120, 'T');
    CxfReader& reader = Open("TESTO\r\n" + text + "\r\n18\r\n0\r\n1.5\r\n2.5\r\nSIMBOLO\r\n3\r\n0\r\n1\r\n2\r\n");
    ASSERT_EQ(reader.Next(), Keyword::Testo);
    const CxfTesto& testo = reader.Testo();
    EXPECT_EQ(testo.text, text.substr(0, kLineChars));
    EXPECT_EQ(testo.height, text.substr(kLineChars));
    EXPECT_EQ(testo.angle, "18");
    EXPECT_EQ(testo.y, "1.5");
    EXPECT_TRUE(reader.LongLine());
    ASSERT_EQ(reader.Next(), Keyword::Simbolo);
    EXPECT_EQ(reader.Simbolo().code, "3");
    // LongLine describes only the last record, so it is false again for SIMBOLO.
    EXPECT_FALSE(reader.LongLine());

    file_.Close();
    // Ninety-eight characters plus '\n' fill a piece exactly. The piece ends with its line end, so
    // the line is whole.
    const std::string fits(kLineChars - 1, 'F');
    CxfReader& exact = Open("TESTO\n" + fits + "\n18\n0\n1.5\n2.5\n");
    ASSERT_EQ(exact.Next(), Keyword::Testo);
    EXPECT_EQ(exact.Testo().text, fits);
    EXPECT_EQ(exact.Testo().y, "2.5");
    EXPECT_FALSE(exact.LongLine());
}

// Where the long line stands: a keyword line, a vertex, or a line passed
// over between records, which shifts nothing.
TEST_F(CxfReaderTest, LongLineIsToldOfTheRecordItShifts)
{
    const std::string longer(kLineChars + 5, '1');
    // The first LINEA has its keyword in the first 99-character piece, so the rest of that line
    // becomes the code and "5" becomes the count. Next then passes over 1, 1, 2. The second LINEA
    // has count 1, and its too-long x value takes the y slot, leaving "2". That "2" and the long
    // "note" line are passed over before the third LINEA.
    CxfReader& reader = Open("LINEA " + longer + "\n5\n1\n" + "1\n2\n" +
                             "LINEA\n5\n1\n" + longer + "\n2\n" + "note " + longer + "\nLINEA\n5\n0\n");
    ASSERT_EQ(reader.Next(), Keyword::Linea);
    EXPECT_TRUE(reader.LongLine());
    EXPECT_EQ(reader.Linea().code, longer.substr(kLineChars - 6));   // the rest of the keyword line
    ASSERT_EQ(reader.Next(), Keyword::Linea);
    EXPECT_FALSE(reader.LongLine());
    // The vertex read itself sets LongLine, because ReadValue marks any piece that is not a whole
    // line.
    EXPECT_EQ(Vertices(1).size(), 2u);
    EXPECT_TRUE(reader.LongLine());
    ASSERT_EQ(reader.Next(), Keyword::Linea);
    EXPECT_FALSE(reader.LongLine());
}

TEST_F(CxfReaderTest, RecordCutShortKeepsWhatWasRead)
{
    CxfReader& reader = Open("SIMBOLO\n1\n0\n5\n6\nFIDUCIALE\\\n12\n7\n");
    ASSERT_EQ(reader.Next(), Keyword::Simbolo);
    ASSERT_EQ(reader.Next(), Keyword::Fiduciale);
    EXPECT_TRUE(reader.Truncated());
    EXPECT_TRUE(reader.Fiduciale().backslash);
    EXPECT_EQ(reader.Fiduciale().code, "7");
    // Values after the end of the file are cleared, not left from an earlier record.
    EXPECT_EQ(reader.Fiduciale().x, "") << "no value left from the record before";
    EXPECT_EQ(reader.Next(), Keyword::End);
    // Next clears Truncated before it looks for a record, so reaching End leaves it false.
    EXPECT_FALSE(reader.Truncated());
}

TEST_F(CxfReaderTest, VerticesCutShort)
{
    // LINEA has code 5, count 3 and then three value lines. The first vertex is (1, 2). The second
    // gets x = "3" and then fails on y.
    CxfReader& reader = Open("LINEA\n5\n3\n1\n2\n3\n");
    ASSERT_EQ(reader.Next(), Keyword::Linea);
    EXPECT_FALSE(reader.Truncated());
    std::string x, y;
    EXPECT_TRUE(reader.ReadVertex(x, y));
    EXPECT_FALSE(reader.ReadVertex(x, y));
    EXPECT_EQ(x, "3");
    // The failed read empties y and sets Truncated.
    EXPECT_EQ(y, "");
    EXPECT_TRUE(reader.Truncated());
    EXPECT_EQ(reader.Next(), Keyword::End);
}

struct EndLineCase {
    const char* bytes;
    bool seen;
    friend void PrintTo(const EndLineCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.bytes); }
};

class EndLineTest : public CxfReaderTest, public ::testing::WithParamInterface<EndLineCase> {};

// Only a whole "EOF" line between records tells that the sheet was written to
// its end; a cut anywhere before or inside it leaves none.
TEST_P(EndLineTest, SeenOnlyAsAWholeLineBetweenRecords)
{
    CxfReader& reader = Open(GetParam().bytes);
    // Reads every record so that all lines between records are tested for "EOF".
    while (reader.Next() != Keyword::End) {
    }
    EXPECT_EQ(reader.EndLineSeen(), GetParam().seen);
}

// "EOF" counts when blanks surround it, when it has no line end at the end of the file, or when it
// stands before the records. "EO" and "EOFX" do not count. Inside TESTO, "EOF" is the text value,
// so it is consumed and never seen as a line between records.
INSTANTIATE_TEST_SUITE_P(Sheets, EndLineTest, ::testing::Values(
    EndLineCase{"SIMBOLO\n1\n0\n5\n6\nEOF\r\n", true},
    EndLineCase{"SIMBOLO\n1\n0\n5\n6\n EOF \n\n", true},
    EndLineCase{"SIMBOLO\n1\n0\n5\n6\nEOF", true},
    EndLineCase{"EOF\nSIMBOLO\n1\n0\n5\n6\n", true},
    EndLineCase{"SIMBOLO\n1\n0\n5\n6\nEO", false},
    EndLineCase{"SIMBOLO\n1\n0\n5\n6\n", false},
    EndLineCase{"SIMBOLO\n1\n0\n5\n6\nEOFX\n", false},
    EndLineCase{"TESTO\nEOF\n1\n0\n5\n6\n", false}));

struct HostileCase {
    const char* islands;
    const char* total;
    std::int64_t islandCount;
    std::size_t sizesRead;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.islands << " " << c.total; }
};

class HostileCountTest : public CxfReaderTest, public ::testing::WithParamInterface<HostileCase> {};

// Counts are outside input: the reader keeps only island sizes that exist
// and ends at the end of the file, however large or negative the counts.
TEST_P(HostileCountTest, EndsAtEndOfFile)
{
    const HostileCase& c = GetParam();
    // After the code and six fixed value lines come the island count, the total, and only two more
    // lines. Those two lines are all that any island size or vertex can use.
    CxfReader& reader = Open(std::string("BORDO\n1\n18\n0\n1\n2\n3\n4\n") + c.islands + "\n" + c.total + "\n4\n4\n");
    ASSERT_EQ(reader.Next(), Keyword::Bordo);
    // The expected values show that a number too large for int64 is read as its largest value.
    EXPECT_EQ(reader.Bordo().islandCount, c.islandCount);
    // Island sizes stop at the end of the file, so a count of 2^40 or more still yields only two
    // sizes. A negative count yields none.
    EXPECT_EQ(reader.Bordo().islandSizes.size(), c.sizesRead);
    std::string x, y;
    // Bounded by both the total and the file. With a negative total no vertex is read, and
    // Truncated already comes from the island sizes reaching the end of the file.
    for (std::int64_t i = 0; i < reader.Bordo().vertexTotal && reader.ReadVertex(x, y); ++i) {
    }
    EXPECT_TRUE(reader.Truncated());
    EXPECT_EQ(reader.Next(), Keyword::End);
}

INSTANTIATE_TEST_SUITE_P(Counts, HostileCountTest, ::testing::Values(
    HostileCase{"-5", "9", -5, 0},
    HostileCase{"1099511627776", "1099511627776", std::int64_t{1} << 40, 2},
    HostileCase{"99999999999999999999999", "3", std::numeric_limits<std::int64_t>::max(), 2},
    HostileCase{"3", "-9223372036854775808", 3, 2}));

}  // namespace
}  // namespace cxf
