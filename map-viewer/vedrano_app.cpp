#include "map-viewer/vedrano_app.h"

#include "map-viewer/ole_switches.h"
#include "map-viewer/vedrano_dlg.h"

CVedranoApp theApp;

CVedranoApp::CVedranoApp() : CWinApp("Vedrano") {}

BOOL CVedranoApp::InitInstance()
{
    // Started as an OLE server: it serves no object, so it ends at once, with no window.
    if (vedrano::HasOleServerSwitch(m_arguments))
        return TRUE;
    // The program ends when its dialog closes, whatever its result.
    CVedranoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
