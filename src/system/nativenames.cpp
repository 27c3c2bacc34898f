/*
 * Converts between Qt strings and native file-name bytes so that any byte sequence survives the
 * round trip. nativeName writes each character as UTF-8, except that a character in the escape
 * range turns back into its single raw byte 0x80 to 0xFF; fromNativeName decodes well-formed UTF-8
 * and writes every other byte, and every decoded character that falls in the escape range, as
 * escapes. makeNativeFolder goes through nativeName to create a folder chain with POSIX calls.
 */
#include "nativenames.h"

#include <sys/stat.h>

namespace parvix {

namespace {

// The range holds 128 code points, one per byte 0x80 to 0xFF: U+F680 stands for 0x80 and U+F6FF
// for 0xFF.
bool isEscapedByte(char32_t c) { return c >= nativeByteEscape && c < nativeByteEscape + 0x80; }

void appendUtf8(char32_t c, QByteArray &out)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// The length of the well-formed UTF-8 sequence at s (at most n bytes), its code point in c;
// 0 when the bytes there are not one.
int utf8Sequence(const unsigned char *s, size_t n, char32_t &c)
{
    const unsigned char b = s[0];
    int length = 0;
    char32_t low = 0;
    // Lead bytes C0, C1 and F5 to FF are refused here; overlong forms after E0 or F0 are refused
    // by the low bound below, e.g. E0 80 80 decodes to 0, which is under 0x800.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        low = 0x80;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        low = 0x800;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = 0x10000;
        c = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is not decoded.
    if (size_t(length) > n)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (s[i] & 0x3F);
    }
    // Surrogate code points (ED A0 80 and up) are refused too, so they come back as escapes rather
    // than as unpaired surrogates.
    if (c < low || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QByteArray nativeName(const QString &nativePath)
{
    QByteArray out;
    out.reserve(nativePath.size() * 3);
    const qsizetype n = nativePath.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = nativePath[i].unicode();
        // A surrogate pair becomes one code point; an unpaired surrogate, which has no UTF-8 form,
        // becomes '?' and does not round-trip.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(nativePath[i + 1].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), nativePath[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = '?';
        // E.g. U+F6E9 becomes the single byte 0xE9.
        if (isEscapedByte(c))
            out.append(char(0x80 + (c - nativeByteEscape)));
        else
            appendUtf8(c, out);
    }
    return out;
}

QString fromNativeName(const QByteArray &name)
{
    QString out;
    out.reserve(name.size());
    const auto *s = reinterpret_cast<const unsigned char *>(name.constData());
    const size_t n = size_t(name.size());
    for (size_t i = 0; i < n;) {
        if (s[i] < 0x80) {
            out.append(QChar(s[i++]));
            continue;
        }
        char32_t c = 0;
        const int length = utf8Sequence(s + i, n - i, c);
        // A character that is itself one of the escapes goes as the escapes of its bytes, so
        // that nativeName gives back exactly these bytes.
        if (length == 0 || isEscapedByte(c)) {
            // An invalid sequence uses up one byte as an escape and decoding resumes at the next
            // byte; an escape-range character such as U+F680 (EF 9A 80) gives three escapes,
            // U+F6EF, U+F69A and U+F680.
            const int raw = length == 0 ? 1 : length;
            for (int k = 0; k < raw; ++k)
                out.append(QChar(char16_t(nativeByteEscape + (s[i + k] - 0x80))));
            i += size_t(raw);
            continue;
        }
        // Characters above U+FFFF take a surrogate pair in a QString.
        if (c > 0xFFFF) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
        i += size_t(length);
    }
    return out;
}

// An existing entry answers at once: true only when it is a directory, links followed. Otherwise
// each prefix ending before a '/' is made with 0777 less the umask, failures ignored because most
// of them already exist, and the last mkdir gets the mode. If that one fails, a directory there
// anyway, such as one made meanwhile by another process, still counts.
bool makeNativeFolder(const QString &nativePath, unsigned mode)
{
    const QByteArray name = nativeName(nativePath);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0)
        return S_ISDIR(info.st_mode);
    for (qsizetype slash = name.indexOf('/', 1); slash > 0; slash = name.indexOf('/', slash + 1))
        ::mkdir(name.left(slash).constData(), 0777);
    if (::mkdir(name.constData(), mode_t(mode)) == 0)
        return true;
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace parvix
