/*
 * Collects the names of the entries matching a pattern, leaving out folders, in the order
 * win::FindFiles gives them.
 */
#include "converter/file_lists.h"

#include "platform/win/folders.h"

namespace quarvex {

std::vector<std::string> FileNamesMatching(std::string_view pattern)
{
    std::vector<std::string> names;
    for (win::FoundFile& found : win::FindFiles(pattern)) {
        if (!found.isFolder)
            names.push_back(std::move(found.name));
    }
    return names;
}

}  // namespace quarvex
