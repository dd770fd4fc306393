/*
 * The about box only loads its dialog template and has no handlers.
 */
#include "installers/lodestrel/about_dlg.h"

#include "installers/lodestrel/lodestrel_ids.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
