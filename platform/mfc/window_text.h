// The text of a widget as bytes. What was set is given back byte for byte as
// long as the widget still shows it, even when it is not valid UTF-8; a list or
// combo row keeps its bytes in the row itself. An edit field or combo box
// gives its text back as the platform's do, within the Windows code page.
#pragma once

#include <QVariant>

#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;
class QWidget;

namespace mfc {

void SetWindowBytes(QWidget& widget, std::string_view text);
std::string GetWindowBytes(const QWidget& widget);

// A field's text, shown from its beginning however long it is.
void SetFieldText(QLineEdit& edit, const QString& text);
void SetFieldText(QComboBox& combo, const QString& text);

// A row's bytes, as kept in its Qt::UserRole data.
QVariant RowData(std::string_view text);
std::string RowBytes(const QVariant& data);

}  // namespace mfc
