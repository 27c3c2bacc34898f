/*
 * Draws an SVG file onto a transparent pixmap of the requested size, stretching the drawing to
 * fill it.
 */
#include "svgdrawing.h"

#include <QPainter>
#include <QSvgRenderer>

namespace parvix {

QPixmap drawSvgPicture(const QString &file, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace parvix
