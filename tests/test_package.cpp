// The Debian package that `cpack -G DEB` makes in the build folder: its name, its control
// fields (the libraries' dependencies worked out by CPack, and ours: the compiler, the
// console, the fonts, a calculator as a recommendation), its files, which are the install
// under /usr and nothing else, and lintian's reading of it where lintian is installed.
#include "childrun.h"
#include "installtree.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace parvix::testing;

namespace {

// Takes the child's standard output as UTF-8 and trims it, so a value printed by dpkg-deb or dpkg
// compares without its closing newline.
QString trimmedOutput(const ChildRun &run)
{
    return QString::fromUtf8(run.out).trimmed();
}

// A control field's clauses: "a, b | c" gives {"a", "b | c"}.
QStringList clauses(const QString &field)
{
    // Only commas split, so alternatives joined by " | " stay in one clause: "a, b | c" splits
    // into "a" and " b | c", and the trim then drops the space.
    QStringList parts = field.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

// A clause without its version: "libc6 (>= 2.34)" gives "libc6".
QString packageName(const QString &clause)
{
    // The text before the first space, or the whole clause when it has no space: "libc6 (>= 2.34)"
    // gives "libc6" and "g++" gives "g++".
    return clause.section(QLatin1Char(' '), 0, 0);
}

} // namespace

// initTestCase builds the package once into m_work, and every later test reads that one file
// through m_package.
class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    // The full path of the single .deb that cpack wrote; initTestCase sets it before field or any
    // test uses it.
    QString m_package;

    // Reads one control field of the built package with dpkg-deb -f and returns its trimmed text.
    QString field(const QString &name) const
    {
        return trimmedOutput(runToEnd(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_package, name}));
    }

