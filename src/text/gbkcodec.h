#pragma once

#include "text.h"

#include <QByteArray>
#include <QString>

namespace parvix {

// The one codec between Text and Qt. It decodes GB18030, which reads every GBK pair as
// GBK does, and maps each byte that does not decode to a reserved private-use code point
// of its own, so any byte string survives decode and encode unchanged. A character that
// GBK lacks is encoded in GB18030's four-byte form.
QString decodeGbk(std::string_view bytes);
Text encodeGbk(const QString &text);
// The same for text that is only shown and never encoded back: a byte that does not decode
// shows as U+FFFD instead of its private-use code point, which a font draws as some glyph.
QString decodeGbkForDisplay(std::string_view bytes);

// The same, straight to and from UTF-8 (the editor's own encoding).
QByteArray decodeGbkToUtf8(std::string_view bytes);
Text encodeGbkFromUtf8(const QByteArray &utf8);

// Shorthands where Text meets Qt.
inline QString toQt(std::string_view text) { return decodeGbk(text); }
inline Text fromQt(const QString &text) { return encodeGbk(text); }

} // namespace parvix
