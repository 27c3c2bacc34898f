#pragma once

#include <cstdint>

namespace parvix {

// GBK's two-byte pairs, a lead byte 0x81..0xFE and a trail byte 0x40..0xFE, with the BMP
// code point that each stands for in GB18030. The build makes both tables with the system's
// iconv (parvix_gbk_table_maker), keeping only the pairs that decode and encode back to
// themselves, so they are read-only data of the program and cost nothing at start.
constexpr int kGbkLeadCount = 0xFE - 0x81 + 1;
constexpr int kGbkTrailCount = 0xFE - 0x40 + 1;

// By (lead - 0x81) * kGbkTrailCount + (trail - 0x40): the code point, or 0.
extern const char16_t gbkPairCodes[kGbkLeadCount * kGbkTrailCount];
// By code point: lead << 8 | trail, or 0.
extern const uint16_t gbkCodePairs[0x10000];

// The code point of a pair whose bytes lie in the ranges above, or 0.
inline char16_t gbkPairCode(unsigned char lead, unsigned char trail)
{
    return gbkPairCodes[(lead - 0x81) * kGbkTrailCount + (trail - 0x40)];
}

// The pair of a code point (lead << 8 | trail), or 0 when no pair stands for it.
inline uint16_t gbkCodePair(char32_t c)
{
    return c <= 0xFFFF ? gbkCodePairs[c] : 0;
}

} // namespace parvix
