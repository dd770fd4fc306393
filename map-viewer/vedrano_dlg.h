// Vedrano's dialog: the drawing viewer on its stored drawing, the product line
// and the maker's lines.
#pragma once

#include "platform/mfc/mfc.h"

class CVedranoDlg : public CDialog {
public:
    explicit CVedranoDlg(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    HICON m_hIcon;
};
