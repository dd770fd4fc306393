#include "autocad-plugin/dialog_view_cxf.h"

#include "autocad-plugin/esporvo_ids.h"

CDialogViewCXF::CDialogViewCXF(CWnd* pParent) : CDialog(IDD_DIALOG_VIEW_CXF, pParent) {}

void CDialogViewCXF::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AVVIEWX, m_viewer);
}

// The path goes to the viewer unchecked: what it cannot show is its affair.
BOOL CDialogViewCXF::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_viewer.SetFile(m_path.c_str());
    return TRUE;
}
