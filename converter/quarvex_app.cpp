/*
 * The single application object; its start-up calls CompleteInterruptedSets, then runs the main
 * dialog and returns its result.
 */
#include "converter/quarvex_app.h"

#include "converter/quarvex_dlg.h"
#include "converter/shapefile_set.h"
#include "platform/mfc/main_dialog.h"

CQuarvexApp theApp;

CQuarvexApp::CQuarvexApp() : CWinApp("Quarvex") {}

BOOL CQuarvexApp::InitInstance()
{
    quarvex::CompleteInterruptedSets();
    return RunMainDialog<CQuarvexDlg>(*this);
}
