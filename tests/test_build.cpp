// The build core: quoting and the compiler lines (with the real g++ in an awkward run
// folder), the out-of-date check, the report and its translations, the jump's parsing.
#include "compile/buildreport.h"
#include "compile/commandline.h"
#include "compile/hiddenrunner.h"
#include "compile/sourcejump.h"
#include "files.h"
#include "gbkcodec.h"
#include "globals.h"
#include "launcher.h"
#include "paths.h"
#include "runenvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace parvix;

// Lets std::string serve as a QTest data column type for QFETCH.
Q_DECLARE_METATYPE(std::string)

namespace {
// Copies with the exact length, so zero bytes and non-ASCII bytes survive for comparison and hex
// output.
QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Searches the whole tree below folder, hidden and system entries included, for names matching the
// wildcard pattern.
QStringList filesNamedLike(const QString &folder, const QString &pattern)
{
    QStringList found;
    QDirIterator it(folder, {pattern}, QDir::AllEntries | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}
} // namespace

// Every test reads the run environment set in initTestCase; m_dir's scratch folder is removed when
// the test object is destroyed.
class TestBuild : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The drive C folder of the run environment set in initTestCase, where the compiler runs and
    // its files land.
    QString m_driveC;

private slots:
    // Runs once before every test; all paths below derive from this run environment, so it must be
    // set first.
    void initTestCase()
    {
        // A run folder whose name holds blanks, both quotes, command substitutions, ; & and
        // Chinese: quoted, none of it reaches the shell as syntax.
        RunEnvironment e = RunEnvironment::defaults();
        e.runFolder = m_dir.path()
                      + QString::fromUtf8(u8"/run 'q' \"dq\" $(touch canary) ; & `touch canary` 中文 x");
        e.driveRoot = m_dir.path() + "/drives";
        setRunEnvironment(e);
        // The bin folder holds a link named g++.exe to the system g++, so a compiler command built
        // from the run directory starts a real compiler.
        QVERIFY(QDir().mkpath(e.runFolder + "/bin"));
        const QString gxx = QStandardPaths::findExecutable("g++");
        // The whole test case fails at once when no g++ is on the search path.
        QVERIFY(!gxx.isEmpty());
        QVERIFY(QFile::link(gxx, e.runFolder + "/bin/g++.exe"));
        // Read after setRunEnvironment, since the drive folder is derived from the environment
        // just set.
        m_driveC = runEnvironment().driveFolder('c');
    }

    void cleanupTestCase()
    {
        // Nothing named canary may exist anywhere under the scratch tree or in the working
        // directory, which shows no substitution in the run folder or the quoting rows was
        // executed by a shell.
        QVERIFY(filesNamedLike(m_dir.path(), "canary*").isEmpty());
        QVERIFY(!QFile::exists("canary"));
    }

    void quoteForShell_data()
    {
        // Rule shown by the rows: the whole word goes inside single quotes and each single quote
        // becomes '\'' (close, escaped quote, reopen), so it's gives 'it'\''s; an empty word still
        // gives '' and stays one argument.
        QTest::addColumn<std::string>("word");
        QTest::addColumn<std::string>("quoted");
        QTest::newRow("plain") << std::string("main.cpp") << std::string("'main.cpp'");
        QTest::newRow("empty") << std::string() << std::string("''");
        QTest::newRow("blank") << std::string("a b") << std::string("'a b'");
        QTest::newRow("single quote") << std::string("it's") << std::string("'it'\\''s'");
        QTest::newRow("two quotes") << std::string("''") << std::string("''\\'''\\'''");
        QTest::newRow("double quote") << std::string("a\"b") << std::string("'a\"b'");
        QTest::newRow("substitution") << std::string("$(touch canary)") << std::string("'$(touch canary)'");
        QTest::newRow("backquotes") << std::string("`touch canary`") << std::string("'`touch canary`'");
        QTest::newRow("separators") << std::string("a;b&c|d") << std::string("'a;b&c|d'");
        QTest::newRow("backslash") << std::string("a\\b") << std::string("'a\\b'");
        QTest::newRow("chinese") << std::string("中文") << std::string("'中文'");
    }
    void quoteForShell()
    {
        QFETCH(std::string, word);
        QFETCH(std::string, quoted);
        QCOMPARE(parvix::quoteForShell(word), quoted);
        // The shell gives back exactly the word, as a native name.
        const QByteArray native = QFile::encodeName(toQt(word));
        // Working folder the scratch folder, no added environment; printf %s prints the quoted
        // word back, which must equal the word as the locale's native bytes, Chinese included.
        QCOMPARE(bytes(runHiddenAndWait("printf %s " + quoted, {m_dir.path(), {}})), native);
    }

