// The compiler front (bin/g++.exe) on its own, run as the workbench runs it: one compile where
// the source has not changed, everything else straight through to g++, the bounds and the
// line that tells which one ended a compile, and a termination passed on to the compiler.
// The counting front is the same program over a real compiler that logs each of its starts.
#include "buildreport.h"
#include "gbkcodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(std::string)

namespace {

// What the test does to the folder between the diagnostic run and the build run. Each value has
// its own case in the switch, and each data row pairs it with the number of compiler starts and
// the program output it expects.
enum class Between { Nothing, SameTextWritten, TextChanged, HeaderChanged, OutputRemoved, OutputReplaced };

// The outcome of one run of a front. finished stays false in two cases: when run() returns early
// for a QProcess the caller started itself, and when the wait times out.
struct FrontRun {
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QByteArray out;
    QByteArray err;
};

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one. So starts() gives 0 before any log exists, and statField() gives an empty field for a
// process that is gone.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A large table of numbers: a few MB of assembly, compiled in a second.
QByteArray bigTable()
{
    QByteArray source = "int table[] = {";
    // 200000 entries; the largest is 199999 * 7919 = 1583792081, which still fits in an int. The
    // generated assembly is what the 512 KB file-size row below pushes past its bound.
    for (int i = 0; i < 200000; ++i)
        source += QByteArray::number(i * 7919) + ',';
    return source + "};\nint main() { return table[3] & 1; }\n";
}

} // namespace

