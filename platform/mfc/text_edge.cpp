/*
 * Converts byte strings and wide strings to QString and back, decoding bytes as UTF-8 and falling
 * back to Latin-1.
 */
#include "platform/mfc/text_edge.h"

#include <QStringDecoder>

namespace mfc {

QString ToQt(std::string_view bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    // "Citt\xe0" is not valid UTF-8, so each byte becomes the character of its own code, and \xe0
    // gives "à".
    return QString::fromLatin1(view);
}

std::string FromQt(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString FromWide(std::wstring_view text)
{
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace mfc