    void commandLines_data()
    {
        // The compiler command arrives in its stored form, with backslashes and a trailing blank;
        // the rows show the backslashes turned to slashes, the whole path quoted once, and the
        // blanks before 'main.cpp' compared exactly.
        QTest::addColumn<std::string>("compilerCommand");
        QTest::addColumn<std::string>("diagnostic");
        QTest::addColumn<std::string>("build");
        QTest::newRow("plain") << std::string("/opt/p\\bin\\g++.exe ")
                               << std::string("'/opt/p/bin/g++.exe'  'main.cpp' 2> 'out.info'")
                               << std::string("'/opt/p/bin/g++.exe'   'main.cpp' -o 'pro.exe'");
        QTest::newRow("awkward folder") << std::string("/o p/it's $(x)\\bin\\g++.exe ")
                                        << std::string("'/o p/it'\\''s $(x)/bin/g++.exe'  'main.cpp' 2> 'out.info'")
                                        << std::string("'/o p/it'\\''s $(x)/bin/g++.exe'   'main.cpp' -o 'pro.exe'");
        QTest::newRow("chinese folder") << std::string("/工具\\bin\\g++.exe ")
                                        << std::string("'/工具/bin/g++.exe'  'main.cpp' 2> 'out.info'")
                                        << std::string("'/工具/bin/g++.exe'   'main.cpp' -o 'pro.exe'");
    }
    void commandLines()
    {
        QFETCH(std::string, compilerCommand);
        QFETCH(std::string, diagnostic);
        QFETCH(std::string, build);
        QCOMPARE(diagnosticCommandLine(compilerCommand), diagnostic);
        QCOMPARE(buildCommandLine(compilerCommand), build);
    }

    void compilerRunsInDriveC()
    {
        // The compiler runs in drive C with LC_ALL=C as its environment setting, which keeps g++'s
        // messages in untranslated English, the text the translation table matches.
        const ChildSettings settings = compilerSettings();
        QCOMPARE(settings.workingDirectory, m_driveC);
        QCOMPARE(settings.environment, QStringList{"LC_ALL=C"});
        // Source, diagnostics and program names all resolve into drive C.
        QCOMPARE(toNativePath(buildSourcePath), m_driveC + "/main.cpp");
        QCOMPARE(toNativePath(diagnosticsPath), m_driveC + "/out.info");
        QCOMPARE(toNativePath(builtProgramPath), m_driveC + "/pro.exe");
    }

