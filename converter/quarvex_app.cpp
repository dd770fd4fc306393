#include "converter/quarvex_app.h"

#include "converter/quarvex_dlg.h"
#include "platform/mfc/main_dialog.h"

CQuarvexApp theApp;

CQuarvexApp::CQuarvexApp() : CWinApp("Quarvex") {}

BOOL CQuarvexApp::InitInstance()
{
    return RunMainDialog<CQuarvexDlg>(*this);
}
