// Test double of the dialog's list and message box.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "converter/batch_ui.h"
#include "converter/file_lists.h"
#include "platform/win/folders.h"

namespace quarvex::testing {

class FakeFileListUi : public FileListUi {
public:
    explicit FakeFileListUi(std::vector<std::string> names = {}) : rows(std::move(names)) { Sort(); }

    int FileCount() const override { return static_cast<int>(rows.size()); }
    std::string FileName(int index) const override { return rows.at(static_cast<std::size_t>(index)); }
    void SelectFile(int index) override { selected.push_back(index); }
    Answer Ask(const std::string& text, Buttons) override
    {
        messages.push_back(text);
        rowsAtMessage = rows;
        return Answer::Ok;
    }
    void ListFiles(std::string_view pattern) override
    {
        rows = win::FindFileNames(pattern);
        Sort();
    }
    void Sort() { std::sort(rows.begin(), rows.end()); }

    std::vector<std::string> rows;
    std::vector<int> selected;
    std::vector<std::string> messages;
    std::vector<std::string> rowsAtMessage;   // the list while the last message was shown
};

}  // namespace quarvex::testing
