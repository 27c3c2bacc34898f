// The install as `cmake --install` makes it with DESTDIR: the layout under the prefix, the
// link in bin/ to the program, the skin file's bytes, the menu entry, the icons and the
// AppStream metadata with their validators, the installed program starting from its link,
// and a second install over a prefix where files are there already.
#include "childrun.h"
#include "files.h"
#include "installtree.h"
#include "paths.h"
#include "runenvironment.h"
#include "skin.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>

using namespace parvix;
using namespace parvix::testing;

namespace {

// Paths relative to the install prefix, so that installed() can place them under m_dest and the
// second-install test can place them under its own prefix. QFileInfo(...).fileName() of these
// gives the bare names the desktop entry and the metainfo must refer to.
const QString kDesktopFile = QStringLiteral("share/applications/parvix.desktop");
const QString kMetainfoFile = QStringLiteral("share/metainfo/org.parvix.workbench.metainfo.xml");
const QString kRunFolder = QStringLiteral("lib/parvix/run");
// Each size needs an "NxN" folder in hicolor (16 gives "16x16"), one pngIcon row, and one PNG
// named in the desktop entry check.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Installs the build tree under the prefix /usr below destDir.
ChildRun installInto(const QString &destDir)
{
    // The environment is copied whole so that cmake finds its usual tools. DESTDIR puts every file
    // meant for /usr below destDir, so /usr/bin/parvix lands in destDir/usr/bin/parvix, which is
    // why the tests look under destDir + "/usr".
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), destDir);
    // The cmake command and build folder come in as macros. Callers read finished and exitCode
    // from the returned ChildRun, and report() gives them the failure text.
    return runToEnd(QStringLiteral(PARVIX_CMAKE_COMMAND),
                    {QStringLiteral("--install"), QStringLiteral(PARVIX_BUILD_DIR), QStringLiteral("--prefix"), QStringLiteral("/usr")},
                    environment);
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal only to
// empty content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// These are the skin bytes built into the program, against which the installed run1.skn and the
// rewritten one are compared byte for byte.
QByteArray skinBytes()
{
    return QByteArray(parvix::skinData().data(), qsizetype(parvix::skinData().size()));
}

// This is true as soon as one UTF-16 unit falls in the CJK Unified Ideographs block
// U+4E00..U+9FFF. "Parvix" gives false, and any text with a single Han character gives true.
bool hasChinese(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// The keys of a desktop entry's [Desktop Entry] group, by name with their locale ("Name[zh_CN]").
std::map<QString, QString> desktopEntryKeys(const QString &path)
{
    std::map<QString, QString> keys;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'))) {
        // A group header switches collecting on for [Desktop Entry] only, and off again at the
        // next header. Inside the group, a line counts when it has an '=' and is not a '#'
        // comment. The key is the text before the first '=' and the value is everything after it,
        // so "Exec=a=b" gives "a=b". A repeated key keeps its last value.
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys[line.section(QLatin1Char('='), 0, 0).trimmed()] = line.section(QLatin1Char('='), 1).trimmed();
    }
    return keys;
}

// The texts of an AppStream file that the menu and a software centre show, keyed by element
// and language ("summary", "summary@zh_CN", "p@zh_CN" for the description's paragraphs).
std::multimap<QString, QString> metainfoTexts(const QString &path)
{
    // Only these element names are collected. The description element itself is skipped, but
    // readNext still walks into it, so its p children are reached.
    static const QStringList leaves {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("summary"),
                                     QStringLiteral("p"), QStringLiteral("launchable"), QStringLiteral("binary")};
    std::multimap<QString, QString> texts;
    QXmlStreamReader xml(readAll(path));
    // After a parse error atEnd() turns true, so the loop stops and returns whatever was read
    // before the error.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || !leaves.contains(xml.name().toString()))
            continue;
        QString key = xml.name().toString();
        // A type attribute is appended after '/' and a language after '@'. So <launchable
        // type="desktop-id"> gives "launchable/desktop-id", and <p xml:lang="zh_CN"> gives
        // "p@zh_CN".
        if (const auto type = xml.attributes().value(QStringLiteral("type")); !type.isEmpty())
            key += QLatin1Char('/') + type.toString();
        if (const auto language = xml.attributes().value(QStringLiteral("xml:lang")); !language.isEmpty())
            key += QLatin1Char('@') + language.toString();
        // IncludeChildElements also takes in the text of inline child elements, and simplified()
        // folds line breaks and runs of blanks into single spaces. A multimap is used because a
        // description has several p entries per language.
        texts.emplace(key, xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified());
    }
    return texts;
}

} // namespace

