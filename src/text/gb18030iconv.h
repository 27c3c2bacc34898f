#pragma once

#include <cstddef>

namespace parvix {

// The codec writes a byte that does not decode as U+F780 + (byte - 0x80), so no sequence may
// decode to one of these code points.
constexpr char32_t kGbkEscapeFirst = 0xF780;
constexpr char32_t kGbkEscapeLast = 0xF7FF;

inline bool isGbkEscape(char32_t c) { return c >= kGbkEscapeFirst && c <= kGbkEscapeLast; }
inline bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// GB18030 through the system's iconv. The build uses it to make the two-byte pair table; the
// codec uses it only for what that table does not hold (four-byte sequences, characters
// that GBK lacks), so the two conversions are opened by the first such case.
class Gb18030Iconv {
public:
    Gb18030Iconv();
    ~Gb18030Iconv();
    Gb18030Iconv(const Gb18030Iconv &) = delete;
    Gb18030Iconv &operator=(const Gb18030Iconv &) = delete;

    bool valid() const;

    // The code point of a sequence, or 0 when it does not decode to one that encodes back
    // to exactly these bytes (and so would not survive a round trip), or decodes below 0x80,
    // to an escape code point or to a surrogate.
    char32_t decodeVerified(const unsigned char *bytes, size_t length);

    // Writes the GB18030 bytes of a code point to `out` (room for 8); returns their number,
    // or -1 when iconv has none.
    int encode(char32_t c, unsigned char *out);

private:
    // Two iconv_t, which glibc defines as void *, so that callers need not see <iconv.h>.
    void *m_decoder;
    void *m_encoder;
};

} // namespace parvix
