/*
 * Builds the about box from its dialog template, IDD_ABOUTBOX.
 */
#include "params-editor/about_dlg.h"

#include "params-editor/tarandel_ids.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
