/*
 * Carries a batch conversion's requests to the main dialog. File count, names and selection read
 * and set the list box's rows. Ask shows a message box, and only an OK reply counts as Ok.
 */
#include "converter/dialog_batch_ui.h"

#include "platform/mfc/list_box.h"
#include "platform/mfc/message_box.h"

namespace quarvex {

int DialogBatchUi::FileCount() const
{
    return list_.GetCount();
}

std::string DialogBatchUi::FileName(int index) const
{
    std::string name;
    list_.GetText(index, name);
    return name;
}

void DialogBatchUi::SelectFile(int index)
{
    list_.SetCurSel(index);
}

Answer DialogBatchUi::Ask(const std::string& text, Buttons buttons)
{
    const int reply = AfxMessageBox(text, buttons == Buttons::OkCancel ? MB_OKCANCEL : MB_OK);
    return reply == IDOK ? Answer::Ok : Answer::Cancel;
}

void DialogBatchUi::ListFiles(std::string_view pattern)
{
    // Emptying first leaves only the pattern's matches in the list.
    list_.ResetContent();
    list_.Dir(pattern);
}

}  // namespace quarvex
