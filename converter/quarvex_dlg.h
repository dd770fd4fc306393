// Quarvex's main dialog: the input files in a sorted list, a button per batch
// operation, the parameters editor, the about box and the help dialog.
#pragma once

#include "platform/mfc/mfc.h"

namespace quarvex {
class ShapefileConversion;
}

class CQuarvexDlg : public CDialog {
public:
    explicit CQuarvexDlg(CWnd* pParent = nullptr);
    ~CQuarvexDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnDxf();
    void OnShp();
    void OnParametri();
    void OnScriptDwg();
    void OnScriptXref();
    void OnInfo();
    void OnShowHelp();
    void OnShpGaussBoaga();
    void OnShpWgs84();

    DECLARE_MESSAGE_MAP()

    // The three shapefile buttons differ only in their conversion.
    void RunShapefiles(quarvex::ShapefileConversion& conversion);

    CListBox m_listFiles;
    HICON m_hIcon;
};
