#pragma once

#include <QPlainTextDocumentLayout>

class QFont;
class QPlainTextEdit;

namespace parvix {

// The room between lines that keeps the ink of one line off the next. The Song face that
// stands in for 宋体 (AR PL UMing) has no leading at the sizes the windows use, and its ink
// (bold strokes, brackets, full-width marks) takes up to three rows more than its ascent and
// descent (17 rows at 14 px bold): a quarter of the pixel size more per line leaves at least
// one blank row between any two lines.
int lineRoom(const QFont &font);
// The room that lessons get between lines: a quarter of their body text's 15 px. Program
// blocks (<pre>) get none: each of their lines is a block of its own, the room would show as
// stripes in their background, and their monospaced face keeps a blank row between lines.
inline constexpr int kPageLineRoom = 4;

// The plain-text layout with lineRoom() pixels above every line. The plain layout stacks lines
// by their ascent and descent and takes no line height from the block format, so the lines are
// laid out again here, whenever the plain layout laid them out or dropped them.
class RoomyLineLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit RoomyLineLayout(QTextDocument *document);
    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    void layOut(const QTextBlock &block) const;
};

// Gives an edit box's document the roomy layout, for the box's font.
void giveLinesRoom(QPlainTextEdit &box);

} // namespace parvix
