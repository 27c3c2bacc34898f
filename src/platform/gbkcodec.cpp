/*
 * Converts between GBK-family bytes and Qt strings or UTF-8 without losing bytes. Every byte that
 * does not decode is kept as a code point in a private-use escape range, and encoding turns it
 * back into the same byte. Decoding reads two-byte pairs from a table built once from iconv's
 * GB18030 converter, and it passes each four-byte sequence to iconv separately. Encoding goes
 * through the reverse table, then through iconv. The tables are built on the first non-ASCII
 * character, so pure ASCII text never opens iconv.
 */
#include "gbkcodec.h"

#include <iconv.h>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace parvix {

namespace {

// A byte that does not decode becomes U+F780 + (byte - 0x80); only bytes from 0x80 up can
// fail, since every byte below is ASCII.
constexpr char32_t kEscapeFirst = 0xF780;
// There are 128 escapes, one for each byte from 0x80 to 0xFF.
constexpr char32_t kEscapeLast = 0xF7FF;
// Written in place of a character that cannot be encoded at all.
constexpr char32_t kReplacement = '?';

bool isEscape(char32_t c) { return c >= kEscapeFirst && c <= kEscapeLast; }
bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// There are 191 trail slots per lead, 0x40 to 0xFE; the slot for 0x7F stays empty.
constexpr int kTrailCount = 0xFE - 0x40 + 1;

class Iconv {
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() { if (valid()) iconv_close(m_cd); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; returns the number of output bytes, or -1 on any failure.
    int convert(const unsigned char *in, size_t inLength, unsigned char *out, size_t outCapacity)
    {
        if (!valid())
            return -1;
        // Resets the converter's shift state, so no call carries state into the next.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *inPtr = reinterpret_cast<char *>(const_cast<unsigned char *>(in));
        char *outPtr = reinterpret_cast<char *>(out);
        size_t inLeft = inLength;
        size_t outLeft = outCapacity;
        // Fails unless iconv took every input byte without error, so a truncated sequence fails
        // too.
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return -1;
        return static_cast<int>(outCapacity - outLeft);
    }

private:
    iconv_t m_cd;
};

char32_t readUtf32(const unsigned char *p)
{
    // Little-endian, matching the UTF-32LE the converters are opened with.
    return char32_t(p[0]) | char32_t(p[1]) << 8 | char32_t(p[2]) << 16 | char32_t(p[3]) << 24;
}

void writeUtf32(char32_t c, unsigned char *p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(c >> (8 * i));
}

class Tables {
public:
    // m_pairs holds one char16_t per lead 0x81..0xFE and trail slot, 126 × 191 entries. m_toPair
    // holds the pair bytes for each BMP code point, with 0 meaning none.
    Tables() : m_decoder("UTF-32LE", "GB18030"), m_encoder("GB18030", "UTF-32LE"),
               m_pairs(126 * kTrailCount, 0), m_toPair(0x10000, 0)
    {
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
                const char32_t c = decodeVerified(pair, 2);
                // Pairs that fail the round trip or land outside the BMP stay 0, and reading them
                // yields escapes.
                if (c == 0 || c > 0xFFFF)
                    continue;
                m_pairs[(lead - 0x81) * kTrailCount + (trail - 0x40)] = static_cast<char16_t>(c);
                // decodeVerified demands that the character encode back to this very pair, so each
                // code point gets at most one pair and the two tables stay inverses. A stored pair
                // is never 0, because its lead is at least 0x81.
                m_toPair[c] = static_cast<uint16_t>(lead << 8 | trail);
            }
        }
    }

    char32_t pair(unsigned char lead, unsigned char trail) const
    {
        // The caller must pass a lead in 0x81..0xFE and a trail in 0x40..0xFE; a result of 0 means
        // no character.
        return m_pairs[(lead - 0x81) * kTrailCount + (trail - 0x40)];
    }

    // The code point of a sequence, or 0 when it does not decode to one that encodes back
    // to exactly these bytes (and so would not survive a round trip).
    char32_t decodeVerified(const unsigned char *bytes, size_t length)
    {
        unsigned char out[8];
        // Exactly one UTF-32 unit must come out; two characters would give 8 bytes and fail.
        if (m_decoder.convert(bytes, length, out, sizeof out) != 4)
            return 0;
        const char32_t c = readUtf32(out);
        // ASCII results are refused because lone ASCII bytes decode by themselves, escape-range
        // results because they would read back as escaped bytes, and surrogates as well.
        if (c < 0x80 || isEscape(c) || isSurrogate(c))
            return 0;
        unsigned char back[8];
        if (m_encoder.convert(out, 4, back, sizeof back) != static_cast<int>(length))
            return 0;
        for (size_t i = 0; i < length; ++i)
            if (back[i] != bytes[i])
                return 0;
        // A 0 return is never a real character, since every code point below 0x80 is refused.
        return c;
    }

