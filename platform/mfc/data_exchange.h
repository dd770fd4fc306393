// Dialog data exchange: binds a dialog's controls to its members.
#pragma once

#include "platform/mfc/types.h"

#include <string>

class CDialog;
class CWnd;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;   // TRUE: controls to members
    CDialog* m_pDlgWnd;
};

// Makes the member a handle on the control.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The control's text.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// A check box's or radio button's state, BST_CHECKED or BST_UNCHECKED.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
