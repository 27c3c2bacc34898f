// Compile, compile-and-run and run through MainWindow with the real g++, the report in the
// output box, the jump from a diagnostic and the end of the started program.
#include "buildcommands.h"
#include "codeeditor.h"
#include "consoleend.h"
#include "editboxaccessible.h"
#include "files.h"
#include "formwidgets.h"
#include "ownedprocesses.h"
#include "gbkcodec.h"
#include "launcher.h"
#include "paths.h"
#include "processprobe.h"
#include "testsupport.h"
#include "workbench.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QDirIterator>
#include <QTextDocument>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace parvix;
using namespace parvix::testing;

// Lets std::string serve as the type of a data column, which QTest::addColumn and QFETCH need for
// the source and body columns below.
Q_DECLARE_METATYPE(std::string)

namespace {
// How long a started program may take to show on a loaded machine; the waits end as soon as
// it does.
constexpr int kStartCeiling = 30000;

// Wraps a path in single quotes for /bin/sh and turns each quote inside it into '\'' (close,
// escaped quote, reopen), so a'b becomes 'a'\''b'. Blanks, quotes and $( ) in the name then reach
// the script as plain bytes. The bytes come from QFile::encodeName, so a Chinese name keeps the
// form the file system uses.
QByteArray quoted(const QString &path)
{
    return "'" + QFile::encodeName(path).replace("'", "'\\''") + "'";
}

// A plain substring count: every appearance of the word counts, wherever it stands in a line. The
// report test compares it with the workbench's own warning and error counts.
int occurrences(const QByteArray &text, const QByteArray &word)
{
    return int(text.count(word));
}

// Whether a build that an earlier compile left running in the background still writes
// pro.exe: it would replace the program a later test has just started.
bool backgroundBuildRunning()
{
    // Zombies ('Z') are skipped because they no longer write anything. cmdline holds the arguments
    // separated by NUL bytes, so contains() matches only an argument that is exactly "pro.exe",
    // not a longer path ending in it.
    for (const ChildState &child : childrenOfThisProcess()) {
        QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(child.pid));
        if (child.state != 'Z' && arguments.open(QIODevice::ReadOnly)
            && arguments.readAll().split('\0').contains("pro.exe"))
            return true;
    }
    // No child of this process has "pro.exe" among its arguments.
    return false;
}

// The number a fake compiler or program wrote into a file, once it is there.
pid_t pidFrom(const QString &file)
{
    // Gives 0 while the file is missing or unreadable, and also when its text is not a number,
    // because toInt then returns 0. Callers take any value above 0 as "the number has been
    // written".
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toInt()) : 0;
}

// Whether a process of this user runs the file.
bool running(const QString &executable)
{
    // Every directory of /proc is tried, so numbered process folders and others alike; an exe link
    // that cannot be read gives an empty target. The link holds the resolved path, which is why
    // callers pass canonicalFilePath().
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        const QString exe = QFile::symLinkTarget(processes.next() + QStringLiteral("/exe"));
        // Stops at the first process whose executable matches.
        if (exe == executable)
            return true;
    }
    // No readable exe link pointed at the file.
    return false;
}
} // namespace

// All test functions share one Workbench and one drive C folder, both made in initTestCase, so
// files such as pro.exe, main.cpp and out.info carry over from one test to the next. Each test
// therefore removes or waits out what it depends on before acting. Tests that swap the compiler
// command must put the real one back, either through useCompilerScript and cleanup or by hand
// before their checks.
class TestBuildCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder that stands for drive C; the build source, the program, the diagnostics file and
    // a.out are expected there.
    QString m_driveC;
    // The fake terminal writes its arguments here, one per line; the file's existence is how the
    // tests tell that a console was started.
    QString m_record;
    std::unique_ptr<Workbench> m_workbench;

    CodeEditor &editor() { return m_workbench->editor(); }
    EditBox &output() { return m_workbench->outputBox(); }
    // After split, value(i) gives an empty string past the last line instead of failing, so checks
    // on missing lines simply compare unequal.
    QStringList outputLines() { return output().toPlainText().split('\n'); }
    QString inDriveC(const char *name) const { return m_driveC + QLatin1Char('/') + QLatin1String(name); }

    // Empty when no console was started; otherwise one entry per terminal argument, plus an empty
    // last entry from the final newline.
    QList<QByteArray> readRecordLines()
    {
        QFile file(m_record);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
    }

    // Puts a compiler script of the test's in place of the real one until the end of the test.
    void useCompilerScript(const QByteArray &body)
    {
        // queryRunDirectory gives a path with backslashes; toNativePath turns it into the real
        // file's path inside the run folder.
        writeScript(toNativePath(queryRunDirectory() + "\\bin\\script-g++.exe"), "#!/bin/sh\n" + body);
        Globals &globals = m_workbench->globals();
        // Kept so that cleanup can put the real command back even when a check below fails and
        // returns early.
        m_realCompiler = globals.compilerCommand;
        // The trailing space matches the form of the real command, which hostileRunFolders checks
        // as ".../bin/g++.exe ".
        globals.compilerCommand = queryRunDirectory() + "\\bin\\script-g++.exe ";
    }
    // Empty while no script is in place; cleanup restores the command only when it holds
    // something.
    Text m_realCompiler;


    // What the console window showed, once the fake terminal has run the program.
    QByteArray consoleOutput() { return loadNativeFileBytes(m_dir.path() + "/program.out").c_str(); }
    // The program's own output: without the line under it that tells how it ended.
    QByteArray programOutput()
    {
        // Nothing is cut when the console has not yet written its end line, e.g. while the program
        // still runs.
        const QByteArray shown = consoleOutput();
        // The last match is taken, so program output that happens to hold the same words earlier
        // is kept. With "ran\n\n程序已结束（返回值 0 ..." the match is at the second "\n", and left()
        // returns "ran\n".
        const qsizetype end = shown.lastIndexOf(QByteArray::fromStdString(Text("\n程序已结束（返回值 ")));
        return end < 0 ? shown : shown.left(end);
    }

