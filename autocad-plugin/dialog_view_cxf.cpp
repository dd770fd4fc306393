#include "autocad-plugin/dialog_view_cxf.h"

#include "autocad-plugin/esporvo_ids.h"

CDialogViewCXF::CDialogViewCXF(CWnd* pParent) : CDialog(IDD_DIALOG_VIEW_CXF, pParent) {}
