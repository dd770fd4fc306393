#include "params-editor/tarandel_app.h"

#include "params-editor/tarandel_dlg.h"

CTarandelApp theApp;

// Named here, not by the command line: Quarvex starts the editor as "PARAMETRI".
CTarandelApp::CTarandelApp() : CWinApp("Tarandel") {}

// The program ends when its dialog closes.
BOOL CTarandelApp::InitInstance()
{
    CTarandelDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
