/*
 * Builds the help dialog from the IDD_DIALOG_HELP template, with an optional parent.
 */
#include "converter/help_dlg.h"

#include "converter/quarvex_ids.h"

CDialogHelp::CDialogHelp(CWnd* pParent) : CDialog(IDD_DIALOG_HELP, pParent) {}
