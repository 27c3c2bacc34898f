#pragma once

#include <string>
#include <string_view>

class QDateTime;

namespace parvix {

// A text is a GBK byte string. Every position and length is counted in bytes.
using Text = std::string;

int byteLength(std::string_view text);

// Byte-wise comparison: negative, zero or positive like memcmp over the shorter length,
// then the shorter text first.
int compareBytes(std::string_view a, std::string_view b);

// 1-based position of the first occurrence of `what` at or after byte `from` (1-based),
// or -1 when there is none. An empty `what` is never found.
int findText(std::string_view text, std::string_view what, int from = 1);

// Every occurrence of `what` replaced by `with`, case-sensitive, scanning left to right
// without looking again at replaced bytes. An empty `what` replaces nothing.
Text replaceAll(std::string_view text, std::string_view what, std::string_view with);

// The first `count` bytes; the whole text when it is shorter, empty for count <= 0.
Text leftPart(std::string_view text, int count);

// The number at the start of the text, after leading blanks: an optional sign, digits and
// an optional decimal fraction. 0 when the text does not start with a number.
double toNumber(std::string_view text);

// Real to integer, truncated toward zero and clamped to the int range.
int truncateToInt(double value);

Text formatAsText(int number);
Text formatAsText(const QDateTime &dateTime);

} // namespace parvix
