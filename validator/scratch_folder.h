// Test support: a temporary folder with map files, and the log read back.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "scrutel-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        root_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return root_ + "/" + name; }

    // Writes the bytes as given: '\n' stays a bare LF unless the text has CR LF.
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    // The log's messages: each line must end in CR LF and start with a local
    // time stamp "YYYY/MM/DD - HH.MM.SS > ", which is checked and removed.
    std::vector<std::string> LogMessages(const std::string& name = "Scrutel.log") const
    {
        std::vector<std::string> messages;
        std::string text = Read(name);
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "line without CR LF: " << text.substr(start);
            if (end == std::string::npos)
                break;
            std::string line = text.substr(start, end - start);
            const bool stamped = HasTimeStamp(line);
            EXPECT_TRUE(stamped) << "no time stamp: " << line;
            messages.push_back(stamped ? line.substr(kStamp.size()) : line);
            start = end + 2;
        }
        return messages;
    }

private:
    // The stamp's form, '9' standing for any digit.
    static constexpr std::string_view kStamp = "9999/99/99 - 99.99.99 > ";

    static bool HasTimeStamp(const std::string& line)
    {
        if (line.size() < kStamp.size())
            return false;
        for (std::size_t i = 0; i < kStamp.size(); ++i)
            if (kStamp[i] == '9' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != kStamp[i])
                return false;
        return true;
    }

    std::string root_;
};
