/*
 * Splits paths at '\' or '/', takes fields from separated text, trims whitespace and upper-cases
 * ASCII letters, all by byte position on std::string. FolderOf, FileNameOf and TitleOf share
 * LastSeparator, and FieldOf trims its result through Trimmed.
 */
#include "validator/string_functions.h"

namespace {

constexpr const char* kWhiteSpace = " \t\r\n\v\f";

std::size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("\\/");
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    std::size_t last = LastSeparator(path);
    // Keeps the separator, so FolderOf followed by FileNameOf rebuilds the path.
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string FileNameOf(const std::string& path)
{
    std::size_t last = LastSeparator(path);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string TitleOf(const std::string& path)
{
    std::string name = FileNameOf(path);
    // A name without '.' is kept whole because find gives npos, and a '.' in the folder is never
    // seen.
    return name.substr(0, name.find('.'));
}

std::string FieldOf(const std::string& text, int n, char separator)
{
    if (text.empty() || n < 1)
        return {};
    // Only one leading separator is skipped, so "||a" has an empty field 1.
    std::size_t start = text[0] == separator ? 1 : 0;
    for (int field = 1; field < n; ++field) {
        std::size_t next = text.find(separator, start);
        // When there are fewer than n - 1 separators, field n does not exist and the result is
        // empty.
        if (next == std::string::npos)
            return {};
        start = next + 1;
    }
    std::size_t end = text.find(separator, start);
    // The last field runs to the end of the text.
    return scrutel::Trimmed(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

namespace scrutel {

std::string Trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(kWhiteSpace);
    // A last non-blank byte must exist, since a first one was found.
    return text.substr(first, last - first + 1);
}

std::string UpperCased(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace scrutel
