#include "installers/chiavor/chiavor_app.h"

#include "installers/chiavor/chiavor_dlg.h"

CChiavorApp theApp;

CChiavorApp::CChiavorApp() : CWinApp("Chiavor") {}

// The program ends when its dialog closes.
BOOL CChiavorApp::InitInstance()
{
    CChiavorDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
