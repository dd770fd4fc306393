// The start-up of a dialog program: its main dialog, run modally, is the
// program; the application's start-up then returns FALSE so that the program
// ends when the dialog closes.
#pragma once

#include "platform/mfc/win_app.h"

template <typename MainDialog>
BOOL RunMainDialog(CWinApp& app)
{
    MainDialog dlg;
    app.m_pMainWnd = &dlg;
    dlg.DoModal();
    app.m_pMainWnd = nullptr;
    return FALSE;
}
