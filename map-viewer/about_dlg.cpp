/*
 * Builds the about box from the IDD_ABOUTBOX dialog resource.
 */
#include "map-viewer/about_dlg.h"

#include "map-viewer/vedrano_ids.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
