// A button: push button, check box or radio button (group boxes are statics here).
#pragma once

#include "platform/mfc/wnd.h"

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int nCheck);
};
