#pragma once

#include <QByteArray>
#include <QString>

namespace parvix {

// Native file names are bytes, and Qt's own conversion (UTF-8) loses every byte that is not
// UTF-8. Our native paths therefore carry such a byte as the code point
// nativeByteEscape + (byte - 0x80), which also survives the way through a Text (GB18030
// writes it in four bytes), and become bytes only through nativeName(). Reach a native
// path's file through these two and the calls of files.h, never through QFile's names.
inline constexpr char16_t nativeByteEscape = 0xF680;
QByteArray nativeName(const QString &nativePath);
QString fromNativeName(const QByteArray &name);

// Makes the folder and the folders above it that are missing; the folder itself, when made
// here, gets the mode. Returns whether the folder is there.
bool makeNativeFolder(const QString &nativePath, unsigned mode = 0777);

} // namespace parvix
