// MainWindow and AboutWindow under a real window manager: openbox on a private Xvfb display,
// both started by this test. A window's defined width and height are its whole size, frame
// included, and the layout follows the true frame at every size change. Under the offscreen
// platform every frame is zero, so only a managed display can show this.
#include "codeeditor.h"
#include "formwidgets.h"
#include "testsupport.h"
#include "workbench.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstdio>

using namespace parvix;
using namespace parvix::testing;

namespace {

constexpr int kSkipped = 77;   // the test's skip code for CTest

// A display of our own with a window manager on it, for as long as it lives.
class ManagedDisplay {
public:
    ~ManagedDisplay()
    {
        for (QProcess *process : {&m_manager, &m_server}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(10000)) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    // The reason it could not start, or an empty text.
    QString start()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (server.isEmpty() || manager.isEmpty())
            return QStringLiteral("Xvfb and openbox are needed (packages xvfb, openbox)");
        if (!m_scratch.isValid())
            return QStringLiteral("no scratch folder");

        // The server writes its display number to standard output once it accepts clients.
        m_server.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1280x1024x24")});
        const QDeadlineTimer serverDeadline(30000);
        while (!m_server.canReadLine() && m_server.state() != QProcess::NotRunning && !serverDeadline.hasExpired())
            m_server.waitForReadyRead(500);
        const QByteArray number = m_server.readLine().trimmed();
        if (number.isEmpty())
            return QStringLiteral("Xvfb did not start");
        m_display = QStringLiteral(":") + QString::fromLatin1(number);

        // openbox runs its start-up command once it manages the screen.
        const QString ready = m_scratch.filePath(QStringLiteral("ready"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        m_manager.setProcessEnvironment(environment);
        m_manager.start(manager, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                  QStringLiteral("touch '%1'").arg(ready)});
        const QDeadlineTimer managerDeadline(30000);
        while (!QFile::exists(ready) && m_manager.state() != QProcess::NotRunning && !managerDeadline.hasExpired())
            QThread::msleep(20);
        if (!QFile::exists(ready))
            return QStringLiteral("openbox did not start");
        return {};
    }

    QString display() const { return m_display; }

private:
    QTemporaryDir m_scratch;
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
};

QSize frameOf(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}

} // namespace

class TestFramedWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Workbench> m_workbench;

    FormWindow &window() { return m_workbench->mainWindow(); }
    QWidget *control(const char *name) { return window().control(name); }

    // The layout's figures for the whole size the window has now.
    void verifyLayoutFollowsTheWholeSize()
    {
        // Each control's size is compared with the figures of the whole size at that moment.
        const auto expectedEditor = [this] { return window().wholeSize() - QSize(40, 220); };
        const auto expectedTabs = [this] { return window().wholeSize() - QSize(6, 27); };
        QTRY_COMPARE_WITH_TIMEOUT(control("代码编辑框1")->size(), expectedEditor(), 20000);
        QCOMPARE(control("高级选择夹1")->size(), expectedTabs());
        QCOMPARE(control("编辑框2")->y(), control("代码编辑框1")->height() + 25);
        QCOMPARE(control("树型框1")->height(), window().wholeSize().height() - 138);
        QCOMPARE(control("超文本浏览框1")->width(), window().wholeSize().width() - 215);
    }

private slots:
    void initTestCase()
    {
        installTemporaryRun(m_dir);
        installScriptedDialogs();
        m_workbench = std::make_unique<Workbench>();
        m_workbench->openStartWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window().widget(), 20000));
    }

    void mainWindowHasItsDefinedWholeSize()
    {
        QWidget *w = window().widget();
        QTRY_VERIFY_WITH_TIMEOUT(!frameOf(w).isEmpty(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(window().wholeSize(), QSize(849, 583), 20000);
        std::printf("MainWindow whole %dx%d, client %dx%d\n", window().wholeSize().width(),
                    window().wholeSize().height(), w->width(), w->height());
        // The figures the layout is known by, at the definition's size.
        QCOMPARE(control("高级选择夹1")->size(), QSize(843, 556));
        QCOMPARE(control("代码编辑框1")->size(), QSize(809, 363));
        QCOMPARE(control("编辑框2")->y(), 388);
        QCOMPARE(control("超文本浏览框1")->size(), QSize(634, 445));
    }

    void layoutFollowsTheTrueFrame_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("larger") << "larger";
        QTest::newRow("maximized") << "maximized";
        QTest::newRow("restored") << "restored";
        QTest::newRow("smaller") << "smaller";
    }
    void layoutFollowsTheTrueFrame()
    {
        QFETCH(QString, change);
        QWidget *w = window().widget();
        if (change == "larger") {
            window().setWholeSize(889, 683);
            QTRY_COMPARE_WITH_TIMEOUT(window().wholeSize(), QSize(889, 683), 20000);
        } else if (change == "maximized") {
            w->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized() && w->width() > 889, 20000);
        } else if (change == "restored") {
            w->showNormal();
            QTRY_VERIFY_WITH_TIMEOUT(!w->isMaximized() && w->width() < 1000, 20000);
        } else {
            window().setWholeSize(700, 400);
            QTRY_COMPARE_WITH_TIMEOUT(window().wholeSize(), QSize(700, 400), 20000);
        }
        verifyLayoutFollowsTheWholeSize();
        std::printf("%s: whole %dx%d, frame %dx%d, editor %dx%d\n", qPrintable(change), window().wholeSize().width(),
                    window().wholeSize().height(), frameOf(w).width(), frameOf(w).height(),
                    control("代码编辑框1")->width(), control("代码编辑框1")->height());
    }

    void aboutWindowHasItsDefinedWholeSize()
    {
        QSize whole;
        QSize frame;
        bool fixed = false;
        QDeadlineTimer deadline(20000);
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QStringLiteral("AboutWindow"))
                return;
            whole = modal->frameGeometry().size();
            frame = frameOf(modal);
            fixed = modal->minimumSize() == modal->maximumSize();
            // Looked at until the frame is known and the size settled on, or the time is up.
            if ((!frame.isEmpty() && whole == QSize(333, 391)) || deadline.hasExpired())
                modal->close();
        });
        watch.start(20);
        m_workbench->runCommand("onMenuAbout");
        std::printf("AboutWindow whole %dx%d, frame %dx%d\n", whole.width(), whole.height(), frame.width(), frame.height());
        QVERIFY(!frame.isEmpty());
        QCOMPARE(whole, QSize(333, 391));
        QVERIFY(fixed);
    }

    void cleanupTestCase() { m_workbench.reset(); }
};

int main(int argc, char **argv)
{
    ManagedDisplay display;
    const QString failure = display.start();
    if (!failure.isEmpty()) {
        std::printf("SKIP: %s\n", qPrintable(failure));
        return kSkipped;
    }
    qputenv("DISPLAY", display.display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication application(argc, argv);
        TestFramedWindows test;
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "test_framedwindows.moc"
