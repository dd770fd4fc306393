#include "validator/validation_run.h"

#include <filesystem>

#include "platform/win/name_case.h"
#include "platform/win/folders.h"
#include "validator/cxf_validator.h"
#include "validator/number_text.h"
#include "validator/string_functions.h"

namespace {

constexpr const char* kRunEnd = " *** ELABORAZIONE TERMINATA *** ";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The pattern's folder as a full path, which is what the search hands out
// for each entry: a drive without a folder ("c:*.cxf") is its root, a path
// from the root of C: gets the drive, and a host path is taken from the
// current folder and freed of "." and "..".
std::string FullFolderOf(const std::string& pattern)
{
    const std::string folder = FolderOf(pattern);
    const char drive = pattern.empty() ? '\0' : win::FoldAscii(pattern[0]);
    if (pattern.size() >= 2 && pattern[1] == ':' && drive >= 'a' && drive <= 'z') {
        const std::string rest = folder.size() > 2 ? folder.substr(2) : std::string();
        return pattern.substr(0, 2) + (rest.empty() || !IsSeparator(rest[0]) ? "\\" : "") + rest;
    }
    if (pattern.starts_with('\\'))
        return "C:" + folder;
    std::error_code failed;
    std::filesystem::path full = std::filesystem::current_path(failed) / folder;
    return failed ? folder : full.lexically_normal().string();
}

}  // namespace

void RunBatch(const std::vector<std::string>& patterns)
{
    CCxfValidator validator("");
    for (const std::string& pattern : patterns) {
        const std::string folder = FullFolderOf(pattern);
        for (const win::FoundFile& found : win::FindFiles(pattern))
            validator.ValidateMap(folder + found.name);
    }
    validator.WriteLog(kRunEnd);
}

std::string RunSelection(const std::vector<std::string>& paths)
{
    CCxfValidator validator("");
    int ok = 0;
    int ko = 0;
    for (const std::string& path : paths) {
        if (scrutel::UpperCased(path).ends_with("QU.CXF"))
            continue;
        if (validator.ValidateMap(path))
            ++ok;
        else
            ++ko;
    }
    validator.WriteLog(kRunEnd);
    return scrutel::FormatText("%d file CXF trattati\n%d ok\n%d ko", ok + ko, ok, ko);
}
