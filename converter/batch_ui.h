// What a batch conversion needs from whoever runs it: the input list and the user's answers.
#pragma once

#include <string>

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

}  // namespace quarvex
