#pragma once

#include <QPixmap>
#include <QString>

namespace parvix {

// An SVG picture (a file or a resource) drawn onto a transparent pixmap of the given size.
// The program and its build-time picture drawer both draw through this one function, so a
// picture drawn at build time has the very pixels the program would draw.
QPixmap drawSvgPicture(const QString &file, QSize size);

} // namespace parvix
