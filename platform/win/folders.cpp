/*
 * Lists the folder named by a pattern's folder part and keeps the entries whose names match its
 * last component. The folder part becomes a host path through ResolvePath, and each entry name is
 * tested with MatchesWildcard. The result is sorted before it is returned. FindFileNames keeps
 * only the non-folders, and CreateDirectory resolves its path the same way before mkdir.
 */
#include "platform/win/folders.h"

#include "platform/win/name_case.h"
#include "platform/win/paths.h"
#include "platform/win/wildcard.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace win {
namespace {

// Length of the pattern's folder part: up to its last separator, or its
// drive ("c:*.cxf"); 0 for a bare name, searched in the current folder.
std::size_t FolderLength(std::string_view pattern)
{
    // For "c:\a\*.cxf" the last separator is at 4, so the folder part is "c:\a\" (length 5) and
    // the name part is "*.cxf".
    std::size_t separator = pattern.find_last_of("/\\");
    if (separator != std::string_view::npos)
        return separator + 1;
    // For "c:*.cxf" the length is 2, so the drive alone is resolved.
    return pattern.size() >= 2 && pattern[1] == ':' ? 2 : 0;
}

bool IsFolder(const std::string& folder, const dirent& entry)
{
    // The type readdir gives saves a stat. A link or an unknown type is checked with stat, which
    // follows the link, so a link to a folder counts as a folder.
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info;
    return stat((folder + '/' + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::vector<FoundFile> FindFiles(std::string_view pattern)
{
    const std::size_t folderLength = FolderLength(pattern);
    const std::string folder = ResolvePath(pattern.substr(0, folderLength));
    const std::string_view namePattern = pattern.substr(folderLength);
    std::vector<FoundFile> found;
    // opendir fails for a missing folder and for a file, and either case gives an empty list.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return found;
    while (const dirent* entry = readdir(dir.get())) {
        std::string_view name = entry->d_name;
        // A '\\' separates there: such a name would steer the paths built on it elsewhere.
        if (name == "." || name == ".." || name.find('\\') != std::string_view::npos
            || !MatchesWildcard(name, namePattern))
            continue;
        found.push_back({std::string(name), IsFolder(folder, *entry)});
    }
    // When neither name is less by upper case, the raw bytes decide, so "AB" comes before "ab"
    // ('A' is 0x41 and 'a' is 0x61) in every listing.
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
        if (LessByUpperCase(a.name, b.name))
            return true;
        return !LessByUpperCase(b.name, a.name) && a.name < b.name;
    });
    return found;
}

std::vector<std::string> FindFileNames(std::string_view pattern)
{
    std::vector<std::string> names;
    for (FoundFile& found : FindFiles(pattern)) {
        if (!found.isFolder)
            names.push_back(std::move(found.name));
    }
    return names;
}

bool CreateDirectory(std::string_view path)
{
    // The process umask trims 0777. An existing folder or a missing parent makes mkdir fail.
    return mkdir(ResolvePath(path).c_str(), 0777) == 0;
}

}  // namespace win
