// Splitting paths and '|'-separated values.
#pragma once

#include <string>

// The path up to and including its last separator; empty when it has none.
// Both '\' and '/' separate, since paths from Linux itself use '/'.
std::string FolderOf(const std::string& path);

// The part after the last '\' or '/'; the whole path when it has neither.
std::string FileNameOf(const std::string& path);

// FileNameOf(path) up to its first '.'.
std::string TitleOf(const std::string& path);

// Field n (from 1) of text split at separator, trimmed. A separator at the
// very start opens no empty first field.
std::string FieldOf(const std::string& text, int n, char separator);

namespace scrutel {

// Blank, tab, CR, LF, VT and FF removed at both ends.
std::string Trimmed(const std::string& text);

// ASCII letters upper-cased; every other byte kept, so UTF-8 names survive.
std::string UpperCased(std::string text);

}  // namespace scrutel