    void realCompile_data()
    {
        // firstTarget is zero-based: the syntax error's report line 行3:3 gives 2, and the linker
        // row has no numbered line, so -1.
        QTest::addColumn<std::string>("source");
        QTest::addColumn<bool>("success");
        QTest::addColumn<std::string>("shown");   // a line the report holds
        QTest::addColumn<int>("firstTarget");     // the first line that the jump reaches, -1 none
        QTest::newRow("correct") << std::string("int main() { return 0; }\r\n") << true << std::string() << -1;
        QTest::newRow("syntax error") << std::string("int main() {\r\n  int x = 1\r\n  return x;\r\n}\r\n") << false
                                      << std::string("行3:3: 错误: 期待出现 ',' or ';' 先于 'return'") << 2;
        QTest::newRow("undeclared") << std::string("int main() {\r\n  y = 2;\r\n}\r\n") << false
                                    << std::string("行2:3: 错误: 'y' 标识符没有声明在这个范围内") << 1;
        QTest::newRow("warnings only") << std::string("#warning careful\r\nint main() { return 0; }\r\n") << true
                                       << std::string("行1:2: 警告: #警告 careful [-Wcpp]") << 0;
        QTest::newRow("linker error") << std::string("int f();\r\nint main() { return f(); }\r\n") << false
                                      << std::string("collect2: 错误: ld returned 1 exit status") << -1;
    }
    void realCompile()
    {
        QFETCH(std::string, source);
        QFETCH(bool, success);
        QFETCH(std::string, shown);
        QFETCH(int, firstTarget);
        Globals globals;
        // Stored form, backslashes and trailing blank as in the command line rows, with the run
        // directory in front so it reaches the g++.exe link made in initTestCase.
        globals.compilerCommand = queryRunDirectory() + "\\bin\\g++.exe ";
        // Outputs of the previous row are removed so the existence checks below see only this
        // row's compile.
        QFile::remove(m_driveC + "/pro.exe");
        QFile::remove(m_driveC + "/a.out");
        QVERIFY(storeFileBytes(buildSourcePath, source));

        // The diagnostic run: its error output goes into the file, so nothing comes back.
        QCOMPARE(runHiddenAndWait(diagnosticCommandLine(globals.compilerCommand), compilerSettings()), std::string());
        const Text diagnostics = loadFileBytes(diagnosticsPath);
        QVERIFY(QFile::exists(m_driveC + "/out.info"));
        // The diagnostic line has no -o, so a successful compile leaves g++'s default a.out in its
        // working folder, drive C, and none in the test's own folder.
        QCOMPARE(QFile::exists(m_driveC + "/a.out"), success); // its default output lands in drive C
        QVERIFY(!QFile::exists("a.out"));

        const Text report = makeReport(diagnostics, globals);
        // Reference result: each translation row applied as its own replaceAll pass, in table
        // order.
        Text passes = diagnostics;
        for (const Translation &row : diagnosticTranslations)
            passes = replaceAll(passes, row.find, row.replacement);
        QCOMPARE(globals.diagnosticsText, passes);
        // The counts are plain substring counts of warning and error in the untranslated text, so
        // the error inside errors or a collect2 line counts too.
        QCOMPARE(globals.warningCount, int(bytes(diagnostics).count("warning")));
        QCOMPARE(globals.errorCount, int(bytes(diagnostics).count("error")));
        // Success is decided by the error count alone; warnings never fail a build.
        QCOMPARE(globals.errorCount == 0, success);
        const Text header = success ? successHeader(globals.warningCount)
                                    : failureHeader(globals.warningCount, globals.errorCount);
        QCOMPARE(report, header + globals.diagnosticsText);
        // An empty shown marks the clean row, whose report must be the zero-warning header and
        // nothing more.
        if (shown.empty())
            QCOMPARE(report, successHeader(0));
        else
            QVERIFY2(report.find(shown) != Text::npos, report.c_str());

        int target = -1;
        // The first report line with a jump target of 0 or more wins; -1 stays when no line has
        // one.
        for (const QByteArray &line : bytes(report).split('\n')) {
            target = parvix::jumpTargetLine(line.toStdString());
            if (target >= 0)
                break;
        }
        QCOMPARE(target, firstTarget);

        // The build line, started directly and hidden, waited for.
        QVERIFY(launchProgram(buildCommandLine(globals.compilerCommand), true, WindowMode::Hidden, compilerSettings()));
        // The build was waited for and hidden; pro.exe must be executable exactly when the compile
        // succeeded.
        QCOMPARE(QFileInfo(m_driveC + "/pro.exe").isExecutable(), success);
    }

    void headerBytes()
    {
        // Compares both headers byte for byte in the build's narrow encoding; the last two checks
        // show counts of several digits written in plain decimal.
        QCOMPARE(bytes(successHeader(0)).toHex(' '),
                 QByteArray("b1 e0 d2 eb b3 c9 b9 a6 a3 a1 a3 a1 a3 a1 0d 0a be af b8 e6 3a 30 20 20 20 20 b4 ed "
                            "ce f3 3a 30 0d 0a"));
        QCOMPARE(bytes(failureHeader(1, 2)).toHex(' '),
                 QByteArray("b1 e0 d2 eb ca a7 b0 dc a1 a3 a1 a3 a1 a3 0d 0a be af b8 e6 3a 31 20 20 20 20 b4 ed "
                            "ce f3 3a 32 0d 0a"));
        QCOMPARE(successHeader(12), std::string("编译成功！！！\r\n警告:12    错误:0\r\n"));
        QCOMPARE(failureHeader(0, 305), std::string("编译失败。。。\r\n警告:0    错误:305\r\n"));
    }

