// The shell's figures: start-up (exec to the main window painted, beyond the splash's second)
// and resident memory 3 s after start, for Parvix and for a bare Qt main window with a menu
// bar (bench_bare_window) started the same way, interleaved in one run; the peer editor's
// figures when geany is installed; opening a 10 MB source (load, decode, colouring); the
// codec's first uses in a fresh process, which lie on the way to the first window; and the
// start-up pictures (splash background, window icon, toolbar images), pre-drawn and drawn
// from their SVG, each in a fresh child, as a start meets them.
// Each start runs in a fresh child process: Parvix as this program with "--start-once", the
// codec's first uses with "--codec-once", the pictures with "--pictures-once".
#include "codeeditor.h"
#include "files.h"
#include "gbkcodec.h"
#include "paintprobe.h"
#include "pictures.h"
#include "runenvironment.h"
#include "svgdrawing.h"
#include "uilanguage.h"
#include "windowwatch.h"
#include "windowdefinitions.h"
#include "workbench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace parvix;

namespace {

constexpr int kRuns = 7;
constexpr double kSplashMs = 1000.0;
constexpr double kIdleAfterMs = 3000.0;
constexpr double kStartRatioTarget = 1.2;
constexpr double kIdleTargetMb = 40.0;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void installScratchRun(const QString &folder)
{
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = folder + QStringLiteral("/Workbench");
    e.driveRoot = folder + QStringLiteral("/drives");
    setRunEnvironment(e);
}

// The program's start as main() makes it, in a scratch run folder, with the paint probe.
int startOnce(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Parvix"));
    installChineseTranslations();
    installScratchRun(QString::fromLocal8Bit(argv[2]));
    bench::PaintProbe probe;
    startProgram();
}

// The codec's first uses in this fresh process, as "NAME NS" lines: the first decode of a
// menu caption, the first encode of a Chinese text, then a four-byte GB18030 sequence.
int codecOnce()
{
    const auto timed = [](const char *name, const auto &use) {
        const long long start = bench::monotonicNanoseconds();
        use();
        std::printf("%s %lld\n", name, bench::monotonicNanoseconds() - start);
    };
    timed("decode", [] { return decodeGbk("文件(&F)"); });
    timed("again", [] { return decodeGbk("编辑(&E)"); });
    timed("encode", [] { return encodeGbk(QString::fromUtf8(u8"编译成功")); });
    timed("fourbyte", [] { return decodeGbk("\x81\x30\x81\x30"); });
    return 0;
}

// Kilobytes of one "Name:  N kB" line of a /proc file, or 0.
double procKilobytes(const QString &file, const QByteArray &name)
{
    QFile proc(file);
    if (!proc.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : proc.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble();
    return 0;
}

struct Figures {
    double startMs = -1;   // exec to the main window painted (or mapped, for the peer)
    double firstMs = -1;   // exec to the first window painted
    double rssMb = 0;
    double pssMb = 0;
    double fontsMb = 0;    // of the RSS, the pages of font files mapped
    double dirtyMb = 0;    // private dirty: memory the process itself wrote (heap, data)
};

// Resident kilobytes of a process's mappings of font files, from /proc/PID/smaps. The font
// renderer maps a whole font file and the kernel maps 64 kB around each page it reads, so a
// few glyphs of a large CJK font count for megabytes of the file's (shared, clean) pages.
double fontKilobytes(const QString &smaps)
{
    QFile file(smaps);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    double total = 0;
    bool font = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        // A mapping's header: "START-END PERMS OFFSET DEVICE INODE [PATH]".
        if (words.size() >= 5 && words[0].contains('-') && words[1].size() == 4)
            font = words.value(5).contains("/fonts/");
        else if (font && words.value(0) == "Rss:")
            total += words.value(1).toDouble();
    }
    return total;
}

// Starts a program, takes its start-up figures as `watch` reports them (nanoseconds of the
// monotonic clock, or -1 while not yet there), its memory 3 s after the exec, and ends it.
Figures measure(const QString &program, const QStringList &arguments,
                const std::function<void(QProcess &, Figures &, long long exec)> &watch)
{
    Figures figures;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long exec = bench::monotonicNanoseconds();
    child.start(program, arguments);
    if (!child.waitForStarted(10000))
        return figures;
    const long long idleAt = exec + static_cast<long long>(kIdleAfterMs * 1e6);
    for (long long now = exec; now < idleAt; now = bench::monotonicNanoseconds()) {
        child.waitForReadyRead(std::max(1, int(std::min<long long>((idleAt - now) / 1000000, 5))));
        watch(child, figures, exec);
    }
    const QString proc = QStringLiteral("/proc/%1/").arg(child.processId());
    figures.rssMb = procKilobytes(proc + QStringLiteral("status"), "VmRSS:") / 1024.0;
    figures.pssMb = procKilobytes(proc + QStringLiteral("smaps_rollup"), "Pss:") / 1024.0;
    figures.fontsMb = fontKilobytes(proc + QStringLiteral("smaps")) / 1024.0;
    figures.dirtyMb = procKilobytes(proc + QStringLiteral("smaps_rollup"), "Private_Dirty:") / 1024.0;
    child.kill();
    child.waitForFinished(10000);
    return figures;
}

// Our programs print "first NS" and "painted NS" lines (bench/paintprobe.h).
void readProbe(QProcess &child, Figures &figures, long long exec)
{
    while (child.canReadLine()) {
        const QList<QByteArray> words = child.readLine().trimmed().split(' ');
        const double ms = double(words.value(1).toLongLong() - exec) / 1e6;
        if (words.value(0) == "first")
            figures.firstMs = ms;
        else if (words.value(0) == "painted")
            figures.startMs = ms;
    }
}

struct Series {
    std::vector<double> start, first, rss, pss, fonts, dirty;
    void add(const Figures &f)
    {
        start.push_back(f.startMs);
        first.push_back(f.firstMs);
        rss.push_back(f.rssMb);
        pss.push_back(f.pssMb);
        fonts.push_back(f.fontsMb);
        dirty.push_back(f.dirtyMb);
    }
};

void printRow(const char *name, const Series &s, const char *startNote)
{
    std::printf("  %-30s %8.1f ms %-24s %6.1f MB RSS  %6.1f MB PSS\n", name, median(s.start), startNote,
                median(s.rss), median(s.pss));
}

void printMemoryParts(const Series &s)
{
    std::printf("  %-30s %11s %-24s   of the RSS: font files %.1f MB; private dirty %.1f MB\n", "", "", "",
                median(s.fonts), median(s.dirty));
}

void measureStarts()
{
    QTemporaryDir scratch;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window");
    const QString geany = QStandardPaths::findExecutable(QStringLiteral("geany"));
    const QString geanyConfig = scratch.path() + QStringLiteral("/geany");
    QDir().mkpath(geanyConfig);

    Series parvix, limit, peer;
    for (int i = 0; i < kRuns; ++i) {
        Figures ours = measure(self, {QStringLiteral("--start-once"), scratch.path()}, readProbe);
        ours.startMs -= kSplashMs;
        parvix.add(ours);
        limit.add(measure(bare, {}, readProbe));
        if (!geany.isEmpty())
            peer.add(measure(geany, {QStringLiteral("-i"), QStringLiteral("-c"), geanyConfig},
                             [](QProcess &child, Figures &f, long long exec) {
                                 if (f.startMs < 0 && bench::clientWindowShown(child.processId()))
                                     f.startMs = double(bench::monotonicNanoseconds() - exec) / 1e6;
                             }));
    }

    std::printf("start-up and idle memory, %d interleaved runs each, medians:\n", kRuns);
    std::printf("  %-30s %11s %-24s %14s\n", "", "start-up", "", "memory 3 s after start");
    printRow("Parvix", parvix, "(exec -> main window");
    std::printf("  %-30s %11s %-24s   first window (splash) painted %.1f ms after exec\n", "", "",
                "painted, less splash)", median(parvix.first));
    printMemoryParts(parvix);
    printRow("bare Qt 6 QMainWindow + menu", limit, "(exec -> painted)");
    printMemoryParts(limit);
    if (geany.isEmpty()) {
        std::printf("  %-30s not installed\n", "geany");
    } else {
        printRow("geany", peer, "(exec -> window mapped)");
        printMemoryParts(peer);
    }

    const double startRatio = median(parvix.start) / median(limit.start);
    const double memoryRatio = median(parvix.rss) / median(limit.rss);
    std::printf("start-up Parvix / bare Qt: %.2f (target <= %.1f: %s)\n", startRatio, kStartRatioTarget,
                startRatio <= kStartRatioTarget ? "met" : "NOT met");
    std::printf("idle RSS Parvix / bare Qt: %.2f; Parvix %.1f MB (target <= %.0f MB: %s)\n", memoryRatio,
                median(parvix.rss), kIdleTargetMb, median(parvix.rss) <= kIdleTargetMb ? "met" : "NOT met");
    if (!geany.isEmpty())
        std::printf("Parvix / geany: start-up %.2f, idle RSS %.2f\n", median(parvix.start) / median(peer.start),
                    median(parvix.rss) / median(peer.rss));
}

// Runs this program once more with `arguments`, in a fresh process, and collects the
// "NAME NUMBER" lines that it prints.
std::map<QByteArray, double> figuresOfOneRun(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(30000);
    std::map<QByteArray, double> figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2)
            figures[words[0]] = words[1].toDouble();
    }
    return figures;
}

