// The report's figures on large diagnostics: makeReport per MB at 1, 25, 50 and 100 MB
// (target <= 10 ms per MB, linear), its peak memory at 50 MB as a multiple of the input
// (target <= 3x), and showing a 50 MB report in the output box (target <= 1 s), alone and
// as reportBuildResult does it from the diagnostics file.
#include "compile/buildcommands.h"
#include "compile/buildreport.h"
#include "diagnosticsample.h"
#include "files.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "runenvironment.h"
#include "workbench.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace parvix;

namespace {

// Sorts a copy and takes the middle value, or the mean of the two middle ones for an even count:
// {3, 1, 2, 4} sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Resident and peak resident memory, in bytes, from /proc/self/status.
size_t statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    // Takes the first word after the field name as kilobytes: "VmRSS:   20480 kB" gives 20480 *
    // 1024 bytes. A field that never appears gives 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return size_t(line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toULongLong()) * 1024;
    return 0;
}

// Writing 5 to clear_refs makes the kernel reset VmHWM to the current resident size, so a later
// peak reflects only what follows. If the open fails, the older peak stays.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication exists, since the platform is chosen when it is built; offscreen
    // lets the boxes and the workbench show without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = dir.path() + "/run";
    e.driveRoot = dir.path() + "/drives";
    setRunEnvironment(e);

    // "makeReport" as the argument: only the timing of makeReport.
    const bool onlyMakeReport = argc > 1 && QByteArray(argv[1]) == "makeReport";
    // "display" as the argument: only the showing in the box.
    const bool onlyDisplay = argc > 1 && QByteArray(argv[1]) == "display";
    // With "display" nothing here runs. Otherwise 1 and 25 MB take 9 runs each and 50 and 100 MB
    // take 5.
    for (const size_t megabytes : {1, 25, 50, 100}) {
        if (onlyDisplay)
            break;
        const Text diagnostics = bench::sampleDiagnostics(size_t(megabytes) << 20);
        std::vector<double> times;
        const int runs = megabytes <= 25 ? 9 : 5;
        for (int i = 0; i < runs; ++i) {
            // A fresh Globals for each run, so no run starts from the state that another left
            // behind.
            Globals globals;
            QElapsedTimer clock;
            clock.start();
            const Text report = makeReport(diagnostics, globals);
            times.push_back(clock.nsecsElapsed() / 1e6);
            if (report.empty())
                return 1;
        }
        std::printf("makeReport on %3zu MB: %8.1f ms, %5.2f ms per MB (median of %d; target <= 10 ms per MB)\n",
                    megabytes, median(times), median(times) / double(megabytes), runs);
    }

    if (onlyMakeReport)
        return 0;

    if (!onlyDisplay) {
        const Text diagnostics = bench::sampleDiagnostics(size_t(50) << 20);
        Globals globals;
        // The input is built before the reset, so its own creation does not count toward the peak.
        // The growth is peak minus before, plus the input already resident: 50 MB in and 70 MB of
        // growth give (70 + 50) / 50 = 2.4 x.
        resetPeak();
        const size_t before = statusBytes("VmRSS:");
        const Text report = makeReport(diagnostics, globals);
        const size_t peak = statusBytes("VmHWM:");
        std::printf("makeReport on 50 MB: peak memory %.0f MB with the input, %.2f x the input (target <= 3 x)\n",
                    double(peak - before + diagnostics.size()) / (1 << 20),
                    double(peak - before + diagnostics.size()) / double(diagnostics.size()));
    }

    {
        Globals globals;
        const Text report = makeReport(bench::sampleDiagnostics(size_t(50) << 20), globals);
        std::vector<double> times;
        for (int i = 0; i < 3; ++i) {
            // A new box on each run, so every setText starts from an empty box.
            EditBox box;
            box.setLineWrapMode(QPlainTextEdit::NoWrap);
            box.resize(600, 200);
            box.show();
            QElapsedTimer clock;
            clock.start();
            box.setText(toQt(report));
            // The time includes the events that setText posted, so layout and painting are
            // counted, not just the call.
            app.processEvents();
            times.push_back(clock.nsecsElapsed() / 1e9);
        }
        std::printf("showing a %zu-byte report in an edit box: %.2f s (median of 3; target <= 1 s)\n", report.size(),
                    median(times));

        // What a screen reader asks on each move of the caret: the line at an offset.
        EditBox box;
        box.setText(toQt(report));
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&box)->textInterface();
        std::vector<double> lineTimes;
        for (int i = 1; i <= 9; ++i) {
            int start = 0;
            int end = 0;
            QElapsedTimer clock;
            clock.start();
            // Offsets at each tenth of the text: 1,000,000 characters give 100,000, 200,000 …
            // 900,000.
            text->textAtOffset(text->characterCount() / 10 * i, QAccessible::LineBoundary, &start, &end);
            lineTimes.push_back(clock.nsecsElapsed() / 1e6);
        }
        std::printf("the accessible line at an offset of that report: %.3f ms (median of 9)\n", median(lineTimes));
    }

    {
        Workbench workbench;
        workbench.openStartWindow();
        // Written once; each of the three runs below reads and reports the same file.
        storeFileBytes("c:\\out.info", bench::sampleDiagnostics(size_t(50) << 20));
        std::vector<double> times;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer clock;
            clock.start();
            reportBuildResult(workbench.outputBox(), workbench.globals());
            app.processEvents();
            times.push_back(clock.nsecsElapsed() / 1e9);
        }
        std::printf("reportBuildResult on 50 MB of diagnostics, shown in the output box: %.2f s (median of 3)\n",
                    median(times));
    }
    return 0;
}