private slots:
    void initTestCase()
    {
        // Installed before the Workbench is made at the end of this function.
        installScriptedDialogs();
        // A run folder whose name holds blanks, quotes, a command substitution and Chinese.
        RunEnvironment e = RunEnvironment::defaults();
        // The $(touch canary) part would create a file named canary if any shell ever read the
        // name without quotes; cleanupTestCase looks for that file.
        e.runFolder = m_dir.path() + QString::fromUtf8(u8"/my run 'q' $(touch canary) 中文");
        // Drive folders lie inside the temporary folder, so the build files of these tests go away
        // with it.
        e.driveRoot = m_dir.path() + "/drives";
        QVERIFY(QDir().mkpath(e.runFolder + "/bin"));
        // The compiler command built from the run folder finds the real compiler front through
        // this link.
        QVERIFY(QFile::link(PARVIX_COMPILER_FRONT, e.runFolder + "/bin/g++.exe"));
        QVERIFY(QFile::link(PARVIX_CONSOLE_LAUNCHER, e.runFolder + "/parvix-console"));
        // A terminal that records what it was asked to show and runs it without a window.
        m_record = m_dir.path() + "/terminal.record";
        // The script first writes all its arguments into the record, then shifts away everything
        // up to and including -e and runs the rest, which is the command it was asked to show.
        // Standard input comes from /dev/null, so a console that waits for Enter reads end of
        // input and closes; output and errors go to program.out for consoleOutput().
        writeScript(m_dir.path() + "/fake-terminal",
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + quoted(m_record)
                        + "\nwhile [ \"$1\" != -e ]; do shift; done\nshift\nexec \"$@\" < /dev/null > "
                        + quoted(m_dir.path() + "/program.out") + " 2>&1\n");
        // theConsoleOpensBesideTheWorkbench expects the geometry argument to arrive in the record
        // as "80x25+x+y".
        e.terminal = {m_dir.path() + "/fake-terminal", QStringLiteral("-geometry"), QStringLiteral("80x25") + terminalPlace,
                      QStringLiteral("-e")};
        // Set before the Workbench is made, and before driveFolder is asked, so both see the
        // folders chosen here.
        setRunEnvironment(e);
        m_driveC = runEnvironment().driveFolder('c');

        // The one Workbench every test uses; its start window is opened once for the whole run.
        m_workbench = std::make_unique<Workbench>();
        m_workbench->openStartWindow();
    }

    void init()
    {
        // A build left running by an earlier test could still write pro.exe after this test has
        // started its own program; the wait ends as soon as no such child is left.
        QTRY_VERIFY_WITH_TIMEOUT(!backgroundBuildRunning(), 2 * kStartCeiling);
        // Removing the record and console output makes each test see only the console starts it
        // caused itself.
        QFile::remove(m_record);
        QFile::remove(m_dir.path() + "/program.out");
    }

    void cleanup()
    {
        // Only useCompilerScript fills m_realCompiler; tests that swap the command by hand restore
        // it themselves.
        if (!m_realCompiler.empty())
            m_workbench->globals().compilerCommand = m_realCompiler;
        // Cleared so that the next test's cleanup does not restore a stale command.
        m_realCompiler.clear();
    }

    void cleanupTestCase()
    {
        // The whole temporary tree is searched, hidden entries and subfolders included, because a
        // shell would create canary in whatever folder it was working in.
        QDirIterator all(m_dir.path(), QDir::AllEntries | QDir::Hidden, QDirIterator::Subdirectories);
        while (all.hasNext())
            QVERIFY2(!all.next().endsWith("/canary"), "a folder name ran as a command");
        // The test's own working folder is checked too.
        QVERIFY(!QFile::exists(QDir::currentPath() + "/canary"));
    }

    // The source uses "\r\n" line ends, as the editor keeps them; the checks right after trigger
    // expect the build to be finished when trigger returns, and only the program's output is
    // waited for.
    void compileAndRunACorrectProgram()
    {
        editor().setText("#include <cstdio>\r\nint main() { std::puts(\"ran\"); return 0; }\r\n");
        // The toolbar action at index 10 is expected to be compile-and-run.
        m_workbench->mainWindow().toolbar()->actions()[10]->trigger();
        // The first line is the success header, the second the counts line with four blanks
        // between its two parts.
        QCOMPARE(outputLines().value(0), QString::fromUtf8(u8"编译成功！！！"));
        QCOMPARE(outputLines().value(1), QString::fromUtf8(u8"警告:0    错误:0"));
        QVERIFY(QFile::exists(inDriveC("pro.exe")));
        // The program runs in the fake terminal after the command returns, so its output may take
        // a while to appear.
        QTRY_COMPARE_WITH_TIMEOUT(programOutput().trimmed(), QByteArray("ran"), kStartCeiling);
        QVERIFY(QFile::exists(m_record));
        // The build files lie in the drive C folder, the diagnostic run's default output too.
        QVERIFY(QFile::exists(inDriveC("main.cpp")));
        QVERIFY(QFile::exists(inDriveC("a.out")));
        // Nothing may land in the test's own working folder.
        QVERIFY(!QFile::exists(QDir::currentPath() + "/a.out"));
    }

    // "errors" lacks a semicolon and uses an undeclared y; "warnings only" compiles with a
    // #warning; "linker error" declares f without defining it, so only linking fails; "empty
    // editor" has no main, so linking fails too.
    void reports_data()
    {
        QTest::addColumn<std::string>("source");
        QTest::addColumn<QString>("header");
        QTest::newRow("errors") << std::string("int main()\r\n{\r\n  int x = 1\r\n  return y;\r\n}\r\n")
                                << QString::fromUtf8(u8"编译失败。。。");
        QTest::newRow("warnings only") << std::string("#warning look here\r\nint main() { return 0; }\r\n")
                                       << QString::fromUtf8(u8"编译成功！！！");
        QTest::newRow("linker error") << std::string("int f();\r\nint main() { return f(); }\r\n")
                                      << QString::fromUtf8(u8"编译失败。。。");
        QTest::newRow("empty editor") << std::string() << QString::fromUtf8(u8"编译失败。。。");
    }
    // Compile only, so no console is started; each row checks the header, the counts and what was
    // written to main.cpp.
    void reports()
    {
        QFETCH(std::string, source);
        QFETCH(QString, header);
        editor().setText(source);
        m_workbench->runCommand("onMenuCompile");
        // The counts in globals must equal the raw number of "warning" and "error" appearances in
        // out.info.
        const QByteArray diagnostics = loadNativeFileBytes(inDriveC("out.info")).c_str();
        const Globals &globals = m_workbench->globals();
        QCOMPARE(globals.warningCount, occurrences(diagnostics, "warning"));
        QCOMPARE(globals.errorCount, occurrences(diagnostics, "error"));
        QCOMPARE(outputLines().value(0), header);
        // The counts line is built from the same globals, so header and counts agree with
        // out.info.
        QCOMPARE(outputLines().value(1), QStringLiteral("%1:%2    %3:%4")
                                             .arg(QString::fromUtf8(u8"警告")).arg(globals.warningCount)
                                             .arg(QString::fromUtf8(u8"错误")).arg(globals.errorCount));
        // main.cpp holds the editor's bytes unchanged, "\r\n" line ends included.
        QCOMPARE(loadNativeFileBytes(inDriveC("main.cpp")), source);
        if (QTest::currentDataTag() == QLatin1String("errors")) {
            // Diagnostics about the source begin with "行" and the line number.
            QVERIFY(output().toPlainText().contains(QString::fromUtf8(u8"行4:3: 错误: 期待出现 ',' or ';' 先于 'return'")));
            // The file name is taken out of every diagnostic line.
            QVERIFY(!output().toPlainText().contains(QStringLiteral("main.cpp:")));
        }
    }

    // The first compile must let the event loop run while it waits for its compiler, or the timer
    // below would never fire during it and ranDuringTheWait would stay false.
    void aBuildUnderWayIgnoresTheNextOne()
    {
        // A compiler that takes its time, so the second command comes inside the first's wait.
        writeScript(toNativePath(queryRunDirectory() + "\\bin\\slow-g++.exe"),
                    "#!/bin/sh\nsleep 1\nexec g++ \"$@\"\n");
        Globals &globals = m_workbench->globals();
        const Text realCompiler = globals.compilerCommand;
        // Same form as the real command, trailing space included.
        globals.compilerCommand = queryRunDirectory() + "\\bin\\slow-g++.exe ";
        editor().setText("int main() { return 0; }\r\n");
        bool ranDuringTheWait = false;
        QString outputThen;
        QString runDuringTheWait;
        // The second command comes as soon as the first one's wait has begun.
        QTimer underWay;
        // Polls every 10 ms until buildUnderWay shows that the first compile has started waiting,
        // then fires the second and third commands once.
        connect(&underWay, &QTimer::timeout, this, [&] {
            if (!m_workbench->buildUnderWay)
                return;
            underWay.stop();
            ranDuringTheWait = true;
            // A broken source, so any refused command that still wrote main.cpp or compiled would
            // show in the checks below.
            editor().setText("int main() { return 1 }\r\n");
            // Compile-and-run and compile both come during the wait; the output must show a single
            // refusal notice for the two.
            m_workbench->runCommand("onMenuCompileAndRun");
            m_workbench->runCommand("onMenuCompile");
            outputThen = output().toPlainText();
            // A run during the wait adds its own notice after the compile notice.
            m_workbench->runCommand("onMenuRun");
            runDuringTheWait = output().toPlainText();
        });
        underWay.start(10);
        m_workbench->runCommand("onMenuCompile");
        // Restored before the checks, since a failing QVERIFY returns at once and cleanup restores
        // only what useCompilerScript saved.
        globals.compilerCommand = realCompiler;
        QVERIFY(ranDuringTheWait);
        // The second and third commands say that they did not run, once.
        QCOMPARE(outputThen, QString::fromUtf8(u8"编译中...\n正在编译，这次的编译命令没有执行，请等本次编译结束后再试。"));
        QCOMPARE(runDuringTheWait, outputThen + QString::fromUtf8(u8"\n程序还在生成中，这次的执行没有开始，请等编译结束后再执行。"));
        // The refused commands left the first source in main.cpp.
        QCOMPARE(loadNativeFileBytes(inDriveC("main.cpp")), std::string("int main() { return 0; }\r\n"));
        // The report is that of the first, correct source.
        QCOMPARE(outputLines().value(0), QString::fromUtf8(u8"编译成功！！！"));
        QVERIFY(!m_workbench->buildUnderWay);
    }

    // A folder named main.cpp stands where the build source goes, so writing it fails.
    void anUnwritableBuildSourceRunsNoCompiler()
    {
        QFile::remove(inDriveC("out.info"));
        QFile::remove(inDriveC("main.cpp"));
        QVERIFY(QDir().mkpath(inDriveC("main.cpp")));
        editor().setText("int main() { return 0; }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        // The folder is removed before the checks, so a failing check does not leave it for later
        // tests.
        QVERIFY(QDir(inDriveC("main.cpp")).removeRecursively());
        // The whole output is the write-failure notice with the path; no header or counts follow.
        QCOMPARE(fromQt(output().toPlainText()), "无法写入编译文件：" + fromQt(inDriveC("main.cpp")));
        // Neither a compiler run (no out.info) nor a console start (no record) may follow the
        // failed write.
        QVERIFY(!QFile::exists(inDriveC("out.info")));
        QVERIFY(!QFile::exists(m_record));
    }

    void hostileRunFolders_data() { addHostileFolderNameRows(); }
    void hostileRunFolders()
    {
        QFETCH(QByteArray, folderName);
        // The rows' folder name under the temporary folder; all checks below compare bytes, with
        // runFolder as their expected prefix.
        const ScopedRunFolder run(m_dir.path(), folderName);
        const QByteArray runFolder = nativeName(run.path());

        // Paths made from runDirectory are the run folder's own bytes plus the converted rest.
        const Text page = queryRunDirectory() + "\\C语言入门" + "\\第一课.htm";
        const Text snippet = queryRunDirectory() + "\\插入代码" + "\\循环\\for.cpp";
        QCOMPARE(nativeName(toNativePath(page)), runFolder + nativeName(QString::fromUtf8(u8"/C语言入门/第一课.htm")));
        QCOMPARE(nativeName(toNativePath(snippet)), runFolder + nativeName(QString::fromUtf8(u8"/插入代码/循环/for.cpp")));
        // queryRunDirectory has no trailing separator: "1.skn" joined straight on becomes
        // runFolder + "1.skn", beside the folder and not inside it.
        QCOMPARE(nativeName(toNativePath(queryRunDirectory() + "1.skn")), runFolder + "1.skn");
        // The compiler command points into this run folder's bin, trailing space included.
        QCOMPARE(nativeName(toNativePath(m_workbench->globals().compilerCommand)), runFolder + "/bin/g++.exe ");
        // Writing through the native path and reading back through the Windows-style path must
        // reach the same file.
        QVERIFY(writeNativeFile(toNativePath(page), "<p>page</p>"));
        QVERIFY(writeNativeFile(toNativePath(snippet), "for (;;) {}"));
        QCOMPARE(loadFileBytes(page), std::string("<p>page</p>"));
        QCOMPARE(loadFileBytes(snippet), std::string("for (;;) {}"));

        // Compile and run with the folder's compiler and console launcher.
        editor().setText("#include <cstdio>\r\nint main() { std::puts(\"ran\"); return 0; }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        const QStringList lines = outputLines();
        QCOMPARE(lines.value(0), QString::fromUtf8(u8"编译成功！！！"));
        QCOMPARE(lines.value(1), QString::fromUtf8(u8"警告:0    错误:0"));
        // Nothing beyond the header and counts lines is reported; the third piece is what follows
        // the second line break.
        QCOMPARE(lines.size(), 3);
        QTRY_COMPARE(programOutput().trimmed(), QByteArray("ran"));
        // The console was started through this run folder's parvix-console link, whatever bytes
        // the folder's name holds.
        QVERIFY(readRecordLines().contains(runFolder + "/parvix-console"));
    }

    // A compile that would take the machine ends by itself under the front's bounds, here
    // one lowered to a test's size, and the report says why.
    void aRunawayCompileEndsByItself()
    {
        // ulimit -v counts in KiB: 262144 KiB is 256 MiB, the limit the report names. Including
        // /dev/zero makes the compiler read an endless stream, so its memory grows until the limit
        // ends it.
        writeScript(toNativePath(queryRunDirectory() + "\\bin\\tight-g++.exe"),
                    "#!/bin/sh\nulimit -v 262144\nexec " + quoted(PARVIX_COMPILER_FRONT) + " \"$@\"\n");
        Globals &globals = m_workbench->globals();
        const Text realCompiler = globals.compilerCommand;
        // Trailing space as in the real command.
        globals.compilerCommand = queryRunDirectory() + "\\bin\\tight-g++.exe ";
        editor().setText("#include \"/dev/zero\"\r\nint main() { return 0; }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        // Restored before the checks so a failing one does not leave the tight compiler in place.
        globals.compilerCommand = realCompiler;
        QCOMPARE(outputLines().value(0), QString::fromUtf8(u8"编译失败。。。"));
        QVERIFY2(output().toPlainText().contains(QString::fromUtf8(u8"编译器用尽了给它的内存（上限 256 MB）")),
                 qPrintable(output().toPlainText()));
        // A compile ended this way leaves no program behind.
        QVERIFY(!QFile::exists(inDriveC("pro.exe")));
    }

    // "missing" makes no file at all, so its permissions go unused; "not executable" is a script
    // without execute bits; "a folder" puts a directory at the compiler's path.
    void aCompilerThatCannotStartIsReported_data()
    {
        QTest::addColumn<QByteArray>("compiler");   // the file's content; empty: no file
        QTest::addColumn<int>("permissions");
        QTest::addColumn<bool>("folder");
        QTest::newRow("missing") << QByteArray() << 0 << false;
        QTest::newRow("not executable") << QByteArray("#!/bin/sh\nexit 0\n") << 0644 << false;
        QTest::newRow("a folder") << QByteArray() << 0755 << true;
        // It starts, but the interpreter reports the command as not found.
        QTest::newRow("interpreter not found") << QByteArray("#!/no/such/interpreter\n") << 0755 << false;
    }
    void aCompilerThatCannotStartIsReported()
    {
        QFETCH(QByteArray, compiler);
        QFETCH(int, permissions);
        QFETCH(bool, folder);
        // The compiler's path inside the run folder; the notice must name this native path.
        const QString path = toNativePath(queryRunDirectory() + "\\bin\\broken-g++.exe");
        // Both a file and a folder left by an earlier row are removed first, so each row starts
        // from nothing.
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (folder)
            QVERIFY(QDir().mkpath(path));
        if (!compiler.isEmpty()) {
            QVERIFY(writeNativeFile(path, compiler));
            // Permissions are set after writing, so each row gets exactly the mode it names.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(permissions)) == 0);
        }
        // Removed so the check below shows that this run made no program.
        QFile::remove(inDriveC("pro.exe"));
        Globals &globals = m_workbench->globals();
        const Text realCompiler = globals.compilerCommand;
        globals.compilerCommand = queryRunDirectory() + "\\bin\\broken-g++.exe ";
        editor().setText("int main() { return 0; }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        // Restored and the broken compiler removed before the checks, so a failing check leaves
        // nothing behind.
        globals.compilerCommand = realCompiler;
        QFile::remove(path);
        QDir(path).removeRecursively();

        // The whole output is the notice with the path; neither header nor counts follow.
        QCOMPARE(output().toPlainText(), QString::fromUtf8(u8"无法启动编译器：") + path);
        QVERIFY(!QFile::exists(inDriveC("pro.exe")));
        // A console would start asynchronously, so its absence is only checked after a pause.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_record));
    }

    void consoleTellsHowTheProgramEnded_data()
    {
        QTest::addColumn<std::string>("body");
        QTest::addColumn<QByteArray>("line");   // how the line under the output begins
        // The end line holds a running time that differs from run to run, so only the part before
        // "0.000", the time ordinaryEndLine gives for an empty duration, is compared.
        const auto ordinary = [](int status) {
            const std::string line = ordinaryEndLine(status, {});
            return QByteArray::fromStdString(line.substr(0, line.find("0.000")));
        };
        QTest::newRow("return 0") << std::string("std::puts(\"ran\"); return 0;") << ordinary(0);
        // Only the low 8 bits of a return value reach the parent: -1 ends with status 255.
        QTest::newRow("return -1") << std::string("std::puts(\"ran\"); return -1;") << ordinary(255);
        // 139 is an ordinary exit status; the console must not take it for a signal even though
        // 128 + 11 gives 139.
        QTest::newRow("return 139") << std::string("std::puts(\"ran\"); return 139;") << ordinary(139);
        // Output to a file is buffered, so "ran" is flushed before the crash, which would
        // otherwise lose it.
        QTest::newRow("null pointer") << std::string("std::puts(\"ran\"); std::fflush(stdout); *(volatile int *)0 = 1;")
                                      << QByteArray::fromStdString(abnormalEndLine(SIGSEGV));
        // atoi("0") keeps the compiler from seeing the zero, so the division happens at run time
        // and raises SIGFPE.
        QTest::newRow("division by zero") << std::string("std::puts(\"ran\"); std::fflush(stdout); int z = std::atoi(\"0\"); return 7 / z;")
                                          << QByteArray::fromStdString(abnormalEndLine(SIGFPE));
        QTest::newRow("abort") << std::string("std::puts(\"ran\"); std::fflush(stdout); std::abort();")
                               << QByteArray::fromStdString(abnormalEndLine(SIGABRT));
    }
    void consoleTellsHowTheProgramEnded()
    {
        QFETCH(std::string, body);
        QFETCH(QByteArray, line);
        // Each row's body goes inside main, after both headers it may need.
        editor().setText("#include <cstdio>\r\n#include <cstdlib>\r\nint main() { " + body + " }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        QCOMPARE(outputLines().value(0), QString::fromUtf8(u8"编译成功！！！"));
        // The console ends with its line, and closes at the end of its input.
        QTRY_VERIFY(consoleOutput().endsWith(QByteArray::fromStdString(Text("按回车键关闭窗口。\n"))));
        const QByteArray shown = consoleOutput();
        // The program's line, an empty line, then the row's expected start of the end line.
        QVERIFY2(shown.startsWith("ran\n\n" + line), shown.constData());
    }

    // A run after an unchanged source starts the built program again; a run after an edit deletes
    // the old program and starts nothing.
    void runAfterAnEditStartsNothing()
    {
        editor().setText("#include <cstdio>\r\nint main() { std::puts(\"old\"); }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        // The record shows that compile-and-run started a console; removing it lets the next start
        // show anew.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_record), kStartCeiling);
        QFile::remove(m_record);
        m_workbench->runCommand("onMenuRun");   // unchanged: the program starts again
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_record), kStartCeiling);
        QFile::remove(m_record);

        editor().setText("#include <cstdio>\r\nint main() { std::puts(\"new\"); }\r\n");
        // The edited source no longer matches the built one.
        m_workbench->runCommand("onMenuRun");   // changed: the old program is deleted
        QVERIFY(!QFile::exists(inDriveC("pro.exe")));
        // After the refused run, lastBuiltSource equals the editor's text.
        QCOMPARE(m_workbench->globals().lastBuiltSource, editor().getText());
        // The source now matches lastBuiltSource, but pro.exe is gone, so this run must start
        // nothing either.
        m_workbench->runCommand("onMenuRun");
        // A start would come asynchronously, so the check waits first.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(m_record));
    }

    void jump_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("target");   // -1: the editor is not moved
        QTest::newRow("line and column") << QString::fromUtf8(u8"行12:5: 错误: 期待出现 ';' 先于 'return'") << 11;
        QTest::newRow("line only") << QString::fromUtf8(u8"行7: 错误: x") << 6;
        QTest::newRow("the counts line") << QString::fromUtf8(u8"警告:0    错误:1") << -1;
        QTest::newRow("every 行 taken out") << QString::fromUtf8(u8"行1行2: x") << 11;
        QTest::newRow("first line") << QString::fromUtf8(u8"行1: x") << 0;
        QTest::newRow("between 0 and 1") << QStringLiteral("0.5: x") << 0;
        QTest::newRow("zero") << QString::fromUtf8(u8"行0: x") << -1;
        QTest::newRow("negative") << QStringLiteral("-3: x") << -1;
        QTest::newRow("no colon") << QString::fromUtf8(u8"编译中...") << -1;
    }
    void jump()
    {
        QFETCH(QString, line);
        QFETCH(int, target);
        Text source;
        // Twenty lines "int line1;" to "int line20;", so any target can be checked by its text.
        for (int i = 1; i <= 20; ++i)
            source += "int line" + formatAsText(i) + ";\r\n";
        editor().setText(source);
        // An empty selection at the start, so a row that must not move the editor shows an empty
        // selectedText.
        editor().setSelection(0, 0);
        const QString before = QString::fromUtf8(u8"编译失败。。。\n");
        // The line stands between a header and "after", so the double click has to select just the
        // middle line.
        output().setPlainText(before + line + QStringLiteral("\nafter"));
        output().setFocus();

        // A real double-click on the middle of the line.
        QTextCursor at = output().textCursor();
        // The middle of the line, placed after the header and its break; cursorRect gives its
        // point on the screen.
        at.setPosition(int(before.size() + line.size() / 2));
        const QPoint point = output().cursorRect(at).center();
        QTest::mouseDClick(output().viewport(), Qt::LeftButton, {}, point);

        // A double click selects the whole line, not just the word under the mouse.
        QCOMPARE(output().textCursor().selectedText(), line);
        if (target < 0) {
            // With no jump, focus stays in the output box.
            QVERIFY(output().hasFocus());
            QCOMPARE(editor().selectedText(), QString());
            return;
        }
        // The editor takes focus asynchronously, so this is waited for.
        QTRY_VERIFY(editor().hasFocus());
        QCOMPARE(editor().selectedText(), QStringLiteral("int line%1;").arg(target + 1));
        // The editor marks the jumped-to line with mark 1, at the same 0-based line.
        QCOMPARE(editor().markedLine(1), target);
    }

    // A plain EditBox filled with setPlainText is the reference; setText must give the same plain
    // text.
    void boxTextIsAsSetPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QString many;
        for (int i = 1; i <= 300; ++i)
            many += QStringLiteral("line %1\r\n").arg(i);
        QTest::newRow("empty") << QString();
        QTest::newRow("one line") << QStringLiteral("abc");
        QTest::newRow("crlf, cr, lf") << QStringLiteral("a\r\nb\rc\nd\r\r\n\n");
        QTest::newRow("paragraph separator") << (QStringLiteral("a") + QChar::ParagraphSeparator + "b");
        QTest::newRow("64 lines") << many.left(many.indexOf(QStringLiteral("line 65")));
        QTest::newRow("300 lines") << many;
        QTest::newRow("chinese") << QString::fromUtf8(u8"编译失败。。。\r\n警告:0    错误:1\r\n行3: 错误: x");
    }
    void boxTextIsAsSetPlainText()
    {
        QFETCH(QString, text);
        // A fresh box, filled as Qt fills any text box, to compare with.
        EditBox plain;
        plain.setPlainText(text);
        output().setText(text);
        // Whatever setText does with the lines, the plain text must equal the reference.
        QCOMPARE(output().toPlainText(), plain.toPlainText());
        // Every line counts for the scroll bar from the start.
        QCOMPARE(output().document()->lineCount(), int(plain.toPlainText().count(QLatin1Char('\n'))) + 1);
    }

    // A report of `lines` lines "line 1" ... as the output box is given it.
    static QString numberedReport(int lines)
    {
        QString report;
        for (int i = 1; i <= lines; ++i)
            report += QStringLiteral("line %1\r\n").arg(i);
        return report;
    }

    // Where a line (1-based) of a text with "\n" between lines begins.
    static int lineStart(const QString &plain, int line)
    {
        int position = 0;
        for (int i = 1; i < line; ++i)
            position = int(plain.indexOf(QLatin1Char('\n'), position)) + 1;
        return position;
    }

    void tripleClickSelectsTheLineUnderTheMouse_data()
    {
        // Rows put the clicked line at the start, inside, at the end and just past the end of a
        // block of EditBox::linesPerBlock lines, and deep in the report.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grouped");   // set with setText, lines grouped into blocks
        QTest::addColumn<int>("line");       // 1-based
        const QString report = numberedReport(300);
        QTest::newRow("first line") << report << true << 1;
        QTest::newRow("inside a block") << report << true << 10;
        QTest::newRow("last of a block") << report << true << EditBox::linesPerBlock;
        QTest::newRow("first of the next block") << report << true << EditBox::linesPerBlock + 1;
        QTest::newRow("deep in the report") << report << true << 250;
        // chopped(2) removes the last "\r\n", so the last line has no break after it.
        QTest::newRow("last line, no break after it") << report.chopped(2) << true << 300;
        QTest::newRow("one block per line") << report << false << 70;
    }
    void tripleClickSelectsTheLineUnderTheMouse()
    {
        QFETCH(QString, text);
        QFETCH(bool, grouped);
        QFETCH(int, line);
        // grouped rows go through setText; the last row fills the box with setPlainText, one block
        // per line.
        if (grouped)
            output().setText(text);
        else
            output().setPlainText(text);
        const QString plain = output().toPlainText();
        const QString wanted = QStringLiteral("line %1").arg(line);
        const int start = lineStart(plain, line);
        const int end = std::min(start + int(wanted.size()) + 1, int(plain.size()));
        // Checks that the expected range itself holds the wanted line, with its break unless it is
        // the last one.
        QCOMPARE(plain.mid(start, end - start), end == plain.size() ? wanted : wanted + QLatin1Char('\n'));

        QTextCursor at(output().document());
        // Two characters in, inside "line N".
        at.setPosition(start + 2);
        output().setTextCursor(at);
        // Scrolls the line into view so its point lies on the viewport.
        output().ensureCursorVisible();
        const QPoint point = output().cursorRect(at).center();
        // Press, release, double click, release, press, release: the events of a triple click,
        // where the third press follows a double click.
        QTest::mousePress(output().viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(output().viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(output().viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(output().viewport(), Qt::LeftButton, {}, point);
        QTest::mousePress(output().viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(output().viewport(), Qt::LeftButton, {}, point);

        const QTextCursor selected = output().textCursor();
        QCOMPARE(selected.selectionStart(), start);
        // The selection covers the whole line and its break.
        QCOMPARE(selected.selectionEnd(), end);
    }

    void tripleClickAndDragSelectsWholeLines()
    {
        output().setText(numberedReport(300));
        const QString plain = output().toPlainText();
        // Three characters into a line, as a point on the viewport.
        auto pointOn = [&](int line) {
            QTextCursor at(output().document());
            at.setPosition(lineStart(plain, line) + 3);
            return output().cursorRect(at).center();
        };
        QTextCursor top(output().document());
        top.setPosition(lineStart(plain, 62));
        output().setTextCursor(top);
        output().ensureCursorVisible();
        const QPoint from = pointOn(62);
        QTest::mousePress(output().viewport(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(output().viewport(), Qt::LeftButton, {}, from);
        QTest::mouseDClick(output().viewport(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(output().viewport(), Qt::LeftButton, {}, from);
        // The third press of a triple click, held down for the drag.
        QTest::mousePress(output().viewport(), Qt::LeftButton, {}, from);
        // Down across the end of the block of 64 lines, to line 66.
        const QPoint to = pointOn(66);
        // Made by hand so that the move carries the left button as held while it drags.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), output().viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(output().viewport(), &move);
        QTest::mouseRelease(output().viewport(), Qt::LeftButton, {}, to);

        const QTextCursor selected = output().textCursor();
        QCOMPARE(selected.selectionStart(), lineStart(plain, 62));
        QCOMPARE(selected.selectionEnd(), lineStart(plain, 67));
    }

    void accessibleTextHasALineBreakBetweenLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");   // 1-based, the line asked for by offset
        const QString report = numberedReport(300);
        QTest::newRow("inside a block") << report << 10;
        QTest::newRow("last of a block") << report << EditBox::linesPerBlock;
        QTest::newRow("first of the next block") << report << EditBox::linesPerBlock + 1;
        QTest::newRow("deep in the report") << report << 250;
        QTest::newRow("last line, no break after it") << report.chopped(2) << 300;
        // Chinese lines before the asked line, since characters and offsets must still agree for
        // them.
        QTest::newRow("chinese") << QString::fromUtf8(u8"编译失败。。。\r\n警告:0    错误:1\r\nline 3") << 3;
    }
    void accessibleTextHasALineBreakBetweenLines()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        output().setText(text);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&output());
        QVERIFY(accessible);
        QAccessibleTextInterface *textInterface = accessible->textInterface();
        QVERIFY(textInterface);

        EditBox plain;
        plain.setPlainText(text);
        const QString expected = plain.toPlainText();
        // Count and text of the accessible interface equal the reference plain text.
        QCOMPARE(textInterface->characterCount(), int(expected.size()));
        QCOMPARE(textInterface->text(0, textInterface->characterCount()), expected);
        QCOMPARE(accessible->text(QAccessible::Value), expected);
        // No U+2028 line separator may reach a client; every break between lines shows as '\n'.
        QVERIFY(!textInterface->text(0, textInterface->characterCount()).contains(QChar::LineSeparator));

        // A line and a paragraph are each one line of the box, its break included.
        const QString wanted = QStringLiteral("line %1").arg(line);
        const int start = lineStart(expected, line);
        QCOMPARE(expected.mid(start, wanted.size()), wanted);
        // The last line of a text without a final break has no break to include.
        const bool last = start + wanted.size() == expected.size();
        const QString withBreak = last ? wanted : wanted + QLatin1Char('\n');
        // Line and paragraph boundaries must give the same answers.
        for (const auto boundary : {QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
            int from = -1;
            int to = -1;
            // Asked from two characters into the line, the answer is the whole line with its
            // break, from start to its end.
            QCOMPARE(textInterface->textAtOffset(start + 2, boundary, &from, &to), withBreak);
            QCOMPARE(from, start);
            QCOMPARE(to, start + int(withBreak.size()));
            if (!last) {
                // Only the next line's text is compared, without whatever break may follow it.
                const QString next = expected.mid(to).section(QLatin1Char('\n'), 0, 0);
                QCOMPARE(textInterface->textAfterOffset(start + 2, boundary, &from, &to).section(QLatin1Char('\n'), 0, 0),
                         next);
                // The next line begins right after this one's break.
                QCOMPARE(from, start + int(withBreak.size()));
            }
            const int previousStart = int(expected.lastIndexOf(QLatin1Char('\n'), start - 2)) + 1;
            QCOMPARE(textInterface->textBeforeOffset(start + 2, boundary, &from, &to),
                     expected.mid(previousStart, start - previousStart));
            QCOMPARE(from, previousStart);
            QCOMPARE(to, start);
        }
        int from = -1;
        int to = -1;
        // A word boundary gives just "line", starting at the line's start.
        QCOMPARE(textInterface->textAtOffset(start + 1, QAccessible::WordBoundary, &from, &to), QStringLiteral("line"));
        QCOMPARE(from, start);
    }

    // What a listening client is told of a change of the box's text: "\n" between lines, at
    // the same offsets. The toolkit sends its events only while a client listens, so the
    // change here sends one as the toolkit would, through the handler then in place.
    void accessibleTextChangesHaveALineBreakBetweenLines()
    {
        // Static because the handler must be a lambda without captures, so it converts to the
        // function pointer QAccessible::UpdateHandler; the lists are cleared since they outlive
        // each run.
        static QList<std::pair<int, QString>> told;
        static QList<QAccessible::Event> kinds;
        told.clear();
        kinds.clear();
        // The recorder goes in, and the handler that was in place is kept for restoring.
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            kinds << event->type();
            if (event->type() == QAccessible::TextInserted) {
                // Only insert and update events carry text; their position and inserted text are
                // recorded.
                const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
                told << std::pair(insert->changePosition(), insert->textInserted());
            } else if (event->type() == QAccessible::TextUpdated) {
                const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
                told << std::pair(update->changePosition(), update->textInserted());
            }
        });
        // Puts back the earlier handler on every way out, failed checks included.
        const auto restore = qScopeGuard([before] { QAccessible::installUpdateHandler(before); });
        // QAccessible has no getter for the handler: installing nullptr returns the current one,
        // the recorder, which is then installed again.
        const QAccessible::UpdateHandler recorder = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(recorder);

        const QString marked = QStringLiteral("line 1") + QChar::LineSeparator + QStringLiteral("line 2")
            + QChar::ParagraphSeparator + QStringLiteral("line 3");
        announceWithLineBreaks([&] {
            // The handler in place during announceWithLineBreaks is read the same way, by swapping
            // and swapping back.
            const QAccessible::UpdateHandler inPlace = QAccessible::installUpdateHandler(nullptr);
            QAccessible::installUpdateHandler(inPlace);
            // Line and paragraph separators inside the text, inserted at offset 5.
            QAccessibleTextInsertEvent insert(&output(), 5, marked);
            // Called directly, as the toolkit would call it while a client listens.
            inPlace(&insert);
            // An update at 0 replacing four blanks with the marked text.
            QAccessibleTextUpdateEvent update(&output(), 0, QStringLiteral("    "), marked);
            inPlace(&update);
            // A focus event carries no text and must pass through unchanged.
            QAccessibleEvent focus(&output(), QAccessible::Focus);
            inPlace(&focus);
        });
        const QString withBreaks = QStringLiteral("line 1\nline 2\nline 3");
        // Both separators reach the recorder as '\n', at the offsets they were sent with.
        QCOMPARE(told, (QList<std::pair<int, QString>> {{5, withBreaks}, {0, withBreaks}}));
        // All three events reach the recorder, in the order sent.
        QCOMPARE(kinds, (QList<QAccessible::Event> {QAccessible::TextInserted, QAccessible::TextUpdated,
                                                    QAccessible::Focus}));
        // The handler that was in place before is in place again.
        QVERIFY(QAccessible::installUpdateHandler(recorder) == recorder);
    }

    void accessibleSelectionAndPlacesFollowTheBox()
    {
        output().setText(numberedReport(300));
        const QString plain = output().toPlainText();
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&output())->textInterface();
        const int start = lineStart(plain, 70);
        const int end = lineStart(plain, 72);

        text->setSelection(0, start, end);
        QCOMPARE(output().textCursor().selectionStart(), start);
        QCOMPARE(output().textCursor().selectionEnd(), end);
        QCOMPARE(text->selectionCount(), 1);
        int from = -1;
        int to = -1;
        text->selection(0, &from, &to);
        QCOMPARE(from, start);
        QCOMPARE(to, end);
        // The caret ends at the end of the selection.
        QCOMPARE(text->cursorPosition(), end);
        // Removing the selection leaves none.
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);

        // A character's place on the screen leads back to the character.
        text->setCursorPosition(start + 3);
        output().ensureCursorVisible();
        const QRect place = text->characterRect(start + 3);
        QVERIFY(place.isValid());
        // A point just inside the character's left edge, halfway down, must give back its offset.
        QCOMPARE(text->offsetAtPoint(place.topLeft() + QPoint(1, place.height() / 2)), start + 3);

        // Scrolling a line deep in the report into view leaves the caret where it is.
        const int deep = lineStart(plain, 250);
        text->scrollToSubstring(deep, deep + 4);
        QCOMPARE(text->cursorPosition(), start + 3);
        QTextCursor at(output().document());
        at.setPosition(deep);
        QVERIFY(output().viewport()->rect().contains(output().cursorRect(at).center()));
    }

    void jumpFromALineDeepInALargeReport()
    {
        Text source;
        // Twenty lines "int lineN;" as in jump.
        for (int i = 1; i <= 20; ++i)
            source += "int line" + formatAsText(i) + ";\r\n";
        editor().setText(source);
        QString report = QString::fromUtf8(u8"编译失败。。。\r\n");
        // A thousand filler lines with no colon, so only the diagnostic line can be a jump target.
        for (int i = 0; i < 1000; ++i)
            report += QStringLiteral("filler %1\r\n").arg(i);
        const QString line = QString::fromUtf8(u8"行17:5: 错误: 期待出现 ';'");
        report += line + "\r\nend\r\n";
        // setText groups the report's lines into blocks, so the diagnostic line lies inside a
        // block deep in the box.
        output().setText(report);
        QTextCursor at = output().textCursor();
        // Three characters into the diagnostic line; the command then acts as a double click at
        // the caret.
        at.setPosition(int(output().toPlainText().indexOf(line) + 3));
        output().setTextCursor(at);
        m_workbench->runCommand("onOutputDoubleClicked");
        QCOMPARE(output().textCursor().selectedText(), line);
        QCOMPARE(editor().selectedText(), QStringLiteral("int line17;"));
    }

    void jumpFromPastPosition65535()
    {
        editor().setText("a\r\nb\r\nc\r\nd\r\n");
        QString report;
        // Each filler line is 29 characters, so the loop stops at 2414 lines, 70006 characters,
        // past offset 65535.
        while (report.size() < 70000)
            report += QStringLiteral("filler line without a number\n");
        // The last line, with no break after it.
        report += QString::fromUtf8(u8"行3: 错误: here");
        output().setPlainText(report);
        QTextCursor at = output().textCursor();
        // Two characters before the end, inside the diagnostic line.
        at.setPosition(int(report.size()) - 2);
        output().setTextCursor(at);
        m_workbench->runCommand("onOutputDoubleClicked");
        QCOMPARE(output().textCursor().selectedText(), QString::fromUtf8(u8"行3: 错误: here"));
        QCOMPARE(editor().selectedText(), QStringLiteral("c"));
    }

    void buttonElevenEndsTheStartedProgram()
    {
        // A program that never ends by itself.
        editor().setText("#include <unistd.h>\r\nint main() { for (;;) sleep(1); }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        // The canonical path, since running() compares with the resolved exe link.
        const QString program = QFileInfo(inDriveC("pro.exe")).canonicalFilePath();
        QTRY_VERIFY_WITH_TIMEOUT(running(program), kStartCeiling);
        // The toolbar action at index 11 is expected to be stop.
        m_workbench->mainWindow().toolbar()->actions()[11]->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!running(program), kStartCeiling);
        // With nothing left to end, a second stop must do nothing harmful.
        m_workbench->mainWindow().toolbar()->actions()[11]->trigger();   // nothing left: no effect
    }

    // A compiler that leaves a child of its own running for a minute at one of the two runs
    // (the build run is the one with "-o"), its number in a file, then compiles.
    QByteArray slowAt(const QByteArray &run)
    {
        // The chosen run leaves sleep 60 running in the background and writes its number to
        // slow.pid, then waits for it before compiling. The number in the file tells the test that
        // this run has begun, and the sleep is a child of the compiler script, so stopping must
        // end more than the script.
        const QByteArray pidFile = quoted(m_dir.path() + "/slow.pid");
        return "case \"$*\" in *-o*) run=build;; *) run=diagnostic;; esac\n"
               "if [ $run = " + run + " ]; then sleep 60 & echo $! > " + pidFile + "; wait; fi\n"
               "exec g++ \"$@\"\n";
    }

    void stopEndsACompileInProgress_data()
    {
        QTest::addColumn<QByteArray>("run");
        QTest::addColumn<QByteArray>("command");
        // Stop is pressed during the diagnostic run or during the build run, of compile and of
        // compile-and-run.
        QTest::newRow("diagnostic run of compile") << QByteArray("diagnostic") << QByteArray("onMenuCompile");
        QTest::newRow("diagnostic run of compile-and-run") << QByteArray("diagnostic") << QByteArray("onMenuCompileAndRun");
        QTest::newRow("build run of compile-and-run") << QByteArray("build") << QByteArray("onMenuCompileAndRun");
        QTest::newRow("build run behind compile") << QByteArray("build") << QByteArray("onMenuCompile");
    }
    void stopEndsACompileInProgress()
    {
        QFETCH(QByteArray, run);
        QFETCH(QByteArray, command);
        const QString pidFile = m_dir.path() + "/slow.pid";
        QFile::remove(pidFile);
        // A build run is recognized by "-o" in its arguments.
        useCompilerScript(slowAt(run));
        editor().setText("int main() { return 0; }\r\n");
        QAction *stop = m_workbench->mainWindow().toolbar()->actions()[11];
        QTimer press;
        // Polls every 10 ms until the chosen run has written its number, then presses stop once.
        connect(&press, &QTimer::timeout, this, [&] {
            if (pidFrom(pidFile) > 0) {
                press.stop();
                stop->trigger();
            }
        });
        press.start(10);
        // Runs while the timer fires; the command may return before the stop, as the build behind
        // a compile does.
        m_workbench->runCommand(command.toStdString());
        // The timer stops itself once stop has been pressed.
        QTRY_VERIFY_WITH_TIMEOUT(!press.isActive(), kStartCeiling);
        const QString stopped = QString::fromUtf8(u8"编译已终止。");
        // Compile reports after its diagnostic run and leaves the build to run on; stop then ends
        // the build, the header turns to failure, and the stop notice follows on the third line.
        if (run == "build" && command == "onMenuCompile") {
            // The report came first; the stop shows in it once the build has ended.
            QTRY_COMPARE_WITH_TIMEOUT(outputLines().value(0), QString::fromUtf8(u8"编译失败。。。"), kStartCeiling);
            QCOMPARE(outputLines().value(2), stopped);
        } else {
            // In every other row the whole output is the stop notice.
            QCOMPARE(output().toPlainText(), stopped);
        }
        // The compiler's own child went with its group, and nothing was started.
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(pidFrom(pidFile)), kStartCeiling);
        // A stopped compile leaves no program and starts no console.
        QVERIFY(!QFile::exists(inDriveC("pro.exe")));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_record));
    }

    void aBuildThatMadeNoProgramIsAFailure_data()
    {
        QTest::addColumn<QByteArray>("build");   // what the build run does instead of compiling
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("line");
        // The build run writes a linker message to standard error and fails instead of compiling;
        // the diagnostic run still runs g++, so the counts line shows no warnings and no errors.
        const QByteArray noSpace("echo 'ld: final link failed: No space left on device' >&2; exit 1");
        const QByteArray noPermission("echo 'ld: cannot open output file pro.exe: Permission denied' >&2; exit 1");
        QTest::newRow("no space, compile-and-run") << noSpace << QByteArray("onMenuCompileAndRun")
            << QString::fromUtf8(u8"生成程序失败（磁盘空间不足），没有得到 pro.exe。");
        QTest::newRow("no space, compile") << noSpace << QByteArray("onMenuCompile")
            << QString::fromUtf8(u8"生成程序失败（磁盘空间不足），没有得到 pro.exe。");
        QTest::newRow("no permission") << noPermission << QByteArray("onMenuCompileAndRun")
            << QString::fromUtf8(u8"生成程序失败（没有写入权限），没有得到 pro.exe。");
        // Status 0, yet no pro.exe was written.
        QTest::newRow("status 0, no program") << QByteArray("exit 0") << QByteArray("onMenuCompile")
            << QString::fromUtf8(u8"生成程序失败（编译器没有写出程序文件），没有得到 pro.exe。");
        // kill -SEGV $$ ends the script's own shell with signal 11.
        QTest::newRow("a signal") << QByteArray("kill -SEGV $$") << QByteArray("onMenuCompileAndRun")
            << QString::fromUtf8(u8"生成程序失败（编译器被信号 11 结束），没有得到 pro.exe。");
    }
    void aBuildThatMadeNoProgramIsAFailure()
    {
        QFETCH(QByteArray, build);
        QFETCH(QByteArray, command);
        QFETCH(QString, line);
        // Only the build run, the one with "-o", is replaced.
        useCompilerScript("case \"$*\" in *-o*) " + build + ";; esac\nexec g++ \"$@\"\n");
        editor().setText("int main() { return 0; }\r\n");
        m_workbench->runCommand(command.toStdString());
        // The build may end after a compile command has returned, so the header is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(outputLines().value(0), QString::fromUtf8(u8"编译失败。。。"), kStartCeiling);
        QCOMPARE(outputLines().value(1), QString::fromUtf8(u8"警告:0    错误:0"));
        // The third line names why no pro.exe was made.
        QCOMPARE(outputLines().value(2), line);
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_record));
    }

    void runAndCompileDuringTheBuildSaySo()
    {
        QFile::remove(m_dir.path() + "/slow.pid");
        // The build run waits two seconds before compiling; the diagnostic run goes straight on.
        useCompilerScript("case \"$*\" in *-o*) sleep 2;; esac\nexec g++ \"$@\"\n");
        editor().setText("int main() { return 0; }\r\n");
        // Compile returns after the diagnostic run, with the build still going.
        m_workbench->runCommand("onMenuCompile");
        const QString report = output().toPlainText();
        QCOMPARE(outputLines().value(0), QString::fromUtf8(u8"编译成功！！！"));
        m_workbench->runCommand("onMenuRun");
        // Two runs during the build leave one notice after the report.
        m_workbench->runCommand("onMenuRun");
        const QString notice = QString::fromUtf8(u8"程序还在生成中，这次的执行没有开始，请等编译结束后再执行。");
        QCOMPARE(output().toPlainText(), report + "\n" + notice);
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_record));
        // Once the build is done, the report stands alone again and the program runs.
        QTRY_COMPARE_WITH_TIMEOUT(output().toPlainText(), report, kStartCeiling);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(inDriveC("pro.exe")), kStartCeiling);
        // With pro.exe in place, a run starts the console.
        m_workbench->runCommand("onMenuRun");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_record), kStartCeiling);
    }

    // As the rows have it: drive C's folder must be the user's own and writable by nobody else,
    // sticky bit or not; its parent must be the user's own and not writable by others, unless it
    // has the sticky bit.
    void theBuildFolderMustBeTheUsersOwn_data()
    {
        QTest::addColumn<QString>("folder");   // "drive" or "parent"
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<bool>("refused");
        QTest::newRow("drive folder 0777") << "drive" << 0777 << false << true;
        QTest::newRow("drive folder 0720") << "drive" << 0720 << false << true;
        QTest::newRow("drive folder 01777") << "drive" << 01777 << false << true;
        QTest::newRow("drive folder of another user") << "drive" << 0700 << true << true;
        QTest::newRow("parent 0777") << "parent" << 0777 << false << true;
        QTest::newRow("parent 01777, sticky") << "parent" << 01777 << false << false;
        QTest::newRow("parent of another user") << "parent" << 0755 << true << true;
        QTest::newRow("both the user's own") << "drive" << 0700 << false << false;
    }
    void theBuildFolderMustBeTheUsersOwn()
    {
        QFETCH(QString, folder);
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        QFETCH(bool, refused);
        // Either the drive C folder itself or the folder that holds it.
        const QByteArray path = QFile::encodeName(folder == "drive" ? m_driveC : QFileInfo(m_driveC).absolutePath());
        struct stat before {};
        QVERIFY(::stat(path.constData(), &before) == 0);
        // Owner and mode are put back on every way out, QSKIP and failed checks included; the mask
        // 07777 keeps the permission, sticky and set-id bits.
        const auto restore = qScopeGuard([&] {
            if (::chown(path.constData(), before.st_uid, before.st_gid) != 0)
                qWarning("could not give the folder back its owner");
            ::chmod(path.constData(), before.st_mode & 07777);
        });
        if (otherOwner) {
            // Giving a folder to another user needs the administrator's rights, so the row is
            // skipped otherwise.
            if (::getuid() != 0)
                QSKIP("only the system's administrator can give a folder to another user");
            // Gives the folder to user and group 65534.
            QVERIFY(::chown(path.constData(), 65534, 65534) == 0);
        }
        QVERIFY(::chmod(path.constData(), mode_t(mode)) == 0);
        // Removed so the checks at the end show whether this round wrote anything.
        QFile::remove(inDriveC("main.cpp"));
        QFile::remove(inDriveC("pro.exe"));
        editor().setText("int main() { return 0; }\r\n");
        // Both compile-and-run and run must be refused, or both accepted, with the folder's path
        // in the notice.
        for (const char *command : {"onMenuCompileAndRun", "onMenuRun"}) {
            m_workbench->runCommand(command);
            QCOMPARE(output().toPlainText().startsWith(QString::fromUtf8(u8"拒绝使用编译文件夹：") + QFile::decodeName(path)),
                     refused);
        }
        // A refused folder gets no build source and no program; an accepted one gets both.
        QCOMPARE(QFile::exists(inDriveC("main.cpp")), !refused);
        QCOMPARE(QFile::exists(inDriveC("pro.exe")), !refused);
    }

    void theDiagnosticsFileFollowsNoLink()
    {
        // A file outside the build folder that out.info will point to.
        const QString notes = m_dir.path() + "/notes.txt";
        QVERIFY(writeNativeFile(notes, "error: the learner's own notes"));
        QFile::remove(inDriveC("out.info"));
        // out.info becomes a link to the notes.
        QVERIFY(QFile::link(notes, inDriveC("out.info")));
        // An undeclared x, so the compile writes diagnostics.
        editor().setText("int main() { return x; }\r\n");
        m_workbench->runCommand("onMenuCompile");
        // The notes are unchanged, so the compile did not write through the link.
        QCOMPARE(loadNativeFileBytes(notes), std::string("error: the learner's own notes"));
        // out.info is now a plain file of its own.
        QVERIFY(!QFileInfo(inDriveC("out.info")).isSymLink());
        QVERIFY(output().toPlainText().contains(QString::fromUtf8(u8"标识符没有声明在这个范围内")));

        // The report reads no link either.
        QFile::remove(inDriveC("out.info"));
        QVERIFY(QFile::link(notes, inDriveC("out.info")));
        // The report is made again with the link in place.
        reportBuildResult(output(), m_workbench->globals());
        // Nothing of the notes reaches the output box.
        QVERIFY(!output().toPlainText().contains(QStringLiteral("notes")));
        // Removed so no later test meets the link.
        QFile::remove(inDriveC("out.info"));
    }

    void consolePlaces_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1920, 1080);
        // The frame ends at 1024 on a 1920 wide screen; the console goes just right of it, at the
        // frame's top.
        QTest::newRow("room on the right") << QRect(0, 0, 1024, 768) << QPoint(1024, 0);
        // The frame reaches the screen's right edge, so the console goes left of it by
        // kConsoleWidth, at the frame's top.
        QTest::newRow("room on the left only") << QRect(900, 40, 1020, 700) << QPoint(900 - kConsoleWidth, 40);
        // Neither the 300 pixels left of the frame nor the 220 right of it are expected to fit the
        // console, so it falls back to the given point (310, 95).
        QTest::newRow("no room beside it") << QRect(300, 0, 1400, 1000) << QPoint(310, 95);
    }
    void consolePlaces()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, place);
        // The second argument is the point used when no side has room.
        QCOMPARE(consolePlace(frame, QPoint(310, 95), QRect(0, 0, 1920, 1080)), place);
    }

    void theConsoleOpensBesideTheWorkbench()
    {
        editor().setText("int main() { return 0; }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        // The console's start shows in the record.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_record), kStartCeiling);
        QWidget *window = editor().window();
        // The place is worked out from the window as it stands now: its frame, the editor's top
        // left on the screen and the screen's free area.
        const QPoint place = consolePlace(window->frameGeometry(), editor().mapToGlobal(QPoint(0, 0)),
                                          window->screen()->availableGeometry());
        // The console either lies outside the window's frame or below its top 40 pixels.
        QVERIFY(window->frameGeometry().top() + 40 < place.y() || !window->frameGeometry().contains(place));
        // The geometry argument the fake terminal received holds that place.
        QTRY_VERIFY(readRecordLines().contains(QStringLiteral("80x25+%1+%2").arg(place.x()).arg(place.y()).toLatin1()));
    }

    // A program that leaves a child behind which starts a session of its own under another
    // name, as a daemon does; its parent stays or returns at once.
    void stopEndsEverythingTheProgramStarted_data()
    {
        // Whether the program's first process keeps running after it has set up the daemon.
        QTest::addColumn<bool>("parentStays");
        QTest::newRow("parent stays") << true;
        QTest::newRow("parent returns") << false;
    }
    void stopEndsEverythingTheProgramStarted()
    {
        QFETCH(bool, parentStays);
        const QString pidFile = m_dir.path() + "/daemon.pid";
        QFile::remove(pidFile);
        // A length of sleep of this test's own, so that no other test's sleeper is taken for it.
        const QByteArray seconds = QByteArray::number(300 + QCoreApplication::applicationPid() % 200);
        // The child makes a session of its own and starts the sleeping grandchild, then returns.
        // The parent sleeps a second, writes its own number to daemon.pid and, in the "parent
        // stays" row, loops forever.
        editor().setText("#include <cstdio>\r\n#include <unistd.h>\r\nint main() {\r\n"
                         "  if (fork() == 0) { setsid(); if (fork() == 0) { execl(\"/bin/sleep\", \"sleep\", \"" + seconds.toStdString()
                         + "\", (char *)0); } return 0; }\r\n"
                         "  sleep(1); std::FILE *f = std::fopen(\"" + fromQt(pidFile) + "\", \"w\");\r\n"
                         "  std::fprintf(f, \"%d\", getpid()); std::fclose(f);\r\n"
                         + Text(parentStays ? "  for (;;) sleep(1);\r\n" : "") + "}\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        // The number appears after the parent's one-second sleep.
        QTRY_VERIFY_WITH_TIMEOUT(pidFrom(pidFile) > 0, kStartCeiling);
        // The sleeping grandchild: a process whose parent chain leads to none of the program's.
        auto sleepers = [&seconds] {
            QList<pid_t> found;
            // Every entry of /proc is looked at, since the sleeper's parent chain no longer leads
            // to the program.
            for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/") + entry + QStringLiteral("/exe"));
                QFile arguments(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
                // A sleep process whose arguments are exactly "sleep" and this test's seconds,
                // each ended by a NUL byte, and which still runs.
                if (exe.endsWith(QStringLiteral("/sleep")) && arguments.open(QIODevice::ReadOnly)
                    && arguments.readAll() == QByteArray("sleep\0", 6) + seconds + '\0' && isRunning(entry.toInt()))
                    found << pid_t(entry.toInt());
            }
            return found;
        };
        // Taken before the stop, so the checks can follow each of these processes.
        const QList<pid_t> daemons = sleepers();
        m_workbench->mainWindow().toolbar()->actions()[11]->trigger();
        // Stop must end each daemon found.
        for (const pid_t daemon : daemons)
            QTRY_VERIFY_WITH_TIMEOUT(!isRunning(daemon), kStartCeiling);
        // The program itself ends too, in either row.
        QTRY_VERIFY_WITH_TIMEOUT(!running(QFileInfo(inDriveC("pro.exe")).canonicalFilePath()), kStartCeiling);
        // No sleeper of this test is left.
        QVERIFY(sleepers().isEmpty());
    }

    void leavingEndsCompilesAndConsoles()
    {
        QFile::remove(m_dir.path() + "/slow.pid");
        // A program that runs until something ends it.
        editor().setText("#include <unistd.h>\r\nint main() { for (;;) sleep(1); }\r\n");
        m_workbench->runCommand("onMenuCompileAndRun");
        const QString program = QFileInfo(inDriveC("pro.exe")).canonicalFilePath();
        QTRY_VERIFY_WITH_TIMEOUT(running(program), kStartCeiling);
        // A build that waits a minute with a child of its own, started while the program still
        // runs.
        useCompilerScript(slowAt("build"));
        editor().setText("int main() { return 1; }\r\n");
        m_workbench->runCommand("onMenuCompile");
        // The build has begun once its sleeper's number is in the file.
        QTRY_VERIFY_WITH_TIMEOUT(pidFrom(m_dir.path() + "/slow.pid") > 0, kStartCeiling);
        // What the exit routine runs.
        endEverythingStarted();
        // The compiler's child has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(pidFrom(m_dir.path() + "/slow.pid")), kStartCeiling);
        // The program started before has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!running(program), kStartCeiling);
        // No console launcher is left running.
        QTRY_VERIFY_WITH_TIMEOUT(!running(QFileInfo(consoleLauncherPath()).canonicalFilePath()), kStartCeiling);
    }
};

// Makes the application and runs every test slot of the class in the order declared.
QTEST_MAIN(TestBuildCommands)
#include "test_buildcommands.moc"
