// The set-up's package step, run against stand-ins for dpkg-query and apt-get on a PATH of
// the test's own: it looks for the programs the workbench starts rather than for package
// names, installs only what is missing, always with --no-remove, and stops with the missing
// program's name where apt cannot install it without removing something.
#include "childrun.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace parvix::testing;

namespace {

// The tools the step needs from the machine besides the stand-ins.
constexpr const char *kRealTools[] = {"env", "grep"};

struct Stage {
    QTemporaryDir dir;
    QString bin() const { return dir.filePath(QStringLiteral("bin")); }
    QString state(const QString &name) const { return dir.filePath(name); }
};

void writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString &line : lines)
        file.write(line.toUtf8() + '\n');
}

// A PATH of stand-ins: dpkg-query calls every package installed but those in "absent";
// apt-get logs each call to "log", refuses the packages in "refused" as apt does when it
// would have to remove another, and otherwise installs a package by making the programs that
// "provides" lists for it ("package program" lines). `id` answers root.
void makeStandIns(const Stage &stage, const QStringList &programs)
{
    QVERIFY(QDir().mkpath(stage.bin()));
    for (const char *tool : kRealTools) {
        const QString real = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        QVERIFY2(!real.isEmpty(), tool);
        QVERIFY(QFile::link(real, stage.bin() + QLatin1Char('/') + QString::fromLatin1(tool)));
    }
    const QByteArray state = stage.dir.path().toUtf8();
    const QByteArray chmod = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("chmod")));
    writeScript(stage.bin() + QStringLiteral("/id"), "#!/bin/sh\necho 0\n");
    writeScript(stage.bin() + QStringLiteral("/dpkg-query"),
                "#!/bin/sh\nfor last; do :; done\n"
                "if grep -qx \"$last\" '" + state + "/absent'; then exit 1; fi\n"
                "printf 'install ok installed'\n");
    writeScript(stage.bin() + QStringLiteral("/apt-get"),
                "#!/bin/sh\necho \"$*\" >> '" + state + "/log'\n"
                "[ \"$1\" = install ] || exit 0\n"
                "for word; do\n"
                "  case $word in -*|install) continue ;; esac\n"
                "  if grep -qx \"$word\" '" + state + "/refused'; then\n"
                "    echo 'E: Packages need to be removed but remove is disabled.' >&2; exit 100\n"
                "  fi\n"
                "done\n"
                "for word; do\n"
                "  grep \"^$word \" '" + state + "/provides' | while read -r package program; do\n"
                "    printf '#!/bin/sh\\n' > '" + state + "/bin/'\"$program\"; " + chmod + " +x '" + state + "/bin/'\"$program\"\n"
                "  done\n"
                "done\n");
    for (const QString &program : programs)
        writeScript(stage.bin() + QLatin1Char('/') + program, "#!/bin/sh\n");
}

// The package lists of the install calls in the log, one "a b" text per call.
QStringList installCalls(const QStringList &log)
{
    QStringList calls;
    for (const QString &line : log) {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.value(0) != QStringLiteral("install"))
            continue;
        QStringList packages;
        for (const QString &word : words.mid(1))
            if (!word.startsWith(QLatin1Char('-')))
                packages << word;
        calls << packages.join(QLatin1Char(' '));
    }
    return calls;
}

} // namespace

