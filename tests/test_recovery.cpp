// The editor's text kept when the workbench is ended from outside (SIGTERM, SIGHUP, a lost
// X display), and told at the next start.
#include "files.h"
#include "gbkcodec.h"
#include "recoveryfiles.h"
#include "testsupport.h"
#include "workbench.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

using namespace parvix;
using namespace parvix::testing;

namespace {

// The exact bytes checkKeptAndTold expects in the kept file. They include bytes above 0x7F and
// CRLF line ends, so a match shows the text was kept with no recoding and no change of line ends.
const std::string probeText = "// \xD6\xD0\xCE\xC4 \x81\r\nint main() { return 0; }\r\n";

// Returns the permission bits of path, including setuid, setgid and sticky. It returns 0 when stat
// fails, which looks the same as mode 0000.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(nativeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Starts the probe and waits for it to say "ready".
bool startProbe(QProcess &probe, const QString &scratch, const char *text, const QProcessEnvironment &environment)
{
    // The caller's environment picks the Qt platform: offscreen for the signal tests, and xcb on a
    // private X server for the lost display test.
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(PARVIX_RECOVERY_PROBE), {scratch, QString::fromLatin1(text)});
    // Allows up to 90 seconds for the probe to come up. The loop ends early if the probe exits
    // first, so a probe that dies fails at once instead of waiting out the ceiling.
    QDeadlineTimer ceiling(90000);
    for (;;) {
        // Reads every full line already buffered. A partial line waits for more output.
        while (probe.canReadLine())
            if (probe.readLine().startsWith("ready"))
                return true;
        if (probe.state() == QProcess::NotRunning || ceiling.hasExpired())
            return false;
        // Waits at most 200 ms for output, so the state and the deadline are checked again even
        // while the probe stays silent.
        probe.waitForReadyRead(200);
    }
}

QProcessEnvironment offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

    ScriptedDialogs *m_dialogs = nullptr;

    // What a fresh start in the scratch folder tells.
    std::vector<MessageBoxCall> toldAtStart(const QTemporaryDir &scratch)
    {
        // Points the run folder and drive root into the scratch folder the probe used, so this
        // start looks at the same data/recovery folder.
        RunEnvironment e = RunEnvironment::defaults();
        e.runFolder = scratch.filePath(QStringLiteral("Workbench"));
        e.driveRoot = scratch.filePath(QStringLiteral("data"));
        setRunEnvironment(e);
        // Clears the calls recorded by any earlier start, so only what this start shows is
        // returned.
        m_dialogs->clear();
        Workbench workbench;
        workbench.openStartWindow();
        return m_dialogs->messageBoxes;
    }

    // The probe ended from outside wrote the text in one private file, which the next start
    // tells once.
    void checkKeptAndTold(const QTemporaryDir &scratch, const QByteArray &output)
    {
        QVERIFY2(output.contains("exit routines ran"), output.constData());
        const QString folder = scratch.filePath(QStringLiteral("data/recovery"));
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.cpp")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString kept = folder + QLatin1Char('/') + files[0];
        // Kept files are named by date and time, for example 20240501-093000.cpp, as
        // namesInTheSameSecondDoNotMeet shows with a fixed clock.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}\\.cpp$")).match(files[0]).hasMatch(), qPrintable(files[0]));
        QCOMPARE(loadNativeFileBytes(kept), probeText);
        // Only the owner may read or write the kept text, and only the owner may enter its folder.
        QCOMPARE(modeOf(kept), mode_t(0600));
        QCOMPARE(modeOf(folder), mode_t(0700));

        const std::vector<MessageBoxCall> told = toldAtStart(scratch);
        QCOMPARE(told.size(), size_t(1));
        // The message is a fixed sentence, then CRLF, then the kept file's full path.
        QCOMPARE(told[0].text, "上次工作台没有正常退出（被系统结束或显示断开），编辑框里的文本已保存在：\r\n" + fromQt(kept));
        QCOMPARE(told[0].flags, 64);
        QCOMPARE(told[0].title, std::string("恢复"));
        // A second start shows nothing, because the file is told at one start only.
        QVERIFY(toldAtStart(scratch).empty());   // once
        QVERIFY(QFile::exists(kept));           // the file stays for the learner
    }

