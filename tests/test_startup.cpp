// Start-up (splash, skin, editor configuration, compiler prefix), AboutWindow, and leaving
// the program through the exit question.
#include "codeeditor.h"
#include "files.h"
#include "formwindow.h"
#include "gbkcodec.h"
#include "paths.h"
#include "skin.h"
#include "skinengine.h"
#include "testsupport.h"
#include "windowdefinitions.h"
#include "workbench.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

using namespace parvix;
using namespace parvix::testing;

namespace {
// Makes a QString from a u8 literal by reading its char8_t bytes as UTF-8, so object names such as
// the splash timer's and the expected Chinese texts can be written as they appear.
QString u(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }

// Watches for the next modal window and hands it to `seen` once.
class ModalWatch : public QObject {
public:
    // Polls for a modal window rather than waiting for a signal, because the call that opens it
    // (openStartWindow, runCommand) blocks in the modal window's own event loop; the timer fires
    // inside that loop, so the test can look at the window before the call returns.
    explicit ModalWatch(std::function<void(QWidget *)> seen) : m_seen(std::move(seen))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                // Stopped before the callback runs, so it is called once even if the same modal
                // window is still up on the next tick.
                m_timer.stop();
                m_seen(modal);
            }
        });
        // There is no deadline: if no modal window ever shows, seen is never called and the
        // captured values keep their starting values, which the checks after the call are chosen
        // to fail on.
        m_timer.start(20);
    }

private:
    // Held by value, so the polling ends when the watch goes out of scope at the end of the test.
    QTimer m_timer;
    std::function<void(QWidget *)> m_seen;
};
} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase; tests clear messageBoxes first and then check that the code under
    // test added none.
    ScriptedDialogs *m_dialogs = nullptr;

    // The skin file lies beside the run folder, named after it: the system path
    // queryRunDirectory() + "1.skn" has no separator between the two, so it maps to
    // m_dir/Workbench1.skn, not into the run folder.
    QString skinPath() const { return m_dir.path() + QStringLiteral("/Workbench1.skn"); }

