/*
 * Handles the about box's one button: it opens the maker's page in the browser, and a nonzero
 * error from the launch is shown as the system's text.
 */
#include "installers/chiavor/about_dlg.h"

#include "installers/chiavor/chiavor_ids.h"
#include "platform/mfc/message_box.h"
#include "platform/mfc/wait_cursor.h"
#include "platform/win/process.h"
#include "platform/win/system_error.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_BN_CLICKED(IDOK, &CAboutDlg::OnBnClickedOk)
END_MESSAGE_MAP()

// The box stays open; Escape and the close box close it.
void CAboutDlg::OnBnClickedOk()
{
    long error;
    {
        // The wait cursor is scoped so it is gone before any message box appears.
        CWaitCursor wait;
        error = win::ShellExecute("IExplore.exe", kMakerPage);
    }
    if (error)
        AfxMessageBox(win::SystemErrorText(error));
}