void measureCodecFirstUse()
{
    std::map<QByteArray, std::vector<double>> figures;
    for (int i = 0; i < kRuns; ++i)
        for (const auto &[name, nanoseconds] : figuresOfOneRun({QStringLiteral("--codec-once")}))
            figures[name].push_back(nanoseconds / 1000.0);
    std::printf("codec in a fresh process, medians of %d runs: first decode %.1f us, a second decode %.1f us,\n"
                "  first encode %.1f us, first four-byte sequence %.1f us\n",
                kRuns, median(figures["decode"]), median(figures["again"]), median(figures["encode"]),
                median(figures["fourbyte"]));
}

void measureLargeOpen()
{
    QTemporaryDir dir;
    installScratchRun(dir.path());
    Text source;
    const Text line = "for (int i = 0; i < 100; ++i) { total += i * 42; } // \xD6\xD0\xCE\xC4 \"text\" 'c'\r\n";
    while (source.size() < 10u * 1024 * 1024)
        source += line;
    const QString path = dir.path() + QStringLiteral("/big.cpp");
    storeNativeFileBytes(path, source);
    std::vector<double> opens;
    for (int i = 0; i < kRuns; ++i) {
        CodeEditor editor;
        editor.setLexer(3);
        QElapsedTimer clock;
        clock.start();
        editor.setText(extractTextFromBytes(loadNativeFileBytes(path)));
        editor.colouriseAll();
        opens.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("open a %.1f MB source (load, decode, colouring): median %.0f ms of %d runs (target <= 500 ms)\n",
                double(source.size()) / (1024.0 * 1024.0), median(opens), kRuns);
}

// One picture as the start takes it (pre-drawn or drawn from its SVG) and painted once onto a
// surface of the window's format, which is where pre-drawn pixels are first read.
void takePicture(bool predrawn, const char *resource, QSize size)
{
    const QPixmap picture = predrawn ? renderPicture(resource, size)
                                     : drawSvgPicture(QString::fromLatin1(resource), size);
    QImage surface(size, QImage::Format_RGB32);
    QPainter painter(&surface);
    painter.drawPixmap(0, 0, picture);
}

// In a fresh process: prints "splash MS" for the splash background and "rest MS" for the
// window icon and the toolbar images.
int picturesOnce(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool predrawn = QByteArray(argv[2]) == "predrawn";
    const forms::WindowDef &splash = forms::splashWindowDefinition();
    const forms::WindowDef &main = forms::mainWindowDefinition();
    // The font database and the widgets' font are ready before any window shows a picture.
    (void)QFontMetrics(QApplication::font()).height();
    QElapsedTimer clock;
    clock.start();
    takePicture(predrawn, splash.background, QSize(splash.width, splash.height));
    std::printf("splash %.3f\n", double(clock.nsecsElapsed()) / 1e6);
    clock.restart();
    for (int side : iconSizes)
        takePicture(predrawn, main.icon, QSize(side, side));
    for (const char *image : main.imageList)
        takePicture(predrawn, image, QSize(16, 16));
    std::printf("rest %.3f\n", double(clock.nsecsElapsed()) / 1e6);
    return 0;
}

void measurePictures()
{
    std::vector<double> splash[2], rest[2];
    for (int i = 0; i < kRuns; ++i)
        for (int predrawn : {0, 1}) {
            for (const auto &[name, ms] : figuresOfOneRun(
                     {QStringLiteral("--pictures-once"), QLatin1String(predrawn ? "predrawn" : "svg")})) {
                if (name == "splash")
                    splash[predrawn].push_back(ms);
                else if (name == "rest")
                    rest[predrawn].push_back(ms);
            }
        }
    std::printf("start-up pictures, taken and painted once in a fresh process, medians of %d:\n", kRuns);
    std::printf("  splash background %dx%d      drawn from SVG %6.2f ms   pre-drawn %6.2f ms\n",
                forms::splashWindowDefinition().width, forms::splashWindowDefinition().height,
                median(splash[0]), median(splash[1]));
    std::printf("  window icon and toolbar images drawn from SVG %6.2f ms   pre-drawn %6.2f ms\n",
                median(rest[0]), median(rest[1]));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--start-once")
        return startOnce(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--codec-once")
        return codecOnce();
    if (argc > 2 && QByteArray(argv[1]) == "--pictures-once")
        return picturesOnce(argc, argv);

    QApplication app(argc, argv);
    measureStarts();
    measureCodecFirstUse();
    measurePictures();
    measureLargeOpen();
    return 0;
}
