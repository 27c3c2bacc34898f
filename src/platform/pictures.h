#pragma once

#include <QIcon>
#include <QPixmap>

namespace parvix {

// A picture resource (SVG) drawn at the given size.
QPixmap renderPicture(const char *resource, QSize size);

// A picture drawn at its own size and fitted into a box, keeping its proportions.
QPixmap renderFitted(const char *resource, QSize pictureSize, QSize box);

// An icon with the picture drawn at 16, 32 and 48 pixels.
QIcon renderIcon(const char *resource);

} // namespace parvix
