/*
 * Tests the console run end to end on a drive C: under a test prefix. Each test lays out the
 * product folders and Terrano's data files, then writes sheets into the input folder. It calls
 * RunConsole with string streams, then checks the exit code, both streams and the parcel numbers
 * read back from the written set. The cases cover an empty folder, a rerun that replaces the
 * earlier set, read and write failures, and a missing drive C:.
 */
#include "converter-cli/console_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "converter/file_lists.h"
#include "platform/win/folders.h"
#include "converter/shapefile_readback_test.h"
#include "platform/win/test_prefix.h"

namespace brisolt {
namespace {

namespace fs = std::filesystem;

// What one run gives: its exit code and all the text written on each stream.
struct Outcome {
    int code;
    std::string out, errors;
};

// A sheet of one parcel, whole to its EOF line.
std::string Sheet(std::string_view code, std::string_view parcel) {
    std::string text = "MAPPA\r\n" + std::string(code) + "\r\n1000\r\nBORDO\r\n" + std::string(parcel) +
                       "\r\n10\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n3\r\n";
    // Every line ends in CRLF; the damaged-sheet case cuts this text just before its EOF line.
    for (const char* value : {"1", "2", "3", "4", "5", "6", "EOF"}) text += std::string(value) + "\r\n";
    return text;
}

class ConsoleRunTest : public win::testing::TestPrefix {
public:
    using TestPrefix::OnC;

    void SetUp() override {
        TestPrefix::SetUp();
        // Every test starts from the same populated drive; the failure cases clear it and populate
        // it again for each case.
        Populate();
    }

    // The product folders and Terrano's files, on an empty drive C:.
    void Populate() const {
        MakeFolder("Parcelio/FromConvert");
        MakeFolder("Parcelio/ToConvert/Shape");
        MakeFile("terrano/dati/terrano.dat", "ORIGINE\n45\n41\n30.52\n-2\n47\n8.41\n0\n1\n4\n");
        MakeFile("terrano/dati/falsa_origine.dat", "0\n0\n");
    }

    void Map(const std::string& name, const std::string& text) const { MakeFile("Parcelio/FromConvert/" + name, text); }

    static Outcome Run() {
        std::ostringstream out, errors;
        const int code = RunConsole(out, errors);
        return {code, out.str(), errors.str()};
    }

    // An empty name gives the output folder itself.
    std::string Shape(const std::string& name = "") const { return OnC("Parcelio/ToConvert/Shape/" + name); }

    // Field 3 (NUMERO) of every parcel, in row order.
    std::vector<std::string> Parcels() const {
        std::vector<std::string> numbers;
        for (const auto& feature : quarvex::testing::ReadBack(Shape("particelle")).features)
            numbers.push_back(feature.row.at(2));
        return numbers;
    }
};

TEST_F(ConsoleRunTest, AnEmptyFolderChangesNothingAndSaysNothing) {
    MakeFile("Parcelio/ToConvert/Shape/particelle.dbf", "earlier");
    MakeFolder("Parcelio/FromConvert/folder.cxf");   // a folder is no sheet
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, kExitDone);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(win::testing::Contents(Shape("particelle.dbf")), "earlier");
    // The earlier file is still the only entry in the output folder, so the run wrote no set.
    EXPECT_EQ(std::distance(fs::directory_iterator(Shape()), {}), 1);
}

TEST_F(ConsoleRunTest, EverySheetInTheSearchOrderIntoOneSetThatReplacesTheEarlierOne) {
    Map("A.cxf", Sheet("A123_0012A0", "1"));
    Map("b.CXF", Sheet("A123_0013A0", "2"));
    Map("C.cxf", Sheet("A123_0014A0", "3"));
    ASSERT_EQ(Run().code, kExitDone);
    // The second run sees A.cxf and b.CXF, plus a folder named like a sheet that must be skipped.
    fs::remove(OnC("Parcelio/FromConvert/C.cxf"));
    MakeFolder("Parcelio/FromConvert/D.cxf");

    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, kExitDone);
    // A run without failures writes nothing on either stream.
    EXPECT_EQ(outcome.out + outcome.errors, "");
    std::vector<std::string> expected;
    // The rows follow the search order, not the name order, so the expectation is built from the
    // same search; only A.cxf holds parcel 1.
    for (const std::string& name : win::FindFileNames(quarvex::kInputPattern))
        expected.push_back(name == "A.cxf" ? "1" : "2");
    // Both sheets are found and the folder D.cxf is not.
    EXPECT_EQ(expected.size(), 2u);
    EXPECT_EQ(Parcels(), expected);
}

