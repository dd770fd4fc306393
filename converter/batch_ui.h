// What a batch conversion needs from whoever runs it: the input list and the user's answers.
#pragma once

#include <string>
#include <string_view>

namespace quarvex {

enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };

class BatchUi {
public:
    virtual ~BatchUi() = default;
    virtual int FileCount() const = 0;
    virtual std::string FileName(int index) const = 0;   // bytes, no folder
    virtual void SelectFile(int index) = 0;
    virtual Answer Ask(const std::string& text, Buttons buttons) = 0;
};

// The list as the script writers use it: they also replace its rows.
class FileListUi : public BatchUi {
public:
    // Empties the list and fills it with the names of the files (not folders)
    // matching a wildcard pattern; the sorted list orders them.
    virtual void ListFiles(std::string_view pattern) = 0;
};

}  // namespace quarvex
