// The process services and the hidden runner, with real children: /bin/sh and our helper.
#include "gbkcodec.h"
#include "compile/hiddenrunner.h"
#include "process.h"
#include "programexit.h"
#include "processprobe.h"
#include "runenvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "testsupport.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>

using namespace parvix;
using namespace parvix::testing;

// These declarations let the QTest data columns below hold std::string, string vectors, OsFamily
// and ChildSettings.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(parvix::OsFamily)
Q_DECLARE_METATYPE(parvix::ChildSettings)

namespace {
// The helper path is quoted for the shell, so commands built by joining strings pass it as one
// word even if it holds spaces.
const Text helper = quoteForShell(PARVIX_CHILD_HELPER);

// Returns count bytes of repeating decimal digits: digits(12) gives "012345678901". The output
// rows expect the helper's written bytes to equal this.
Text digits(int count)
{
    // The '0' fill only sets the length; the loop then overwrites every byte.
    Text bytes(static_cast<size_t>(count), '0');
    for (int i = 0; i < count; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>('0' + i % 10);
    return bytes;
}

// Converts a path to the bytes the file system uses, so it can be put into a shell command or
// compared with what pwd prints.
Text nativeBytes(const QString &text)
{
    const QByteArray bytes = QFile::encodeName(text);
    return Text(bytes.constData(), static_cast<size_t>(bytes.size()));
}
} // namespace

class TestProcess : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Sets up a run folder under m_dir before any test starts.
        testing::installTemporaryRun(m_dir, QStringLiteral("run"));
    }

    // cleanup runs after every row of every test and waits up to 20 seconds for all children to be
    // reaped.
    void cleanup()
    {
        // Every test leaves no child behind, whichever way its calls ended.
        QVERIFY(QTest::qWaitFor([] { return childrenOfThisProcess().empty(); }, 20000));
    }

    // For Windows, a number of 3 or more uses "cmd.exe /c" and any lower number, negative
    // included, uses "command.com /c", each as a single string. For Linux, the number is ignored
    // and the result is the three-word /bin/sh -c form.
    void interpreterCommand_data()
    {
        QTest::addColumn<OsFamily>("family");
        QTest::addColumn<std::vector<std::string>>("expected");
        const std::string line = "g++ a.cpp 2> out.info";
        using V = std::vector<std::string>;
        QTest::newRow("NT family 3") << OsFamily{OsKind::Windows, 3} << V{"cmd.exe /c " + line};
        QTest::newRow("NT family 10") << OsFamily{OsKind::Windows, 10} << V{"cmd.exe /c " + line};
        QTest::newRow("family 2") << OsFamily{OsKind::Windows, 2} << V{"command.com /c " + line};
        QTest::newRow("family 1") << OsFamily{OsKind::Windows, 1} << V{"command.com /c " + line};
        QTest::newRow("family 0") << OsFamily{OsKind::Windows, 0} << V{"command.com /c " + line};
        QTest::newRow("family -1") << OsFamily{OsKind::Windows, -1} << V{"command.com /c " + line};
        QTest::newRow("linux") << OsFamily{OsKind::Linux, 0} << V{"/bin/sh", "-c", line};
        QTest::newRow("linux whatever its number") << OsFamily{OsKind::Linux, 4} << V{"/bin/sh", "-c", line};
    }
    void interpreterCommand()
    {
        QFETCH(OsFamily, family);
        QFETCH(std::vector<std::string>, expected);
        QCOMPARE(parvix::interpreterCommand(family, "g++ a.cpp 2> out.info"), expected);
    }

    void thisSystemIsLinux()
    {
        QVERIFY(queryOsFamily().kind == OsKind::Linux);
        QCOMPARE(parvix::interpreterCommand(queryOsFamily(), "x"), (std::vector<std::string>{"/bin/sh", "-c", "x"}));
    }

    // Checks that the wait keeps the event loop turning and that a second call can run inside it.
    void noOutputReturnsAtTheEndWhileEventsRun()
    {
        // A timer ticks throughout the wait, and one of its ticks runs a second, nested call,
        // as a command chosen during a compile would.
        int ticks = 0;
        Text nested;
        QTimer timer;
        // The third tick starts a nested runHiddenAndWait while the outer one is still waiting.
        connect(&timer, &QTimer::timeout, this, [&] {
            if (++ticks == 3)
                nested = runHiddenAndWait("printf nested");
        });
        // A 20 ms timer against a 0.6 s command gives about 30 ticks; the test asks for only 5, to
        // allow for a slow machine.
        timer.start(20);
        QElapsedTimer clock;
        clock.start();
        const Text result = runHiddenAndWait("sleep 0.6");
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(result, std::string());
        // 550 ms leaves 50 ms of slack under the 600 ms sleep.
        QVERIFY2(elapsed >= 550, "it returned before the command had ended");
        QVERIFY(ticks >= 5);
        QCOMPARE(nested, std::string("nested"));
    }

    void firstOutputReturnsAtOnceWithTheChildRunning()
    {
        const QString pidFile = m_dir.path() + "/pid";
        QElapsedTimer clock;
        clock.start();
        // The shell writes its own pid, prints "abc", then execs sleep, which keeps that pid. So
        // the pid in the file is the process that must still be running.
        const Text result = runHiddenAndWait("echo $$ > " + quoteForShell(nativeBytes(pidFile))
                                             + "; printf abc; exec sleep 60");
        QCOMPARE(result, std::string("abc"));
        // Any return well short of the 60 s sleep shows the call did not wait for the end.
        QVERIFY2(clock.elapsed() < 30000, "it waited for the command to end");
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t pid = file.readAll().trimmed().toInt();
        QVERIFY(pid > 0);
        QVERIFY(isRunning(pid)); // the command goes on by itself
        ::kill(pid, SIGKILL);     // cleanup() sees it reaped once it has ended
    }

    // The result is capped at 1023 bytes, a zero byte ends it, and both standard output and
    // standard error feed it.
    void output_data()
    {
        QTest::addColumn<std::string>("command");
        QTest::addColumn<std::string>("expected");
        QTest::newRow("more than 1023 bytes: the first 1023")
            << helper + " write 5000 0" << digits(1023);
        QTest::newRow("exactly 1023 bytes") << helper + " write 1023 0" << digits(1023);
        QTest::newRow("more than 1023 bytes, child still running")
            << helper + " write 3000 2" << digits(1023);
        // The expected "ab" shows that nothing after the zero byte is kept.
        QTest::newRow("zero byte ends the result") << helper + " zero" << std::string("ab");
        QTest::newRow("output then the end") << std::string("printf xyz") << std::string("xyz");
        QTest::newRow("standard error too") << std::string("printf err >&2") << std::string("err");
        QTest::newRow("gbk bytes as they came") << std::string("printf '\\326\\320'") << std::string("\xD6\xD0");
        QTest::newRow("no output") << std::string("true") << std::string();
        QTest::newRow("no output, failure") << std::string("exit 3") << std::string();
        // The background sleep holds the pipe's write end open after the shell exits. An empty
        // result here means the call returns when the shell ends, not when the pipe closes.
        QTest::newRow("ends while a grandchild keeps the pipe") << std::string("sleep 2 & exit 0") << std::string();
    }
    void output()
    {
        QFETCH(std::string, command);
        QFETCH(std::string, expected);
        QCOMPARE(runHiddenAndWait(command), expected);
    }

    void interpreterThatCannotStart_data()
    {
        QTest::addColumn<std::vector<std::string>>("arguments");
        QTest::addColumn<ChildSettings>("settings");
        // On Linux the whole "cmd.exe /c echo hi" line is one program name, which cannot be found.
        QTest::newRow("a Windows interpreter") << parvix::interpreterCommand({OsKind::Windows, 3}, "echo hi")
                                               << ChildSettings{};
        QTest::newRow("no such program") << std::vector<std::string>{"/no/such/sh", "-c", "echo hi"} << ChildSettings{};
        QTest::newRow("no such working folder") << std::vector<std::string>{"/bin/sh", "-c", "echo hi"}
                                                << ChildSettings{m_dir.path() + "/missing", {}};
        // An empty argument list must also fail cleanly, with an empty result.
        QTest::newRow("nothing to run") << std::vector<std::string>{} << ChildSettings{};
    }
    void interpreterThatCannotStart()
    {
        QFETCH(std::vector<std::string>, arguments);
        QFETCH(ChildSettings, settings);
        // An equal descriptor count shows that each failed start closes whatever it opened.
        const int descriptors = openDescriptorCount();
        QCOMPARE(runCapturedAndWait(arguments, settings), std::string());
        QCOMPARE(openDescriptorCount(), descriptors);
    }

    void childSettings_data()
    {
        QTest::addColumn<std::string>("command");
        QTest::addColumn<ChildSettings>("settings");
        QTest::addColumn<std::string>("expected");
        // The space, the quotes and the non-ASCII characters test both the quoting and the file
        // name encoding of the working folder.
        const QString folder = m_dir.path() + QString::fromUtf8(u8"/工作 'folder'");
        QDir().mkpath(folder);
        // The helper reports "eof", so the child's standard input ends at once.
        QTest::newRow("no standard input") << helper + " stdin" << ChildSettings{} << std::string("eof");
        // Expecting "0 1 2" means the child inherits no descriptor beyond the standard three.
        QTest::newRow("only the standard descriptors") << helper + " fds" << ChildSettings{} << std::string("0 1 2");
        QTest::newRow("extra environment") << std::string("printf %s \"$LC_ALL\"")
                                           << ChildSettings{{}, {"LC_ALL=C"}} << std::string("C");
        // When a variable is given twice, the later entry wins.
        QTest::newRow("environment laid over") << std::string("printf %s \"$PARVIX_PROBE\"")
                                               << ChildSettings{{}, {"PARVIX_PROBE=a", "PARVIX_PROBE=b"}} << std::string("b");
        QTest::newRow("working folder") << std::string("pwd") << ChildSettings{folder, {}}
                                        << nativeBytes(folder) + "\n";
        // The expected text is the two characters in the file system's encoding.
        QTest::newRow("gbk line becomes native") << std::string("printf %s '中文'") << ChildSettings{}
                                                 << nativeBytes(QString::fromUtf8(u8"中文"));
    }
    void childSettings()
    {
        QFETCH(std::string, command);
        QFETCH(ChildSettings, settings);
        QFETCH(std::string, expected);
        QCOMPARE(runHiddenAndWait(command, settings), expected);
    }

    void pipeServices()
    {
        Pipe pipe;
        QVERIFY(createPipe(pipe));
        // Both ends are close-on-exec, so a child started in the meantime inherits neither.
        QVERIFY(fcntl(pipe.readEnd, F_GETFD) & FD_CLOEXEC);
        QVERIFY(fcntl(pipe.writeEnd, F_GETFD) & FD_CLOEXEC);
        QCOMPARE(bytesWaiting(pipe.readEnd), 0u);
        QCOMPARE(::write(pipe.writeEnd, "hello", 5), ssize_t(5));
        QCOMPARE(bytesWaiting(pipe.readEnd), 5u);
        // bytesWaiting only looks: asked twice, it gives the same count.
        QCOMPARE(bytesWaiting(pipe.readEnd), 5u); // looking takes nothing out
        char buffer[8] = {};
        QCOMPARE(readBytes(pipe.readEnd, buffer, 3), 3);
        QCOMPARE(QByteArray(buffer), QByteArray("hel"));
        QCOMPARE(bytesWaiting(pipe.readEnd), 2u);
        closeHandle(pipe.writeEnd);
        // closeHandle also sets the variable to -1.
        QCOMPARE(pipe.writeEnd, -1);
        QCOMPARE(readBytes(pipe.readEnd, buffer, 8), 2);
        // Once the write end is closed and the last 2 bytes are read, a read returns 0.
        QCOMPARE(readBytes(pipe.readEnd, buffer, 8), 0); // end of file
        closeHandle(pipe.readEnd);
        // An invalid descriptor gives 0 waiting bytes.
        QCOMPARE(bytesWaiting(-1), 0u);
    }

    void exitCodes_data()
    {
        QTest::addColumn<std::string>("command");
        QTest::addColumn<unsigned>("expected");
        QTest::newRow("success") << std::string("exit 0") << 0u;
        QTest::newRow("failure") << std::string("exit 7") << 7u;
        // A child killed by a signal reports 128 plus the signal number: 139 for SIGSEGV, whose
        // number is 11 on Linux.
        QTest::newRow("signal") << std::string("kill -SEGV $$") << 128u + SIGSEGV;
    }
    void exitCodes()
    {
        QFETCH(std::string, command);
        QFETCH(unsigned, expected);
        ChildProcess child;
        // The 0.3 s sleep keeps the child alive for the first query.
        QVERIFY(startChild({"/bin/sh", "-c", "sleep 0.3; " + command}, {}, -1, child));
        QVERIFY(child.pidfd >= 0);
        unsigned code = 0;
        QVERIFY(queryExitCode(child, code));
        QCOMPARE(code, kStillActive);
        waitForChildEnd(child);
        QVERIFY(queryExitCode(child, code));
        QCOMPARE(code, expected);
        // Asking again after the reaping gives the same code, so the code is kept once the child
        // has been reaped.
        QVERIFY(queryExitCode(child, code)); // asked again, after the reaping
        QCOMPARE(code, expected);
        releaseChild(child);
        // A default ChildProcess has no child, so the query fails and leaves code at 42.
        ChildProcess none;
        code = 42;
        QVERIFY(!queryExitCode(none, code));
        QCOMPARE(code, 42u);
    }

    void nothingLeftBehindAfterManyCalls()
    {
        // This first call is left out of the count, so descriptors that are opened once and kept
        // do not show up as leaks.
        runHiddenAndWait("true"); // whatever Qt opens once on first use
        const int descriptors = openDescriptorCount();
        for (int round = 0; round < 25; ++round) {
            QCOMPARE(runHiddenAndWait("true"), std::string());
            QCOMPARE(runHiddenAndWait("printf x"), std::string("x"));
            QCOMPARE(runHiddenAndWait("printf y; sleep 0.3"), std::string("y"));
            // A missing working folder makes the start fail, which gives an empty result.
            QCOMPARE(runHiddenAndWait("exit 1", {m_dir.path() + "/missing", {}}), std::string());
        }
        QVERIFY(QTest::qWaitFor([] { return childrenOfThisProcess().empty(); }, 20000));
        QCOMPARE(openDescriptorCount(), descriptors);
    }

    // A compiler run leads a group of its own; the compile stop and the program's exit end the
    // whole group, the run's own children too, and nothing else.
    void compilerRunsEndWithTheirGroup_data()
    {
        QTest::addColumn<bool>("throughExit");
        QTest::newRow("compile stop") << false;
        QTest::newRow("program exit") << true;
    }
    void compilerRunsEndWithTheirGroup()
    {
        QFETCH(bool, throughExit);
        QTemporaryDir dir;
        const QString pidFile = dir.path() + "/child.pid";
        // The shell starts a background sleep, records its pid, and waits, so a grandchild exists
        // inside the compiler's group.
        const Text line = "sleep 60 & echo $! > " + quoteForShell(fromQt(pidFile)) + "; wait";
        auto childPid = [&] {
            QFile f(pidFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
        };
        // A plainly started child serves as the control: it must survive whatever ends the
        // compiler's group.
        ChildProcess plain;
        QVERIFY(startChild({"/bin/sh", "-c", "sleep 60"}, {}, -1, plain));
        if (throughExit) {
            // The exit routines run in a process of their own, which ends through them.
            const pid_t exiting = ::fork();
            if (exiting == 0) {
                ChildProcess run;
                ChildSettings settings;
                settings.role = ChildRole::Compiler;
                startChild({"/bin/sh", "-c", line}, settings, -1, run);
                // The forked process waits up to 5 s (500 × 10 ms) for the pid file, so the
                // grandchild exists before the group is ended.
                for (int i = 0; i < 500 && !QFile::exists(pidFile); ++i)
                    ::usleep(10000);
                endProgram(0);
            }
            QTRY_VERIFY(childPid() > 0);
            int status = 0;
            // Reaps the forked process that ended through endProgram.
            QCOMPARE(::waitpid(exiting, &status, 0), exiting);
        } else {
            ChildProcess run;
            ChildSettings settings;
            settings.role = ChildRole::Compiler;
            QVERIFY(startChild({"/bin/sh", "-c", line}, settings, -1, run));
            // A compiler-role child leads its own process group, so its group id equals its pid.
            QCOMPARE(::getpgid(run.pid), run.pid);
            QTRY_VERIFY(childPid() > 0);
            const unsigned stops = compileStopCount();
            // The call must count at least this run, and the stop counter must rise by exactly
            // one.
            QVERIFY(endCompilesInProgress() >= 1);
            QCOMPARE(compileStopCount(), stops + 1);
            waitForChildEnd(run);
            unsigned code = 0;
            QVERIFY(queryExitCode(run, code));
            // The shell was killed: 128 + SIGKILL, which is 137.
            QCOMPARE(code, 128u + SIGKILL);
            releaseChild(run);
        }
        // The background sleep, a member of the same group, ended too.
        QTRY_VERIFY(!isRunning(childPid()));
        // A child started plainly is in the workbench's own group and is left alone.
        QCOMPARE(::getpgid(plain.pid), ::getpgrp());
        QVERIFY(isRunning(plain.pid));
        ::kill(plain.pid, SIGKILL);
        waitForChildEnd(plain);
        releaseChild(plain);
    }
};

// The test runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestProcess)
#include "test_process.moc"
