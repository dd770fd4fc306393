// Text crosses from bytes to Qt strings only here, at the edge of the widgets.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace mfc {

// Bytes as the user sees them: UTF-8 when they are valid UTF-8, otherwise each
// byte as the character of the same code (Latin-1).
QString ToQt(std::string_view bytes);

// What the user typed, as UTF-8 bytes.
std::string FromQt(const QString& text);

// Wide text of a wide-character module.
QString FromWide(std::wstring_view text);

}  // namespace mfc
