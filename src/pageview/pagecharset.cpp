/*
 * Turns the bytes of a page or a plain text file into a QString for display. decodeHtmlPage tries
 * a byte-order mark first, then the label that declaredCharset finds in a meta tag: GBK-family
 * names go to the GBK decoder, UTF-8 and wide labels to UTF-8 when the bytes are valid (else GBK),
 * and other names to iconv. With no usable label it falls back to decodePlainText, which picks
 * UTF-8 only for valid bytes with at least one byte of 0x80 or more, and GBK otherwise.
 */
#include "pagecharset.h"

#include "gbkcodec.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>
#include <optional>

namespace parvix {

namespace {

// Labels come lower-cased from declaredCharset, so an exact, case-sensitive comparison is enough
// here.
bool isGbkFamily(const QString &label)
{
    static const char *const names[] = {"gbk", "gb2312", "gb18030", "x-gbk", "cp936", "ms936", "windows-936",
                                        "euc-cn", "csgb2312", "chinese", "gb_2312-80", "iso-ir-58"};
    for (const char *name : names)
        if (label == QLatin1StringView(name))
            return true;
    return false;
}

// A label for two or four bytes a character is one that the page's own bytes contradict:
// had it been true, the label could not have been read as ASCII. Browsers take it for UTF-8,
// and so does the view.
bool isUtf8Label(const QString &label)
{
    // The wide labels match by prefix, so "utf-16le", "utf-32be" and "ucs-2" all count, while
    // UTF-8 must match one of its two spellings exactly.
    for (const char *wide : {"utf-16", "utf-32", "ucs-", "unicode", "iso-10646"})
        if (label.startsWith(QLatin1StringView(wide)))
            return true;
    return label == QLatin1StringView("utf-8") || label == QLatin1StringView("utf8");
}

// An all-ASCII file never counts as UTF-8 in decodePlainText; this test sends it to the GBK
// decoder instead.
bool hasNonAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

QString gbkText(const QByteArray &bytes)
{
    return decodeGbkForDisplay(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Any other charset through the system's converter; nothing when it does not know the name.
std::optional<QString> convertedText(const QByteArray &bytes, const QString &label)
{
    // An unknown label makes iconv_open fail with (iconv_t)-1, which sends the caller on to
    // guessing.
    const iconv_t cd = iconv_open("UTF-16LE", label.toLatin1().constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QString out;
    out.reserve(bytes.size());
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char16_t buffer[4096];
    while (inLeft > 0) {
        char *outAt = reinterpret_cast<char *>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &outAt, &outLeft);
        // The count is the bytes written divided by two: if outLeft drops from 8192 to 8182, 10
        // bytes are appended as 5 units.
        out.append(QStringView(buffer, qsizetype((sizeof buffer - outLeft) / sizeof(char16_t))));
        // E2BIG only means the buffer is full, so the loop appends and goes on. Any other error (a
        // bad or cut-off sequence) puts one U+FFFD in place of one input byte, skips that byte,
        // and resets the converter's shift state before going on.
        if (result == size_t(-1) && errno != E2BIG) {
            // A byte that does not decode, or a character cut off at the end.
            out.append(QChar::ReplacementCharacter);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

std::optional<QString> textByByteOrderMark(const QByteArray &bytes)
{
    // The mark's bytes are dropped: three for UTF-8, and two for UTF-16, where FF FE means
    // little-endian and FE FF big-endian.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return QString(utf16.decode(bytes.mid(2)));
    }
    return std::nullopt;
}

} // namespace

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // C0, C1 and F5 to FF get length 0 and fail, because they can only begin overlong or
        // out-of-range forms.
        const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        // The second test catches a sequence cut off at the end of the bytes.
        if (length == 0 || i + length > n)
            return false;
        // The mask keeps the lead byte's payload bits. For E2 82 AC: 0xE2 & 0x0F = 0x2, then
        // 0x2<<6|0x02 = 0x82, then 0x82<<6|0x2C = 0x20AC.
        char32_t c = b & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            c = c << 6 | (s[i + k] & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates, and anything
        // beyond U+10FFFF.
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

QString declaredCharset(const QByteArray &bytes)
{
    static const QRegularExpression label(
        QStringLiteral("<meta\\b[^>]*charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Read as Latin-1, every byte is one character, so non-ASCII bytes cannot break the match. For
    // content="text/html; charset=GB2312" the result is "gb2312".
    return label.match(QString::fromLatin1(bytes.left(4096))).captured(1).toLower();
}

QString decodePlainText(const QByteArray &bytes)
{
    if (const std::optional<QString> marked = textByByteOrderMark(bytes))
        return *marked;
    if (hasNonAscii(bytes) && isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return gbkText(bytes);
}

QString decodeHtmlPage(const QByteArray &bytes)
{
    if (const std::optional<QString> marked = textByByteOrderMark(bytes))
        return *marked;
    const QString label = declaredCharset(bytes);
    if (isGbkFamily(label))
        return gbkText(bytes);
    if (isUtf8Label(label))
        return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : gbkText(bytes);
    // A label that iconv does not know falls through to the same guess as an unlabelled page.
    if (!label.isEmpty())
        if (const std::optional<QString> converted = convertedText(bytes, label))
            return *converted;
    return decodePlainText(bytes);
}

} // namespace parvix
