// The bench drivers' stand-in for the dialog: the input folder's sheets,
// sorted as the dialog's list sorts them, one fixed reply to every question,
// and the messages on standard error.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "converter/batch_ui.h"
#include "converter/file_lists.h"
#include "platform/win/folders.h"

namespace bench {

class InputFolderUi : public quarvex::BatchUi {
public:
    explicit InputFolderUi(quarvex::Answer reply = quarvex::Answer::Ok)
        : names_(win::FindFileNames(quarvex::kInputPattern)), reply_(reply) {
        std::sort(names_.begin(), names_.end());
    }

    int FileCount() const override { return static_cast<int>(names_.size()); }
    std::string FileName(int index) const override { return names_.at(static_cast<std::size_t>(index)); }
    void SelectFile(int) override {}
    quarvex::Answer Ask(const std::string& text, quarvex::Buttons buttons) override {
        if (buttons == quarvex::Buttons::OkCancel) return reply_;
        std::fprintf(stderr, "%s\n", text.c_str());
        return quarvex::Answer::Ok;
    }

private:
    std::vector<std::string> names_;
    quarvex::Answer reply_;
};

}  // namespace bench
