// Draws pictures at build time, at the sizes the program asks for at start, so that it can
// show them without parsing SVG and loading fonts. Arguments: the output folder, the folder
// the pictures' paths start from, then the pictures as PATH@WIDTHxHEIGHT. Writes each to
// <output>/PATH@WIDTHxHEIGHT as the pixmap's own bytes: premultiplied ARGB, 32 bits a pixel in
// this machine's byte order, rows without padding (the program is built where it runs).
#include "svgdrawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>

#include <cstdio>

namespace {

bool writePicture(const QString &sourceFolder, const QString &outputFolder, const QString &entry)
{
    static const QRegularExpression form(QStringLiteral("^(.+\\.svg)@([1-9][0-9]*)x([1-9][0-9]*)$"));
    const QRegularExpressionMatch match = form.match(entry);
    if (!match.hasMatch()) {
        std::fprintf(stderr, "%s: not PATH@WIDTHxHEIGHT\n", qPrintable(entry));
        return false;
    }
    const QString source = sourceFolder + QLatin1Char('/') + match.captured(1);
    if (!QFileInfo(source).isFile()) {
        std::fprintf(stderr, "%s: no such picture\n", qPrintable(source));
        return false;
    }
    const QSize size(match.captured(2).toInt(), match.captured(3).toInt());
    const QImage image = parvix::drawSvgPicture(source, size).toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString target = outputFolder + QLatin1Char('/') + entry;
    QFile file(target);
    if (!QDir().mkpath(QFileInfo(target).path()) || !file.open(QIODevice::WriteOnly)
        || image.bytesPerLine() != size.width() * 4
        || file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()
        || !file.flush()) {
        std::fprintf(stderr, "%s: cannot write the picture\n", qPrintable(target));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER SOURCE-FOLDER PATH@WIDTHxHEIGHT...\n", argv[0]);
        return 2;
    }
    // A build step with no display: the offscreen platform draws as the program's own pixmaps do.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i)
        if (!writePicture(source, output, QString::fromLocal8Bit(argv[i])))
            return 1;
    return 0;
}
