// The shipped sample sheets read cleanly and agree with their SUP counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "cadastral/category_table.h"
#include "cadastral/cxf_reader.h"
#include "cadastral/values.h"

namespace cxf {
namespace {

namespace fs = std::filesystem;

// Takes each line that starts with "N." as one count: the key is the text before the first blank,
// and the value is ParseInteger of the rest, which skips the blank. A key seen twice keeps its
// last value, and a file that cannot be opened gives an empty map.
std::map<std::string, std::int64_t> SupCounts(const fs::path& sup)
{
    std::map<std::string, std::int64_t> counts;
    std::ifstream in(sup);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("N."))
            counts[line.substr(0, line.find(' '))] = ParseInteger(line.substr(line.find(' ')));
    return counts;
}

// Reads every record and every vertex its counts announce.
std::map<std::string, std::int64_t> SheetCounts(const fs::path& sheet)
{
    win::TextFile in;
    EXPECT_TRUE(in.Open(sheet.string(), win::TextFile::Mode::Read));
    // Reads with the default reader rules, so the counts are those of a plain reading of the
    // sheet.
    CxfReader reader(in, {});
    std::map<std::string, std::int64_t> counts;
    // Maps each border class to its SUP key. "CONFINI" has no SUP line and is checked apart. A
    // class missing from this table makes at() throw.
    static const std::map<BorderClass, std::string> kKeys = {{BorderClass::Particelle, "N.PARTIC"},
        {BorderClass::Fabbricati, "N.FABBRIC"}, {BorderClass::Strada, "N.STRADE"},
        {BorderClass::Acqua, "N.ACQUE"}, {BorderClass::Confine, "CONFINI"}};
    for (Keyword keyword = reader.Next(); keyword != Keyword::End; keyword = reader.Next()) {
        EXPECT_FALSE(reader.Truncated());
        if (keyword == Keyword::Mappa) {
            EXPECT_EQ(reader.Header().sheetCode, sheet.stem().string());
        }
        if (keyword != Keyword::Bordo && keyword != Keyword::Linea)
            continue;
        // A LINEA announces its own vertex count; a BORDO replaces it below with the total over
        // the border and its islands.
        std::int64_t vertices = reader.Linea().vertexCount;
        if (keyword == Keyword::Bordo) {
            const BorderClass borderClass = ClassifyBorder(reader.Bordo().code, reader.Header().sheetCode);
            ++counts[kKeys.at(borderClass)];
            if (borderClass == BorderClass::Confine)
                counts["N.SVIL-ALL"] += reader.Bordo().islandCount;
            vertices = reader.Bordo().vertexTotal;
        }
        std::string x, y;
        // Each announced vertex must read back, so a record shorter than its counts fails the test
        // here.
        for (std::int64_t i = 0; i < vertices; ++i)
            EXPECT_TRUE(reader.ReadVertex(x, y));
    }
    return counts;
}

TEST(SampleSheetsTest, CountsMatchTheirSupFiles)
{
    const fs::path samples = fs::path(std::getenv("PARCELIO_SOURCE_DIR")) / "data" / "samples";
    int sheets = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(samples)) {
        if (entry.path().extension() != ".cxf")
            continue;
        ++sheets;
        SCOPED_TRACE(entry.path().string());
        std::map<std::string, std::int64_t> counts = SheetCounts(entry.path());
        // A sheet has exactly one sheet border. Its key is then dropped, because the SUP file has
        // no such line.
        EXPECT_EQ(counts["CONFINI"], 1);
        counts.erase("CONFINI");
        std::map<std::string, std::int64_t> sup = SupCounts(fs::path(entry.path()).replace_extension(".SUP"));
        // Zero counts are dropped on both sides, so a SUP figure of 0 matches a key the sheet
        // never produced.
        const auto none = [](const auto& figure) { return figure.second == 0; };
        std::erase_if(counts, none);
        std::erase_if(sup, none);
        EXPECT_EQ(counts, sup);
    }
    // At least two sheets must have been found, so the loop cannot pass by reading nothing.
    EXPECT_GE(sheets, 2);
}

}  // namespace
}  // namespace cxf
