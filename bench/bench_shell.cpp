// The shell's figures: start to an interactive MainWindow beyond the splash's second, opening
// a 10 MB source (load, decode, colouring), and resident memory when idle after start.
// Each start runs in a fresh child process (this program with "--start-once").
#include "codeeditor.h"
#include "files.h"
#include "runenvironment.h"
#include "uilanguage.h"
#include "workbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

using namespace parvix;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Milliseconds since this process was started by the kernel.
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    stat.open(QIODevice::ReadOnly);
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();   // field 22: starttime
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (now.tv_sec + now.tv_nsec / 1e9 - startTicks / ticks) * 1000.0;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void installScratchRun(const QTemporaryDir &dir)
{
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = dir.path() + QStringLiteral("/Workbench");
    e.driveRoot = dir.path() + QStringLiteral("/drives");
    setRunEnvironment(e);
}

// One start in this process: prints the milliseconds to interactive beyond the splash's
// 1000 ms, and the resident megabytes after a second of idling.
int startOnce(int argc, char **argv)
{
    QApplication app(argc, argv);
    installChineseTranslations();
    QTemporaryDir dir;
    installScratchRun(dir);
    Workbench workbench;
    workbench.openStartWindow();
    // Interactive: the window has been shown and the event loop has answered once.
    QTimer::singleShot(0, &app, [&] {
        const double ready = sinceProcessStart();
        QTimer::singleShot(1000, &app, [&, ready] {
            std::printf("%.1f %.1f\n", ready - 1000.0, residentMegabytes());
            std::fflush(stdout);
            _exit(0);
        });
    });
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--start-once")
        return startOnce(argc, argv);

    QApplication app(argc, argv);
    constexpr int runs = 9;

    std::vector<double> starts, memory;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-once")});
        child.waitForFinished(60000);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        starts.push_back(figures.value(0).toDouble());
        memory.push_back(figures.value(1).toDouble());
    }
    std::printf("start to interactive beyond the 1000 ms splash: median %.1f ms of %d runs (target <= 150 ms)\n",
                median(starts), runs);
    std::printf("resident memory idle after start: median %.1f MB (target <= 80 MB)\n", median(memory));

    QTemporaryDir dir;
    installScratchRun(dir);
    Text source;
    const Text line = "for (int i = 0; i < 100; ++i) { total += i * 42; } // \xD6\xD0\xCE\xC4 \"text\" 'c'\r\n";
    while (source.size() < 10u * 1024 * 1024)
        source += line;
    const QString path = dir.path() + QStringLiteral("/big.cpp");
    storeNativeFileBytes(path, source);
    std::vector<double> opens;
    for (int i = 0; i < runs; ++i) {
        CodeEditor editor;
        editor.setLexer(3);
        QElapsedTimer clock;
        clock.start();
        editor.setText(extractTextFromBytes(loadNativeFileBytes(path)));
        editor.colouriseAll();
        opens.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("open a %.1f MB source (load, decode, colouring): median %.0f ms of %d runs (target <= 500 ms)\n",
                double(source.size()) / (1024.0 * 1024.0), median(opens), runs);
    return 0;
}
