/*
 * Small widgets and tree helpers: a client area that keeps its top bar at full width, a button
 * drawn from three pictures, an edit box that reports double clicks and loads long text in grouped
 * blocks, and functions that map tree items to indices. Indices follow the pre-order walk of
 * QTreeWidgetItemIterator, so treeItemAt(tree, treeItemIndex(item)) gives the item back while the
 * tree is unchanged.
 */
#include "formwidgets.h"

#include <QCloseEvent>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace parvix {

void ClientArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the bar's width follows the area; its height stays as set.
    if (topBar)
        topBar->setGeometry(0, 0, width(), topBar->height());
}

ImageButton::ImageButton(std::array<QPixmap, 3> pictures, QWidget *parent)
    : QAbstractButton(parent), m_pictures(std::move(pictures))
{
    // Without WA_Hover the hover picture would not be tracked reliably.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

QSize ImageButton::sizeHint() const
{
    return m_pictures[0].size();
}

int ImageButton::shownPicture() const
{
    // Index 0 is normal, 1 is hover and 2 is pressed; pressed wins over hover.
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
    // Repainting on enter and leave switches between the normal and hover pictures.
    update();
}

void ImageButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void EditBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    // The signal comes after the default handling, so the word under the cursor is already
    // selected.
    emit doubleClicked();
}

int treeItemIndex(const QTreeWidgetItem *item)
{
    // A null item, or one in no tree, gives -1, as does an item that the walk never meets.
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
    // The iterator needs a non-const tree, but it is only read here.
    QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree));
    // Past the last item *it is null, so an index that is too large gives nullptr.
    for (int i = 0; *it && i < index; ++i)
        ++it;
    return *it;
}

int selectedItemIndex(const QTreeWidget &tree)
{
    const QList<QTreeWidgetItem *> selected = tree.selectedItems();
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
    // Each break writes one character, and \r\n writes one for two, so the output is never longer
    // than the input; it is truncated afterwards.
    QString grouped(text.size(), Qt::Uninitialized);
    QChar *out = grouped.data();
    std::vector<int> lineCounts;
    // The reservation assumes about 40 characters a line.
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
        // \r\n counts as one break.
        if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n')
            ++i;
        // Breaks inside a group become U+2028, which stays within a block; each linesPerBlock-th
        // break becomes '\n'. With linesPerBlock 3, "a\nb\nc\nd\ne" gives two blocks and
        // lineCounts {3, 2}.
        if (lines == linesPerBlock) {
            *out++ = QLatin1Char('\n');
            lineCounts.push_back(lines);
            lines = 1;
        } else {
            *out++ = QChar::LineSeparator;
            ++lines;
        }
    }
    lineCounts.push_back(lines);
    grouped.truncate(out - grouped.constData());
    setPlainText(grouped);

    // A block counts as one line until it is laid out; give each its lines, so that the
    // scroll bar spans the whole text from the start.
    size_t index = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && index < lineCounts.size(); block = block.next())
        block.setLineCount(lineCounts[index++]);
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    // Announcing the size now lets the scroll bar take up the new line counts without waiting for
    // layout.
    emit layout->documentSizeChanged(layout->documentSize());
}

} // namespace parvix
