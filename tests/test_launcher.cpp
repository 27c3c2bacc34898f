// Starting programs: hidden, in the terminal (a fake one that records what it was given),
// the calculator, the shell, and ending pro.exe by name.
#include "consoleend.h"
#include "gbkcodec.h"
#include "paths.h"
#include "launcher.h"
#include "process.h"
#include "processprobe.h"
#include "runenvironment.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "testsupport.h"

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace parvix;
using namespace parvix::testing;

// These declarations let QTest data columns hold std::string and std::vector<std::string>.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {
// A record file holds one entry per line of what a fake program saw: its working folder, then
// its arguments, each ended by a zero byte.
QList<QByteArray> readRecord(const QString &path)
{
    // A missing record reads as no entries. That is how the tests tell that no terminal was
    // started.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The last terminator leaves an empty element after the final split, which is dropped. So
    // "/d\0-T\0" gives ["/d", "-T"].
    QList<QByteArray> entries = file.readAll().split('\0');
    if (!entries.isEmpty() && entries.back().isEmpty())
        entries.removeLast();
    return entries;
}

// How the learner answers a console window that waits.
enum class Answer { Enter, EndOfInput, Interrupt };

QByteArray recordingScript(const QString &recordPath)
{
    // printf '%s\0' writes the working folder and then each argument, each ended by a zero byte,
    // with the record path quoted for the shell. Together with readRecord, this keeps arguments
    // that hold blanks or quotes intact.
    return "#!/bin/sh\n{ printf '%s\\0' \"$PWD\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > "
           + QFile::encodeName("'" + recordPath + "'") + "\n";
}
} // namespace

// initTestCase sets one run environment for all tests: a fake terminal, a run folder holding the
// console launcher, and a drive root with shell-active characters. init clears the record before
// each test, and cleanup checks that no child is left behind and no command was injected.
class TestLauncher : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // This file is written by the fake terminal each time the launcher opens a terminal.
    QString m_record;
    // This is the folder that drive C maps to under the drive root, where the tests place pro.exe.
    QString m_driveC;

