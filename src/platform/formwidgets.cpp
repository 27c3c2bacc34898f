#include "formwidgets.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace parvix {

void ClientArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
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
    emit doubleClicked();
}

int treeItemIndex(const QTreeWidgetItem *item)
{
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