    void translations_data()
    {
        QTest::addColumn<std::string>("diagnostics");
        QTest::addColumn<std::string>("translated");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<int>("errors");
        // The rows show the rule: each find text is replaced as a plain, case-sensitive substring
        // with no word boundary, so unexpected is rewritten inside while Main.cpp: and Error are
        // left alone.
        auto row = [](const char *name, std::string in, std::string out, int w, int e) {
            QTest::newRow(name) << in << out << w << e;
        };
        row("1 source name", "main.cpp:7: error: expected ';' before 'return'",
            "行7: 错误: 期待出现 ';' 先于 'return'", 0, 1);
        row("1 in the middle of a line", "In file included from main.cpp:1:", "In file included from 行1:", 0, 0);
        row("1 needs the colon", "main.cpp 12", "main.cpp 12", 0, 0);
        row("1 case-sensitive", "Main.cpp:3: MAIN.CPP:4:", "Main.cpp:3: MAIN.CPP:4:", 0, 0);
        row("1 upper-case drive: only the name counts", "C:\\main.cpp:7:", "C:\\行7:", 0, 0);
        row("2 warning", "warning: unused", "警告: unused", 1, 0);
        row("3 error", "error: bad", "错误: bad", 0, 1);
        row("4 newline", "warning: no newline at end of file", "警告: 在程序末尾没有新的换行", 1, 0);
        row("5 type", "'x' does not name a type", "'x' 没有定义其变量类型", 0, 0);
        row("6 scope", "'y' was not declared in this scope", "'y' 标识符没有声明在这个范围内", 0, 0);
        row("7 header", "fatal error: a.h: No such file or directory",
            "fatal 错误: a.h: 没有找到相对应的头文件或目录", 0, 1);
        row("8 expected", "expected ';'", "期待出现 ';'", 0, 0);
        row("9 end of input", "expected '}' at end of input", "期待出现 '}' 在输入的末尾", 0, 0);
        row("10 before", "before 'return'", "先于 'return'", 0, 0);
        row("11 token", "')' token", "')' 标识符", 0, 0);
        row("12 primary", "expected primary-expression before ')' token", "期待出现 基本表达式 先于 ')' 标识符", 0, 0);
        row("13 function", "main.cpp: In function 'int main()':", "行 在函数中 'int main()':", 0, 0);
        row("14 15 iso", "main.cpp:3: error: ISO C++ forbids declaration of 'x' with no type",
            "行3: 错误: c++标准库中禁止声明 'x' 没有类型", 0, 1);
        // A plural counts once and keeps its trailing s after the replacement: 2 errors generated
        // counts one error.
        row("errors", "2 errors generated", "2 错误s generated", 0, 1);
        row("warnings", "3 warnings", "3 警告s", 1, 0);
        row("unexpected", "unexpected", "un期待出现", 0, 0);
        row("case-sensitive words", "Error ERROR Warning WARNING Expected", "Error ERROR Warning WARNING Expected", 0, 0);
        row("every occurrence", "error error error warning", "错误 错误 错误 警告", 1, 3);
        row("line ends stay", "a\r\nerror\nb\r", "a\r\n错误\nb\r", 0, 1);
        row("nothing", "", "", 0, 0);
    }
    void translations()
    {
        QFETCH(std::string, diagnostics);
        QFETCH(std::string, translated);
        QFETCH(int, warnings);
        QFETCH(int, errors);
        Globals globals;
        // Preset values that makeReport must overwrite rather than add to.
        globals.warningCount = 99; // nothing of an earlier report carries over
        globals.errorCount = 99;
        globals.diagnosticsText = "old";
        const Text report = makeReport(diagnostics, globals);
        QCOMPARE(globals.diagnosticsText, translated);
        QCOMPARE(globals.warningCount, warnings);
        QCOMPARE(globals.errorCount, errors);
        QCOMPARE(report, (errors == 0 ? successHeader(warnings) : failureHeader(warnings, errors)) + translated);
        // The translation alone equals the diagnostics part of the report.
        QCOMPARE(translateDiagnostics(diagnostics), translated);
    }

