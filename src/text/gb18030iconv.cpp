/*
 * Wraps two iconv conversions, GB18030 to UTF-32LE and back, opened in the constructor. convert
 * runs a single whole conversion on one of them. decodeVerified decodes a byte sequence and then
 * re-encodes the result to prove it survives a round trip. encode turns one code point into
 * GB18030 bytes. A conversion that failed to open stays at iconv_open's failure value, and convert
 * then returns -1.
 */
#include "gb18030iconv.h"

#include <iconv.h>

namespace parvix {

namespace {

// The value iconv_open returns on failure.
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

// Converts the whole input; returns the number of output bytes, or -1 on any failure.
int convert(void *cd, const unsigned char *in, size_t inLength, unsigned char *out, size_t outCapacity)
{
    if (cd == kNoConversion)
        return -1;
    // Resets the shift state, so an earlier failed call leaves nothing behind.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *inPtr = reinterpret_cast<char *>(const_cast<unsigned char *>(in));
    char *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = inLength;
    size_t outLeft = outCapacity;
    // Any input left unconverted counts as failure, as does an iconv error.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return -1;
    return static_cast<int>(outCapacity - outLeft);
}

char32_t readUtf32(const unsigned char *p)
{
    return char32_t(p[0]) | char32_t(p[1]) << 8 | char32_t(p[2]) << 16 | char32_t(p[3]) << 24;
}

void writeUtf32(char32_t c, unsigned char *p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(c >> (8 * i));
}

} // namespace

Gb18030Iconv::Gb18030Iconv()
    : m_decoder(iconv_open("UTF-32LE", "GB18030")), m_encoder(iconv_open("GB18030", "UTF-32LE"))
{
}

Gb18030Iconv::~Gb18030Iconv()
{
    if (m_decoder != kNoConversion)
        iconv_close(m_decoder);
    if (m_encoder != kNoConversion)
        iconv_close(m_encoder);
}

bool Gb18030Iconv::valid() const
{
    return m_decoder != kNoConversion && m_encoder != kNoConversion;
}

char32_t Gb18030Iconv::decodeVerified(const unsigned char *bytes, size_t length)
{
    unsigned char out[8];
    // Exactly one UTF-32 unit (4 bytes) is required; the 8-byte buffer lets a sequence that yields
    // two code points show up as 8 and be rejected.
    if (convert(m_decoder, bytes, length, out, sizeof out) != 4)
        return 0;
    const char32_t c = readUtf32(out);
    if (c < 0x80 || isGbkEscape(c) || isSurrogate(c))
        return 0;
    unsigned char back[8];
    // The code point must encode back to the same length and, below, to the same bytes.
    if (convert(m_encoder, out, 4, back, sizeof back) != static_cast<int>(length))
        return 0;
    for (size_t i = 0; i < length; ++i)
        if (back[i] != bytes[i])
            return 0;
    return c;
}

int Gb18030Iconv::encode(char32_t c, unsigned char *out)
{
    unsigned char in[4];
    writeUtf32(c, in);
    return convert(m_encoder, in, 4, out, 8);
}

} // namespace parvix
