#include "sourcejump.h"

#include <algorithm>

namespace parvix {

namespace {
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}
} // namespace

LineSpan lineAtPosition(QStringView text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    // The LF of a CR LF is part of the same break as its CR.
    if (position > 0 && position < text.size() && text[position] == u'\n' && text[position - 1] == u'\r')
        --position;
    qsizetype start = position;
    while (start > 0 && !isLineBreak(text[start - 1]))
        --start;
    qsizetype end = start;
    while (end < text.size() && !isLineBreak(text[end]))
        ++end;
    return {start, end - start};
}

int jumpTargetLine(std::string_view lineText)
{
    const int colon = findText(lineText, ":");
    // No ":" asks for -2 bytes, which gives the empty text and so no number.
    Text numberText = leftPart(lineText, truncateToInt(colon - 1.0));
    numberText = replaceAll(numberText, "行", "");
    return truncateToInt(toNumber(numberText) - 1.0);
}

} // namespace parvix
