// The pictures drawn at build time: each has the very pixels the program draws from its SVG,
// every picture the windows ask for at start is among them, and any other size is drawn.
#include "pictures.h"
#include "svgdrawing.h"
#include "windowdefinitions.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace parvix;

namespace {

// The number of pixels in which two pictures differ, or -1 when their sizes differ.
qsizetype differingPixels(const QPixmap &a, const QPixmap &b)
{
    const QImage left = a.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (left.size() != right.size())
        return -1;
    qsizetype count = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const quint32 *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const quint32 *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            count += l[x] != r[x];
    }
    return count;
}

// How many of the whole pages within [data, data + size) are in this process's resident
// memory, read from /proc/self/pagemap (bit 63 of each page's entry: present).
int residentPages(const uchar *data, qint64 size)
{
    const long page = sysconf(_SC_PAGESIZE);
    const auto start = reinterpret_cast<quintptr>(data);
    const quintptr first = (start + page - 1) / page;
    const quintptr last = (start + quintptr(size)) / page;
    const int map = open("/proc/self/pagemap", O_RDONLY);
    if (map < 0)
        return -1;
    int present = 0;
    for (quintptr index = first; index < last; ++index) {
        quint64 entry = 0;
        if (pread(map, &entry, sizeof entry, off_t(index * sizeof entry)) != sizeof entry) {
            present = -1;
            break;
        }
        present += int(entry >> 63);
    }
    close(map);
    return present;
}

const std::vector<const forms::WindowDef *> &allWindows()
{
    static const std::vector<const forms::WindowDef *> windows{
        &forms::mainWindowDefinition(), &forms::splashWindowDefinition(), &forms::aboutWindowDefinition(),
        &forms::insertCodeWindowDefinition(), &forms::insertTemplateWindowDefinition()};
    return windows;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void predrawnMatchesDrawing_data()
    {
        QTest::addColumn<QByteArray>("resource");
        QTest::addColumn<QSize>("size");
        static const QRegularExpression form(QStringLiteral("^:/predrawn/(.+)@([0-9]+)x([0-9]+)$"));
        QDirIterator stored(QStringLiteral(":/predrawn"), QDir::Files, QDirIterator::Subdirectories);
        while (stored.hasNext()) {
            const QString name = stored.next();
            const QRegularExpressionMatch match = form.match(name);
            QVERIFY2(match.hasMatch(), qPrintable(name));
            QTest::newRow(qPrintable(name)) << (":/" + match.captured(1).toLatin1())
                                            << QSize(match.captured(2).toInt(), match.captured(3).toInt());
        }
    }

    // Drawn under the tests' platform as the program draws it, pixel for pixel.
    void predrawnMatchesDrawing()
    {
        QFETCH(QByteArray, resource);
        QFETCH(QSize, size);
        const QPixmap stored = predrawnPicture(resource.constData(), size);
        QVERIFY(!stored.isNull());
        QCOMPARE(stored.size(), size);
        QCOMPARE(stored.toImage().format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(differingPixels(stored, drawSvgPicture(QString::fromLatin1(resource), size)), 0);
    }

    void startPicturesArePredrawn_data()
    {
        QTest::addColumn<QByteArray>("resource");
        QTest::addColumn<QSize>("size");
        const auto add = [](const forms::WindowDef &window, const char *picture, QSize size) {
            QTest::addRow("%s %s %dx%d", window.role, picture, size.width(), size.height())
                << QByteArray(picture) << size;
        };
        for (const forms::WindowDef *window : allWindows()) {
            if (window->background)
                add(*window, window->background, QSize(window->width, window->height));
            if (window->icon)
                for (int side : iconSizes)
                    add(*window, window->icon, QSize(side, side));
            // The toolbar shows its images at 16x16.
            for (const char *image : window->imageList)
                add(*window, image, QSize(16, 16));
        }
    }

    // What a window draws while it is built (its background, icon and toolbar images) is
    // taken from the build-time pictures: the pixels are the stored ones, not a copy.
    void startPicturesArePredrawn()
    {
        QFETCH(QByteArray, resource);
        QFETCH(QSize, size);
        const QResource stored(predrawnResource(resource.constData(), size));
        QVERIFY2(stored.isValid(), qPrintable(stored.fileName()));
        const QImage shown = renderPicture(resource.constData(), size).toImage();
        QCOMPARE(shown.size(), size);
        QCOMPARE(static_cast<const void *>(std::as_const(shown).constBits()),
                 static_cast<const void *>(stored.data()));
    }

    // Once the splash has closed, the pages of its stored pixels leave resident memory; taken
    // again, the picture is whole.
    void releasedPicturesLeaveMemory()
    {
        const char *resource = forms::splashWindowDefinition().background;
        const QSize size(forms::splashWindowDefinition().width, forms::splashWindowDefinition().height);
        const QResource stored(predrawnResource(resource, size));
        QVERIFY(stored.isValid());
        const QImage drawn = drawSvgPicture(QString::fromLatin1(resource), size).toImage();
        {
            const QPixmap shown = renderPicture(resource, size);
            QCOMPARE(shown.toImage(), drawn);
            QVERIFY(residentPages(stored.data(), stored.size()) > 0);
        }
        QCOMPARE(residentPages(stored.data(), stored.size()), 0);
        QCOMPARE(renderPicture(resource, size).toImage(), drawn);
    }

    void otherSizesAreDrawn_data()
    {
        QTest::addColumn<QByteArray>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("splash, half size") << QByteArray(":/pictures/splash.svg") << QSize(295, 168);
        QTest::newRow("icon at 24") << QByteArray(":/pictures/mapleleaf.svg") << QSize(24, 24);
        QTest::newRow("toolbar image at 32") << QByteArray(":/pictures/toolbar/00.svg") << QSize(32, 32);
        QTest::newRow("tools page picture") << QByteArray(":/pictures/console.svg") << QSize(120, 120);
    }

    void otherSizesAreDrawn()
    {
        QFETCH(QByteArray, resource);
        QFETCH(QSize, size);
        QVERIFY(predrawnPicture(resource.constData(), size).isNull());
        const QPixmap shown = renderPicture(resource.constData(), size);
        QCOMPARE(shown.size(), size);
        QCOMPARE(differingPixels(shown, drawSvgPicture(QString::fromLatin1(resource), size)), 0);
        // Something was drawn: not every pixel is transparent.
        QVERIFY(differingPixels(shown, [size] {
                    QPixmap empty(size);
                    empty.fill(Qt::transparent);
                    return empty;
                }()) > 0);
    }

    void noPredrawnPictureForOddNames_data()
    {
        QTest::addColumn<QByteArray>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("not a resource") << QByteArray("pictures/splash.svg") << QSize(590, 336);
        QTest::newRow("no such picture") << QByteArray(":/pictures/none.svg") << QSize(16, 16);
        QTest::newRow("empty size") << QByteArray(":/pictures/splash.svg") << QSize(0, 0);
    }

    void noPredrawnPictureForOddNames()
    {
        QFETCH(QByteArray, resource);
        QFETCH(QSize, size);
        QVERIFY(predrawnPicture(resource.constData(), size).isNull());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
