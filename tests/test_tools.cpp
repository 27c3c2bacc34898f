// The tool launchers of the tools page and the tools menu, through the terminal and the
// calculator seams: what each starts, one more instance per click, the lock tool only when
// it is there, nothing left behind.
#include "formwindow.h"
#include "gbkcodec.h"
#include "paths.h"
#include "processprobe.h"
#include "testsupport.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QAction>
#include <QtTest>

#include <sys/stat.h>

using namespace parvix;
using namespace parvix::testing;

namespace {

QString u(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }

// A fake program that appends one line to a record: its name and its arguments.
QByteArray appendingScript(const QByteArray &name, const QString &record)
{
    return "#!/bin/sh\necho " + name + " \"$@\" >> '" + QFile::encodeName(record) + "'\n";
}

QStringList recordLines(const QString &record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestTools : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_record;
    QByteArray m_path;
    ScriptedDialogs *m_dialogs = nullptr;
    std::unique_ptr<Workbench> m_workbench;

    QString lockTool() const { return runEnvironment().runFolder + QStringLiteral("/Lock.exe"); }

    void use(const QString &trigger)
    {
        if (trigger.startsWith(QLatin1String("menu ")))
            m_workbench->mainWindow().menuAction(fromQt(trigger.mid(5)))->trigger();
        else
            m_workbench->mainWindow().control<QAbstractButton>(fromQt(trigger))->click();
    }

private slots:
    void initTestCase()
    {
        // A run folder whose name the lock tool's command line must keep in one piece.
        installTemporaryRun(m_dir, QStringLiteral("Work bench's $(x)"));
        m_dialogs = &installScriptedDialogs();
        m_record = m_dir.path() + QStringLiteral("/started.record");
        const QString bin = m_dir.path() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        writeScript(bin + QStringLiteral("/galculator"), appendingScript("calculator", m_record));
        writeScript(m_dir.path() + QStringLiteral("/fake-terminal"), appendingScript("terminal", m_record));
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ":/usr/bin:/bin");
        RunEnvironment e = runEnvironment();
        e.terminal = {m_dir.path() + QStringLiteral("/fake-terminal"), QStringLiteral("-e")};
        setRunEnvironment(e);
        m_workbench = std::make_unique<Workbench>();
        m_workbench->openStartWindow();
    }

    void cleanupTestCase() { qputenv("PATH", m_path); }

    void init()
    {
        QFile::remove(m_record);
        QFile::remove(lockTool());
        m_dialogs->clear();
    }

    void cleanup()
    {
        // Every started tool has ended by now, and none stays behind as a zombie.
        QVERIFY(QTest::qWaitFor([] { return childrenOfThisProcess().empty(); }, 20000));
    }

    void eachUseStartsOneMore_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("started");   // the record's line for one start
        const QString shell = QStringLiteral("terminal -e ") + QString::fromLocal8Bit(loginShell());
        QTest::newRow("CMD button") << u(u8"超级按钮3") << shell;
        QTest::newRow("CMD menu") << u(u8"menu CMD(&C)") << shell;
        QTest::newRow("calculator button") << u(u8"超级按钮6") << "calculator";
        QTest::newRow("calculator menu") << u(u8"menu 计算器(&C)") << "calculator";
        QTest::newRow("lock button") << u(u8"超级按钮7") << "lock";
    }
    void eachUseStartsOneMore()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, started);
        writeScript(lockTool(), appendingScript("lock", m_record));
        for (int uses = 1; uses <= 3; ++uses) {
            use(trigger);
            QVERIFY(QTest::qWaitFor([&] { return recordLines(m_record).size() == uses; }, 20000));
        }
        QCOMPARE(recordLines(m_record), QStringList(3, started));
        QVERIFY(m_dialogs->messageBoxes.empty());
    }

    void lockToolThatIsNotThereStartsNothing_data()
    {
        QTest::addColumn<bool>("present");   // there, but not executable
        QTest::newRow("missing") << false;
        QTest::newRow("not executable") << true;
    }
    void lockToolThatIsNotThereStartsNothing()
    {
        QFETCH(bool, present);
        if (present) {
            QFile file(lockTool());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(appendingScript("lock", m_record));
        }
        use(u(u8"超级按钮7"));
        QTest::qWait(200);
        QVERIFY(childrenOfThisProcess().empty());
        QVERIFY(!QFile::exists(m_record));
        QVERIFY(m_dialogs->messageBoxes.empty());
    }

    // The lock tool is found in the run folder whatever bytes the folder's name holds.
    void lockToolInHostileRunFolder_data() { addHostileFolderNameRows(); }
    void lockToolInHostileRunFolder()
    {
        QFETCH(QByteArray, folderName);
        const ScopedRunFolder run(m_dir.path(), folderName);
        const QString tool = run.path() + QStringLiteral("/Lock.exe");
        QVERIFY(writeNativeFile(tool, appendingScript("lock", m_record)));
        QVERIFY(::chmod(nativeName(tool).constData(), 0755) == 0);
        use(u(u8"超级按钮7"));
        QVERIFY(QTest::qWaitFor([&] { return recordLines(m_record) == QStringList{"lock"}; }, 20000));
        QVERIFY(!QFile::exists(m_dir.path() + QStringLiteral("/canary")));
    }

    // The workbench keeps no hold on what it started: a tool goes on after it has gone.
    void toolOutlivesTheWorkbench()
    {
        writeScript(lockTool(), "#!/bin/sh\nsleep 1\necho lock >> '" + QFile::encodeName(m_record) + "'\n");
        use(u(u8"超级按钮7"));
        m_workbench.reset();
        QVERIFY(QTest::qWaitFor([&] { return recordLines(m_record) == QStringList{"lock"}; }, 20000));
    }
};

QTEST_MAIN(TestTools)
#include "test_tools.moc"
