#pragma once

#include <QByteArray>
#include <QString>

namespace parvix {

// Decoding the text files the HTML view shows. The result is only shown, so every byte that
// does not decode becomes U+FFFD.

// The charset a page names in a <meta> tag of its first 4 KB, lower-case; empty when none.
QString declaredCharset(const QByteArray &bytes);

// A page's text. A byte-order mark wins; then the label: any charset the system's converter
// knows is honoured, except that a page labelled UTF-8 whose bytes are no valid UTF-8 is
// read as GBK (such pages were saved by editors that wrote the wrong label). A page without
// a label, or with one the converter does not know, is UTF-8 when its bytes are valid UTF-8
// with at least one multi-byte character, else GBK.
QString decodeHtmlPage(const QByteArray &bytes);

// A plain text file (a linked source): as a page without a label.
QString decodePlainText(const QByteArray &bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(const QByteArray &bytes);

} // namespace parvix
