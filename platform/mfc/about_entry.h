// The about entry that a program adds to its dialog's system menu.
#pragma once

#include "platform/mfc/types.h"

class CDialog;

// A separator and the text of string resource nIDText, sending IDM_ABOUTBOX;
// nothing when the dialog has no system menu or the string is missing or empty.
void AppendAboutEntry(CDialog& dialog, UINT nIDText);

// Opens AboutDlg modally when nID is the about entry's command; false for any
// other command, which the caller passes on.
template <typename AboutDlg>
bool ShowAboutOnCommand(UINT nID)
{
    if ((nID & 0xFFF0) != IDM_ABOUTBOX)
        return false;
    AboutDlg dlgAbout;
    dlgAbout.DoModal();
    return true;
}
