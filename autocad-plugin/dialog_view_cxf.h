// The preview of viscxf: the drawing viewer on the file that AutoLISP named.
#pragma once

#include "autocad-plugin/av_view_x.h"
#include "platform/mfc/mfc.h"

#include <string>

class CDialogViewCXF : public CDialog {
public:
    explicit CDialogViewCXF(CWnd* pParent);

    // The file to show, as AutoLISP passed it; set before the dialog runs.
    std::wstring m_path;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CAvViewX m_viewer;
};