private slots:
    void initTestCase()
    {
        m_record = m_dir.path() + "/terminal.record";
        const QString terminal = m_dir.path() + "/fake-terminal";
        writeScript(terminal, recordingScript(m_record));
        // The defaults are kept except for the run folder, the drive root and the terminal
        // command.
        RunEnvironment e = RunEnvironment::defaults();
        e.runFolder = m_dir.path() + "/run";
        QVERIFY(QDir().mkpath(e.runFolder));
        // The built console launcher is linked under the name the launcher looks for in the run
        // folder. missingConsoleLauncherStartsNothing shows that a run folder without it starts
        // nothing.
        QVERIFY(QFile::link(PARVIX_CONSOLE_LAUNCHER, e.runFolder + "/parvix-console"));
        // The console wrapper must quote the program's path: this one would run a command
        // and end the line early if it did not.
        e.driveRoot = m_dir.path() + QString::fromUtf8(u8"/drives it's $(touch canary); 中文");
        // The terminal command is the fake terminal, -T, a title, then -e. In
        // consoleProgramRunsInTheTerminal the terminalTitle entry comes out as the program's name.
        // For cmd.exe, both -T and the title are left out.
        e.terminal = {terminal, QStringLiteral("-T"), terminalTitle, QStringLiteral("-e")};
        setRunEnvironment(e);
        m_driveC = runEnvironment().driveFolder('c');
    }

    // Each test sees only the record of its own launches.
    void init() { QFile::remove(m_record); }

    void cleanup()
    {
        // The wait allows up to 20 seconds for every child to end, so no process from one test
        // outlives it. A canary in the temporary folder or the current folder would mean that the
        // driveRoot's $(touch canary) was run by a shell.
        QVERIFY(QTest::qWaitFor([] { return childrenOfThisProcess().empty(); }, 20000));
        QVERIFY(!QFile::exists(m_dir.path() + "/canary"));
        QVERIFY(!QFile::exists("canary"));
    }

    void splitCommandLine_data()
    {
        QTest::addColumn<std::string>("line");
        QTest::addColumn<std::vector<std::string>>("words");
        using V = std::vector<std::string>;
        // The rows follow shell-like rules. '\'' inside single quotes gives a quote, backslashes
        // stay literal outside quotes, empty quotes give an empty word, and an unclosed quote runs
        // to the end of the line.
        QTest::newRow("system path") << std::string("c:\\pro.exe") << V{"c:\\pro.exe"};
        QTest::newRow("blanks between") << std::string("  a   b ") << V{"a", "b"};
        QTest::newRow("single quotes") << std::string("'/p q/g++.exe'   'main.cpp' -o 'pro.exe'")
                                       << V{"/p q/g++.exe", "main.cpp", "-o", "pro.exe"};
        QTest::newRow("embedded quote") << std::string("'it'\\''s'") << V{"it's"};
        QTest::newRow("double quotes") << std::string("\"C:\\Program Files\\x.exe\" y")
                                       << V{"C:\\Program Files\\x.exe", "y"};
        QTest::newRow("backslashes stay") << std::string("C:\\a\\b") << V{"C:\\a\\b"};
        QTest::newRow("empty quotes") << std::string("a '' b") << V{"a", "", "b"};
        QTest::newRow("nothing") << std::string("   ") << V{};
        QTest::newRow("unclosed quote") << std::string("'a b") << V{"a b"};
        QTest::newRow("gbk") << std::string("'中文 x'") << V{"中文 x"};
    }
    void splitCommandLine()
    {
        QFETCH(std::string, line);
        QFETCH(std::vector<std::string>, words);
        // The qualified name calls the library function, not this test slot of the same name.
        QCOMPARE(parvix::splitCommandLine(line), words);
    }

    // How each end shows: the line under the output, whether the window waits, and how the
    // learner answers a window that waits.
    void consoleProgramRunsInTheTerminal_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<int>("signal");    // what ended it: 0 for an ordinary end
        QTest::addColumn<bool>("waits");    // the window stays with its line until answered
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("least");  // the least time it ran, in seconds
        // The answers go into the table as ints, because the data column is declared as int.
        const int enter = int(Answer::Enter), endOfInput = int(Answer::EndOfInput), interrupt = int(Answer::Interrupt);
        QTest::newRow("ordinary end") << QByteArray("#!/bin/sh\nprintf hi\nexit 3\n") << 0 << true << enter << 3 << 0.0;
        QTest::newRow("success") << QByteArray("#!/bin/sh\nexit 0\n") << 0 << true << enter << 0 << 0.0;
        // return -1; and the like: statuses that a shell could not tell from signals.
        QTest::newRow("return -1") << QByteArray("#!/bin/sh\nexit 255\n") << 0 << true << enter << 255 << 0.0;
        // Each exit status must come back unchanged as the console's exit code, even where it
        // looks like 128 plus a signal.
        QTest::newRow("status 139") << QByteArray("#!/bin/sh\nexit 139\n") << 0 << true << enter << 139 << 0.0;
        QTest::newRow("status 129") << QByteArray("#!/bin/sh\nexit 129\n") << 0 << true << enter << 129 << 0.0;
        QTest::newRow("time it ran") << QByteArray("#!/bin/sh\nsleep 0.3\nexit 0\n") << 0 << true << enter << 0 << 0.3;
        QTest::newRow("end of input closes") << QByteArray("#!/bin/sh\necho hi\n") << 0 << true << endOfInput << 0 << 0.0;
        QTest::newRow("ctrl+c closes a waiting window") << QByteArray("#!/bin/sh\nexit 0\n") << 0 << true << interrupt << 0 << 0.0;
        // For a signal, the console exits with 128 plus its number. On Linux SIGSEGV is 11, which
        // gives 139, the same code as the "status 139" row. Only the line shown below the output
        // tells the two apart.
        QTest::newRow("crash") << QByteArray("#!/bin/sh\nprintf hi\nkill -SEGV $$\n") << SIGSEGV << true << enter
                               << 128 + SIGSEGV << 0.0;
        QTest::newRow("abort") << QByteArray("#!/bin/sh\nkill -ABRT $$\n") << SIGABRT << true << enter << 128 + SIGABRT << 0.0;
        QTest::newRow("fpe") << QByteArray("#!/bin/sh\nkill -FPE $$\n") << SIGFPE << true << enter << 128 + SIGFPE << 0.0;
        QTest::newRow("unnamed signal") << QByteArray("#!/bin/sh\nkill -USR1 $$\n") << SIGUSR1 << true << enter
                                        << 128 + SIGUSR1 << 0.0;
        QTest::newRow("crash, end of input closes") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << SIGSEGV << true
                                                    << endOfInput << 128 + SIGSEGV << 0.0;
        // Ended from outside: the stop button, Ctrl+C, the window's hang-up, a request to end.
        QTest::newRow("ended by kill closes") << QByteArray("#!/bin/sh\nkill -KILL $$\n") << SIGKILL << false << enter
                                              << 128 + SIGKILL << 0.0;
        QTest::newRow("ended by ctrl+c closes") << QByteArray("#!/bin/sh\nkill -INT $$\n") << SIGINT << false << enter
                                                << 128 + SIGINT << 0.0;
        QTest::newRow("ended by hang-up closes") << QByteArray("#!/bin/sh\nkill -HUP $$\n") << SIGHUP << false << enter
                                                 << 128 + SIGHUP << 0.0;
        QTest::newRow("ended by term closes") << QByteArray("#!/bin/sh\nkill -TERM $$\n") << SIGTERM << false << enter
                                              << 128 + SIGTERM << 0.0;
    }
    void consoleProgramRunsInTheTerminal()
    {
        QFETCH(QByteArray, program);
        QFETCH(int, signal);
        QFETCH(bool, waits);
        QFETCH(int, answer);
        QFETCH(int, status);
        QFETCH(double, least);
        // The script is written as pro.exe in drive C's folder, so "c:\\pro.exe" maps onto it.
        const QString path = m_driveC + "/pro.exe";
        writeScript(path, program);
        QVERIFY(launchProgram("c:\\pro.exe", true));

        // The terminal got the program through the console launcher, in the program's own
        // folder, the window titled with the program's name.
        const QList<QByteArray> record = readRecord(m_record);
        // The expected six entries are the working folder, -T, the title, -e, the console launcher
        // and the program's native path.
        QCOMPARE(record.size(), 6);
        QCOMPARE(record[0], QFile::encodeName(m_driveC));
        QCOMPARE(record[1], QByteArray("-T"));
        QCOMPARE(record[2], QByteArray("pro.exe"));
        QCOMPARE(record[3], QByteArray("-e"));
        // The launcher path is compared in its native byte form, as the fake terminal wrote it.
        QCOMPARE(record[4], nativeName(consoleLauncherPath()));
        QCOMPARE(record[5], QFile::encodeName(path));

        // What the terminal would show: run the recorded command ourselves.
        QProcess console;
        // The command runs from another folder than the recorded one, and the record's bytes are
        // turned back into strings through the local 8-bit encoding.
        console.setWorkingDirectory(m_dir.path());
        QElapsedTimer wall;
        wall.start();
        console.start(QString::fromLocal8Bit(record[4]), {QString::fromLocal8Bit(record[5])});
        QVERIFY(console.waitForStarted());
        // For an ordinary end, only the fixed closing phrase is matched, because the full line
        // also holds the status and the time.
        const QByteArray endLine = signal ? QByteArray::fromStdString(abnormalEndLine(signal))
                                          : QByteArray::fromStdString(Text("按回车键关闭窗口。"));
        if (waits) {
            // It says so, in GBK, and waits for Enter before the window may close.
            QVERIFY(QTest::qWaitFor([&] { return console.peek(4096).contains(endLine); }, 10000));
            // Not finishing within 300 ms is what shows that the window waits.
            QVERIFY(!console.waitForFinished(300));
            if (answer == int(Answer::Enter))
                console.write("\n");
            else if (answer == int(Answer::EndOfInput))
                console.closeWriteChannel();
            else
                ::kill(pid_t(console.processId()), SIGINT);
        }
        QVERIFY(console.waitForFinished(10000));
        const double seconds = wall.elapsed() / 1000.0;
        // A console ended by SIGINT is reported as a crash, and such an end has no exit code to
        // compare.
        if (answer == int(Answer::Interrupt)) {
            QCOMPARE(console.exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(console.exitStatus(), QProcess::NormalExit);
            QCOMPARE(console.exitCode(), status);
        }
        // toQt decodes the console's bytes so that they can be matched against the Chinese text.
        const QString shown = toQt(console.readAll().toStdString());
        if (!waits) {
            // A window that closes at once must not show any part of the prompt.
            QVERIFY2(!shown.contains(QString::fromUtf8(u8"按回车键")), qPrintable(shown));
            return;
        }
        // Under the output, an empty line, then the line.
        if (signal) {
            QVERIFY2(shown.endsWith("\n" + toQt(abnormalEndLine(signal)) + "\n"), qPrintable(shown));
            return;
        }
        // The status is put into the pattern by arg(), the time must have exactly three decimals,
        // and the pattern is anchored to the end of the output.
        const QRegularExpression ordinary(QString::fromUtf8(u8"\n程序已结束（返回值 %1，用时 (\\d+\\.\\d{3}) 秒），按回车键关闭窗口。\n$")
                                              .arg(status));
        const QRegularExpressionMatch match = ordinary.match(shown);
        QVERIFY2(match.hasMatch(), qPrintable(shown));
        const double ran = match.captured(1).toDouble();
        // The reported time must lie between the row's least value and the measured wall time. For
        // example, the sleep 0.3 row must report at least 0.300. The wall time also includes the
        // wait for Enter, so it is only an upper bound.
        QVERIFY2(ran >= least && ran <= seconds, qPrintable(shown));
    }

    // In a terminal: the line comes under an empty line, and an Enter typed while the program
    // ran, which it never read, does not close the window before the learner has seen it.
    void consoleWaitsForAFreshEnterInATerminal()
    {
        const QString path = m_dir.path() + "/slow.sh";
        writeScript(path, "#!/bin/sh\nprintf hi\nsleep 0.5\n");
        const QByteArray launcher = QFile::encodeName(QStringLiteral(PARVIX_CONSOLE_LAUNCHER));
        const QByteArray program = QFile::encodeName(path);
        winsize size {};
        size.ws_col = 40;
        size.ws_row = 10;
        int terminal = -1;
        // forkpty gives the launcher a real 40 by 10 pseudo-terminal. If exec fails, the child
        // exits with 127, so the status checks below fail instead of running the test body twice.
        const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, &size);
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::execl(launcher.constData(), launcher.constData(), program.constData(), nullptr);
            _exit(127);
        }
        QByteArray shown;
        // The lambda polls in 100 ms steps for up to 10 seconds, appending whatever the terminal
        // prints. It stops early at end of file or on a read error.
        const auto readUntil = [&](const QByteArray &wanted) {
            QElapsedTimer waited;
            waited.start();
            while (!shown.contains(wanted) && waited.elapsed() < 10000) {
                pollfd ready {terminal, POLLIN, 0};
                char bytes[4096];
                if (::poll(&ready, 1, 100) > 0) {
                    const ssize_t got = ::read(terminal, bytes, sizeof bytes);
                    if (got <= 0)
                        break;
                    shown.append(bytes, got);
                }
            }
            return shown.contains(wanted);
        };
        QVERIFY(readUntil("hi"));
        QVERIFY(::write(terminal, "\n", 1) == 1);   // typed ahead, while the program runs
        const std::string line = ordinaryEndLine(0, {});
        // The line for status 0 is cut before "0.000", which leaves the part that does not depend
        // on the time the program ran.
        const QByteArray start = QByteArray::fromStdString(line.substr(0, line.find("0.000")));
        QVERIFY2(readUntil(start), shown.constData());
        // The blanks end on the line's last column without wrapping at a line's start; the
        // carriage return goes back to its start and the line end makes it the empty line.
        QVERIFY2(shown.contains(QByteArray(39, ' ') + "\r\r\n" + start), shown.constData());
        QTest::qWait(300);
        int status = 0;
        // WNOHANG returns 0 while the child runs. The launcher is still alive 300 ms after the
        // line appeared, so the Enter typed ahead was not taken.
        QCOMPARE(::waitpid(pid, &status, WNOHANG), 0);
        // A fresh Enter ends the launcher with status 0.
        QVERIFY(::write(terminal, "\n", 1) == 1);
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        ::close(terminal);
    }

    void ordinaryEndLines_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("microseconds");
        QTest::addColumn<std::string>("line");
        // Microseconds are rounded to whole milliseconds. 12,400 µs gives 0.012, 1,999,600 µs
        // rounds up to 2.000, and 61,005,000 µs gives 61.005.
        QTest::newRow("nothing") << 0 << 0 << std::string("程序已结束（返回值 0，用时 0.000 秒），按回车键关闭窗口。");
        QTest::newRow("rounds down") << 0 << 12'400 << std::string("程序已结束（返回值 0，用时 0.012 秒），按回车键关闭窗口。");
        QTest::newRow("rounds up") << 3 << 1'999'600 << std::string("程序已结束（返回值 3，用时 2.000 秒），按回车键关闭窗口。");
        QTest::newRow("return -1") << 255 << 61'005'000 << std::string("程序已结束（返回值 255，用时 61.005 秒），按回车键关闭窗口。");
    }
    void ordinaryEndLines()
    {
        QFETCH(int, status);
        QFETCH(int, microseconds);
        QFETCH(std::string, line);
        QCOMPARE(ordinaryEndLine(status, std::chrono::microseconds(microseconds)), line);
    }

    void abnormalEndLines_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<std::string>("line");
        QTest::newRow("segv") << int(SIGSEGV) << std::string("程序异常结束（段错误），按回车键关闭窗口。");
        QTest::newRow("fpe") << int(SIGFPE) << std::string("程序异常结束（浮点异常），按回车键关闭窗口。");
        QTest::newRow("abrt") << int(SIGABRT) << std::string("程序异常结束（已放弃），按回车键关闭窗口。");
        // A signal without a name of its own shows its number.
        QTest::newRow("usr1") << int(SIGUSR1) << std::string("程序异常结束（信号 10），按回车键关闭窗口。");
    }
    void abnormalEndLines()
    {
        QFETCH(int, signal);
        QFETCH(std::string, line);
        QCOMPARE(abnormalEndLine(signal), line);
    }

    void missingConsoleLauncherStartsNothing()
    {
        writeScript(m_driveC + "/pro.exe", "#!/bin/sh\nexit 0\n");
        RunEnvironment e = runEnvironment();
        const RunEnvironment saved = e;
        // This run folder holds no parvix-console. The old environment is restored before the
        // checks, so a failure cannot leave it in place.
        e.runFolder = m_dir.path() + "/no launcher here";
        setRunEnvironment(e);
        const bool launched = launchProgram("c:\\pro.exe", true);
        setRunEnvironment(saved);
        QVERIFY(!launched);
        // With no launcher, the terminal must not be started at all.
        QVERIFY(!QFile::exists(m_record));
    }

    void missingConsoleProgramStartsNothing()
    {
        // Without pro.exe the launch fails both with and without waiting, whatever the case of the
        // drive letter, and no terminal opens.
        QFile::remove(m_driveC + "/pro.exe");
        QVERIFY(!launchProgram("c:\\pro.exe"));
        QVERIFY(!launchProgram("C:\\pro.exe", true));
        QVERIFY(!QFile::exists(m_record));
    }

    void hiddenStartShowsNothing()
    {
        const QString mark = m_dir.path() + "/hidden.mark";
        writeScript(m_driveC + "/pro.exe", "#!/bin/sh\npwd > " + QFile::encodeName("'" + mark + "'") + "\n");
        // Hidden mode bypasses the terminal, and the given working folder becomes the program's,
        // as the pwd it writes shows. The mark is read right after the call returns.
        QVERIFY(launchProgram("c:\\pro.exe", true, WindowMode::Hidden, {m_dir.path(), {}}));
        QVERIFY(!QFile::exists(m_record));
        QFile file(mark);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QFile::encodeName(m_dir.path()) + "\n");
    }

    void otherProgramsStartDirectly_data()
    {
        QTest::addColumn<std::string>("commandLine");
        QTest::addColumn<QString>("program");
        // A drive D path and a quoted native path both start the program directly, with its
        // argument passed through.
        QTest::newRow("system path of drive D") << std::string("d:\\tool.sh arg")
                                                << runEnvironment().driveFolder('d') + "/tool.sh";
        QTest::newRow("native path") << std::string("'" + m_dir.path().toStdString() + "/tool.sh' arg")
                                     << m_dir.path() + "/tool.sh";
    }
    void otherProgramsStartDirectly()
    {
        QFETCH(std::string, commandLine);
        QFETCH(QString, program);
        const QString mark = m_dir.path() + "/direct.mark";
        QFile::remove(mark);
        writeScript(program, "#!/bin/sh\nprintf %s \"$1\" > " + QFile::encodeName("'" + mark + "'") + "\n");
        QVERIFY(launchProgram(commandLine, true));
        QVERIFY(!QFile::exists(m_record));
        QFile file(mark);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("arg"));
        // A program that does not exist gives false.
        QVERIFY(!launchProgram("d:\\no such tool"));
    }

    void noWaitReturnsWhileTheProgramRuns()
    {
        // With false the call returns while sleep still runs, so exactly one child is alive.
        // cleanup then waits for it to end and be reaped.
        QVERIFY(launchProgram("'/bin/sleep' 1", false, WindowMode::Hidden));
        const std::vector<ChildState> children = childrenOfThisProcess();
        QCOMPARE(children.size(), size_t(1));
        QVERIFY(isRunning(children.front().pid)); // cleanup() sees it reaped after its end
    }

    void cmdOpensAShellInTheTerminal()
    {
        QVERIFY(launchProgram("cmd.exe", true));
        const QList<QByteArray> record = readRecord(m_record);
        // The record holds only the working folder, -e and the login shell, and the name is
        // matched whatever its case.
        QCOMPARE(record.size(), 3);
        QCOMPARE(record[1], QByteArray("-e"));   // no title of its own
        QCOMPARE(record[2], loginShell());
        QFile::remove(m_record);
        QVERIFY(launchProgram("CMD.EXE", true));
        QVERIFY(QFile::exists(m_record));
    }

    void calculator_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("started");
        // The rows show the order of preference: gnome-calculator, then kcalc, then galculator,
        // then xcalc, with the first present one started.
        QTest::newRow("all") << QStringList{"xcalc", "galculator", "kcalc", "gnome-calculator"}
                             << "gnome-calculator";
        QTest::newRow("kcalc first") << QStringList{"xcalc", "galculator", "kcalc"} << "kcalc";
        QTest::newRow("galculator") << QStringList{"xcalc", "galculator"} << "galculator";
        QTest::newRow("xcalc") << QStringList{"xcalc"} << "xcalc";
        QTest::newRow("none") << QStringList{} << QString();
    }
    void calculator()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, started);
        QTemporaryDir bin;
        const QString record = bin.path() + "/calculator.record";
        for (const QString &name : present)
            writeScript(bin.path() + "/" + name, "#!/bin/sh\nprintf " + name.toUtf8() + " > '"
                                                     + QFile::encodeName(record) + "'\n");
        const QByteArray path = qgetenv("PATH");
        // PATH is set to the scratch folder alone, so that calculators installed on the system are
        // not found. It is restored before any check.
        qputenv("PATH", QFile::encodeName(bin.path()));
        const bool launched = launchProgram("calc.exe", true);
        qputenv("PATH", path);
        // The launch succeeds only when one of the calculators is present.
        QCOMPARE(launched, !started.isEmpty());
        QVERIFY(!QFile::exists(m_record));
        QFile file(record);
        if (started.isEmpty()) {
            QVERIFY(!file.exists());
            return;
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), started);
    }

    void endProcessByNameEndsOnlyTheBuiltProgram()
    {
        // Copies of sleep: the built program, a pro.exe elsewhere, and another program of drive C.
        const QString other = m_dir.path() + "/elsewhere";
        QDir().mkpath(other);
        const QString built = m_driveC + "/pro.exe";
        // The three copies of sleep differ only by path: the built program, a pro.exe in another
        // folder, and another program in drive C's folder.
        for (const QString &copy : {built, other + "/pro.exe", m_driveC + "/other.exe"}) {
            QFile::remove(copy);
            QVERIFY(QFile::copy("/bin/sleep", copy));
        }
        QProcess target, elsewhere, sibling;
        target.start(built, {"60"});
        elsewhere.start(other + "/pro.exe", {"60"});
        sibling.start(m_driveC + "/other.exe", {"60"});
        for (QProcess *p : {&target, &elsewhere, &sibling})
            QVERIFY(p->waitForStarted());

        // Only the process run from drive C's pro.exe is ended, and the returned count is 1. It
        // dies by a signal, so Qt reports a crash exit.
        QCOMPARE(endProcessByName("pro.exe"), 1);
        QVERIFY(target.waitForFinished(10000));
        QCOMPARE(target.exitStatus(), QProcess::CrashExit);
        QVERIFY(!elsewhere.waitForFinished(300));
        QVERIFY(!sibling.waitForFinished(0));
        // The name must match exactly in case, and a relative path does not match.
        QCOMPARE(endProcessByName("PRO.EXE"), 0);
        QCOMPARE(endProcessByName("../elsewhere/pro.exe"), 0);

        // A program whose file the out-of-date check deleted while it ran is still ended.
        target.start(built, {"60"});
        QVERIFY(target.waitForStarted());
        // Even after its file is deleted while it runs, the process is still found and ended.
        QVERIFY(QFile::remove(built));
        QCOMPARE(endProcessByName("pro.exe"), 1);
        QVERIFY(target.waitForFinished(10000));

        QVERIFY(elsewhere.state() == QProcess::Running && sibling.state() == QProcess::Running);
        // The two processes that must survive are ended here, so that cleanup finds no children
        // left.
        elsewhere.kill();
        sibling.kill();
        elsewhere.waitForFinished();
        sibling.waitForFinished();
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestLauncher)
#include "test_launcher.moc"
