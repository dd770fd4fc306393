/*
 * Strips trailing characters from a name, treating each extension as a set of characters rather
 * than a suffix: the lower-case set first, then the upper-case one.
 */
#include "converter/file_names.h"

namespace quarvex {

namespace {

std::string_view WithoutTrailing(std::string_view name, std::string_view chars)
{
    // An empty name ends the loop, so a name made only of extension characters comes back empty.
    while (!name.empty() && chars.find(name.back()) != std::string_view::npos)
        name.remove_suffix(1);
    return name;
}

}  // namespace

std::string_view NameBase(std::string_view name, std::string_view lowerExt, std::string_view upperExt)
{
    return WithoutTrailing(WithoutTrailing(name, lowerExt), upperExt);
}

}  // namespace quarvex
