// The learning materials' figures: a topic selected to its page shown (one of our lessons, a
// 200 KB GBK page with ten pictures, a page at the size limit), the snippet window opened to
// its first paint, a 100 KB snippet and one at the limit loaded into the preview, a hostile
// file refused by the guarded reader, a page refused for its nesting, and the shape scan of
// a page at the size limit. Medians of repeated runs, on whatever platform Qt is given.
#include "codeeditor.h"
#include "files.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "htmlview.h"
#include "pagecharset.h"
#include "pageshape.h"
#include "paths.h"
#include "runenvironment.h"
#include "snippetwindow.h"
#include "workbench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace parvix;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QString u(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QByteArray gbk(const QString &text)
{
    const Text bytes = fromQt(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// About 200 KB of GBK lesson text with ten different pictures.
void writeLargePage(const QString &folder, const QString &name)
{
    QString html = u(u8"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\"></head><body>");
    for (int picture = 0; picture < 10; ++picture) {
        writeFile(folder + QStringLiteral("/pictures/p%1.svg").arg(picture),
                  QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='320' height='160'>"
                                 "<rect width='320' height='160' fill='#%1'/><circle cx='160' cy='80' r='60' fill='white'/>"
                                 "</svg>").arg(0x102030 * (picture + 1) % 0xFFFFFF, 6, 16, QLatin1Char('0')).toUtf8());
        html += QStringLiteral("<h2>%1</h2><p><img src=\"pictures/p%1.svg\" width=\"320\" height=\"160\"></p>").arg(picture);
        for (int paragraph = 0; paragraph < 45; ++paragraph)
            html += u(u8"<p>指针变量存放的是另一个变量的地址。通过指针可以间接地访问它所指向的变量，"
                      u8"数组名在表达式中会转换成指向第一个元素的指针。</p><pre>int a[4] = {1, 2, 3, 4};\nint *p = a;</pre>");
    }
    html += QStringLiteral("</body></html>");
    writeFile(folder + QLatin1Char('/') + name, gbk(html));
}

// About `bytes` of GBK lesson text in plain paragraphs, as far as the page limit allows.
QByteArray plainPage(qsizetype bytes)
{
    const QByteArray head = gbk(u(u8"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\"></head><body>"));
    const QByteArray paragraph = gbk(u(u8"<p>指针变量存放的是另一个变量的地址。通过指针可以间接地访问它所指向的变量，"
                                       u8"数组名在表达式中会转换成指向第一个元素的指针。</p>\n"));
    QByteArray page = head;
    while (page.size() + paragraph.size() + 14 < bytes)
        page += paragraph;
    return page + "</body></html>";
}

double timeOf(const std::function<void()> &run, int times = 15)
{
    std::vector<double> figures;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        figures.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(figures);
}

// Selects a topic and waits until the view has laid out and painted the page.
double showTopic(QTreeWidget &tree, HtmlView &view, int index)
{
    QElapsedTimer timer;
    timer.start();
    tree.setCurrentItem(treeItemAt(tree, index));
    view.document()->size();
    view.viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
}

// Opens the snippet window from the menu; the time until the preview first paints.
double openSnippetWindow(Workbench &workbench)
{
    QElapsedTimer timer;
    double painted = -1;
    class FirstPaint : public QObject {
    public:
        std::function<void()> seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && seen)
                std::exchange(seen, nullptr)();
            return false;
        }
    } firstPaint;
    firstPaint.seen = [&] {
        painted = timer.nsecsElapsed() / 1e6;
        if (QWidget *modal = QApplication::activeModalWidget())
            QTimer::singleShot(0, modal, [modal] { modal->close(); });
    };
    // The preview does not exist yet when the menu runs; watch every paint until it does.
    qApp->installEventFilter(&firstPaint);
    timer.start();
    workbench.runCommand("onMenuInsertCode");
    qApp->removeEventFilter(&firstPaint);
    return painted;
}

