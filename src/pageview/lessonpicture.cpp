#include "lessonpicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace parvix {

namespace {

// A data: picture may hold another SVG; deeper than this is no honest picture.
constexpr int kMaxInlineDepth = 3;

bool reachesOutside(const QByteArray &bytes, int depth);

// What a data: reference carries; nothing when it is no data: reference.
std::optional<QByteArray> inlineContent(QStringView reference)
{
    const QStringView trimmed = reference.trimmed();
    if (!trimmed.startsWith(QLatin1StringView("data:"), Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = trimmed.indexOf(u',');
    if (comma < 0)
        return QByteArray();
    const QStringView header = trimmed.mid(5, comma - 5);
    const QByteArray payload = trimmed.mid(comma + 1).toLatin1();
    return header.endsWith(QLatin1StringView(";base64"), Qt::CaseInsensitive) ? QByteArray::fromBase64(payload)
                                                                               : QByteArray::fromPercentEncoding(payload);
}

// A reference is harmless only when it carries its picture inline.
bool referenceReachesOutside(QStringView href, int depth)
{
    const std::optional<QByteArray> content = inlineContent(href);
    return !content || reachesOutside(*content, depth + 1);
}

bool reachesOutside(const QByteArray &bytes, int depth)
{
    if (depth > kMaxInlineDepth)
        return true;
    // Gzip: the SVG reader unpacks it, and what is inside cannot be checked here.
    if (bytes.startsWith("\x1F\x8B"))
        return true;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            if (!xml.entityDeclarations().isEmpty())
                return true;
            break;
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1StringView("image"))
                for (const QXmlStreamAttribute &attribute : xml.attributes())
                    if (attribute.name() == QLatin1StringView("href")
                        && referenceReachesOutside(attribute.value(), depth))
                        return true;
            break;
        default:
            break;
        }
    }
    // Not XML, or XML up to an error: the SVG reader stops at the same place.
    return false;
}

} // namespace

bool pictureReachesOutside(const QByteArray &bytes)
{
    return reachesOutside(bytes, 0);
}

QImage decodeLessonPicture(const QByteArray &bytes, qint64 maxBytes)
{
    if (pictureReachesOutside(bytes) || maxBytes < (qint64(1) << 20))
        return brokenPictureMark();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // A small file may stand for a huge picture: the size is known before the pixels are.
    reader.setAllocationLimit(int(std::min<qint64>(maxBytes >> 20, 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > maxBytes)
        return brokenPictureMark();
    const QImage picture = reader.read();
    return picture.isNull() || picture.sizeInBytes() > maxBytes ? brokenPictureMark() : picture;
}

QImage decodeInlinePicture(QStringView dataUrl, qint64 maxBytes)
{
    const std::optional<QByteArray> content = inlineContent(dataUrl);
    return content ? decodeLessonPicture(*content, maxBytes) : brokenPictureMark();
}

QImage brokenPictureMark()
{
    QImage mark(20, 20, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::white);
    QPainter painter(&mark);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawRect(0, 0, 19, 19);
    painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
    painter.drawLine(5, 5, 14, 14);
    painter.drawLine(14, 5, 5, 14);
    return mark;
}

} // namespace parvix
