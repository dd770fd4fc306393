/*
 * Defines Lodestrel's one application object; InitInstance returns whatever RunMainDialog gives
 * for the main dialog.
 */
#include "installers/lodestrel/lodestrel_app.h"

#include "installers/lodestrel/lodestrel_dlg.h"
#include "platform/mfc/main_dialog.h"

CLodestrelApp theApp;

CLodestrelApp::CLodestrelApp() : CWinApp("Lodestrel") {}

BOOL CLodestrelApp::InitInstance()
{
    return RunMainDialog<CLodestrelDlg>(*this);
}
