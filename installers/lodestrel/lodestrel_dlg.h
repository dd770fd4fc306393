// Lodestrel's main dialog: the AutoCAD products of the registry's 32-bit view;
// "AVANTI" adds the loader block to the chosen one's start-up file and ends.
#pragma once

#include "platform/mfc/mfc.h"

#include <string>
#include <vector>

class CLodestrelDlg : public CDialog {
public:
    explicit CLodestrelDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSysCommand(UINT nID, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    std::vector<std::string> m_locations;   // AcadLocation of each row
    int m_ready = 0;                        // 1 when a product is listed
    CListBox m_listProducts;
    HICON m_hIcon;
};
