/*
 * Constructs the info dialog from its resource template over a parent.
 */
#include "autocad-plugin/dialog_info.h"

#include "autocad-plugin/esporvo_ids.h"

CDialogINFO::CDialogINFO(CWnd* pParent) : CDialog(IDD_DIALOG_INFO, pParent) {}
