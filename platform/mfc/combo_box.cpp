/*
 * Maps the combo box calls onto the QComboBox behind the window, keeping each row's bytes as its
 * item data so that GetLBText returns them exactly as added.
 */
#include "platform/mfc/combo_box.h"

#include "platform/mfc/list_styles.h"
#include "platform/mfc/sorted_rows.h"
#include "platform/mfc/text_edge.h"
#include "platform/mfc/window_text.h"

#include <QComboBox>

QComboBox* CComboBox::Combo() const
{
    return qobject_cast<QComboBox*>(m_hWnd.data());
}

int CComboBox::AddString(std::string_view text)
{
    QComboBox* combo = Combo();
    if (!combo)
        return CB_ERR;
    int row = combo->count();
    // A sorted box inserts at the row SortedRow picks from the bytes of the existing rows, instead
    // of at the end.
    if (mfc::IsSorted(*combo))
        row = mfc::SortedRow(row, [combo](int i) { return mfc::RowBytes(combo->itemData(i)); }, text);
    // Adding a row must not change what the edit field shows.
    const QString shown = combo->currentText();
    const int selected = combo->currentIndex();
    combo->insertItem(row, mfc::ToQt(text), mfc::RowData(text));
    // An insert at or above the selection moves it down by one: with row 2 selected and a new row
    // at 1, the selection becomes 3. No selection stays -1, and the edit text is then put back.
    combo->setCurrentIndex(selected >= row && selected >= 0 ? selected + 1 : selected);
    mfc::SetFieldText(*combo, shown);
    return row;
}

int CComboBox::AddString(std::wstring_view text)
{
    // The wide text is converted through a QString into bytes and added as those bytes.
    return AddString(mfc::FromQt(mfc::FromWide(text)));
}

int CComboBox::GetCount() const
{
    QComboBox* combo = Combo();
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetLBText(int index, std::string& text) const
{
    QComboBox* combo = Combo();
    if (!combo || index < 0 || index >= combo->count())
        return CB_ERR;
    text = mfc::RowBytes(combo->itemData(index));
    return static_cast<int>(text.size());
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* combo = Combo();
    if (!combo || index < -1 || index >= combo->count())
        return CB_ERR;
    combo->setCurrentIndex(index);
    // Clearing the selection of an editable box also empties its edit field.
    if (index < 0 && combo->isEditable())
        combo->setEditText({});
    return index;
}

