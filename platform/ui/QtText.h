#pragma once

// Text is held as bytes. It becomes a QString only to be shown, and comes back only when the user
// has typed or picked it: bytes that are not UTF-8 would not survive the round trip.

#include <QString>

#include <string>
#include <string_view>

inline QString toQString(std::string_view bytes)
{
    // fromUtf8() would drop a leading U+FEFF, taking it for a byte-order mark.
    const bool marked = bytes.starts_with("\xEF\xBB\xBF");
    const QString text = QString::fromUtf8(bytes.data(), std::ssize(bytes));
    return marked ? QChar(QChar::ByteOrderMark) + text : text;
}
