// The set-up's package step, run against stand-ins for dpkg-query, apt-get, dpkg-deb and qtpaths6
// on a PATH of the test's own: it looks for the programs and the Qt plugin the workbench needs
// rather than for package names, installs a candidate package only when its archive holds the
// file, installs only what is missing, always with --no-remove, names what it installed, and
// stops with the missing program's name where apt cannot install it without removing something.
#include "childrun.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace parvix::testing;

namespace {

// The tools the step needs from the machine besides the stand-ins.
constexpr const char *kRealTools[] = {"env", "grep", "sed", "mktemp", "rm", "mkdir", "cat"};

// Where the stand-ins put Qt's plugins, and what a package archive lists for each file.
constexpr const char kQtPlugins[] = "qt-plugins";
constexpr const char kArchivePluginFolder[] = "./usr/lib/x86_64-linux-gnu/qt6/plugins/";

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
// would have to remove another, and otherwise installs a package by making what "provides"
// lists for it ("package file" lines: a program, or a file with a '/' under Qt's plugin
// folder, or "-" for a package that ships neither). `apt-get download` fetches an archive
// that dpkg-deb -c lists with those files, for a package that "provides" names at all.
// qtpaths6 names the plugin folder, and `id` answers root.
void makeStandIns(const Stage &stage, const QStringList &present)
{
    QVERIFY(QDir().mkpath(stage.bin()));
    for (const char *tool : kRealTools) {
        const QString real = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        QVERIFY2(!real.isEmpty(), tool);
        QVERIFY(QFile::link(real, stage.bin() + QLatin1Char('/') + QString::fromLatin1(tool)));
    }
    const QByteArray state = stage.dir.path().toUtf8();
    const QByteArray plugins = state + '/' + kQtPlugins;
    const QByteArray chmod = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("chmod")));
    writeScript(stage.bin() + QStringLiteral("/id"), "#!/bin/sh\necho 0\n");
    writeScript(stage.bin() + QStringLiteral("/qtpaths6"), "#!/bin/sh\necho '" + plugins + "'\n");
    writeScript(stage.bin() + QStringLiteral("/dpkg-deb"), "#!/bin/sh\n[ \"$1\" = -c ] && cat \"$2\"\n");
    writeScript(stage.bin() + QStringLiteral("/dpkg-query"),
                "#!/bin/sh\nfor last; do :; done\n"
                "if grep -qx \"$last\" '" + state + "/absent'; then exit 1; fi\n"
                "printf 'install ok installed'\n");
    writeScript(stage.bin() + QStringLiteral("/apt-get"),
                "#!/bin/sh\necho \"$*\" >> '" + state + "/log'\n"
                "for last; do :; done\n"
                "case \" $* \" in *' download '*)\n"
                "  grep -q \"^$last \" '" + state + "/provides' || { echo \"E: Unable to locate package $last\" >&2; exit 100; }\n"
                "  grep \"^$last \" '" + state + "/provides' | while read -r package file; do\n"
                "    case $file in -) ;; */*) echo '" + kArchivePluginFolder + "'\"$file\" ;; *) echo \"./usr/bin/$file\" ;; esac\n"
                "  done > \"${last}_1_amd64.deb\"\n"
                "  exit 0 ;;\n"
                "esac\n"
                "[ \"$1\" = install ] || exit 0\n"
                "for word; do\n"
                "  case $word in -*|install) continue ;; esac\n"
                "  if grep -qx \"$word\" '" + state + "/refused'; then\n"
                "    echo 'E: Packages need to be removed but remove is disabled.' >&2; exit 100\n"
                "  fi\n"
                "done\n"
                "for word; do\n"
                "  grep \"^$word \" '" + state + "/provides' | while read -r package file; do\n"
                "    case $file in\n"
                "    -) ;;\n"
                "    */*) mkdir -p \"$(echo '" + plugins + "'/\"$file\" | sed 's|/[^/]*$||')\"; : > '" + plugins + "'/\"$file\" ;;\n"
                "    *) printf '#!/bin/sh\\n' > '" + state + "/bin/'\"$file\"; " + chmod + " +x '" + state + "/bin/'\"$file\" ;;\n"
                "    esac\n"
                "  done\n"
                "done\n");
    for (const QString &file : present) {
        if (file.contains(QLatin1Char('/'))) {
            const QString path = stage.state(QString::fromLatin1(kQtPlugins) + QLatin1Char('/') + file);
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            writeLines(path, {});
        } else {
            writeScript(stage.bin() + QLatin1Char('/') + file, "#!/bin/sh\n");
        }
    }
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

        const QString svg = QStringLiteral("imageformats/libqsvg.so");
        const QStringList all {"luit", "xterm", "galculator", svg};
        // What each release's packages ship: Debian 12 has luit in x11-utils and the SVG image
        // plugin in libqt6svg6; Debian 13 has luit in its own package and the plugin in
        // qt6-svg-plugins, and no x11-utils or libqt6svg6 that ships either.
        const QStringList bookworm {"x11-utils luit", "luit luit", "xterm xterm", "galculator galculator", "libqt6svg6 " + svg};
        const QStringList trixie {"x11-utils xdpyinfo", "luit luit", "xterm xterm", "galculator galculator",
                                  "libqt6svg6 -", "qt6-svg-plugins " + svg};
        QTest::newRow("all there: apt is not called")
            << all << QStringList {} << bookworm << QStringList {} << QStringList {} << QString();
        QTest::newRow("luit missing on 12: x11-utils ships it, the luit package is not asked for")
            << QStringList {"xterm", "galculator", svg} << QStringList {} << bookworm << QStringList {}
            << QStringList {"x11-utils"} << QString();
        QTest::newRow("luit missing on 13: x11-utils ships none, the luit package is installed alone")
            << QStringList {"xterm", "galculator", svg} << QStringList {} << trixie << QStringList {}
            << QStringList {"luit"} << QString();
        QTest::newRow("luit only by removing a package")
            << QStringList {"xterm", "galculator", svg} << QStringList {} << bookworm << QStringList {"x11-utils", "luit"}
            << QStringList {"x11-utils", "luit"} << QString("luit is missing");
        QTest::newRow("SVG plugin missing on 13: qt6-svg-plugins ships it")
            << QStringList {"luit", "xterm", "galculator"} << QStringList {} << trixie << QStringList {}
            << QStringList {"qt6-svg-plugins"} << QString();
        QTest::newRow("SVG plugin missing on 12: libqt6svg6 ships it")
            << QStringList {"luit", "xterm", "galculator"} << QStringList {} << bookworm << QStringList {}
            << QStringList {"libqt6svg6"} << QString();
        QTest::newRow("a fresh 13: luit and the SVG plugin from their own packages")
            << QStringList {} << QStringList {} << trixie << QStringList {}
            << QStringList {"luit", "xterm", "galculator", "qt6-svg-plugins"} << QString();
        QTest::newRow("no package ships the SVG plugin")
            << QStringList {"luit", "xterm", "galculator"} << QStringList {} << QStringList {"libqt6svg6 -"} << QStringList {}
            << QStringList {} << QString("imageformats/libqsvg.so is missing");
        QTest::newRow("another calculator will do")
            << QStringList {"luit", "xterm", "kcalc", svg} << QStringList {} << bookworm << QStringList {}
            << QStringList {} << QString();
        QTest::newRow("no calculator")
            << QStringList {"luit", "xterm", svg} << QStringList {} << bookworm << QStringList {}
            << QStringList {"galculator"} << QString();
        QTest::newRow("no calculator to be had")
            << QStringList {"luit", "xterm", svg} << QStringList {} << bookworm << QStringList {"galculator"}
            << QStringList {"galculator"} << QString("gnome-calculator or kcalc or galculator or xcalc is missing");
        QTest::newRow("no terminal")
            << QStringList {"luit", "galculator", svg} << QStringList {} << bookworm << QStringList {}
            << QStringList {"xterm"} << QString();
        QTest::newRow("missing packages in one call")
            << all << QStringList {"qt6-base-dev", "appstream"} << bookworm << QStringList {}
            << QStringList {"qt6-base-dev appstream"} << QString();
        QTest::newRow("a missing package only by removing another")
            << all << QStringList {"desktop-file-utils"} << bookworm << QStringList {"desktop-file-utils"}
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
        // The package lists are brought up to date once, before the first download or install.
        QVERIFY(log.count(QStringLiteral("update")) <= 1);
        if (!log.isEmpty())
            QCOMPARE(log.first(), QStringLiteral("update"));
        if (!installs.isEmpty())
            QCOMPARE(log.count(QStringLiteral("update")), 1);

        const QString said = QString::fromUtf8(run.err);
        if (failure.isEmpty()) {
            QVERIFY2(run.exitCode == 0, run.report().constData());
            // It names what it installed.
            const QString summary = installs.isEmpty() ? QStringLiteral("setup: every package needed was installed already")
                                                       : QStringLiteral("setup: installed ") + installs.join(QLatin1Char(' '));
            QVERIFY2(QString::fromUtf8(run.out).contains(summary), run.report().constData());
        } else {
            QVERIFY2(run.exitCode != 0, run.report().constData());
            QVERIFY2(said.contains(failure), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("nothing was removed")), qPrintable(said));
        }
    }
};

QTEST_GUILESS_MAIN(TestSetup)
#include "test_setup.moc"
