// Lodestrel's about box.
#pragma once

#include "platform/mfc/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
