// Room between lines, read from the screen as a person sees it: the rows of a widget's picture
// that hold ink, and the bands of such rows between blank ones. Two lines whose ink touches
// make one band taller than a line.
#include "codeeditor.h"
#include "formwidgets.h"
#include "formwindow.h"
#include "gbkcodec.h"
#include "htmlview.h"
#include "windowdefinitions.h"

#include <QImage>
#include <QtTest>

#include <functional>
#include <memory>

using namespace parvix;

namespace {

QString u(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }

// The heights of the bands of ink rows in a picture, top to bottom. The rows are read inside
// a margin, within which a page's coloured blocks (program output) span the whole width; a
// row's background is its first pixel there, and ink is any pixel that differs from it.
std::vector<int> inkBands(const QImage &picture, int margin)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<int> bands;
    int start = -1;
    for (int y = 0; y <= image.height(); ++y) {
        bool ink = false;
        if (y < image.height()) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = margin + 1; x < image.width() - margin && !ink; ++x)
                ink = row[x] != row[margin];
        }
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            bands.push_back(y - start);
            start = -1;
        }
    }
    return bands;
}

QString describe(const std::vector<int> &bands)
{
    QStringList heights;
    for (int band : bands)
        heights << QString::number(band);
    return QStringLiteral("bands of ink rows: ") + heights.join(' ');
}

// The report of a failed compile, as the output box shows it: Chinese, brackets, quotes, bars.
const char8_t *const kReport = u8"编译失败。。。\n警告:0    错误:2\n行 在函数中 'int main()':\n"
                               u8"行3:5: 错误: 'x' 标识符没有声明在这个范围内 [-fpermissive]\n"
                               u8"    3 |     x = f(1, y);\n      |     ^\n行4:1: 错误: 应为 ';' 在 '}' 之前";

const char8_t *const kSnippet = u8"// 用 for 循环求 1 到 100 的和（结果：5050）\r\n#include <stdio.h>\r\n\r\n"
                                u8"int main()\r\n{\r\n    int a[2] = {0};   // 【注意】下标 a[0]、a[1]\r\n    int sum = a[0] | 0;\r\n    for (int i = 1; i <= 100; i++)\r\n"
                                u8"        sum += i;   /* 累加 */\r\n    printf(\"和 = %d\\n\", sum);\r\n    return 0;\r\n}\r\n";

} // namespace

class TestLineRoom : public QObject {
    Q_OBJECT

    std::vector<std::unique_ptr<FormWindow>> m_windows;

    FormWindow &window(const forms::WindowDef &definition)
    {
        m_windows.push_back(std::make_unique<FormWindow>(definition, Handlers{}));
        m_windows.back()->show();
        return *m_windows.back();
    }

    QImage outputBox()
    {
        auto *box = window(forms::mainWindowDefinition()).control<EditBox>("编辑框2");
        box->setText(u(kReport));
        return box->viewport()->grab().toImage();
    }

    QImage snippetPreview()
    {
        auto *preview = window(forms::insertCodeWindowDefinition()).control<CodeEditor>("编辑框1");
        preview->setText(fromQt(u(kSnippet)));
        return preview->viewport()->grab().toImage();
    }

    QImage lessonPage(const QString &page)
    {
        auto *view = window(forms::mainWindowDefinition()).control<HtmlView>("超文本浏览框1");
        const QString folder = QStringLiteral(PARVIX_MATERIALS);
        view->setLessonFolders({folder + u(u8"/C语言入门"), folder + u(u8"/C++入门资料")});
        view->navigateTo(fromQt(folder + '/' + page));
        return view->viewport()->grab().toImage();
    }

    QImage aboutWindow()
    {
        FormWindow &about = window(forms::aboutWindowDefinition());
        // The labels below the group box, where 标签4's last line meets 标签1.
        const QRect below(0, about.control("标签4")->y(), about.widget()->width(),
                          about.widget()->height() - about.control("标签4")->y());
        return about.widget()->grab(below).toImage();
    }

private slots:
    void linesDoNotTouch_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("lineHeight");   // the ink of the tallest single line there
        QTest::addColumn<int>("lines");        // the bands there are at least
        // 宋体 14 px bold: its ink takes up to 17 rows.
        QTest::newRow("output box") << 0 << 17 << 3;
        QTest::newRow("snippet preview") << 1 << 17 << 11;
        // The page's top: its title (22 px bold) and sections (18 px), body text (15 px) and
        // a program block (13 px).
        QTest::newRow("lesson page, C") << 2 << 26 << 12;
        QTest::newRow("lesson page, C++") << 3 << 26 << 12;
        QTest::newRow("About window's labels") << 4 << 18 << 3;
    }
    void linesDoNotTouch()
    {
        QFETCH(int, place);
        QFETCH(int, lineHeight);
        QFETCH(int, lines);
        const std::vector<std::function<QImage()>> places = {
            [&] { return outputBox(); },
            [&] { return snippetPreview(); },
            [&] { return lessonPage(u(u8"C语言入门/循环结构.htm")); },
            [&] { return lessonPage(u(u8"C++入门资料/005[1].htm")); },
            [&] { return aboutWindow(); },
        };
        const QImage picture = places[size_t(place)]();
        const std::vector<int> bands = inkBands(picture, place == 2 || place == 3 ? 8 : 0);
        // Both labels draw their text from their tops, and 标签1 begins 32 px below 标签4,
        // whose three lines need more than that in any legible size.
        QEXPECT_FAIL("About window's labels", "标签1 begins inside 标签4's last line as the window places them", Abort);
        QVERIFY2(int(bands.size()) >= lines, qPrintable(describe(bands)));
        for (int band : bands)
            QVERIFY2(band <= lineHeight, qPrintable(describe(bands)));
    }

    void cleanup()
    {
        m_windows.clear();
    }
};

QTEST_MAIN(TestLineRoom)
#include "test_lineroom.moc"