// init() runs before every test function and every data row, so each row starts in an empty
// drive_c folder with no start log. m_dir itself lives for the whole test object.
class TestCompilerFront : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;

    // The start log sits in m_dir, outside drive_c, so it never appears in the folder listing that
    // the first test compares.
    QString log() const { return m_dir.path() + "/starts.log"; }
    QString inFolder(const char *name) const { return m_folder + '/' + QLatin1String(name); }
    // Counts the newline-ended lines in the log, one for each compiler start logged there; the
    // count is 0 while the log does not exist.
    int starts() const { return int(readFile(log()).count('\n')); }

    // The front run in the build folder with LC_ALL=C, under the given extra bound, its
    // standard error into errorFile when one is named ("2> out.info").
    FrontRun run(const QString &front, const QStringList &arguments, const QString &errorFile = {},
                 int resource = -1, rlim_t bound = RLIM_INFINITY, QProcess *started = nullptr)
    {
        // When the caller passes its own QProcess, that process is configured and started, and
        // run() returns at once with finished still false. The caller then waits and signals it
        // itself, as endingTheFrontEndsTheCompiler does.
        QProcess local;
        QProcess &process = started ? *started : local;
        process.setWorkingDirectory(m_folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With the C locale, g++ prints its messages untranslated, which the tests match
        // literally, e.g. "warning: #warning look" and "No such file or directory".
        environment.insert("LC_ALL", "C");
        environment.insert("PARVIX_TEST_COMPILER_LOG", log());
        process.setProcessEnvironment(environment);
        if (!errorFile.isEmpty())
            process.setStandardErrorFile(errorFile);
        // The modifier runs in the child after fork and before exec. The bound therefore lands on
        // the front process and is inherited by everything it starts. Only the soft limit is
        // replaced; the hard limit read by getrlimit is written back as it was. A resource below 0
        // leaves all limits alone.
        process.setChildProcessModifier([resource, bound] {
            if (resource < 0)
                return;
            rlimit limit {};
            ::getrlimit(resource, &limit);
            limit.rlim_cur = bound;
            ::setrlimit(resource, &limit);
        });
        process.start(front, arguments);
        FrontRun result;
        if (started)
            return result;
        // Waits up to 120 s; on timeout finished is false, and the remaining fields are read
        // anyway.
        result.finished = process.waitForFinished(120000);
        result.exitCode = process.exitCode();
        result.exitStatus = process.exitStatus();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    FrontRun diagnosticRun(const QString &front = PARVIX_COUNTING_FRONT)
    {
        // The front keeps no stamp when an included file changed in the clock tick in which
        // the compile began, as it cannot tell before from during; a learner's headers are
        // older than that, and so are the test's once one tick has passed.
        QTest::qSleep(30);
        // Without -o, g++ writes a.out; standard error goes to out.info, the shape of the
        // workbench's diagnostic run.
        return run(front, {"main.cpp"}, inFolder("out.info"));
    }
    FrontRun buildRun(const QString &front = PARVIX_COUNTING_FRONT)
    {
        // Standard error stays in the pipe, so build.err can be compared byte for byte with the
        // out.info of the diagnostic run.
        return run(front, {"main.cpp", "-o", "pro.exe"});
    }
    QByteArray programOutput()
    {
        QProcess program;
        program.start(inFolder("pro.exe"), {});
        program.waitForFinished(30000);
        return program.readAllStandardOutput();
    }

private slots:
    // The folder is removed and made again on every run, then set to owner-only read, write and
    // execute (0700). The log is removed so that starts() counts only this row's compiles.
    void init()
    {
        m_folder = m_dir.path() + "/drive_c";
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile::remove(log());
    }

    // compilerStarts 1 means the build run took the a.out the diagnostic run made; 2 means it
    // compiled again. printed is V followed by the word, so a changed header, which makes V 2,
    // prints "2 one".
    void buildRunTakesWhatTheDiagnosticRunBuilt_data()
    {
        QTest::addColumn<Between>("between");
        QTest::addColumn<int>("compilerStarts");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("nothing") << Between::Nothing << 1 << QByteArray("1 one\n");
        QTest::newRow("the same text written again") << Between::SameTextWritten << 1 << QByteArray("1 one\n");
        QTest::newRow("a changed text") << Between::TextChanged << 2 << QByteArray("1 two\n");
        QTest::newRow("a changed header next to it") << Between::HeaderChanged << 2 << QByteArray("2 one\n");
        QTest::newRow("a.out removed") << Between::OutputRemoved << 2 << QByteArray("1 one\n");
        QTest::newRow("a.out replaced") << Between::OutputReplaced << 2 << QByteArray("1 one\n");
    }
    void buildRunTakesWhatTheDiagnosticRunBuilt()
    {
        QFETCH(Between, between);
        QFETCH(int, compilerStarts);
        QFETCH(QByteArray, printed);
        // The local header gives the compile a dependency to change, and the #warning gives the
        // diagnostic run output to compare with the build run's.
        const QByteArray source = "#include <cstdio>\n#include \"local.h\"\n#warning look\n"
                                  "int main() { std::printf(\"%d %s\\n\", V, \"one\"); }\n";
        writeFile(inFolder("main.cpp"), source);
        writeFile(inFolder("local.h"), "#define V 1\n");
        const FrontRun diagnostic = diagnosticRun();
        QVERIFY(diagnostic.finished && diagnostic.exitCode == 0);
        const QByteArray diagnostics = readFile(inFolder("out.info"));
        QVERIFY(diagnostics.contains("warning: #warning look"));
        // Kept so that pro.exe can be compared byte for byte with it when there is no second
        // compile.
        const QByteArray built = readFile(inFolder("a.out"));

        switch (between) {
        case Between::Nothing:
            break;
        // The file is removed and written again with identical bytes, and the row still expects
        // one start: a rewrite with the same text is not counted as a change.
        case Between::SameTextWritten:
            QFile::remove(inFolder("main.cpp"));
            writeFile(inFolder("main.cpp"), source);
            break;
        case Between::TextChanged:
            writeFile(inFolder("main.cpp"), QByteArray(source).replace("one", "two"));
            break;
        case Between::HeaderChanged:
            writeFile(inFolder("local.h"), "#define V 2\n");
            break;
        case Between::OutputRemoved:
            QFile::remove(inFolder("a.out"));
            break;
        // a.out is swapped for a copy of /bin/true. The row expects a second compile and the real
        // output, so the replaced file is not taken.
        case Between::OutputReplaced:
            QFile::remove(inFolder("a.out"));
            QVERIFY(QFile::copy("/bin/true", inFolder("a.out")));
            break;
        }
        const FrontRun build = buildRun();
        QVERIFY(build.finished);
        QCOMPARE(build.exitCode, 0);
        QCOMPARE(starts(), compilerStarts);
        QCOMPARE(programOutput(), printed);
        // The build run says what the compile says, whether it compiled or not.
        QCOMPARE(build.err, diagnostics);
        // umask has no read-only form: setting 0 returns the old mask, which is then put back
        // unchanged.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(inFolder("pro.exe")).constData(), &st), 0);
        // pro.exe gets the mode a fresh file gets under the current mask, e.g. 0755 under a umask
        // of 022.
        QCOMPARE(st.st_mode & 0777, 0777 & ~mask);
        if (compilerStarts == 1)
            QCOMPARE(readFile(inFolder("pro.exe")), built);
        // Besides the build files, the folder holds only the stamp.
        QStringList expected {"a.out", "local.h", "main.cpp", "out.info", "pro.exe", ".parvix-build-stamp"};
        // After the a.out removed row compiles again, a.out is still absent, so the build run
        // writes only pro.exe.
        if (between == Between::OutputRemoved)
            expected.removeOne("a.out");
        expected.sort();
        // QDir::Hidden is what lets the dot-named stamp show up in the listing.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // g++ fails for the missing header and no stamp is left. So the build run, once later.h
    // exists, compiles again (2 starts) and succeeds, and still leaves no stamp.
    void aFailedDiagnosticRunIsBuiltAnew()
    {
        writeFile(inFolder("main.cpp"), "#include \"later.h\"\nint main() { return V; }\n");
        const FrontRun diagnostic = diagnosticRun();
        QCOMPARE(diagnostic.exitCode, 1);
        QVERIFY(readFile(inFolder("out.info")).contains("later.h: No such file or directory"));
        writeFile(inFolder("later.h"), "#define V 0\n");
        QCOMPARE(buildRun().exitCode, 0);
        QCOMPARE(starts(), 2);
        QVERIFY(!QFile::exists(inFolder(".parvix-build-stamp")));
    }

    // The front says and does what g++ says and does, status included.
    void otherRunsPassStraightThrough_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("errorToFile");
        // A missing semicolon and an undeclared y, so g++ reports errors and exits non-zero.
        const QByteArray broken = "int main()\n{\n  int x = 1\n  return y;\n}\n";
        QTest::newRow("version") << QStringList {"--version"} << QByteArray() << false;
        QTest::newRow("no input") << QStringList {} << QByteArray() << false;
        QTest::newRow("unknown option") << QStringList {"--no-such-option", "main.cpp"} << broken << false;
        // The same arguments as a diagnostic run, with errors: the front must pass this through
        // rather than reuse anything.
        QTest::newRow("diagnostic run, errors") << QStringList {"main.cpp"} << broken << true;
        QTest::newRow("build run, errors") << QStringList {"main.cpp", "-o", "pro.exe"} << broken << false;
        QTest::newRow("preprocess") << QStringList {"-E", "-P", "main.cpp"} << QByteArray("#define A 42\nint a = A;\n") << false;
        QTest::newRow("object") << QStringList {"-c", "main.cpp"} << QByteArray("int f() { return 1; }\n") << false;
    }
    void otherRunsPassStraightThrough()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, source);
        QFETCH(bool, errorToFile);
        writeFile(inFolder("main.cpp"), source);
        const QString errorFile = errorToFile ? inFolder("out.info") : QString();
        // The system g++ runs first with the same arguments and error file, giving the expected
        // exit code, output and errors.
        const FrontRun bare = run(PARVIX_SYSTEM_GXX, arguments, errorFile);
        const QByteArray bareErrors = errorToFile ? readFile(errorFile) : bare.err;
        // main.o is read and then removed, so any main.o found after the front's run was written
        // by that run; only its presence is compared, not its bytes.
        const QByteArray bareObject = readFile(inFolder("main.o"));
        QFile::remove(inFolder("main.o"));
        const FrontRun front = run(PARVIX_COMPILER_FRONT, arguments, errorFile);
        QCOMPARE(front.exitCode, bare.exitCode);
        QCOMPARE(front.out, bare.out);
        QCOMPARE(errorToFile ? readFile(errorFile) : front.err, bareErrors);
        QCOMPARE(readFile(inFolder("main.o")).isEmpty(), bareObject.isEmpty());
    }

    void aBoundEndsTheCompileAndSaysWhy_data()
    {
        QTest::addColumn<int>("resource");
        QTest::addColumn<qulonglong>("bound");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("line");
        // The bounds are in the units of setrlimit: 300 * 1024 * 1024 = 314572800 bytes of address
        // space. Including /dev/zero feeds the compiler input that never ends.
        QTest::newRow("memory") << int(RLIMIT_AS) << qulonglong(300) * 1024 * 1024
                                << QByteArray("#include \"/dev/zero\"\nint main() {}\n")
                                << QString::fromUtf8(u8"编译器用尽了给它的内存（上限 300 MB）");
        // RLIMIT_CPU is counted in seconds; the whole standard library plus <regex> is meant to
        // take longer than 1 s to compile.
        QTest::newRow("CPU time") << int(RLIMIT_CPU) << qulonglong(1)
                                  << QByteArray("#include <bits/stdc++.h>\n#include <regex>\n"
                                              "int main() { std::regex r(\"a+\"); return std::regex_match(\"aa\", r); }\n")
                                  << QString::fromUtf8(u8"编译用时超过了上限（1 秒）");
        // RLIMIT_FSIZE is in bytes: 512 * 1024 = 524288, which bigTable's assembly exceeds.
        QTest::newRow("file size") << int(RLIMIT_FSIZE) << qulonglong(512) * 1024 << bigTable()
                                   << QString::fromUtf8(u8"编译器写出的文件超过了上限（512 KB）");
    }
    void aBoundEndsTheCompileAndSaysWhy()
    {
        QFETCH(int, resource);
        QFETCH(qulonglong, bound);
        QFETCH(QByteArray, source);
        QFETCH(QString, line);
        writeFile(inFolder("main.cpp"), source);
        // The bound is set on the front and inherited by g++ and the compiler below it.
        const FrontRun front = run(PARVIX_COMPILER_FRONT, {"main.cpp"}, inFolder("out.info"), resource, bound);
        QVERIFY(front.finished);
        // The front itself ends normally with a non-zero code, even though the compile below it
        // was stopped by the bound.
        QCOMPARE(front.exitStatus, QProcess::NormalExit);
        QVERIFY(front.exitCode != 0);
        const QByteArray diagnostics = readFile(inFolder("out.info"));
        // After trimming, the last line must be the front's line about the bound; lines.size() > 1
        // shows that g++ output came before it.
        const QList<QByteArray> lines = diagnostics.trimmed().split('\n');
        // The front's line follows what g++ said, and the report counts it as an error.
        QVERIFY2(parvix::toQt(lines.last().toStdString()).contains(line), diagnostics.constData());
        QVERIFY(lines.size() > 1);
        parvix::BuildGlobals globals;
        // makeReport reads the whole diagnostic text; a report that begins with the failure
        // heading shows that the front's line counts as an error.
        const parvix::Text report = parvix::makeReport(diagnostics.toStdString(), globals);
        QVERIFY(parvix::toQt(report).startsWith(QString::fromUtf8(u8"编译失败。。。")));
        QVERIFY(!QFile::exists(inFolder(".parvix-build-stamp")));
    }

    // Ending the front ends the compiler it runs: a termination goes on to the compiler's
    // process group, and a front that is killed outright takes the group with it.
    void endingTheFrontEndsTheCompiler_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGKILL") << int(SIGKILL);
    }
    void endingTheFrontEndsTheCompiler()
    {
        QFETCH(int, signal);
        // Including /dev/zero keeps cc1plus running until it is stopped, which gives the test time
        // to find it and signal the front.
        writeFile(inFolder("main.cpp"), "#include \"/dev/zero\"\n");
        QProcess front;
        run(PARVIX_COMPILER_FRONT, {"main.cpp"}, inFolder("out.info"), -1, RLIM_INFINITY, &front);
        QVERIFY(front.waitForStarted());
        // The compiler proper, once it runs: a process in the group of the front's child.
        pid_t compiler = 0;
        // The assignment is evaluated again on each poll, until a cc1plus whose grandparent is the
        // front appears or 30 s pass.
        QTRY_VERIFY_WITH_TIMEOUT((compiler = findCompilerProper(front.processId())) > 0, 30000);
        ::kill(pid_t(front.processId()), signal);
        QVERIFY(front.waitForFinished(30000));
        // The front dies from the signal in both rows, SIGTERM included, so Qt reports a crash
        // exit.
        QCOMPARE(front.exitStatus(), QProcess::CrashExit);
        QTRY_VERIFY_WITH_TIMEOUT(!alive(compiler), 10000);
    }

