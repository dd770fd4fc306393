// Test fixture: a fresh, empty prefix of its own for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace win::testing {

// Opened in binary so no line endings are translated; a file that cannot be opened yields an empty
// string.
inline std::string Contents(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TestPrefix : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps any WINEPREFIX already set so TearDown restores it rather than unsetting it.
        if (const char* old = std::getenv("WINEPREFIX"))
            oldPrefix_ = old;
        // mkdtemp replaces the trailing XXXXXX in place, giving each test a new folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "parcelio-win-XXXXXX").string();
        // An assertion in SetUp stops the test when the folder cannot be made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefix_ = pattern;
        // Overwrites any earlier value, so path resolution sees this test's prefix.
        setenv("WINEPREFIX", prefix_.c_str(), 1);
        // OnC places every name below this folder.
        std::filesystem::create_directory(prefix_ / "drive_c");
    }

    void TearDown() override
    {
        if (oldPrefix_)
            setenv("WINEPREFIX", oldPrefix_->c_str(), 1);
        else
            unsetenv("WINEPREFIX");
        // Removes the prefix with every file the test made.
        std::filesystem::remove_all(prefix_);
    }

    // Host path of a name below drive_c, as given ("Parcelio/A.CXF").
    std::string OnC(const std::string& relative) const { return (prefix_ / "drive_c" / relative).string(); }

    void MakeFile(const std::string& relative, const std::string& bytes = "") const
    {
        // Parent folders are made first, so a nested name is written in one call.
        std::filesystem::create_directories(std::filesystem::path(OnC(relative)).parent_path());
        std::ofstream(OnC(relative), std::ios::binary) << bytes;
    }

    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(OnC(relative)); }

    std::filesystem::path prefix_;

private:
    std::optional<std::string> oldPrefix_;
};

}  // namespace win::testing