private slots:
    void initTestCase()
    {
        // Every test of this class shares this run folder and so the skin file one test leaves
        // behind; tests that need a particular starting state set it up themselves.
        installTemporaryRun(m_dir);
        // Message boxes raised by the code under test are collected in messageBoxes, which
        // anUnwritableSkinFileIsNotReported reads.
        m_dialogs = &installScriptedDialogs();
    }

    void skinData()
    {
        // The embedded skin must have exactly this byte count; changing the skin means changing
        // this figure too.
        QCOMPARE(parvix::skinData().size(), size_t(115926));
        QCOMPARE(skinFile(), queryRunDirectory() + "1.skn");
        QCOMPARE(toNativePath(skinFile()), skinPath());
    }

    void splashClosesOnItsFirstTickBeforeTheEditorIsConfigured()
    {
        Workbench workbench;
        QString role;
        bool frameless = false;
        QSize size;
        int interval = 0;
        int lexerDuringSplash = -1;
        // Starts true, and role starts empty, so a watch that never saw the splash fails the
        // checks below rather than passing them.
        bool skinDuringSplash = true;
        bool picture = false;
        ModalWatch watch([&](QWidget *modal) {
            role = modal->objectName();
            frameless = modal->windowFlags().testFlag(Qt::FramelessWindowHint);
            size = modal->frameGeometry().size();
            // The splash's own timer, found by its object name, decides when it closes; it must
            // tick once a second.
            interval = modal->findChild<QTimer *>(u(u8"时钟1"))->interval();
            picture = !modal->findChild<QLabel *>(QStringLiteral("background"))->pixmap().isNull();
            // Read while the splash is still modal: the editor must not be configured yet and no
            // skin file written, since both happen only after it closes.
            lexerDuringSplash = workbench.editor().lexer();
            skinDuringSplash = QFile::exists(skinPath());
        });
        QElapsedTimer clock;
        clock.start();
        // Returns only after the splash has closed and start-up has gone on, which the checks
        // below rely on.
        workbench.openStartWindow();

        QCOMPARE(role, QStringLiteral("SplashWindow"));
        QVERIFY(frameless);
        QCOMPARE(size, QSize(590, 336));
        QCOMPARE(interval, 1000);
        QVERIFY(picture);
        QVERIFY(lexerDuringSplash != 3);
        QVERIFY(!skinDuringSplash);
        QVERIFY(clock.elapsed() >= 900);   // it waited for the tick, not for a fixed count of events

        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(workbench.editor().lexer(), 3);
        QCOMPARE(workbench.editor().marginWidth(0), 30);
        // After start-up the skin file holds exactly the embedded bytes, and the style sheet in
        // use is those bytes read as GBK.
        QCOMPARE(loadNativeFileBytes(skinPath()), parvix::skinData());
        QVERIFY(!QFile::exists(m_dir.path() + "/Workbench/1.skn"));
        QCOMPARE(qApp->styleSheet(), decodeGbk(parvix::skinData()));
        // The compiler prefix is the run directory plus the compiler's system path, and keeps its
        // trailing space so arguments can follow directly.
        QCOMPARE(workbench.globals().compilerCommand, queryRunDirectory() + "\\bin\\g++.exe ");
        QVERIFY(workbench.mainWindow().widget()->isVisible());
    }

    // The skin goes on while the splash is up: the splash must look as it did without it.
    void theSkinLeavesTheSplashAsItWas()
    {
        const QString before = qApp->styleSheet();
        // Puts the earlier style sheet back on every way out, a failed check included, so later
        // tests are not left with this one's skin.
        const auto restore = qScopeGuard([&] { qApp->setStyleSheet(before); });
        // Cleared so the bare picture shows the splash with no skin at all, whatever an earlier
        // test left applied.
        qApp->setStyleSheet(QString());
        FormWindow splash(forms::splashWindowDefinition(), Handlers {});
        const QImage bare = splash.widget()->grab().toImage();
        QVERIFY(applySkin(parvix::skinData()));
        QCOMPARE(qApp->styleSheet(), decodeGbk(parvix::skinData()));
        // Pixel by pixel: applying the skin must not alter any part of the splash.
        QCOMPARE(splash.widget()->grab().toImage(), bare);
    }

    void aChangedSkinFileIsReplacedAtStart()
    {
        // An existing file with other bytes must be overwritten at start, not kept because it is
        // there.
        QVERIFY(storeNativeFileBytes(skinPath(), "QWidget { color: red; }"));
        Workbench workbench;
        workbench.openStartWindow();
        QCOMPARE(loadNativeFileBytes(skinPath()), parvix::skinData());
    }

    void anUnwritableSkinFileIsNotReported()
    {
        // A folder in the skin file's place: the write fails for every user, root included.
        QFile::remove(skinPath());
        QVERIFY(QDir().mkpath(skinPath()));
        m_dialogs->messageBoxes.clear();
        Workbench workbench;
        workbench.openStartWindow();
        // A failed skin write is silent, and start-up still goes on to configure the editor and
        // the compiler prefix.
        QVERIFY(m_dialogs->messageBoxes.empty());
        QCOMPARE(workbench.editor().lexer(), 3);
        QCOMPARE(workbench.globals().compilerCommand, queryRunDirectory() + "\\bin\\g++.exe ");
        QVERIFY(QDir(skinPath()).removeRecursively());

        // The about window opens all the same.
        bool opened = false;
        ModalWatch watch([&](QWidget *modal) {
            opened = modal->objectName() == QStringLiteral("AboutWindow");
            modal->close();
        });
        // The folder goes back in place before About opens, because opening About writes the skin
        // file again and that write must fail quietly too.
        QVERIFY(QDir().mkpath(skinPath()));
        workbench.runCommand("onMenuAbout");
        QVERIFY(opened);
        QVERIFY(QDir(skinPath()).removeRecursively());
    }

    void theSkinIsAppliedWhereItsFileCannotBeWritten()
    {
        // As in an install under /usr: the folder above the run folder, where the skin file
        // goes, is not this user's to write. The probe starts a workbench there.
        QTemporaryDir scratch;
        const QString parent = scratch.filePath(QStringLiteral("installed"));
        // The skin file for this run folder would be installed/Workbench1.skn, inside the parent
        // made read-only below.
        const QString run = parent + QStringLiteral("/Workbench");
        QVERIFY(QDir().mkpath(run));
        const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                              | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(parent, readOnly));
        // Gives the parent its write bit back so QTemporaryDir can remove the tree; declared after
        // scratch, it runs before scratch's destructor, also after a skip or a failed check.
        const auto writable = qScopeGuard([&] { QFile::setPermissions(parent, readOnly | QFile::WriteOwner); });
        QStringList command {QStringLiteral(PARVIX_SKIN_PROBE), run, scratch.filePath(QStringLiteral("drives"))};
        if (::geteuid() == 0) {
            // Root writes everywhere: the probe runs without the capability that lets it.
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty())
                QSKIP("as root, setpriv is needed to take away the right to write everywhere");
            // Removing these capabilities from the inheritable and bounding sets leaves the probe,
            // run as root, subject to the folder's permissions like any other user.
            command = QStringList {setpriv, QStringLiteral("--inh-caps=-dac_override,-dac_read_search"),
                                   QStringLiteral("--bounding-set=-dac_override,-dac_read_search"), QStringLiteral("--")}
                      + command;
        }
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the probe make its windows with no display present.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(environment);
        // takeFirst splits off the program, whether setpriv or the probe itself, and leaves the
        // rest as its arguments.
        probe.start(command.takeFirst(), command);
        QVERIFY(probe.waitForFinished(90000));
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, probe.readAllStandardError().constData());
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The first line checks the setting-up worked, since a writable parent would prove
        // nothing; the others check the write failed and the skin was applied and changed the look
        // anyway.
        QCOMPARE(lines, (QStringList {QStringLiteral("can write beside the run folder: no"), QStringLiteral("skin file written: no"),
                                      QStringLiteral("skin applied: yes"), QStringLiteral("skin changes the look: yes")}));
    }

    void anUnreadableSkinChangesNothing()
    {
        const QString before = qApp->styleSheet();
        // A path with no file behind it: applying it fails and the style sheet stays as it was.
        QVERIFY(!applySkinFile("c:\\no such skin.skn"));
        QCOMPARE(qApp->styleSheet(), before);
    }

    void aboutWindowRewritesTheSkinAtEveryOpening()
    {
        Workbench workbench;
        workbench.openStartWindow();
        // Two rounds: the skin file removed, then the file with other bytes; each opening of About
        // must put the embedded bytes back.
        for (const char *change : {"deleted", "changed"}) {
            if (std::string_view(change) == "deleted")
                QVERIFY(QFile::remove(skinPath()));
            else
                QVERIFY(storeNativeFileBytes(skinPath(), "changed"));
            QString title;
            QSize size;
            bool fixed = false;
            QStringList labels;
            bool skinWhileOpen = false;
            bool closedByWatch = false;
            int contactWidth = 0;
            int labelWidth = 0;
            bool wraps = true;
            ModalWatch watch([&](QWidget *modal) {
                title = modal->windowTitle();
                size = modal->frameGeometry().size();
                fixed = modal->minimumSize() == modal->maximumSize();
                // Read in this order, so labels[2] is the contact label 标签4 and labels[3] is 标签1.
                for (const char8_t *name : {u8"标签2", u8"标签3", u8"标签4", u8"标签1"})
                    labels << modal->findChild<QLabel *>(u(name))->text();
                // Checked while the window is open: the rewrite is done by the time it shows, not
                // after it closes.
                skinWhileOpen = loadNativeFileBytes(skinPath()) == parvix::skinData();
                // The contact line fits 标签4 in one line, so its three lines stay three.
                const auto *contact = modal->findChild<QLabel *>(u(u8"标签4"));
                contactWidth = contact->fontMetrics().horizontalAdvance(contact->text().section('\n', 0, 0));
                labelWidth = contact->contentsRect().width();
                // If the text needed more height at the label's width than at unlimited width, it
                // would wrap at that width.
                wraps = contact->heightForWidth(labelWidth) > contact->heightForWidth(QWIDGETSIZE_MAX);
                closedByWatch = true;
                modal->close();
            });
            workbench.runCommand("onMenuAbout");
            QVERIFY(closedByWatch);   // the command returned only after the window was closed
            QCOMPARE(title, u(u8"关于   Parvix  2.0"));
            QCOMPARE(size, QSize(333, 391));
            QVERIFY(fixed);
            QCOMPARE(labels.size(), 4);
            QCOMPARE(labels[0], u(u8"1.0    完成编译、输出功能"));
            QCOMPARE(labels[1], u(u8"2.0    完成染色，加入资料问题 "));
            // The Text form must be 30 bytes long, which counts the trailing space the label
            // keeps.
            QCOMPARE(fromQt(labels[1]).size(), size_t(30));
            QVERIFY(labels[2].endsWith(u(u8"\n\n欢迎大家提建议")));
            QCOMPARE(labels[2].count('\n'), 2);
            QVERIFY2(contactWidth <= labelWidth, qPrintable(QStringLiteral("%1 px").arg(contactWidth)));
            QVERIFY(!wraps);
            QVERIFY(labels[3].startsWith(QStringLiteral("Parvix 2.0")));
            QVERIFY(skinWhileOpen);
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    void exitQuestion_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("last");
        // Only Yes ends the probe with 0 after its exit routines; No is the default, so Enter
        // answers No as Esc does, and each of those keeps the window open and the probe ends with
        // 7.
        QTest::newRow("menu, Yes ends with 0") << "menu-yes" << 0 << "exit routines ran";
        QTest::newRow("close, Yes ends with 0") << "close-yes" << 0 << "exit routines ran";
        QTest::newRow("Enter answers No") << "menu-enter" << 7 << "kept open";
        QTest::newRow("Enter at the close answers No") << "close-enter" << 7 << "kept open";
        QTest::newRow("close, No keeps the window") << "close-no" << 7 << "kept open";
        QTest::newRow("Esc counts as No") << "menu-escape" << 7 << "kept open";
    }
    void exitQuestion()
    {
        QFETCH(QString, mode);
        QFETCH(int, exitCode);
        QFETCH(QString, last);
        QTemporaryDir scratch;
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(PARVIX_EXIT_PROBE), {scratch.path(), mode});
        QVERIFY(probe.waitForFinished(90000));
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), exitCode);
        // Checked before indexing lines[0] to lines[2], so a short output fails here instead of
        // reading past the end.
        QVERIFY(lines.size() >= 4);
        QCOMPARE(lines[0], u(u8"asked: 注意|请先保存后退出，是否有保存"));
        QCOMPARE(lines[1], u(u8"buttons: 是(&Y)|否(&N)"));
        QCOMPARE(lines[2], u(u8"default: 否(&N)"));
        QCOMPARE(lines.last(), last);
        QCOMPARE(lines.size(), 4);   // asked once, not twice
        // Nothing but the skin file was written on the way.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files), QStringList{"Workbench1.skn"});
    }
};

// QTEST_MAIN, not the GUI-less form, because these tests build widgets and grab them.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
