/*
 * Adds a separator and the about entry to a dialog's system menu, taking its text from the string
 * resources.
 */
#include "platform/mfc/about_entry.h"

#include "platform/mfc/dialog.h"
#include "platform/mfc/win_app.h"

void AppendAboutEntry(CDialog& dialog, UINT nIDText)
{
    CMenu* systemMenu = dialog.GetSystemMenu(FALSE);
    std::string text;
    AfxLoadString(nIDText, text);
    if (!systemMenu || text.empty())
        return;
    systemMenu->AppendMenu(MF_SEPARATOR);
    systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, text);
}
