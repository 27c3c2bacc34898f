#pragma once

#include "text.h"

#include <QStringView>

#include <string_view>

namespace parvix {

// One line of the output box: where it starts and how many positions it has, without its
// line break.
struct LineSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const LineSpan &) const = default;
};

// The line of the output box's text that holds a position, given as the box's selection
// start read directly (no packed 16-bit value, so positions past 65,535 work). Positions are
// the text's own (one per QChar, as the box's cursor counts them for its plain text). A line
// ends at "\n", "\r\n", "\r" or U+2029; a position on a line break belongs to the line before
// it; a position outside the text is taken to its nearer end.
LineSpan lineAtPosition(QStringView text, qsizetype position);

// The editor line (0-based) that a clicked line of the report names: the bytes in front of
// its first ":", with every "行" taken out, read as a number, minus 1, truncated toward zero.
// Negative when the line names none (no ":", no number, 0 or below): then nothing moves.
int jumpTargetLine(std::string_view lineText);

} // namespace parvix