private slots:
    // A QSKIP here skips the whole test case, because every test needs the package that is built
    // below.
    void initTestCase()
    {
        for (const char *tool : {"dpkg-deb", "dpkg-shlibdeps", "file"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (packages dpkg-dev and file)").arg(QString::fromLatin1(tool))));
        QVERIFY(m_work.isValid());
        // Passing -B sends cpack's output into the temporary folder, so the package examined is
        // the one made by this run.
        const ChildRun cpack = runToEnd(QStringLiteral(PARVIX_CPACK_COMMAND),
                                        {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                         QStringLiteral(PARVIX_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                                         m_work.filePath(QStringLiteral("out"))});
        QVERIFY2(cpack.finished && cpack.exitCode == 0, cpack.report().constData());
        const QStringList made = QDir(m_work.filePath(QStringLiteral("out"))).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // The tests need exactly one .deb in the folder; with several they could not tell which
        // package to read.
        QCOMPARE(made.size(), 1);
        m_package = m_work.filePath(QStringLiteral("out/") + made.first());
    }

    void fileNameSaysNameVersionAndArchitecture()
    {
        const QString architecture = trimmedOutput(runToEnd(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}));
        // With architecture "amd64" the pattern is ^parvix_2\.0[^_]*_amd64\.deb$. It matches
        // "parvix_2.0.3_amd64.deb", because the version may go on past "2.0" but may hold no
        // underscore.
        const QRegularExpression name(QStringLiteral("^parvix_2\\.0[^_]*_%1\\.deb$").arg(QRegularExpression::escape(architecture)));
        QVERIFY2(name.match(QFileInfo(m_package).fileName()).hasMatch(), qPrintable(QFileInfo(m_package).fileName()));
        QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("parvix"));
        QCOMPARE(field(QStringLiteral("Architecture")), architecture);
        QVERIFY(field(QStringLiteral("Version")).startsWith(QStringLiteral("2.0")));
    }

    void dependsOn_data()
    {
        QTest::addColumn<QString>("clause");
        // Exact rows must appear verbatim as a whole clause, alternatives and versions included.
        // Inexact rows match on the package name alone and need some "(>=" constraint.
        QTest::addColumn<bool>("exact"); // false: a library's package, with the version CPack found
        QTest::newRow("the compiler") << "g++" << true;
        QTest::newRow("the console") << "xterm" << true;
        // Each alternative holds on both releases: x11-utils ships luit before 7.7+6 only, and
        // libqt6svg6 the SVG image plugin before 6.7.2-5 only.
        QTest::newRow("GBK in the console") << "luit | x11-utils (<< 7.7+6)" << true;
        QTest::newRow("lesson diagrams") << "qt6-svg-plugins | libqt6svg6 (<< 6.7.2-5)" << true;
        QTest::newRow("Qt's window plugins") << "qt6-qpa-plugins" << true;
        QTest::newRow("Qt's Chinese texts") << "qt6-translations-l10n" << true;
        QTest::newRow("Song face") << "fonts-arphic-uming" << true;
        QTest::newRow("console face") << "fonts-wqy-microhei" << true;
        QTest::newRow("C library") << "libc6" << false;
        QTest::newRow("Qt widgets") << "libqt6widgets6" << false;
        QTest::newRow("Qt SVG") << "libqt6svg6" << false;
        QTest::newRow("QScintilla") << "libqscintilla2-qt6-15" << false;
    }
    void dependsOn()
    {
        QFETCH(QString, clause);
        QFETCH(bool, exact);
        // Each row reads Depends again and splits it into clauses.
        const QStringList depends = clauses(field(QStringLiteral("Depends")));
        bool found = false;
        for (const QString &present : depends)
            found = found || (exact ? present == clause : packageName(present) == clause && present.contains(QStringLiteral("(>=")));
        QVERIFY2(found, qPrintable(depends.join(QStringLiteral(", "))));
    }

    void recommendsACalculator()
    {
        // Recommends must be exactly one clause, and "galculator" must be one of its " | "
        // alternatives.
        const QStringList recommends = clauses(field(QStringLiteral("Recommends")));
        QCOMPARE(recommends.size(), 1);
        QVERIFY(recommends.first().split(QStringLiteral(" | ")).contains(QStringLiteral("galculator")));
    }

    void filesAreTheInstallUnderUsr()
    {
        const QString unpacked = m_work.filePath(QStringLiteral("unpacked"));
        const ChildRun unpack = runToEnd(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, unpacked});
        QVERIFY2(unpack.finished && unpack.exitCode == 0, unpack.report().constData());
        // With DESTDIR set, cmake --install writes the /usr prefix under the "installed" folder,
        // beside the unpacked package, so the two trees can be compared.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString installed = m_work.filePath(QStringLiteral("installed"));
        environment.insert(QStringLiteral("DESTDIR"), installed);
        const ChildRun install = runToEnd(QStringLiteral(PARVIX_CMAKE_COMMAND),
                                          {QStringLiteral("--install"), QStringLiteral(PARVIX_BUILD_DIR),
                                           QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                          environment);
        QVERIFY2(install.finished && install.exitCode == 0, install.report().constData());
        const QStringList listing = treeListing(unpacked);
        // The listing shows a symbolic link as "path -> target".
        QVERIFY(listing.contains(QStringLiteral("usr/bin/parvix -> ../lib/parvix/run/parvix")));
        QVERIFY(listing.contains(QStringLiteral("usr/lib/parvix/run1.skn")));
        // Equal listings show that the package holds the install and nothing else. The checks
        // after this one name files that must be part of it.
        QCOMPARE(listing, treeListing(installed));
        for (const char *document : {"usr/share/doc/parvix/copyright", "usr/share/doc/parvix/changelog.gz",
                                     "usr/share/man/man1/parvix.1.gz"})
            QVERIFY2(listing.contains(QString::fromLatin1(document)), document);
        // The compiler front is a program of ours, not a link.
        QVERIFY(listing.contains(QStringLiteral("usr/lib/parvix/run/bin/g++.exe")));
    }

    // No error and no warning, but for what the package means to be: the tutorial pages are
    // GBK, and the project has no mail address for its maintainer yet.
    void lintianFindsNoFault()
    {
        const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
        if (lintian.isEmpty())
            QSKIP("lintian is not installed");
        // A tag display limit of 0 asks lintian to print every occurrence of each tag.
        const ChildRun run = runToEnd(lintian, {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), m_package},
                                      QProcessEnvironment::systemEnvironment(), 240000);
        QVERIFY2(run.finished, run.report().constData());
        // Only error and warning lines about the parvix package count. Group 1 is the tag and
        // group 2 is the rest of the line.
        static const QRegularExpression fault(QStringLiteral("^[EW]: parvix: (\\S+) ?(.*)$"));
        static const QStringList noAddress {QStringLiteral("malformed-contact"), QStringLiteral("bogus-mail-host-in-debian-changelog")};
        // Matches a context such as "[usr/lib/parvix/run/lessons/a.htm]": a .htm page exactly two
        // levels under run/.
        static const QRegularExpression page(QStringLiteral("^\\[usr/lib/parvix/run/[^/]+/[^/]+\\.htm\\]$"));
        QStringList faults;
        for (const QString &line : QString::fromUtf8(run.out + run.err).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = fault.match(line);
            // A line is skipped when it is not an error or warning, when it carries one of the
            // address tags, or when it is national-encoding on a tutorial page. A
            // national-encoding tag on any other file still counts as a fault.
            if (!match.hasMatch() || noAddress.contains(match.captured(1))
                || (match.captured(1) == QStringLiteral("national-encoding") && page.match(match.captured(2)).hasMatch()))
                continue;
            faults << line;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// The test runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
