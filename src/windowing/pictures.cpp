#include "pictures.h"

#include "svgdrawing.h"

#include <QImage>
#include <QResource>

#include <memory>

#include <sys/mman.h>
#include <unistd.h>

namespace parvix {

namespace {

// The span of the executable's memory that holds one stored picture.
struct StoredPixels {
    const uchar *data;
    qint64 size;
};

// Called when the last pixmap over a stored picture goes (the splash's, once it has closed):
// the whole pages that held its pixels leave the process's resident memory. They are the
// executable's own read-only pages, so a later look reads them in again, unchanged.
void releaseStoredPages(void *info)
{
    const std::unique_ptr<StoredPixels> stored(static_cast<StoredPixels *>(info));
    const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<quintptr>(stored->data);
    const quintptr from = (start + page - 1) / page * page;
    const quintptr to = (start + quintptr(stored->size)) / page * page;
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
}

} // namespace

QPixmap renderPicture(const char *resource, QSize size)
{
    QPixmap picture = predrawnPicture(resource, size);
    if (picture.isNull())
        picture = drawSvgPicture(QString::fromLatin1(resource), size);
    return picture;
}

QPixmap renderFitted(const char *resource, QSize pictureSize, QSize box)
{
    return renderPicture(resource, pictureSize.scaled(box, Qt::KeepAspectRatio));
}

QIcon renderIcon(const char *resource)
{
    QIcon icon;
    for (int size : iconSizes)
        icon.addPixmap(renderPicture(resource, QSize(size, size)));
    return icon;
}

QString predrawnResource(const char *resource, QSize size)
{
    QString name = QString::fromLatin1(resource);
    name.replace(0, 2, QStringLiteral(":/predrawn/"));
    return name + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
}

QPixmap predrawnPicture(const char *resource, QSize size)
{
    if (!QByteArray(resource).startsWith(":/") || size.isEmpty())
        return {};
    // Stored uncompressed as the pixmap's own pixels (premultiplied ARGB, rows without
    // padding), so loading is a look at memory the executable already maps.
    const QResource stored(predrawnResource(resource, size));
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (!stored.isValid() || stored.compressionAlgorithm() != QResource::NoCompression || stored.size() != bytes)
        return {};
    const uchar *pixels = stored.data();
    QImage image(pixels, size.width(), size.height(), size.width() * 4, QImage::Format_ARGB32_Premultiplied,
                 releaseStoredPages, new StoredPixels{pixels, bytes});
    // QImage reads its pixels as 32-bit words; a resource whose data is not so aligned is copied.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        image = image.copy();
    // As it stands: a premultiplied pixmap, as a drawn one is, with no pass over the pixels.
    return QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection);
}

} // namespace parvix