TEST_F(ConsoleRunTest, WhatCannotBeReadOrWrittenIsToldOnOneLineWithAFailureCode) {
    const std::string shape = OnC("Parcelio/ToConvert/Shape");
    const struct {
        const char* name;
        std::function<void(ConsoleRunTest&)> arrange;
        std::string errors;
        std::vector<std::string> parcels;
    } cases[] = {
        {"no terrano.dat, and nothing to convert",
         [](ConsoleRunTest& t) { fs::remove(t.OnC("terrano/dati/terrano.dat")); },
         "Impossibile aprire il file c:\\terrano\\dati\\terrano.dat !!!\n", {}},
        {"no terrano.dat",
         [](ConsoleRunTest& t) {
             t.Map("A.cxf", Sheet("A123_0012A0", "1"));
             fs::remove(t.OnC("terrano/dati/terrano.dat"));
         },
         "Impossibile aprire il file c:\\terrano\\dati\\terrano.dat !!!\n", {}},
        {"no output folder",
         [](ConsoleRunTest& t) {
             t.Map("A.cxf", Sheet("A123_0012A0", "1"));
             // Without the Shape folder foglio.shp cannot be created; the expected text shows the
             // writer's reason joined into one line with the file name.
             fs::remove(t.Shape());
         },
         "Esportazione files non riuscita per: A.cxf (file Shape non creabile: " + shape +
             "/foglio.shp: Failed to create file " + shape + "/foglio.shp: No such file or directory) !!!\n",
         {}},
        {"an input file that cannot be opened",
         [](ConsoleRunTest& t) {
             t.Map("A.cxf", Sheet("A123_0012A0", "1"));
             // A link to a file that does not exist is listed like a sheet but cannot be opened,
             // while A.cxf still converts, so the set holds parcel 1.
             fs::create_symlink(t.OnC("nowhere.cxf"), t.OnC("Parcelio/FromConvert/B.cxf"));
         },
         "Esportazione files non riuscita per: B.cxf (file CXF non leggibile) !!!\n", {"1"}},
        {"a damaged sheet",
         [](ConsoleRunTest& t) {
             t.Map("A.cxf", Sheet("A123_0012A0", "1"));
             const std::string cut = Sheet("A123_0013A0", "2");
             // Everything before the EOF line is kept, so the sheet ends early.
             t.Map("B.cxf", cut.substr(0, cut.rfind("EOF")));
         },
         "Esportazione files non riuscita per: B.cxf (file CXF troncato) !!!\n", {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty drive, so a set left by the previous case cannot be read
        // back.
        fs::remove_all(OnC(""));
        Populate();
        c.arrange(*this);
        const Outcome outcome = Run();
        EXPECT_EQ(outcome.code, kExitFailed);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.errors, c.errors);
        // Where no set was written, the case must expect no parcels.
        if (fs::exists(Shape("particelle.shp"))) {
            EXPECT_EQ(Parcels(), c.parcels);
        } else {
            EXPECT_TRUE(c.parcels.empty());
        }
    }
}

TEST_F(ConsoleRunTest, WithoutDriveCTheApplicationSupportFailsBeforeAnythingElse) {
    // Removing drive C: makes application support fail; the run must stop before it creates
    // anything, so drive C: stays absent.
    const std::string driveC = (prefix_ / "drive_c").string();
    fs::remove_all(driveC);
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, kExitNoApplicationSupport);
    EXPECT_EQ(outcome.out, "Errore irreversibile: inizializzazione di MFC non riuscita\n");
    EXPECT_EQ(outcome.errors, "Unità C: non trovata: " + driveC + "\n");
    EXPECT_FALSE(fs::exists(driveC));
}

}  // namespace
}  // namespace brisolt
