/*
 * Appends each entry in order; with MF_SEPARATOR set, the id and text are dropped.
 */
#include "platform/mfc/menu.h"

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, std::string_view lpszNewItem)
{
    if (nFlags & MF_SEPARATOR)
        items_.push_back({true, 0, {}});
    else
        items_.push_back({false, nIDNewItem, std::string(lpszNewItem)});
    return TRUE;
}
