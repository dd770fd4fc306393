// A menu as the program builds it: the entries that the dialog's system-menu
// stand-in shows.
#pragma once

#include "platform/mfc/types.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;

class CMenu {
public:
    struct Item {
        bool separator = false;
        UINT id = 0;
        std::string text;
    };

    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, std::string_view lpszNewItem = {});
    const std::vector<Item>& Items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<Item> items_;
};
