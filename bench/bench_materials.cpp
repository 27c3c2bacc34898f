// The learning materials' figures: a topic selected to its page shown (a 200 KB GBK page with
// ten pictures), the snippet window opened to its first paint, and a 100 KB snippet loaded
// into the preview. Medians of repeated runs, on whatever platform Qt is given.
#include "codeeditor.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "htmlview.h"
#include "runenvironment.h"
#include "workbench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <vector>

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

double loadSnippet(Workbench &workbench)
{
    double loaded = -1;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *tree = modal->findChild<QTreeWidget *>(u(u8"树型框1"));
        QElapsedTimer timer;
        timer.start();
        tree->setCurrentItem(treeItemAt(*tree, 13));
        loaded = timer.nsecsElapsed() / 1e6;
        modal->close();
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
    return 0;
}