class TestSetup : public QObject {
    Q_OBJECT

private slots:
    void packageStep_data()
    {
        QTest::addColumn<QStringList>("programs");  // on PATH before the step
        QTest::addColumn<QStringList>("absent");    // packages not installed
        QTest::addColumn<QStringList>("provides");  // "package program" that apt's package brings
        QTest::addColumn<QStringList>("refused");   // packages apt cannot install without a removal
        QTest::addColumn<QStringList>("installs");  // the install calls expected, in order
        QTest::addColumn<QString>("failure");       // what the step says when it stops; empty: it ends well

        const QStringList all {"luit", "xterm", "galculator"};
        const QStringList shipped {"x11-utils luit", "luit luit", "xterm xterm", "galculator galculator"};
        QTest::newRow("all there: apt is not called")
            << all << QStringList {} << shipped << QStringList {} << QStringList {} << QString();
        QTest::newRow("luit missing: x11-utils ships it, the luit package is not asked for")
            << QStringList {"xterm", "galculator"} << QStringList {} << shipped << QStringList {}
            << QStringList {"x11-utils"} << QString();
        QTest::newRow("luit in a package of its own")
            << QStringList {"xterm", "galculator"} << QStringList {} << QStringList {"luit luit"} << QStringList {}
            << QStringList {"x11-utils", "luit"} << QString();
        QTest::newRow("luit only by removing a package")
            << QStringList {"xterm", "galculator"} << QStringList {} << shipped << QStringList {"x11-utils", "luit"}
            << QStringList {"x11-utils", "luit"} << QString("the program luit is missing");
        QTest::newRow("another calculator will do")
            << QStringList {"luit", "xterm", "kcalc"} << QStringList {} << shipped << QStringList {}
            << QStringList {} << QString();
        QTest::newRow("no calculator")
            << QStringList {"luit", "xterm"} << QStringList {} << shipped << QStringList {}
            << QStringList {"galculator"} << QString();
        QTest::newRow("no calculator to be had")
            << QStringList {"luit", "xterm"} << QStringList {} << shipped << QStringList {"galculator"}
            << QStringList {"galculator"} << QString("the program gnome-calculator or kcalc or galculator or xcalc is missing");
        QTest::newRow("no terminal")
            << QStringList {"luit", "galculator"} << QStringList {} << shipped << QStringList {}
            << QStringList {"xterm"} << QString();
        QTest::newRow("missing packages in one call")
            << all << QStringList {"qt6-base-dev", "appstream"} << shipped << QStringList {}
            << QStringList {"qt6-base-dev appstream"} << QString();
        QTest::newRow("a missing package only by removing another")
            << all << QStringList {"desktop-file-utils"} << shipped << QStringList {"desktop-file-utils"}
            << QStringList {"desktop-file-utils"} << QString("desktop-file-utils");
    }
    void packageStep()
    {
        QFETCH(QStringList, programs);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, provides);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, installs);
        QFETCH(QString, failure);
        Stage stage;
        QVERIFY(stage.dir.isValid());
        makeStandIns(stage, programs);
        writeLines(stage.state(QStringLiteral("absent")), absent);
        writeLines(stage.state(QStringLiteral("provides")), provides);
        writeLines(stage.state(QStringLiteral("refused")), refused);
        writeLines(stage.state(QStringLiteral("log")), {});

        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), stage.bin());
        const ChildRun run = runToEnd(QStringLiteral("/bin/sh"), {QStringLiteral(PARVIX_SOURCE_DIR "/scripts/packages.sh")},
                                      environment, 60000);
        QVERIFY(run.finished);
        QFile logFile(stage.state(QStringLiteral("log")));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QStringList log = QString::fromUtf8(logFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        QCOMPARE(installCalls(log), installs);
        for (const QString &line : log)
            if (line.startsWith(QStringLiteral("install")))
                QVERIFY2(line.contains(QStringLiteral(" --no-remove")) && line.contains(QStringLiteral(" -y")), qPrintable(line));
        // The package lists are brought up to date once, before the first install.
        QCOMPARE(log.count(QStringLiteral("update")), installs.isEmpty() ? 0 : 1);
        if (!installs.isEmpty())
            QCOMPARE(log.first(), QStringLiteral("update"));

        const QString said = QString::fromUtf8(run.err);
        if (failure.isEmpty()) {
            QVERIFY2(run.exitCode == 0, run.report().constData());
        } else {
            QVERIFY2(run.exitCode != 0, run.report().constData());
            QVERIFY2(said.contains(failure), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("nothing was removed")), qPrintable(said));
        }
    }
};

QTEST_GUILESS_MAIN(TestSetup)
#include "test_setup.moc"
