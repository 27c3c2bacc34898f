// What the editor takes per MB of opened text: a source of 1, 8 and 32 MB is read and put
// into a configured, shown code editor as 打开 does, each in a fresh process, and the
// process's resident (RSS), proportional (PSS) and peak resident (VmHWM) growth is printed,
// with the growth per MB of file. The open bound rests on these figures.
#include "codeeditor.h"
#include "files.h"
#include "startup.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace parvix;

namespace {

double procKilobytes(const char *file, const char *field)
{
    QFile proc(QString::fromLatin1(file));
    if (!proc.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key(field);
    for (const QByteArray &line : proc.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
    return 0;
}

struct Memory {
    double rss, pss, peak;   // MB
};

Memory memoryNow()
{
    return {procKilobytes("/proc/self/status", "VmRSS:") / 1024, procKilobytes("/proc/self/smaps_rollup", "Pss:") / 1024,
            procKilobytes("/proc/self/status", "VmHWM:") / 1024};
}

// A source as a learner writes one, with GBK comments, repeated to the size.
std::string sourceOf(std::size_t bytes)
{
    const std::string unit = "// \xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD: a comment in Chinese\r\n"
                             "int add(int a, int b)\r\n{\r\n    return a + b;   /* sum */\r\n}\r\n"
                             "const char *greeting = \"hello, world\";\r\n";
    std::string text;
    text.reserve(bytes);
    while (text.size() + unit.size() <= bytes)
        text += unit;
    text.append(bytes - text.size(), ' ');
    return text;
}

int measureOne(std::size_t megabytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.cpp"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const std::string text = sourceOf(megabytes << 20);
        file.write(text.data(), qint64(text.size()));
    }
    CodeEditor editor;
    configureCodeEditor(editor);
    editor.resize(800, 600);
    editor.show();
    QApplication::processEvents();
    const Memory before = memoryNow();
    {
        const FileRead read = readRegularFile(path, kNoSizeLimit);
        if (!read.bytes)
            return 1;
        editor.setText(extractTextFromBytes(*read.bytes));
    }
    editor.repaint();
    QApplication::processEvents();
    const Memory after = memoryNow();
    const double mb = double(megabytes);
    std::printf("%4zu MB  RSS +%7.1f MB (%5.2f/MB)  PSS +%7.1f MB (%5.2f/MB)  peak +%7.1f MB (%5.2f/MB)\n", megabytes,
                after.rss - before.rss, (after.rss - before.rss) / mb, after.pss - before.pss, (after.pss - before.pss) / mb,
                after.peak - before.peak, (after.peak - before.peak) / mb);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
        QApplication application(argc, argv);
        return measureOne(std::strtoul(argv[2], nullptr, 10));
    }
    std::printf("open a source into the code editor, one fresh process each (growth after the open):\n");
    std::fflush(stdout);
    for (const char *size : {"1", "8", "32"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--one"), QString::fromLatin1(size)});
        child.waitForFinished(-1);
    }
    return 0;
}