    void onePassMatchesThePasses_data()
    {
        // translateDiagnostics must equal the pass-by-pass reference on every row, the texts of
        // the earlier tests first.
        QTest::addColumn<std::string>("diagnostics");
        // The diagnostics of the tests above.
        const char *seen[] = {
            "main.cpp:7: error: expected ';' before 'return'", "In file included from main.cpp:1:",
            "main.cpp 12", "Main.cpp:3: MAIN.CPP:4:", "C:\\main.cpp:7:", "warning: no newline at end of file",
            "'x' does not name a type", "'y' was not declared in this scope",
            "fatal error: a.h: No such file or directory", "expected '}' at end of input",
            "expected primary-expression before ')' token", "main.cpp: In function 'int main()':",
            "main.cpp:3: error: ISO C++ forbids declaration of 'x' with no type", "2 errors generated",
            "unexpected", "error error error warning", "a\r\nerror\nb\r", "",
            "main.cpp: In function 'int main()':\nmain.cpp:3:3: error: expected ',' or ';' before 'return'\n"
            "    3 |   return x;\n      |   ^~~~~~\ncollect2: error: ld returned 1 exit status\n",
        };
        int i = 0;
        for (const char *text : seen)
            QTest::addRow("seen %d", i++) << std::string(text);

        // Random mixes of the phrases, pieces of them, their translations and other bytes,
        // so that occurrences touch, overlap and cross one another.
        std::vector<std::string> pieces;
        for (const Translation &row : diagnosticTranslations) {
            const std::string find(row.find);
            pieces.push_back(find);
            pieces.push_back(std::string(row.replacement));
            // Splits each find text at cuts 1, 4, 7 and on; main.cpp: (9 bytes) gives m and
            // ain.cpp:, main and .cpp:, main.cp and p:.
            for (size_t cut = 1; cut < find.size(); cut += 3) {
                pieces.push_back(find.substr(0, cut));
                pieces.push_back(find.substr(cut));
            }
        }
        // Blanks, line ends, single letters and lone high bytes that can join with neighbouring
        // pieces.
        for (const char *other : {" ", "\r\n", "\n", ":", "e", "d", "n", "a ", "\xD0", "\xD0\xD0", "\x81", "x"})
            pieces.push_back(other);
        // A fixed seed gives the same 400 rows on every run, so a failing mix row can be rerun by
        // its name.
        QRandomGenerator random(20240611);
        for (int mix = 0; mix < 400; ++mix) {
            std::string text;
            // Each mix joins between 1 and 40 pieces.
            const int count = 1 + int(random.bounded(40));
            for (int k = 0; k < count; ++k)
                text += pieces[random.bounded(quint32(pieces.size()))];
            QTest::addRow("mix %d", mix) << text;
        }
    }
    void onePassMatchesThePasses()
    {
        QFETCH(std::string, diagnostics);
        Text passes = diagnostics;
        for (const Translation &row : diagnosticTranslations)
            passes = replaceAll(passes, row.find, row.replacement);
        QCOMPARE(translateDiagnostics(diagnostics), passes);
        Globals globals;
        const Text report = makeReport(diagnostics, globals);
        QCOMPARE(globals.diagnosticsText, passes);
        // The header follows the error count, as in the other report tests.
        QCOMPARE(report, (globals.errorCount == 0 ? successHeader(globals.warningCount)
                                                  : failureHeader(globals.warningCount, globals.errorCount))
                             + passes);
    }

    void reportReadsUpToAZeroByte()
    {
        Globals globals;
        // makeReport stops at the first zero byte: warning\0error counts one warning and no error,
        // and only the translated warning follows the header.
        const Text report = makeReport(std::string("warning\0error", 13), globals);
        QCOMPARE(report, successHeader(1) + "警告");
        QCOMPARE(globals.errorCount, 0);
        // A missing file loads as empty bytes, giving the zero-warning header alone and an empty
        // diagnostics text.
        QCOMPARE(makeReport(loadFileBytes("c:\\no such file"), globals), successHeader(0));
        QCOMPARE(globals.diagnosticsText, std::string());
    }

