/*
 * Sets up Vedrano's dialog: the icon loaded in the constructor is set as both large and small, and
 * system commands go first to the about-box handler.
 */
#include "map-viewer/vedrano_dlg.h"

#include "map-viewer/about_dlg.h"
#include "map-viewer/vedrano_ids.h"

CVedranoDlg::CVedranoDlg(CWnd* pParent)
    : CDialog(IDD_VEDRANO_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

BEGIN_MESSAGE_MAP(CVedranoDlg, CDialog)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BOOL CVedranoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AppendAboutEntry(*this, IDS_ABOUTBOX);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}

void CVedranoDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Commands the about handler does not take go to the default handling.
    if (!ShowAboutOnCommand<CAboutDlg>(nID))
        CDialog::OnSysCommand(nID, lParam);
}
