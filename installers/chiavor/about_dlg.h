// Chiavor's about box: its button opens the maker's web page.
#pragma once

#include "platform/mfc/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    // The maker's web page, also the button's label.
    static constexpr const char* kMakerPage = "https://www.brenvold.it";

protected:
    void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()
};
