#pragma once

#include <QStringView>

#include <cstdint>

namespace parvix {

// The shape of a page as the view's HTML parser will build it, found by one quick pass over
// the text before the page is parsed: how deep its elements nest and what laying it out
// costs. The parser's time grows steeply with nesting (each table inside a table doubles the
// work of laying out what it holds), so a page beyond these bounds would freeze the window.
enum class PageShapeFault { None, TooDeep, TooComplex };

struct PageShape {
    int deepestNesting = 0;        // open elements at the deepest point
    int deepestTables = 0;         // tables inside tables at the deepest point
    std::uint64_t layoutCost = 0;  // each character of text, weighted by the tables around it
    PageShapeFault fault = PageShapeFault::None;
};

// Far beyond any lesson (ours nest at most ten deep), and still parsed in milliseconds.
constexpr int kMaxPageNesting = 256;
// Each table inside a table doubles the work of laying out what it holds: 12 take 0.1 s with
// next to nothing in them, 18 take 7 s.
constexpr int kMaxPageTableNesting = 12;
// A character outside tables costs 1, one inside n nested tables 2^(n+1): the layout time
// measured for the same text at each depth. The bound is what a 1 MB page of plain text costs.
constexpr std::uint64_t kMaxPageLayoutCost = 1 << 20;

// Stops at the first bound the page passes; the figures are then those up to that point.
PageShape scanPageShape(QStringView html);

} // namespace parvix
