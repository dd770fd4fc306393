/*
 * Defines Chiavor's one application object, whose start-up runs the main dialog through
 * RunMainDialog.
 */
#include "installers/chiavor/chiavor_app.h"

#include "installers/chiavor/chiavor_dlg.h"
#include "platform/mfc/main_dialog.h"

CChiavorApp theApp;

CChiavorApp::CChiavorApp() : CWinApp("Chiavor") {}

BOOL CChiavorApp::InitInstance()
{
    return RunMainDialog<CChiavorDlg>(*this);
}