private:
    // Fields of /proc/<pid>/stat are numbered from 1: pid, then comm in parentheses, then state
    // (3) and parent pid (4). The comm may hold spaces or ')', so the split starts 2 bytes past
    // the last ')', and index 0 is field 3. A vanished process gives an empty field.
    static QByteArray statField(pid_t pid, int field)
    {
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        return fields.value(field - 3);
    }
    static bool alive(pid_t pid)
    {
        const QByteArray state = statField(pid, 3);
        // A zombie ("Z") still has a stat entry until it is reaped, so it counts as ended here.
        return !state.isEmpty() && state != "Z";
    }
    // cc1plus below the front: its parent is g++, whose parent is the front.
    static pid_t findCompilerProper(qint64 front)
    {
        // Names in /proc that are not numbers convert to 0 and are skipped. The first cc1plus
        // whose parent's parent is the front is returned; 0 means none yet, and the caller polls
        // again.
        const QStringList pids = QDir("/proc").entryList(QDir::Dirs);
        for (const QString &name : pids) {
            const pid_t pid = name.toInt();
            if (pid <= 0 || readFile(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() != "cc1plus")
                continue;
            const pid_t driver = statField(pid, 4).toInt();
            if (statField(driver, 4).toLongLong() == front)
                return pid;
        }
        return 0;
    }
};

QTEST_GUILESS_MAIN(TestCompilerFront)
#include "test_compilerfront.moc"
