// Chiavor's main dialog: the AutoCAD products of the registry's 64-bit view;
// "OK" installs into the chosen one and the dialog stays open.
#pragma once

#include "platform/mfc/mfc.h"

#include <string>
#include <vector>

class CChiavorDlg : public CDialog {
public:
    explicit CChiavorDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnBnClickedButton6();

    DECLARE_MESSAGE_MAP()

    int m_ready = 0;                        // 1 when a product is listed
    std::vector<std::string> m_locations;   // AcadLocation of each row
    HICON m_hIcon;
    CListBox m_listProducts;
    std::string m_strLabel;                 // the text above the list
};
