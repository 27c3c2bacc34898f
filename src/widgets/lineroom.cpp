#include "lineroom.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <climits>
#include <cmath>

namespace parvix {

int lineRoom(const QFont &font)
{
    return (QFontInfo(font).pixelSize() + 3) / 4;
}

RoomyLineLayout::RoomyLineLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

QRectF RoomyLineLayout::blockBoundingRect(const QTextBlock &block) const
{
    // The plain layout sets its first line at the top; ours has the room above it.
    const QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    if (layout && (layout->lineCount() == 0 || layout->lineAt(0).y() != lineRoom(document()->defaultFont())))
        layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void RoomyLineLayout::layOut(const QTextBlock &block) const
{
    const QTextDocument *doc = document();
    const qreal margin = doc->documentMargin();
    const int room = lineRoom(doc->defaultFont());
    // The plain layout lays the block out first: its lines have the width to lay out in.
    ensureBlockLayout(block);
    QTextLayout *layout = block.layout();
    const qreal width = layout->lineCount() > 0 ? layout->lineAt(0).width() : qreal(INT_MAX);
    layout->setTextOption(doc->defaultTextOption());
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        y += room;
        line.setPosition(QPointF(margin, y));
        y += std::ceil(line.height());
    }
    layout->endLayout();
    QTextBlock laidOut = block;
    laidOut.setLineCount(block.isVisible() ? layout->lineCount() : 0);
}

void giveLinesRoom(QPlainTextEdit &box)
{
    // A fresh document, so that the box connects to the layout as it does to its own.
    auto *document = new QTextDocument(&box);
    document->setDocumentLayout(new RoomyLineLayout(document));
    document->setDefaultFont(box.font());
    box.setDocument(document);
}

} // namespace parvix
