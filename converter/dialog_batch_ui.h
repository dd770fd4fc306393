// The batch conversions' view of the main dialog: its list box of input files
// and the message box.
#pragma once

#include "converter/batch_ui.h"

class CListBox;

namespace quarvex {

class DialogBatchUi : public FileListUi {
public:
    explicit DialogBatchUi(CListBox& list) : list_(list) {}

    int FileCount() const override;
    std::string FileName(int index) const override;
    void SelectFile(int index) override;
    // OK, or OK and Cancel; closing the box without a button is Cancel.
    Answer Ask(const std::string& text, Buttons buttons) override;
    void ListFiles(std::string_view pattern) override;

private:
    CListBox& list_;
};

}  // namespace quarvex
