/*
 * Implements the small widgets that form windows are built from: a client area that keeps its top
 * bar as wide as itself, a button that paints one of three pictures by pointer state, the
 * multi-line edit box, and helpers that map tree items to and from a flat index. The edit box
 * keeps its text in blocks of up to linesPerBlock lines joined by U+2028, so setText and the
 * triple-click handling both work in the lines the user sees rather than in blocks.
 * mouseDoubleClickEvent notes the time and place, mousePressEvent recognises the following press,
 * lineAt finds the line and selectLines selects it; mouseMoveEvent extends the selection and
 * mouseReleaseEvent ends it. The tree helpers walk items in the same order, so for an item in a
 * tree, treeItemAt(tree, treeItemIndex(item)) gives that item back.
 */
#include "formwidgets.h"

#include "lineroom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace parvix {

void ClientArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // topBar stays null until it is set; the bar keeps its own height, and only its width follows
    // the area.
    if (topBar)
        topBar->setGeometry(0, 0, width(), topBar->height());
}

ImageButton::ImageButton(std::array<QPixmap, 3> pictures, QWidget *parent)
    : QAbstractButton(parent), m_pictures(std::move(pictures))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

QSize ImageButton::sizeHint() const
{
    return m_pictures[0].size();
}

int ImageButton::shownPicture() const
{
    // Pressed takes precedence over hover: a held button under the pointer shows picture 2, not 1.
    if (isDown())
        return 2;
    return underMouse() ? 1 : 0;
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pictures[static_cast<size_t>(shownPicture())]);
}

void ImageButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // The picture depends on underMouse(), so the button repaints on enter and leave; otherwise
    // the hover picture would change only at the next repaint.
    update();
}

void ImageButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

EditBox::EditBox(QWidget *parent) : QPlainTextEdit(parent)
{
    installEditBoxAccessibility();
    // This replaces the box's document, so it runs before any text is set; text put in earlier
    // would stay with the old document.
    giveLinesRoom(*this);
}

void EditBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    // Only a left double-click opens the triple-click window, but the signal is emitted for any
    // button.
    if (event->button() == Qt::LeftButton) {
        m_sinceDoubleClick.start();
        m_doubleClickPoint = event->position().toPoint();
    }
    emit doubleClicked();
}

void EditBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // With a 400 ms interval and a 10 px drag distance, a press 250 ms later and 3 px right, 4 px
    // down (Manhattan length 7) is a triple-click.
    const bool tripleClick = event->button() == Qt::LeftButton && m_sinceDoubleClick.isValid()
        && m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()
        && (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance();
    // Cleared on every press, so a fourth click is an ordinary press, not another triple-click.
    m_sinceDoubleClick.invalidate();
    if (!tripleClick) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    // The toolkit's own triple-click selects the whole block, which holds many lines here, and
    // scrolls to its end: the line is taken before, and the view put back after.
    m_tripleClickLine = lineAt(cursorForPosition(point).position());
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    QPlainTextEdit::mousePressEvent(event);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
    selectLines(*m_tripleClickLine, *m_tripleClickLine);
}

void EditBox::mouseMoveEvent(QMouseEvent *event)
{
    // Without a triple-click in progress, or once the left button is no longer held, moves go to
    // the toolkit.
    if (!m_tripleClickLine || !(event->buttons() & Qt::LeftButton)) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    selectLines(*m_tripleClickLine, lineAt(cursorForPosition(event->position().toPoint()).position()));
}

void EditBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_tripleClickLine.reset();
    QPlainTextEdit::mouseReleaseEvent(event);
}

EditBox::Line EditBox::lineAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    // A position past the document's end gives a zero-length line at that position.
    if (!block.isValid())
        return {position, 0};
    const QString text = block.text();
    const int inBlock = position - block.position();
    // The inBlock == 0 case avoids searching from -1, which would search from the end. Example: a
    // block at 100 holding "ab", U+2028, "cd" and position 104 give inBlock 4, a separator at 2,
    // start 3, end 5: the line {103, 2}. A position on the separator itself belongs to the line
    // before it.
    const int start = inBlock == 0 ? 0 : int(text.lastIndexOf(QChar::LineSeparator, inBlock - 1)) + 1;
    qsizetype end = text.indexOf(QChar::LineSeparator, inBlock);
    if (end < 0)
        end = text.size();
    return {block.position() + start, int(end) - start};
}

