/*
 * Moves values between a dialog's controls and its members, finding each control by id; a missing
 * control is reported on stderr and the exchange is skipped.
 */
#include "platform/mfc/data_exchange.h"

#include "platform/mfc/button.h"
#include "platform/mfc/dialog.h"

#include <cstdio>

namespace {

CWnd* Control(CDataExchange* pDX, int nIDC)
{
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!control)
        std::fprintf(stderr, "parcelio: dialog data exchange with missing control %d\n", nIDC);
    return control;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The member becomes a second handle on the same widget that the dialog's own handle holds.
    if (CWnd* control = Control(pDX, nIDC))
        rControl.Attach(control->GetSafeHwnd());
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    CWnd* control = Control(pDX, nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    // dynamic_cast gives null for a control that is not a CButton, and then both the value and the
    // control are left as they are.
    auto* button = dynamic_cast<CButton*>(Control(pDX, nIDC));
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate)
        value = button->GetCheck();
    else
        button->SetCheck(value);
}
