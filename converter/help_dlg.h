// Quarvex's help dialog: the help document, stored with the dialog's resources.
#pragma once

#include "platform/mfc/dialog.h"

class CDialogHelp : public CDialog {
public:
    explicit CDialogHelp(CWnd* pParent = nullptr);
};
