#include "platform/win/paths.h"

#include "platform/win/name_case.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace win {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string HomeDir()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

std::string CurrentDir()
{
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string Join(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

// The stored spelling of `name` in `folder`: the exact name when it exists,
// otherwise the first entry equal to it without regard to case.
bool FindStoredName(const std::string& folder, std::string_view name, std::string& stored)
{
    struct stat info;
    if (lstat(Join(folder, name).c_str(), &info) == 0) {
        stored = name;
        return true;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return false;
    const std::u32string folded = FoldCase(name);
    while (const dirent* entry = readdir(dir.get())) {
        if (FoldCase(entry->d_name) == folded) {
            stored = entry->d_name;
            return true;
        }
    }
    return false;
}

void DropLastComponent(std::string& path, std::size_t rootLength)
{
    if (path.size() <= rootLength)
        return;  // ".." at the root stays at the root, as on the platform
    std::size_t slash = path.rfind('/');
    path.resize(slash < rootLength ? rootLength : slash);
}

struct Start {
    std::string folder;      // where the path's first component is looked for
    std::size_t rootLength;  // how far ".." may climb back
    std::size_t skip;        // characters of the path taken by the drive
};

Start StartOf(std::string_view path)
{
    bool hasDrive = path.size() >= 2 && path[1] == ':' &&
                    ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
    if (hasDrive) {
        char drive = FoldAscii(path[0]);
        std::string root = drive == 'c' ? PrefixDir() + "/drive_c"
                                        : PrefixDir() + "/dosdevices/" + drive + ':';
        return {root, root.size(), 2};
    }
    if (!path.empty() && path[0] == '/')
        return {"/", 1, 0};
    if (!path.empty() && path[0] == '\\') {
        // The root of the current drive, which is always C: here.
        std::string root = PrefixDir() + "/drive_c";
        return {root, root.size(), 0};
    }
    return {CurrentDir(), 1, 0};
}

}  // namespace

std::string PrefixDir()
{
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    return Join(HomeDir(), ".wine");
}

std::string ResolvePath(std::string_view windowsPath)
{
    if (windowsPath.find('\0') != std::string_view::npos)
        return {};
    Start start = StartOf(windowsPath);
    std::string resolved = std::move(start.folder);
    std::size_t pos = start.skip;
    bool matching = true;  // false once a component is missing
    while (pos < windowsPath.size()) {
        std::size_t end = pos;
        while (end < windowsPath.size() && !IsSeparator(windowsPath[end]))
            ++end;
        std::string_view component = windowsPath.substr(pos, end - pos);
        pos = end + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            DropLastComponent(resolved, start.rootLength);
            continue;
        }
        std::string stored;
        if (matching && FindStoredName(resolved, component, stored)) {
            resolved = Join(resolved, stored);
        } else {
            matching = false;
            resolved = Join(resolved, component);
        }
    }
    return resolved;
}

}  // namespace win
