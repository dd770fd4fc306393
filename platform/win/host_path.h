// A host path split into its folder and its last name.
#pragma once

#include <string>
#include <string_view>

namespace win {

// "/a/b" for "/a/b/c", "/" for "/c", "." for "c".
inline std::string FolderOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return ".";
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

inline std::string_view NameOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The name in the folder: FolderOf and NameOf undone.
inline std::string InFolder(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path.append(name);
}

}  // namespace win
