#include "installers/lodestrel/lodestrel_app.h"

#include "installers/lodestrel/lodestrel_dlg.h"

CLodestrelApp theApp;

CLodestrelApp::CLodestrelApp() : CWinApp("Lodestrel") {}

// The program ends when its dialog closes.
BOOL CLodestrelApp::InitInstance()
{
    CLodestrelDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
