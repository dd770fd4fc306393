// Tarandel's main dialog: the two label modes, the four boxes that show what an
// attribute block carries, and "Salva", which writes the parameters file.
#pragma once

#include "platform/mfc/mfc.h"

class CTarandelDlg : public CDialog {
public:
    explicit CTarandelDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnSalva();
    void OnAttributi();
    void OnSoloTesto();

    DECLARE_MESSAGE_MAP()

    // Both radio buttons: the mode, and the four boxes following it.
    void ShowMode(int mode);

    int m_mode = 1;
    CButton m_checkTipologia;       // 1005
    CButton m_checkCoordinate;      // 1004
    CButton m_checkNumeroArea;      // 1003
    CButton m_checkNumeroFoglio;    // 1002
    int m_numeroFoglio = 0;         // the boxes' display values, never saved
    int m_numeroArea = 0;
    int m_coordinate = 0;
    int m_tipologia = 0;
    CButton m_radioAttributi;       // 1001
    CButton m_radioSoloTesto;       // 1000
    HICON m_hIcon;
};