    void translationTableHasItsRows()
    {
        // The table's size and end rows are pinned, since the pass-by-pass reference applies its
        // rows in this order.
        QCOMPARE(std::size(diagnosticTranslations), size_t(15));
        QCOMPARE(diagnosticTranslations[0].find, std::string_view("main.cpp:"));
        QCOMPARE(diagnosticTranslations[0].replacement, std::string_view("\xD0\xD0"));
        QCOMPARE(diagnosticTranslations[14].find, std::string_view("with no type"));
    }

    void outOfDate_data()
    {
        QTest::addColumn<std::string>("editorText");
        QTest::addColumn<std::string>("lastBuiltSource");
        QTest::addColumn<bool>("outOfDate");
        // Comparison is byte for byte: an empty editor on a fresh start counts as built, while
        // differing line ends or a single changed GBK byte count as out of date.
        QTest::newRow("fresh start, empty editor") << std::string() << std::string() << false;
        QTest::newRow("fresh start, some text") << std::string("int main(){}") << std::string() << true;
        QTest::newRow("unchanged") << std::string("int main(){}") << std::string("int main(){}") << false;
        QTest::newRow("one byte changed") << std::string("int main(){}") << std::string("int main(){ }") << true;
        QTest::newRow("line ends differ") << std::string("a\r\n") << std::string("a\n") << true;
        QTest::newRow("longer") << std::string("ab") << std::string("a") << true;
        QTest::newRow("editor emptied") << std::string() << std::string("a") << true;
        QTest::newRow("same gbk") << std::string("// 中文") << std::string("// 中文") << false;
        QTest::newRow("gbk byte differs") << std::string("\xD6\xD0") << std::string("\xD6\xD1") << true;
    }
    void outOfDate()
    {
        QFETCH(std::string, editorText);
        QFETCH(std::string, lastBuiltSource);
        QFETCH(bool, outOfDate);
        QCOMPARE(isOutOfDate(editorText, lastBuiltSource), outOfDate);

        // The check itself: an out-of-date program is deleted and the text taken over.
        QVERIFY(storeFileBytes(builtProgramPath, "program"));
        Globals globals;
        globals.lastBuiltSource = lastBuiltSource;
        // A pro.exe was written just above so its removal by the check can be seen; out of date
        // means the check returns true and deletes it.
        QCOMPARE(checkOutOfDate(globals, editorText), outOfDate);
        // When out of date the text is taken over as lastBuiltSource; otherwise it stays as it
        // was.
        QCOMPARE(globals.lastBuiltSource, outOfDate ? editorText : lastBuiltSource);
        QCOMPARE(QFile::exists(m_driveC + "/pro.exe"), !outOfDate);
        QVERIFY(!checkOutOfDate(globals, editorText)); // a second check finds nothing new
    }

    void jumpTargetLine_data()
    {
        // The rows show: every 行 is dropped, the text before the first colon is read as a number
        // and one subtracted, so 行12:5 gives 11, 行1行2 gives 12 - 1 = 11, 行-3 gives -4, 0.5 gives
        // 0, and no number before a colon gives -1.
        QTest::addColumn<std::string>("line");
        QTest::addColumn<int>("target");
        QTest::newRow("line and column") << std::string("行12:5: 错误: 期待出现 ';' 先于 'return'") << 11;
        QTest::newRow("no column") << std::string("行7: 错误: 期待出现 ';'") << 6;
        QTest::newRow("counts line") << std::string("警告:1    错误:2") << -1;
        QTest::newRow("first line") << std::string("行1: x") << 0;
        QTest::newRow("line 0") << std::string("行0: x") << -1;
        QTest::newRow("every 行 taken out") << std::string("行1行2: x") << 11;
        QTest::newRow("0.5 truncates to the first line") << std::string("0.5: x") << 0;
        QTest::newRow("negative") << std::string("行-3: x") << -4;
        QTest::newRow("no colon") << std::string("编译成功！！！") << -1;
        QTest::newRow("building") << std::string("编译中...") << -1;
        QTest::newRow("empty") << std::string() << -1;
        QTest::newRow("in function") << std::string("行 在函数中 'int main()':") << -1;
        QTest::newRow("linker line") << std::string("行(.text+0x5): undefined reference to `f()'") << -1;
        QTest::newRow("digits without colon") << std::string("行12") << -1;
        QTest::newRow("only a colon") << std::string(":") << -1;
    }
    void jumpTargetLine()
    {
        QFETCH(std::string, line);
        QFETCH(int, target);
        QCOMPARE(parvix::jumpTargetLine(line), target);
    }