// One install, made in initTestCase, is shared by every test, and the tests run in declaration
// order. installedProgramStartsFromItsLink overwrites the skin file and relies on the program to
// write it back. The over-an-install test makes its own install so that this one stays as first
// installed.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir m_dest;
    // This is m_dest/usr, the prefix that DESTDIR and --prefix /usr give.
    QString m_prefix;

    QString installed(const QString &name) const { return m_prefix + QLatin1Char('/') + name; }

private slots:
    // If the install fails, the whole case stops here with cmake's report, rather than failing
    // every later check one by one.
    void initTestCase()
    {
        QVERIFY(m_dest.isValid());
        m_prefix = m_dest.filePath(QStringLiteral("usr"));
        const ChildRun install = installInto(m_dest.path());
        QVERIFY2(install.finished && install.exitCode == 0, install.report().constData());
    }

    void prefixHoldsBinLibAndShareOnly()
    {
        // Only usr may appear under DESTDIR, so this catches any file installed outside the
        // prefix.
        QCOMPARE(folderEntries(m_dest.path()), QStringList {QStringLiteral("usr")});
        QCOMPARE(folderEntries(m_prefix), (QStringList {QStringLiteral("bin"), QStringLiteral("lib"), QStringLiteral("share")}));
    }

    void folderHoldsOnlyOurs_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("entries");
        // The expected list is "scalable" followed by one folder per size, such as "16x16" and
        // "256x256".
        QStringList hicolor {QStringLiteral("scalable")};
        for (int size : kIconSizes)
            hicolor << QStringLiteral("%1x%1").arg(size);
        QTest::newRow("bin") << "bin" << QStringList {"parvix"};
        QTest::newRow("lib") << "lib" << QStringList {"parvix"};
        // lib/parvix holds the run folder next to the skin file, which sits outside it.
        QTest::newRow("our folder") << "lib/parvix" << QStringList {"run", "run1.skn"};
        QTest::newRow("run folder") << kRunFolder
                                    << QStringList {"bin", "parvix", "parvix-console", QStringLiteral("C语言入门"), QStringLiteral("C++入门资料"), QStringLiteral("插入代码")};
        QTest::newRow("run folder's bin") << kRunFolder + "/bin" << QStringList {"g++.exe"};
        QTest::newRow("share") << "share" << QStringList {"applications", "doc", "icons", "man", "metainfo"};
        QTest::newRow("documents") << "share/doc/parvix" << QStringList {"changelog.gz", "copyright"};
        QTest::newRow("manual pages") << "share/man" << QStringList {"man1"};
        QTest::newRow("commands' manual pages") << "share/man/man1" << QStringList {"parvix.1.gz"};
        QTest::newRow("menu entries") << "share/applications" << QStringList {"parvix.desktop"};
        QTest::newRow("AppStream") << "share/metainfo" << QStringList {"org.parvix.workbench.metainfo.xml"};
        QTest::newRow("icon themes") << "share/icons" << QStringList {"hicolor"};
        QTest::newRow("icon sizes") << "share/icons/hicolor" << hicolor;
    }
    void folderHoldsOnlyOurs()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, entries);
        // The expected list is sorted before the compare, so the rows may name entries in any
        // order.
        entries.sort();
        QCOMPARE(folderEntries(installed(folder)), entries);
    }

    void binParvixIsARelativeLinkToTheProgram()
    {
        const QString link = installed(QStringLiteral("bin/parvix"));
        const QFileInfo program(installed(kRunFolder + QStringLiteral("/parvix")));
        QVERIFY(QFileInfo(link).isSymLink());
        // The link text must be exactly this relative path. That keeps the link working wherever
        // the prefix ends up, and here it resolves inside DESTDIR.
        QCOMPARE(linkText(link), QStringLiteral("../lib/parvix/run/parvix"));
        // The program itself must be a real executable file, not a second link.
        QVERIFY(program.isFile() && !program.isSymLink() && program.isExecutable());
        QCOMPARE(QFileInfo(link).canonicalFilePath(), program.canonicalFilePath());
    }

    void runFolderHoldsTheConsoleAndTheCompiler()
    {
        const QFileInfo console(installed(kRunFolder + QStringLiteral("/parvix-console")));
        QVERIFY(console.isFile() && console.isExecutable());
        // The compiler is the front, a program of ours that runs the system's g++.
        const QString compiler = installed(kRunFolder + QStringLiteral("/bin/g++.exe"));
        QVERIFY(QFileInfo(compiler).isFile() && !QFileInfo(compiler).isSymLink() && QFileInfo(compiler).isExecutable());
        // The installed compiler front must run and report g++, which shows that the system's g++
        // can be reached.
        const ChildRun version = runToEnd(compiler, {QStringLiteral("--version")});
        QVERIFY2(version.finished && version.exitCode == 0, version.report().constData());
        QVERIFY(version.out.contains("g++"));
    }

    void materialsAreTheSources_data()
    {
        QTest::addColumn<QString>("folder");
        // There is one row per material folder, and each row is named by its folder.
        for (const QString &folder : {QStringLiteral("C语言入门"), QStringLiteral("C++入门资料"), QStringLiteral("插入代码")})
            QTest::newRow(qPrintable(folder)) << folder;
    }
    void materialsAreTheSources()
    {
        QFETCH(QString, folder);
        const QString source = QStringLiteral(PARVIX_SOURCE_DIR "/materials/") + folder;
        const QString copy = installed(kRunFolder + QLatin1Char('/') + folder);
        // treeListing names ending in '/' are taken as folders and are left out of the byte
        // compare below.
        const QStringList listing = treeListing(source);
        // More than ten entries guards against a missing or empty source folder, which would make
        // the match trivial.
        QVERIFY(listing.size() > 10);
        QCOMPARE(treeListing(copy), listing);
        for (const QString &name : listing)
            if (!name.endsWith(QLatin1Char('/')))
                QVERIFY2(readAll(copy + QLatin1Char('/') + name) == readAll(source + QLatin1Char('/') + name), qPrintable(name));
    }

    void skinFileLiesWhereTheProgramWritesIt()
    {
        const QString skin = installed(QStringLiteral("lib/parvix/run1.skn"));
        QCOMPARE(readAll(skin), skinBytes());
        // The installed program's runDirectory is its own folder; its skin file is this one.
        const RunEnvironment saved = runEnvironment();
        // The run environment is swapped for the installed run folder. It is restored before
        // QCOMPARE, because a failing compare returns from the slot and would otherwise leave the
        // change in place for later tests.
        RunEnvironment e = saved;
        e.runFolder = installed(kRunFolder);
        setRunEnvironment(e);
        // skinFile() is turned into a native path so that it can be compared as text with the
        // installed path.
        const QString written = toNativePath(skinFile());
        setRunEnvironment(saved);
        QCOMPARE(written, skin);
    }

    void desktopEntry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("type") << "Type" << "Application";
        QTest::newRow("name") << "Name" << "Parvix";
        QTest::newRow("command") << "Exec" << "parvix";
        QTest::newRow("icon") << "Icon" << "parvix";
        QTest::newRow("no terminal") << "Terminal" << "false";
        // The trailing semicolon is part of the expected value, as desktop entries write lists.
        QTest::newRow("categories") << "Categories" << "Development;IDE;Education;";
    }
    void desktopEntry()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const auto keys = desktopEntryKeys(installed(kDesktopFile));
        // The key is checked before at(), so a missing key fails with its name instead of
        // throwing.
        QVERIFY2(keys.count(key), qPrintable(key));
        QCOMPARE(keys.at(key), value);
    }

    void desktopEntryIsChineseAndNamesWhatIsInstalled()
    {
        const auto keys = desktopEntryKeys(installed(kDesktopFile));
        // The Chinese name must use the zh_CN locale key, while Comment is read without a locale
        // and must itself hold Chinese.
        QVERIFY(keys.count(QStringLiteral("Name[zh_CN]")) && hasChinese(keys.at(QStringLiteral("Name[zh_CN]"))));
        QVERIFY(keys.count(QStringLiteral("Comment")) && hasChinese(keys.at(QStringLiteral("Comment"))));
        // Exec must name a program in the installed bin folder, and the Icon name must have both
        // the SVG and a PNG at every size.
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + keys.at(QStringLiteral("Exec")))).isExecutable());
        const QString icon = keys.at(QStringLiteral("Icon"));
        QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));
        for (int size : kIconSizes)
            QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon))));
    }

    void scalableIconIsDrawable()
    {
        QSvgRenderer icon(installed(QStringLiteral("share/icons/hicolor/scalable/apps/parvix.svg")));
        QVERIFY(icon.isValid());
        // A square viewBox lets the icon scale to the square sizes without stretching.
        QCOMPARE(icon.viewBoxF().width(), icon.viewBoxF().height());
    }

    void pngIcon_data()
    {
        QTest::addColumn<int>("size");
        for (int size : kIconSizes)
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void pngIcon()
    {
        QFETCH(int, size);
        const QString folder = QStringLiteral("share/icons/hicolor/%1x%1/apps").arg(size);
        // Each size folder must hold exactly this one PNG.
        QCOMPARE(folderEntries(installed(folder)), QStringList {QStringLiteral("parvix.png")});
        const QImage image(installed(folder + QStringLiteral("/parvix.png")));
        // The image must be exactly size by size pixels, e.g. 48x48 for the "48" row.
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);                  // the tile's corner is rounded off
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);  // its middle is drawn
    }

    void metainfoNamesTheDesktopEntryInBothLanguages()
    {
        const auto texts = metainfoTexts(installed(kMetainfoFile));
        // There must be exactly one id, and the file must be named after it. The name
        // org.parvix.workbench.metainfo.xml requires the id org.parvix.workbench.
        QCOMPARE(texts.count(QStringLiteral("id")), size_t(1));
        QCOMPARE(QFileInfo(kMetainfoFile).fileName(), texts.find(QStringLiteral("id"))->second + QStringLiteral(".metainfo.xml"));
        // The launchable must name the installed desktop entry, parvix.desktop.
        QCOMPARE(texts.find(QStringLiteral("launchable/desktop-id"))->second, QFileInfo(kDesktopFile).fileName());
        QCOMPARE(texts.find(QStringLiteral("binary"))->second, QStringLiteral("parvix"));
        QCOMPARE(texts.find(QStringLiteral("name"))->second, QStringLiteral("Parvix"));
        // For both summary and p there must be an English text free of Chinese and the same number
        // of zh_CN texts. find() returns the first entry of a key, so only the first one of each
        // is checked for Chinese.
        for (const QString &key : {QStringLiteral("summary"), QStringLiteral("p")}) {
            QVERIFY2(texts.count(key) >= 1, qPrintable(key));
            QVERIFY2(!hasChinese(texts.find(key)->second), qPrintable(key));
            const QString chinese = key + QStringLiteral("@zh_CN");
            QCOMPARE(texts.count(chinese), texts.count(key));
            QVERIFY2(hasChinese(texts.find(chinese)->second), qPrintable(chinese));
        }
    }

    void validatorAccepts_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList {} << kDesktopFile;
        QTest::newRow("AppStream metadata") << "appstreamcli" << QStringList {"validate", "--no-net", "--pedantic"} << kMetainfoFile;
    }
    void validatorAccepts()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        // The validator is looked up on PATH, and the row is skipped rather than failed where the
        // tool is missing.
        const QString program = QStandardPaths::findExecutable(validator);
        if (program.isEmpty())
            QSKIP(qPrintable(validator + QStringLiteral(" is not installed")));
        // The installed file is appended as the last argument, after any options.
        const ChildRun run = runToEnd(program, options << installed(file));
        QVERIFY2(run.finished && run.exitCode == 0, run.report().constData());
        // desktop-file-validate ends with 0 after a warning, too. A hint (the entry's three
        // main categories, which the menu may show it under each of) is no fault.
        QVERIFY2(!run.out.contains("error:") && !run.out.contains("warning:"), run.report().constData());
    }

    void installedProgramStartsFromItsLink()
    {
        // The program writes its skin file at start: a changed one comes back once it runs
        // from its own folder, found through bin/parvix.
        const QString skin = installed(QStringLiteral("lib/parvix/run1.skn"));
        // The skin file is made to differ so that the test can see the program rewrite it.
        QVERIFY(storeNativeFileBytes(skin, "changed"));
        // A fresh home and XDG data folder keep the program's writes out of the user's own files,
        // and the offscreen platform lets it start without a display.
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(installed(QStringLiteral("bin/parvix")), {});
        QVERIFY(program.waitForStarted());
        // The /proc entry of the started process gives the real file that ran. This shows which
        // program the bin link led to.
        const QString executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(program.processId())).symLinkTarget();
        // The wait lasts up to 90 seconds and ends early either when the skin file is back or when
        // the program has exited.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(skin) == skinBytes() || program.state() == QProcess::NotRunning, 90000);
        // Whether the program was still running is noted before kill(). A program that ended early
        // fails here with its standard error shown.
        const bool running = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished();
        QVERIFY2(running, program.readAllStandardError().constData());
        QCOMPARE(readAll(skin), skinBytes());
        QCOMPARE(executable, QFileInfo(installed(kRunFolder + QStringLiteral("/parvix"))).canonicalFilePath());
    }

    void installOverAnInstallReplacesOursAndKeepsTheRest()
    {
        QTemporaryDir dest;
        // The fresh install goes into a folder of its own, so that m_dest keeps serving as the
        // reference copy.
        QVERIFY(installInto(dest.path()).exitCode == 0);
        const QString prefix = dest.filePath(QStringLiteral("usr"));
        const QString snippet = kRunFolder + QStringLiteral("/插入代码/日期问题/判断闰年.cpp");
        // ours are files the install writes and must overwrite. theirs are files the install never
        // writes, which must survive untouched.
        const QStringList ours {QStringLiteral("lib/parvix/run1.skn"), kDesktopFile, kMetainfoFile, snippet,
                                kRunFolder + QStringLiteral("/parvix")};
        const QStringList theirs {QStringLiteral("bin/other-tool"), QStringLiteral("lib/other/data"),
                                  QStringLiteral("share/applications/other.desktop"),
                                  QStringLiteral("share/icons/hicolor/48x48/apps/other.png")};
        // Every listed file gets the content "stale " plus its name, e.g. "stale bin/other-tool".
        for (const QString &name : ours + theirs)
            QVERIFY(writeNativeFile(prefix + QLatin1Char('/') + name, "stale " + name.toUtf8()));
        // A file of another in the place of our link.
        QVERIFY(QFile::remove(prefix + QStringLiteral("/bin/parvix")));
        // The link is replaced by a regular file, so the install must turn it back into a link.
        QVERIFY(writeNativeFile(prefix + QStringLiteral("/bin/parvix"), "stale"));

        const ChildRun again = installInto(dest.path());
        QVERIFY2(again.finished && again.exitCode == 0, again.report().constData());
        // After the second install, each of our files matches the reference install byte for byte,
        // each foreign file keeps its stale content, and bin/parvix is again a link with the same
        // text.
        for (const QString &name : ours)
            QVERIFY2(readAll(prefix + QLatin1Char('/') + name) == readAll(installed(name)), qPrintable(name));
        for (const QString &name : theirs)
            QCOMPARE(readAll(prefix + QLatin1Char('/') + name), "stale " + name.toUtf8());
        QCOMPARE(linkText(prefix + QStringLiteral("/bin/parvix")), linkText(installed(QStringLiteral("bin/parvix"))));
    }
};

QTEST_MAIN(TestInstall)
#include "test_install.moc"
