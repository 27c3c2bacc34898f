#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <array>

namespace parvix {

// The sizes at which a window icon is drawn.
inline constexpr std::array<int, 3> iconSizes{16, 32, 48};

// A picture resource (SVG) at the given size: drawn at build time where the program asks for
// that size at start, drawn from the SVG otherwise.
QPixmap renderPicture(const char *resource, QSize size);

// A picture drawn at its own size and fitted into a box, keeping its proportions.
QPixmap renderFitted(const char *resource, QSize pictureSize, QSize box);

// An icon with the picture at each of the icon sizes.
QIcon renderIcon(const char *resource);

// The resource that holds a picture drawn at build time: ":/pictures/splash.svg" at 590x336
// is ":/predrawn/pictures/splash.svg@590x336".
QString predrawnResource(const char *resource, QSize size);

// The picture drawn at build time at this size, or a null pixmap where there is none.
QPixmap predrawnPicture(const char *resource, QSize size);

} // namespace parvix
