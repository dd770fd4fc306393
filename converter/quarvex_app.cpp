#include "converter/quarvex_app.h"

#include "converter/quarvex_dlg.h"

CQuarvexApp theApp;

CQuarvexApp::CQuarvexApp() : CWinApp("Quarvex") {}

// The program ends when its dialog closes.
BOOL CQuarvexApp::InitInstance()
{
    CQuarvexDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
