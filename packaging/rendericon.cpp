// Renders the scalable menu icon at fixed pixel sizes, for menus and panels that look for
// PNG files in the icon theme rather than drawing the SVG. Arguments: the SVG file, the
// output folder, then the sizes; writes <folder>/<size>x<size>/parvix.png for each.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    // A build step with no display: the offscreen platform is all a renderer needs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a drawable SVG file\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "%s: not a size\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const QString sized = folder + QStringLiteral("/%1x%1").arg(size);
        if (!QDir().mkpath(sized) || !image.save(sized + QStringLiteral("/parvix.png"), "PNG")) {
            std::fprintf(stderr, "%s: cannot write the %d-pixel icon\n", argv[2], size);
            return 1;
        }
    }
    return 0;
}