void EditBox::selectLines(const Line &from, const Line &to)
{
    // The selection takes the break after its last line, as a triple-click in a plain box takes
    // the paragraph's; the anchor stays on the side of the line first clicked.
    const int last = document()->characterCount() - 1;
    QTextCursor cursor = textCursor();
    // The drag went upward, so the anchor is set after the first line and the selection extends
    // back to the start of the earlier line.
    if (to.start < from.start) {
        cursor.setPosition(std::min(from.start + from.length + 1, last));
        cursor.setPosition(to.start, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(from.start);
        cursor.setPosition(std::min(to.start + to.length + 1, last), QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

int treeItemIndex(const QTreeWidgetItem *item)
{
    // Returns -1 for a null item or for an item that is not in a tree.
    if (!item || !item->treeWidget())
        return -1;
    int index = 0;
    // The iterator walks every item, collapsed or not, each parent before its children.
    for (QTreeWidgetItemIterator it(item->treeWidget()); *it; ++it, ++index)
        if (*it == item)
            return index;
    return -1;
}

QTreeWidgetItem *treeItemAt(const QTreeWidget &tree, int index)
{
    if (index < 0)
        return nullptr;
    QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree));
    // If the tree runs out before reaching index, *it is null, so an index past the end gives
    // nullptr.
    for (int i = 0; *it && i < index; ++i)
        ++it;
    return *it;
}

int selectedItemIndex(const QTreeWidget &tree)
{
    const QList<QTreeWidgetItem *> selected = tree.selectedItems();
    // Only the first item in selectedItems() counts when several are selected.
    return selected.isEmpty() ? -1 : treeItemIndex(selected.front());
}

} // namespace parvix

namespace parvix {

void EditBox::setText(const QString &text)
{
    // The breaks that setPlainText turns into blocks: \r\n, \r, \n, U+2029 and the frame marks.
    auto isBreak = [](char16_t c) {
        return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
    };
    // Each input character produces at most one output character, and a "\r\n" pair produces one,
    // so the buffer is truncated to the length written.
    QString grouped(text.size(), Qt::Uninitialized);
    QChar *out = grouped.data();
    std::vector<int> lineCounts;
    // This only reserves space, guessing about 40 characters per line; the vector still grows if
    // the guess is short.
    lineCounts.reserve(size_t(text.size() / (40 * linesPerBlock) + 1));
    int lines = 1;
    const auto *in = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (!isBreak(c)) {
            *out++ = QChar(c);
            continue;
        }
        // A "\r\n" pair counts as a single break.
        if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n')
            ++i;
        // Every linesPerBlock-th break becomes a real block break; all others become U+2028. With
        // 64, a text of 130 lines gives blocks of 64, 64 and 2 lines.
        if (lines == linesPerBlock) {
            *out++ = QLatin1Char('\n');
            lineCounts.push_back(lines);
            lines = 1;
        } else {
            *out++ = QChar::LineSeparator;
            ++lines;
        }
    }
    // The last block's count is always pushed, so an empty text gives one block of one line.
    lineCounts.push_back(lines);
    grouped.truncate(out - grouped.constData());
    announceWithLineBreaks([&] { setPlainText(grouped); });

    // A block counts as one line until it is laid out; give each its lines, so that the
    // scroll bar spans the whole text from the start.
    size_t index = 0;
    // Blocks follow the order of lineCounts; the index guard stops the loop if there are more
    // blocks than counts.
    for (QTextBlock block = document()->begin(); block.isValid() && index < lineCounts.size(); block = block.next())
        block.setLineCount(lineCounts[index++]);
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    // Emitted by hand so that the box takes its scroll range from the line counts just set.
    emit layout->documentSizeChanged(layout->documentSize());
}

} // namespace parvix
