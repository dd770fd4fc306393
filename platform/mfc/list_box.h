// A list box: rows of bytes, shown as text; a sorted box keeps them in order.
#pragma once

#include "platform/mfc/wnd.h"

#include <string>
#include <string_view>

inline constexpr int LB_ERR = -1;

class QListWidget;

class CListBox : public CWnd {
public:
    // Appends, or inserts in order in a sorted box; returns the row's index.
    int AddString(std::string_view text);
    int GetCount() const;
    // The row's bytes as added; returns their length, or LB_ERR for no such row.
    int GetText(int index, std::string& text) const;
    // Selects the row (-1 clears the selection); LB_ERR when there is no such row.
    int SetCurSel(int index);
    int GetCurSel() const;
    void ResetContent();
    // Adds the names of the files (not folders) that match a Windows wildcard
    // pattern; returns how many were added.
    int Dir(std::string_view wildcard);

private:
    QListWidget* List() const;
};