    void lineAtPosition_data()
    {
        // The span of the line holding position: a position on a break belongs to the line before
        // it, CR LF counts as one break, a paragraph separator also breaks, negative positions
        // fall to the first line and those past the end to the last.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("length");
        const QString lf = "ab\ncde";
        QTest::newRow("first line start") << lf << qsizetype(0) << qsizetype(0) << qsizetype(2);
        QTest::newRow("inside first line") << lf << qsizetype(1) << qsizetype(0) << qsizetype(2);
        QTest::newRow("on the break") << lf << qsizetype(2) << qsizetype(0) << qsizetype(2);
        QTest::newRow("second line") << lf << qsizetype(3) << qsizetype(3) << qsizetype(3);
        QTest::newRow("end of text") << lf << qsizetype(6) << qsizetype(3) << qsizetype(3);
        QTest::newRow("past the end") << lf << qsizetype(99) << qsizetype(3) << qsizetype(3);
        QTest::newRow("negative") << lf << qsizetype(-5) << qsizetype(0) << qsizetype(2);
        const QString crlf = "ab\r\ncd";
        QTest::newRow("on CR") << crlf << qsizetype(2) << qsizetype(0) << qsizetype(2);
        QTest::newRow("on LF of CR LF") << crlf << qsizetype(3) << qsizetype(0) << qsizetype(2);
        QTest::newRow("after CR LF") << crlf << qsizetype(4) << qsizetype(4) << qsizetype(2);
        QTest::newRow("empty line") << QString("a\n\nb") << qsizetype(2) << qsizetype(2) << qsizetype(0);
        QTest::newRow("paragraph separator") << (QString("ab") + QChar::ParagraphSeparator + "cd") << qsizetype(4)
                                             << qsizetype(3) << qsizetype(2);
        QTest::newRow("empty text") << QString() << qsizetype(0) << qsizetype(0) << qsizetype(0);
        // Positions count UTF-16 units: the seven-character header plus its line feed put the
        // second line at 8, and 行12:5: x is 8 long.
        QTest::newRow("chinese") << QString::fromUtf8(u8"编译成功！！！\n行12:5: x") << qsizetype(10) << qsizetype(8)
                                 << qsizetype(8);
        // A long report: positions past 65,535 reach their own line, not one 65,536 earlier.
        QString longText = QString(70000, 'x') + "\n" + QString::fromUtf8(u8"行12:5: 错误") + "\nend";
        // 70000 x's and a line feed put the report line at 70001; 行12:5: 错误 is 9 units long.
        QTest::newRow("past 65535") << longText << qsizetype(70003) << qsizetype(70001) << qsizetype(9);
        QTest::newRow("past 131071") << (QString(140000, 'y') + "\nzz") << qsizetype(140002) << qsizetype(140001)
                                     << qsizetype(2);
    }
    void lineAtPosition()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, position);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        QCOMPARE(parvix::lineAtPosition(text, position), (LineSpan{start, length}));
    }

    void jumpFromALongReport()
    {
        // The box's text, the clicked line found from the selection start, then its number.
        const QString box = toQt(successHeader(0)) + QString(70000, '-') + "\r\n"
                            + toQt("行12:5: 错误: 期待出现 ';' 先于 'return'") + "\r\n";
        // One past the start of 12:5, so the position lies inside the numbered line and beyond
        // 65,535 in the text.
        const qsizetype clicked = box.indexOf(u"12:5") + 1;
        QVERIFY(clicked > 65535);
        const LineSpan span = parvix::lineAtPosition(box, clicked);
        QCOMPARE(parvix::jumpTargetLine(fromQt(box.mid(span.start, span.length))), 11);
    }
};

// Uses a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestBuild)
#include "test_build.moc"
