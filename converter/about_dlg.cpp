/*
 * Builds the about box from the IDD_ABOUTBOX template.
 */
#include "converter/about_dlg.h"

#include "converter/quarvex_ids.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