// The time a snippet takes into the preview, and, when asked, the time 确定 then takes.
double loadSnippet(Workbench &workbench, double *inserted = nullptr)
{
    double loaded = -1;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *tree = modal->findChild<QTreeWidget *>(u(u8"树型框1"));
        QElapsedTimer timer;
        timer.start();
        tree->setCurrentItem(treeItemAt(*tree, 13));
        loaded = timer.nsecsElapsed() / 1e6;
        if (!inserted) {
            modal->close();
            return;
        }
        timer.restart();
        modal->findChild<QPushButton *>(u(u8"按钮1"))->click();
        *inserted = timer.nsecsElapsed() / 1e6;
    });
    workbench.runCommand("onMenuInsertCode");
    return loaded;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = dir.path() + QStringLiteral("/Workbench");
    e.driveRoot = dir.path() + QStringLiteral("/drives");
    setRunEnvironment(e);

    const QString pages = e.runFolder + u(u8"/C语言入门");
    writeLargePage(pages, u(u8"指针的慨念(1).htm"));
    writeLargePage(pages, u(u8"指针的慨念(2).htm"));
    QByteArray snippet;
    while (snippet.size() < 100 * 1024)
        snippet += gbk(u(u8"    // 判断闰年：能被 4 整除且不能被 100 整除，或者能被 400 整除\r\n    if ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) count++;\r\n"));
    writeFile(e.runFolder + u(u8"/插入代码/日期问题/判断闰年.cpp"), snippet);

    Workbench workbench;
    workbench.openStartWindow();
    workbench.mainWindow().control<QTabWidget>("高级选择夹1")->setCurrentIndex(2);
    QApplication::processEvents();
    auto &tree = *workbench.mainWindow().control<QTreeWidget>("树型框1");
    auto &view = *workbench.mainWindow().control<HtmlView>("超文本浏览框1");

    std::vector<double> topic, open, load;
    for (int run = 0; run < 15; ++run) {
        topic.push_back(showTopic(tree, view, run % 2 ? 26 : 27));
        open.push_back(openSnippetWindow(workbench));
        load.push_back(loadSnippet(workbench));
    }
    std::printf("topic to page shown, 200 KB GBK page with ten pictures: %.1f ms (median of %zu)\n",
                median(topic), topic.size());
    std::printf("snippet window opened to first paint: %.1f ms\n", median(open));
    std::printf("100 KB snippet loaded into the preview: %.1f ms\n", median(load));

    // One of our own lessons, the largest.
    QFile lesson(QStringLiteral(PARVIX_MATERIALS) + u(u8"/C++入门资料/022[1].htm"));
    lesson.open(QIODevice::ReadOnly);
    writeFile(e.runFolder + u(u8"/C++入门资料/022[1].htm"), lesson.readAll());
    writeFile(e.runFolder + u(u8"/C++入门资料/021[1].htm"), plainPage(2048));
    std::vector<double> ownLesson;
    for (int run = 0; run < 15; ++run) {
        showTopic(tree, view, 62);
        ownLesson.push_back(showTopic(tree, view, 63));
    }
    std::printf("topic to page shown, our largest lesson (12 KB): %.1f ms\n", median(ownLesson));

    // A page just under the size limit: shown, and then laid out to its end.
    writeFile(pages + u(u8"/指针的慨念(1).htm"), plainPage(qsizetype(HtmlView::kPageLimit) - 1));
    std::vector<double> limitShown, limitLaidOut;
    for (int run = 0; run < 5; ++run) {
        showTopic(tree, view, 27);
        QElapsedTimer timer;
        timer.start();
        tree.setCurrentItem(treeItemAt(tree, 26));
        view.viewport()->repaint();
        limitShown.push_back(timer.nsecsElapsed() / 1e6);
        // The size of the whole document needs the layout finished, which the view would
        // otherwise do bit by bit after the first paint.
        view.document()->size();
        limitLaidOut.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("topic to page shown, 1 MB page at the limit: %.1f ms, laid out to its end: %.1f ms\n",
                median(limitShown), median(limitLaidOut));

    // A page refused for its nesting: 100,000 nested <div> (600 KB).
    writeFile(pages + u(u8"/指针的慨念(1).htm"), QByteArray("<html><body>") + QByteArray("<div>x").repeated(100000));
    std::vector<double> refusedDeep;
    for (int run = 0; run < 15; ++run) {
        showTopic(tree, view, 27);
        refusedDeep.push_back(showTopic(tree, view, 26));
    }
    std::printf("topic to explanation, page of 100,000 nested <div>: %.1f ms\n", median(refusedDeep));

    // The shape scan alone, over a decoded page at the size limit.
    const QByteArray limitBytes = plainPage(qsizetype(HtmlView::kPageLimit) - 1);
    const QString limitPage = decodeHtmlPage(limitBytes);
    std::printf("shape scan of a 1 MB page: %.2f ms; decoding it: %.2f ms\n",
                timeOf([&] { scanPageShape(limitPage); }), timeOf([&] { decodeHtmlPage(limitBytes); }));

    // The guarded reader on hostile files: each is refused without waiting or reading.
    const QString hostile = dir.path() + QStringLiteral("/hostile");
    QDir().mkpath(hostile);
    ::mkfifo(nativeName(hostile + QStringLiteral("/fifo")).constData(), 0600);
    if (::symlink("/dev/zero", nativeName(hostile + QStringLiteral("/zero")).constData()) != 0)
        qWarning("cannot link %s/zero to /dev/zero", qPrintable(hostile));
    {
        QFile sparse(hostile + QStringLiteral("/huge"));
        sparse.open(QIODevice::WriteOnly);
        sparse.resize(qint64(200) << 20);
    }
    for (const char *name : {"fifo", "zero", "huge"})
        std::printf("guarded read refused, %s: %.3f ms\n", name,
                    timeOf([&] { readRegularFile(hostile + QLatin1Char('/') + QLatin1String(name), HtmlView::kPageLimit); }, 101));
    writeFile(hostile + QStringLiteral("/page.htm"), plainPage(qsizetype(HtmlView::kPageLimit) - 1));
    std::printf("guarded read of a 1 MB page: %.3f ms\n",
                timeOf([&] { readRegularFile(hostile + QStringLiteral("/page.htm"), HtmlView::kPageLimit); }, 101));

    // A snippet at its limit into the preview, and 确定 with it.
    QByteArray bigSnippet;
    while (bigSnippet.size() + 200 < qsizetype(kSnippetLimit))
        bigSnippet += gbk(u(u8"    // 判断闰年：能被 4 整除且不能被 100 整除，或者能被 400 整除\r\n    if ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) count++;\r\n"));
    writeFile(e.runFolder + u(u8"/插入代码/日期问题/判断闰年.cpp"), bigSnippet);
    std::vector<double> bigLoad, bigInsert;
    for (int run = 0; run < 5; ++run) {
        double inserted = 0;
        bigLoad.push_back(loadSnippet(workbench, &inserted));
        bigInsert.push_back(inserted);
        workbench.editor().setText("");
    }
    std::printf("1 MB snippet (the limit) into the preview: %.1f ms, then OK (inserting it): %.1f ms\n", median(bigLoad),
                median(bigInsert));
    return 0;
}
