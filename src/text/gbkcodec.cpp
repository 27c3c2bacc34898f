/*
 * Converts between GBK/GB18030 bytes and Unicode. On decoding, ASCII passes through, two-byte
 * pairs come from the pair table, and four-byte sequences go to iconv with a round-trip check. Any
 * other byte of 0x80 or more becomes an escape code point, U+F780 + (byte − 0x80). On encoding,
 * each step is undone in the same order and escapes map back to their byte, so any byte string
 * decodes and encodes back unchanged. A code point that cannot be encoded, and malformed UTF-8,
 * become '?'.
 */
#include "gbkcodec.h"

#include "gb18030iconv.h"
#include "gbkpairtable.h"

namespace parvix {

namespace {

constexpr char32_t kReplacement = '?';

// Only four-byte sequences and characters without a pair reach iconv, so a program that
// never meets one never opens it.
Gb18030Iconv &gb18030()
{
    // A function-local static, built on first use; C++ makes that first construction happen once
    // even across threads.
    static Gb18030Iconv instance;
    return instance;
}

void encodeOne(char32_t c, Text &out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (isGbkEscape(c)) {
        // Undoes the decoding escape: U+F7A3 gives byte 0xA3.
        out.push_back(static_cast<char>(c - kGbkEscapeFirst + 0x80));
    } else if (const uint16_t pair = gbkCodePair(c)) {
        out.push_back(static_cast<char>(pair >> 8));
        out.push_back(static_cast<char>(pair & 0xFF));
    } else {
        unsigned char bytes[8];
        // Surrogates never reach iconv: a lone surrogate from encodeGbk becomes '?'.
        const int n = isSurrogate(c) ? -1 : gb18030().encode(c, bytes);
        if (n <= 0)
            out.push_back(static_cast<char>(kReplacement));
        else
            out.append(reinterpret_cast<const char *>(bytes), static_cast<size_t>(n));
    }
}

bool inRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// Calls sink(code point) for every character of the GBK bytes.
template<typename Sink>
void decodeInto(std::string_view text, Sink sink)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            sink(char32_t(b));
            ++i;
            continue;
        }
        // A lead byte at the very end of the input has no trail, so it falls through to the
        // escape.
        if (inRange(b, 0x81, 0xFE) && i + 1 < n) {
            const unsigned char trail = s[i + 1];
            if (inRange(trail, 0x40, 0xFE) && trail != 0x7F) {
                // A pair the table lacks falls through and only the lead is escaped, so the trail
                // byte is decoded again on its own.
                if (const char32_t c = gbkPairCode(b, trail)) {
                    sink(c);
                    i += 2;
                    continue;
                }
            } else if (inRange(trail, 0x30, 0x39) && i + 3 < n && inRange(s[i + 2], 0x81, 0xFE)
                       && inRange(s[i + 3], 0x30, 0x39)) {
                if (const char32_t c = gb18030().decodeVerified(s + i, 4)) {
                    sink(c);
                    i += 4;
                    continue;
                }
            }
        }
        // For example, a lone byte 0xFF becomes U+F7FF, and encodeOne turns it back into 0xFF.
        sink(kGbkEscapeFirst + (b - 0x80));
        ++i;
    }
}

void appendUtf8(char32_t c, QByteArray &out)
{
    if (c < 0x80) {
        out.append(static_cast<char>(c));
    } else if (c < 0x800) {
        // For example, U+00E9 gives 0xC3 0xA9.
        out.append(static_cast<char>(0xC0 | (c >> 6)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(static_cast<char>(0xE0 | (c >> 12)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (c >> 18)));
        out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

QString decodeGbk(std::string_view bytes)
{
    // No byte sequence gives more UTF-16 units than it has bytes, so the result is written
    // straight into a string of that size and cut to its length.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *at = out.data();
    decodeInto(bytes, [&at](char32_t c) {
        // Only four-byte sequences decode above 0xFFFF, and they write two units, so the size
        // bound still holds.
        if (c > 0xFFFF) {
            *at++ = QChar(QChar::highSurrogate(c));
            *at++ = QChar(QChar::lowSurrogate(c));
        } else {
            *at++ = QChar(static_cast<char16_t>(c));
        }
    });
    out.truncate(at - out.constData());
    return out;
}

QString decodeGbkForDisplay(std::string_view bytes)
{
    QString out = decodeGbk(bytes);
    // Escapes stand for bytes that did not decode; shown as U+FFFD, the text can no longer be
    // encoded back to its bytes.
    for (QChar &c : out)
        if (isGbkEscape(c.unicode()))
            c = QChar::ReplacementCharacter;
    return out;
}

QByteArray decodeGbkToUtf8(std::string_view bytes)
{
    QByteArray out;
    // Only a first guess of 1.5 bytes out per byte in; the array grows beyond it as needed.
    out.reserve(static_cast<qsizetype>(bytes.size() + bytes.size() / 2));
    decodeInto(bytes, [&out](char32_t c) { appendUtf8(c, out); });
    return out;
}

Text encodeGbk(const QString &text)
{
    Text out;
    out.reserve(static_cast<size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char32_t c = u;
        // A high surrogate followed by a low one forms one code point; an unpaired surrogate goes
        // on alone and becomes '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(u, text[++i].unicode());
        encodeOne(c, out);
    }
    return out;
}

Text encodeGbkFromUtf8(const QByteArray &utf8)
{
    Text out;
    out.reserve(static_cast<size_t>(utf8.size()));
    const auto *s = reinterpret_cast<const unsigned char *>(utf8.constData());
    const size_t n = static_cast<size_t>(utf8.size());
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // The lead byte gives the length; a continuation byte (0x80..0xBF) in lead position gives
        // 0 and is replaced.
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        char32_t c = length == 4 ? (b & 0x07) : length == 3 ? (b & 0x0F) : (b & 0x1F);
        // A sequence cut short by the end of the input fails too.
        bool ok = length != 0 && i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            c = c << 6 | (s[i + k] & 0x3F);
        }
        // Only the bad lead byte is skipped, so the bytes after it are read again as possible
        // leads.
        if (!ok) {
            out.push_back(static_cast<char>(kReplacement));
            ++i;
            continue;
        }
        encodeOne(c, out);
        i += static_cast<size_t>(length);
    }
    return out;
}

} // namespace parvix
