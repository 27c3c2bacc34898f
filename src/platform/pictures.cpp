/*
 * Draws SVG resources onto transparent pixmaps at an exact size, fitted into a box, or as a
 * three-size icon, each through renderPicture.
 */
#include "pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace parvix {

QPixmap renderPicture(const char *resource, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromLatin1(resource));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QPixmap renderFitted(const char *resource, QSize pictureSize, QSize box)
{
    // A 200x100 picture in a 50x50 box draws at 50x25.
    return renderPicture(resource, pictureSize.scaled(box, Qt::KeepAspectRatio));
}

QIcon renderIcon(const char *resource)
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(renderPicture(resource, QSize(size, size)));
    return icon;
}

} // namespace parvix
