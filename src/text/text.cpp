/*
 * Byte-level helpers for Text. Every length, position and comparison works on the raw GBK bytes
 * without decoding them, and findText takes and returns 1-based positions. The number helpers read
 * a plain decimal prefix and turn a real into a clamped int, and the formatters build Text from an
 * int or from a date and time.
 */
#include "text.h"

#include <QDateTime>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace parvix {

int byteLength(std::string_view text)
{
    return static_cast<int>(text.size());
}

int compareBytes(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    // memcmp is only reached when both views hold bytes, since an empty view's data pointer may be
    // null. For "ab" against "abc" the two bytes match and the shorter text comes first, giving
    // -1.
    if (common > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), common); c != 0)
            return c < 0 ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int findText(std::string_view text, std::string_view what, int from)
{
    if (what.empty() || from < 1)
        return -1;
    // from becomes a 0-based index. In "abcabc", searching for "c" from 4 starts at index 3, finds
    // index 5 and returns 6. A from past the end finds nothing and gives -1.
    const size_t at = text.find(what, static_cast<size_t>(from - 1));
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

Text replaceAll(std::string_view text, std::string_view what, std::string_view with)
{
    if (what.empty())
        return Text(text);
    Text result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, start)) {
        result.append(text.substr(start, at - start));
        result.append(with);
        // The scan restarts behind the match, so "aaa" with "aa" replaced by "b" gives "ba".
        start = at + what.size();
    }
    result.append(text.substr(start));
    return result;
}

Text leftPart(std::string_view text, int count)
{
    if (count <= 0)
        return {};
    return Text(text.substr(0, static_cast<size_t>(count)));
}

double toNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    double value = 0;
    // No exponent is read, so "  -12.5e3" gives -12.5.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        value = value * 10 + (text[i++] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    return negative ? -value : value;
}

int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (t <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(t);
}

Text formatAsText(int number)
{
    return std::to_string(number);
}

Text formatAsText(const QDateTime &dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d年%d月%d日%d时%d分%d秒", d.year(), d.month(), d.day(),
                  t.hour(), t.minute(), t.second());
    return buffer;
}

} // namespace parvix
