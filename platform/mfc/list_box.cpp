/*
 * Keeps each row's original bytes on its QListWidget item under Qt::UserRole and shows a converted
 * copy as the item's text, so GetText returns exactly what AddString was given. The sorted flag is
 * read from the widget each time a row is added, so every CListBox bound to the same control
 * inserts in the same order. List() resolves the handle on every call, and each method returns
 * LB_ERR or does nothing when that handle is not a list widget.
 */
#include "platform/mfc/list_box.h"

#include "platform/mfc/list_styles.h"
#include "platform/mfc/sorted_rows.h"
#include "platform/mfc/text_edge.h"
#include "platform/mfc/window_text.h"
#include "platform/win/folders.h"

#include <QListWidget>

QListWidget* CListBox::List() const
{
    return qobject_cast<QListWidget*>(m_hWnd.data());
}

// In a sorted box, SortedRow chooses the insertion row by comparing text with each row's stored
// bytes, never the shown text. The test shows letters folded to one case and a name sorting before
// any longer name it begins, so "B" goes in front of "b.cxf".
int CListBox::AddString(std::string_view text)
{
    QListWidget* list = List();
    if (!list)
        return LB_ERR;
    int row = list->count();
    if (mfc::IsSorted(*list))
        row = mfc::SortedRow(row, [list](int i) { return mfc::RowBytes(list->item(i)->data(Qt::UserRole)); }, text);
    // insertItem hands the item to the list, which deletes it on clear() or with the widget.
    auto* item = new QListWidgetItem(mfc::ToQt(text));
    item->setData(Qt::UserRole, mfc::RowData(text));
    list->insertItem(row, item);
    return row;
}

int CListBox::GetCount() const
{
    QListWidget* list = List();
    return list ? list->count() : LB_ERR;
}

int CListBox::GetText(int index, std::string& text) const
{
    QListWidget* list = List();
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    text = mfc::RowBytes(list->item(index)->data(Qt::UserRole));
    return static_cast<int>(text.size());
}

int CListBox::SetCurSel(int index)
{
    QListWidget* list = List();
    // -1 is allowed here, to clear the selection. Any other row that is out of range leaves the
    // current selection unchanged.
    if (!list || index < -1 || index >= list->count())
        return LB_ERR;
    if (index < 0) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return index;
    }
    list->setCurrentRow(index);
    list->scrollToItem(list->item(index));
    return index;
}

int CListBox::GetCurSel() const
{
    QListWidget* list = List();
    return list ? list->currentRow() : LB_ERR;
}

void CListBox::ResetContent()
{
    if (QListWidget* list = List())
        list->clear();
}

int CListBox::Dir(std::string_view wildcard)
{
    int added = 0;
    // Only rows that AddString accepted are counted. In a sorted box the names go into order as
    // they arrive.
    for (const std::string& name : win::FindFileNames(wildcard)) {
        if (AddString(name) != LB_ERR)
            ++added;
    }
    return added;
}
