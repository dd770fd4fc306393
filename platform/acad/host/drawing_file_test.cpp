/*
 * Checks the path overload on a FIFO, on the test folder itself, and on a LAYER table that starts
 * with a byte-order mark. All of them are made in a temporary folder that is removed at the end.
 */
#include "platform/acad/host/drawing_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace acad {
namespace {

// One TABLES section with one LAYER record, PARTICELLE, in CR LF lines.
const std::string kTables = "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n"
                            "0\r\nLAYER\r\n2\r\nPARTICELLE\r\n0\r\nENDTAB\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";

// What is not a regular file is refused at once: a pipe with no writer would
// never give its first byte.
TEST(DrawingFile, OnlyARegularFileIsReadAndItMayStartWithAByteOrderMark)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "acad-drawings";
    std::filesystem::create_directories(folder);
    const std::filesystem::path fifo = folder / "pipe.dxf", marked = folder / "marked.dxf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBF" << kTables;

    std::string error;
    // Both the pipe and the folder must fail with the same reason.
    for (const std::filesystem::path& path : {fifo, folder}) {
        EXPECT_FALSE(ReadDrawingTables(path.string(), error)) << path;
        EXPECT_EQ(error, "is no regular file");
    }
    const std::optional<DrawingTables> tables = ReadDrawingTables(marked.string(), error);
    ASSERT_TRUE(tables) << error;
    EXPECT_EQ(tables->layers, std::vector<std::wstring>{L"PARTICELLE"});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace acad
