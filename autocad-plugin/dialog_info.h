// The maker's texts, from the export settings' "INFO .." button.
#pragma once

#include "platform/mfc/mfc.h"

class CDialogINFO : public CDialog {
public:
    explicit CDialogINFO(CWnd* pParent);
};
