#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringView>

namespace parvix {

// A page's picture, decoded here from bytes the guarded reader has read, so that the image
// readers never open a file themselves. Qt's SVG renderer would open every <image> that
// names a file (absolute, or relative to the working folder): a pipe there freezes it, an
// endless device fills memory. So an SVG that names a file, hides its content in gzip or
// declares entities (which could expand into such a name) is refused, and a picture given
// inline as data: is checked in the same way.

// Whether the bytes could make an image reader open a file.
bool pictureReachesOutside(const QByteArray &bytes);

// The decoded picture; the broken mark when it is refused, does not decode, or would take
// more than `maxBytes` decoded.
QImage decodeLessonPicture(const QByteArray &bytes, qint64 maxBytes);

// A picture given in the page as a data: URL, checked and decoded in the same way.
QImage decodeInlinePicture(QStringView dataUrl, qint64 maxBytes);

// Our own mark for a picture that cannot be shown.
QImage brokenPictureMark();

} // namespace parvix
