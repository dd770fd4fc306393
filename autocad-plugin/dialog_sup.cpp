#include "autocad-plugin/dialog_sup.h"

#include "autocad-plugin/esporvo_ids.h"

#include <string_view>

namespace {

// The edit field of each figure, in argument order: the five counts, the sum,
// the sheet border, the five areas, the imbalance.
constexpr int kFigureEdits[CDialogSUP::kFigureCount] = {251, 252, 253, 254, 255, 262, 265,
                                                        257, 258, 259, 260, 261, 266};

}  // namespace

CDialogSUP::CDialogSUP(CWnd* pParent) : CDialog(IDD_DIALOG_SUP, pParent) {}

void CDialogSUP::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int figure = 0; figure < kFigureCount; ++figure)
        DDX_Control(pDX, kFigureEdits[figure], m_edits[figure]);
}

BOOL CDialogSUP::OnInitDialog()
{
    CDialog::OnInitDialog();
    const resbuf* rb = m_pArgs;
    for (int figure = 0; figure < kFigureCount && rb; ++figure, rb = rb->rbnext) {
        if (rb->restype == RTSTR && rb->resval.rstring)
            m_figures[figure] = rb->resval.rstring;
        m_edits[figure].SetWindowText(std::wstring_view(m_figures[figure]));
    }
    return TRUE;
}
