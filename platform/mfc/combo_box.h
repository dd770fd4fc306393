// A combo box: an edit field over a list of rows of bytes; a sorted box keeps
// the rows in order. Its window text is the edit field's.
#pragma once

#include "platform/mfc/wnd.h"

#include <string>
#include <string_view>

inline constexpr int CB_ERR = -1;

class QComboBox;

class CComboBox : public CWnd {
public:
    int AddString(std::string_view text);
    int AddString(std::wstring_view text);
    int GetCount() const;
    // The row's bytes as added; returns their length, or CB_ERR for no such row.
    int GetLBText(int index, std::string& text) const;
    // Selects the row and shows it in the edit field (-1 clears both);
    // CB_ERR when there is no such row.
    int SetCurSel(int index);

private:
    QComboBox* Combo() const;
};