private slots:
    // Installs the scripted dialogs once for all tests. toldAtStart clears and reads their record
    // of message boxes.
    void initTestCase() { m_dialogs = &installScriptedDialogs(); }

    void anEndSignalKeepsTheText_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void anEndSignalKeepsTheText()
    {
        QFETCH(int, signal);
        QTemporaryDir scratch;
        QProcess probe;
        QVERIFY(startProbe(probe, scratch.path(), "text", offscreen()));
        // The signal is sent only after the probe reported ready, so it arrives once the editor is
        // filled.
        QCOMPARE(::kill(pid_t(probe.processId()), signal), 0);
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // A normal exit with 128 plus the signal number shows the probe caught the signal and left
        // by its own exit. For example, SIGTERM is 15, which gives 143.
        QCOMPARE(probe.exitCode(), 128 + signal);
        checkKeptAndTold(scratch, probe.readAllStandardOutput());
    }

    void anEmptyEditorLeavesNoFile()
    {
        QTemporaryDir scratch;
        QProcess probe;
        QVERIFY(startProbe(probe, scratch.path(), "empty", offscreen()));
        QCOMPARE(::kill(pid_t(probe.processId()), SIGTERM), 0);
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 128 + SIGTERM);
        QVERIFY(probe.readAllStandardOutput().contains("exit routines ran"));
        // An empty editor must leave no file. A recovery folder that was never made also lists as
        // empty.
        QVERIFY(QDir(scratch.filePath(QStringLiteral("data/recovery"))).entryList(QDir::Files).isEmpty());
        QVERIFY(toldAtStart(scratch).empty());
    }

    void aLostDisplayKeepsTheText()
    {
        // A real X server of our own that the test kills under the workbench.
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        // With -displayfd 1, Xvfb picks a free display and writes its number, ended by a newline,
        // to its standard output. -nolisten tcp keeps the server local.
        QProcess server;
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1024x768x24")});
        QVERIFY(server.waitForStarted());
        QByteArray display;
        QDeadlineTimer ceiling(30000);
        // Reads until the newline arrives, the 30 seconds run out, or Xvfb exits.
        while (!display.endsWith('\n') && !ceiling.hasExpired() && server.state() == QProcess::Running) {
            server.waitForReadyRead(200);
            display += server.readAllStandardOutput();
        }
        QVERIFY2(display.endsWith('\n'), "Xvfb gave no display");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The number read, for example 99, becomes DISPLAY=:99.
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.trimmed()));
        QTemporaryDir scratch;
        QProcess probe;
        const bool ready = startProbe(probe, scratch.path(), "text", environment);
        // The server is killed before ready is checked, so it dies even when the probe never came
        // up and QVERIFY2 returns early.
        server.kill();
        server.waitForFinished();
        QVERIFY2(ready, probe.readAllStandardError().constData());
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // The exit code is 1 rather than 128 plus a signal, because losing the display ends the
        // probe by a plain exit.
        QCOMPARE(probe.exitCode(), 1);
        // Qt's own word on the way out still reaches the error output.
        const QByteArray errors = probe.readAllStandardError();
        QVERIFY2(errors.contains("X11 connection broke"), errors.constData());
        checkKeptAndTold(scratch, probe.readAllStandardOutput());
    }

    void namesInTheSameSecondDoNotMeet()
    {
        QTemporaryDir scratch;
        RunEnvironment e = RunEnvironment::defaults();
        e.driveRoot = scratch.filePath(QStringLiteral("data"));
        // A clock that never moves puts both writes in the same second.
        const QDateTime fixed(QDate(2024, 5, 1), QTime(9, 30, 0));
        e.clock = [fixed] { return fixed; };
        setRunEnvironment(e);
        const QString first = writeRecoveryFile("one");
        const QString second = writeRecoveryFile("two");
        // The first write takes the plain stamp. The second finds that name taken and gets -2
        // appended.
        QCOMPARE(first, scratch.filePath(QStringLiteral("data/recovery/20240501-093000.cpp")));
        QCOMPARE(second, scratch.filePath(QStringLiteral("data/recovery/20240501-093000-2.cpp")));
        QCOMPARE(loadNativeFileBytes(first), std::string("one"));
        QCOMPARE(loadNativeFileBytes(second), std::string("two"));
        // Both files are untold and come back in write order. Taking them marks them told, so the
        // next take is empty.
        QCOMPARE(takeUntoldRecoveryFiles(), (QStringList {first, second}));
        QVERIFY(takeUntoldRecoveryFiles().isEmpty());
    }
};

QTEST_MAIN(TestRecovery)
#include "test_recovery.moc"
