/*
 * Keeps a widget's text as bytes. SetWindowBytes shows the decoded text and stores both the raw
 * bytes and the text as shown in two dynamic properties. GetWindowBytes returns the stored bytes
 * only while the widget still shows that text; otherwise it encodes what is shown. Combo rows
 * carry their own bytes in item data through RowData and RowBytes. ShownText and Show test the
 * widget types in the same order.
 */
#include "platform/mfc/window_text.h"

#include "platform/mfc/text_edge.h"
#include "platform/win/code_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace mfc {
namespace {

constexpr const char* kBytes = "parcelio.bytes";
constexpr const char* kShown = "parcelio.shown";

QString ShownText(const QWidget& widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title();
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    if (auto* text = qobject_cast<const QTextEdit*>(&widget))
        return text->toPlainText();
    // Any other widget has text only when it is a window; a child of another type gives empty
    // text.
    if (widget.isWindow())
        return widget.windowTitle();
    return {};
}

void Show(QWidget& widget, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&widget))
        group->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        SetFieldText(*edit, text);
    else if (auto* combo = qobject_cast<QComboBox*>(&widget))
        SetFieldText(*combo, text);
    else if (auto* plain = qobject_cast<QTextEdit*>(&widget))
        plain->setPlainText(text);
    else if (widget.isWindow())
        widget.setWindowTitle(text);
}

std::string ShownBytes(const QWidget& widget)
{
    const QString shown = ShownText(widget);
    if (auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        const int row = combo->currentIndex();
        // When the combo shows its current row's own text, the bytes the row was added with are
        // returned, not a re-encoding.
        if (row >= 0 && combo->itemText(row) == shown)
            return RowBytes(combo->itemData(row));
    }
    const QVariant kept = widget.property(kShown);
    // If the user edited the widget, or it was set by other means, the shown text differs and the
    // stored bytes are stale. The shown text is then encoded with FromQt.
    if (kept.isValid() && kept.toString() == shown)
        return widget.property(kBytes).toByteArray().toStdString();
    return FromQt(shown);
}

}  // namespace

void SetFieldText(QLineEdit& edit, const QString& text)
{
    edit.setText(text);
    // Moves the cursor to the start, so a long text shows its beginning, not its end.
    edit.setCursorPosition(0);
}

void SetFieldText(QComboBox& combo, const QString& text)
{
    // A combo without a line edit is not changed.
    if (QLineEdit* edit = combo.lineEdit())
        SetFieldText(*edit, text);
}

void SetWindowBytes(QWidget& widget, std::string_view text)
{
    Show(widget, ToQt(text));
    widget.setProperty(kBytes, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // The stored text is read back after Show, not taken from the argument. A widget that did not
    // take the text, such as a non-editable combo, then has no matching stored text.
    widget.setProperty(kShown, ShownText(widget));
}

// Fields give back what the platform's give: text in the Windows code page.
std::string GetWindowBytes(const QWidget& widget)
{
    std::string bytes = ShownBytes(widget);
    // Only edit fields and combos pass through WithinCodePage; labels, buttons and titles give
    // back the stored bytes unchanged.
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget))
        return win::WithinCodePage(bytes);
    return bytes;
}

QVariant RowData(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string RowBytes(const QVariant& data)
{
    return data.toByteArray().toStdString();
}

}  // namespace mfc