    void encode(char32_t c, Text &out)
    {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (isEscape(c)) {
            // Gives back the original byte: U+F7B0 becomes 0xB0.
            out.push_back(static_cast<char>(c - kEscapeFirst + 0x80));
        } else if (c <= 0xFFFF && m_toPair[c] != 0) {
            out.push_back(static_cast<char>(m_toPair[c] >> 8));
            out.push_back(static_cast<char>(m_toPair[c] & 0xFF));
        } else {
            unsigned char in[4];
            unsigned char bytes[8];
            writeUtf32(c, in);
            // A character with no pair goes to iconv, which gives GB18030's four-byte form; a lone
            // surrogate or a failed conversion becomes '?'.
            const int n = isSurrogate(c) ? -1 : m_encoder.convert(in, 4, bytes, sizeof bytes);
            if (n <= 0)
                out.push_back(static_cast<char>(kReplacement));
            else
                out.append(reinterpret_cast<const char *>(bytes), static_cast<size_t>(n));
        }
    }

private:
    Iconv m_decoder;
    Iconv m_encoder;
    std::vector<char16_t> m_pairs;
    std::vector<uint16_t> m_toPair;
};

Tables &tables()
{
    // Built on first use; C++ makes that initialisation thread-safe.
    static Tables instance;
    return instance;
}

bool inRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// Calls sink(code point) for every character of the GBK bytes.
template<typename Sink>
void decodeInto(std::string_view text, Sink sink)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    Tables *t = nullptr;
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            sink(char32_t(b));
            ++i;
            continue;
        }
        // The tables are fetched only at the first byte from 0x80 up.
        if (!t)
            t = &tables();
        // A lead byte that is the last byte has no trail and falls through to the escape.
        if (inRange(b, 0x81, 0xFE) && i + 1 < n) {
            const unsigned char trail = s[i + 1];
            if (inRange(trail, 0x40, 0xFE) && trail != 0x7F) {
                if (const char32_t c = t->pair(b, trail)) {
                    sink(c);
                    i += 2;
                    continue;
                }
            } else if (inRange(trail, 0x30, 0x39) && i + 3 < n && inRange(s[i + 2], 0x81, 0xFE)
                       && inRange(s[i + 3], 0x30, 0x39)) {
                if (const char32_t c = t->decodeVerified(s + i, 4)) {
                    sink(c);
                    i += 4;
                    continue;
                }
            }
        }
        // Only the first byte is escaped and the scan moves on by one, so the bytes after it are
        // tried afresh; a final lone 0xB0 becomes U+F7B0.
        sink(kEscapeFirst + (b - 0x80));
        ++i;
    }
}

void appendUtf8(char32_t c, QByteArray &out)
{
    if (c < 0x80) {
        out.append(static_cast<char>(c));
    } else if (c < 0x800) {
        out.append(static_cast<char>(0xC0 | (c >> 6)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Escape code points take three bytes here: U+F7B0 becomes EF 9E B0.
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
    for (QChar &c : out)
        if (isEscape(c.unicode()))
            c = QChar::ReplacementCharacter;
    return out;
}

QByteArray decodeGbkToUtf8(std::string_view bytes)
{
    QByteArray out;
    // Reserves one and a half bytes per input byte, the ratio of a two-byte pair to its three-byte
    // UTF-8 form; longer output just grows.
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
        // A high surrogate followed by a low one is joined into one code point; an unpaired
        // surrogate goes to encode alone and becomes '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(u, text[++i].unicode());
        tables().encode(c, out);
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
        // The lead byte gives the length, and a stray continuation byte (0x80..0xBF) gets length
        // 0.
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        char32_t c = length == 4 ? (b & 0x07) : length == 3 ? (b & 0x0F) : (b & 0x1F);
        bool ok = length != 0 && i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            // Worked example: E4 B8 AD builds 0x4, then 0x138, then 0x4E2D.
            c = c << 6 | (s[i + k] & 0x3F);
        }
        // A bad or truncated sequence yields one '?' and skips only its first byte, so the bytes
        // after it are read again.
        if (!ok) {
            out.push_back(static_cast<char>(kReplacement));
            ++i;
            continue;
        }
        tables().encode(c, out);
        i += static_cast<size_t>(length);
    }
    return out;
}

} // namespace parvix
