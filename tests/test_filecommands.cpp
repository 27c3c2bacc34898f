// New, open and save: byte for byte, through the dialogs, with the extension rule and the
// message on a failed write.
#include "codeeditor.h"
#include "files.h"
#include "filecommands.h"
#include "gbkcodec.h"
#include "testsupport.h"
#include "workbench.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

using namespace parvix;
using namespace parvix::testing;

// Lets std::string serve as a QTest data column for byte-exact texts.
Q_DECLARE_METATYPE(std::string)

class TestFileCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Points at the scripted dialogs installed in initTestCase. Tests that switch to the real Qt
    // dialogs install scripted ones again afterwards and reassign this pointer.
    ScriptedDialogs *m_dialogs = nullptr;
    // A single Workbench serves every test, so each test sets the editor text it starts from.
    std::unique_ptr<Workbench> m_workbench;

    CodeEditor &editor() { return m_workbench->editor(); }
    void run(const char *handler) { m_workbench->runCommand(handler); }
    QString path(const QString &name) const { return m_dir.path() + QStringLiteral("/files/") + name; }

    // Writes through storeNativeFileBytes into the files folder that path() names, and fails the
    // test if the write fails.
    void writeFile(const QString &name, const std::string &bytes) { QVERIFY(storeNativeFileBytes(path(name), bytes)); }

private slots:
    // The temporary run and the scripted dialogs are installed before the Workbench is made.
    void initTestCase()
    {
        installTemporaryRun(m_dir);
        QDir().mkpath(m_dir.path() + "/files");
        m_dialogs = &installScriptedDialogs();
        m_workbench = std::make_unique<Workbench>();
        m_workbench->openStartWindow();
    }

    // Clears the answers, chosen files and recorded calls before each test and each data row.
    void init() { m_dialogs->clear(); }

    void newAsksEveryTime()
    {
        editor().setText("old text");
        run("onMenuNew");   // answered No
        QCOMPARE(editor().getText(), std::string("old text"));

        // The first New was answered No and kept the text. The two Yes answers serve the next two
        // News, and each asks again, even over the unchanged template: three questions in all.
        m_dialogs->answers = {kAnswerYes, kAnswerYes};
        run("onMenuNew");
        QCOMPARE(editor().getText(), std::string(newFileTemplate));
        QCOMPARE(editor().getLength(), 90);
        run("onMenuNew");   // asks again over the unchanged template
        QCOMPARE(m_dialogs->messageBoxes.size(), size_t(3));
        for (const MessageBoxCall &call : m_dialogs->messageBoxes) {
            QCOMPARE(call.text, std::string("是否有保存原有文件"));
            QCOMPARE(call.flags, 292);   // Yes/No, question icon, No the default
            QCOMPARE(call.title, std::string("提醒"));
        }
        // Answering Yes to the question writes no file into the files folder.
        QCOMPARE(QDir(m_dir.path() + "/files").entryList(QDir::Files).size(), 0);
    }

    void newAnsweredByEnterKeepsTheText()
    {
        // Through the real message box: Enter presses its default button, which is No.
        setUserDialogs(makeQtUserDialogs());
        editor().setText("old text");
        QString question;
        bool noIsDefault = false;
        QTimer answer;
        // run() blocks while the message box runs, so a 20 ms timer polls for the active modal
        // box. It stops on the first one, records its text and whether No is the default, then
        // presses Return.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            question = box->text();
            noIsDefault = box->defaultButton() && static_cast<QAbstractButton *>(box->defaultButton()) == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start(20);
        run("onMenuNew");
        // The real dialogs are replaced by scripted ones again, so later tests do not meet real
        // modal windows.
        m_dialogs = &installScriptedDialogs();
        QCOMPARE(question, QString::fromUtf8(u8"是否有保存原有文件"));
        QVERIFY(noIsDefault);
        QCOMPARE(editor().getText(), std::string("old text"));
    }

    void open_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<std::string>("shown");
        QTest::addColumn<std::string>("told");   // the message after the open; empty: none
        const std::string none;
        QTest::newRow("crlf") << std::string("int a;\r\nint b;\r\n") << std::string("int a;\r\nint b;\r\n") << none;
        QTest::newRow("bare lf") << std::string("int a;\nint b;\n") << std::string("int a;\nint b;\n") << none;
        QTest::newRow("gbk and invalid bytes") << std::string("// 中文 \x81\xFF\x80") << std::string("// 中文 \x81\xFF\x80")
                                               << none;
        // The std::string(pointer, length) form keeps the zero byte. For "abcd\0efgh" the zero is
        // byte 5 at offset 4, so 4 bytes are read and the editor shows "abcd".
        QTest::newRow("cut at the zero byte, told where")
            << std::string("abcd\0efgh", 9) << std::string("abcd")
            << std::string("这个文件的第 5 个字节（偏移 4）是零字节，只读入了它前面的 4 个字节，后面的部分没有读入。\r\n"
                           "现在保存会写出截短的文本。");
        QTest::newRow("zero byte first")
            << std::string("\0int", 4) << std::string()
            << std::string("这个文件的第 1 个字节（偏移 0）是零字节，只读入了它前面的 0 个字节，后面的部分没有读入。\r\n"
                           "现在保存会写出截短的文本。");
        QTest::newRow("zero byte last") << std::string("int;\0", 5) << std::string("int;")
                                        << std::string("这个文件的第 5 个字节（偏移 4）是零字节，只读入了它前面的 4 个字节，"
                                                       "后面的部分没有读入。\r\n现在保存会写出截短的文本。");
        QTest::newRow("empty file") << std::string() << std::string() << none;
    }
    void open()
    {
        QFETCH(std::string, bytes);
        QFETCH(std::string, shown);
        QFETCH(std::string, told);
        writeFile("in.cpp", bytes);
        // The editor holds unsaved text, yet opening replaces it, and with told empty no message
        // box appears.
        editor().setText("edited, never saved");
        m_dialogs->chosenFiles = {path("in.cpp")};
        run("onMenuOpen");
        QCOMPARE(editor().getText(), shown);
        QCOMPARE(m_dialogs->fileDialogs.size(), size_t(1));
        const FileDialogRequest &request = m_dialogs->fileDialogs[0];
        QCOMPARE(request.kind, FileDialogKind::Open);
        QCOMPARE(request.title, std::string("打开指定文件"));
        QCOMPARE(request.filter, std::string(openFileFilter));
        // The filter's byte length is pinned too, so any change to openFileFilter shows up here.
        QCOMPARE(request.filter.size(), size_t(75));
        if (told.empty()) {
            QVERIFY(m_dialogs->messageBoxes.empty());
        } else {
            QCOMPARE(m_dialogs->messageBoxes.size(), size_t(1));
            QCOMPARE(m_dialogs->messageBoxes[0].text, told);
            QCOMPARE(m_dialogs->messageBoxes[0].flags, 48);
            QCOMPARE(m_dialogs->messageBoxes[0].title, std::string("打开"));
        }
    }

    void openPastTheBoundIsRefusedUnread_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<std::string>("told");   // empty: opened
        QTest::newRow("at the bound opens") << qint64(openSizeLimit) << std::string();
        // The text for openSizeLimit + 1 gives 16777217 bytes, so the bound is 16777216 bytes. The
        // sizes are shown in MB of 1048576 bytes, e.g. 1288490189 / 1048576 rounds to 1228.8.
        QTest::newRow("one byte past is refused")
            << qint64(openSizeLimit + 1) << std::string("这个文件有 16.0 MB（16777217 字节），超过了能打开的上限 16.0 MB，没有读入。");
        QTest::newRow("1.2 GB is refused")
            << qint64(1288490189) << std::string("这个文件有 1228.8 MB（1288490189 字节），超过了能打开的上限 16.0 MB，没有读入。");
    }
    void openPastTheBoundIsRefusedUnread()
    {
        // A sparse file: its size is set without writing its bytes, so a large one costs nothing.
        QFETCH(qint64, size);
        QFETCH(std::string, told);
        const QString name = path("large.cpp");
        {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Six bytes are written and the file is then extended to size. The rest reads as
            // zeros, so the zero-byte rule cuts an at-bound open after "int x;".
            file.write("int x;");
            QVERIFY(file.resize(size));
        }
        editor().setText("edited, never saved");
        m_dialogs->chosenFiles = {name};
        run("onMenuOpen");
        if (told.empty()) {
            QCOMPARE(editor().getText(), std::string("int x;"));   // cut at the sparse zeros
        } else {
            QCOMPARE(editor().getText(), std::string("edited, never saved"));
            QCOMPARE(m_dialogs->messageBoxes.size(), size_t(1));
            // The message is the failure heading, the path, CR LF, then the size text; the editor
            // keeps its text.
            QCOMPARE(m_dialogs->messageBoxes[0].text, "打开失败：" + fromQt(name) + "\r\n" + told);
            QCOMPARE(m_dialogs->messageBoxes[0].flags, 48);
        }
        // Removed so that the large file does not stay for later tests.
        QVERIFY(QFile::remove(name));
    }

    void openCancelledKeepsTheText()
    {
        editor().setText("keep");
        // init() left no chosen file, so the open ends without reading; the text stays and no
        // message appears.
        run("onMenuOpen");
        QCOMPARE(editor().getText(), std::string("keep"));
        QVERIFY(m_dialogs->messageBoxes.empty());
    }

    void openUnreadableKeepsTheText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("deleted after it was chosen") << "deleted.cpp" << QString::fromUtf8(u8"找不到这个文件。");
        QTest::newRow("a folder") << "folder.cpp"
                                  << QString::fromUtf8(u8"它不是普通文件（而是文件夹、设备或管道等），不能读取。");
        QTest::newRow("no permission") << "locked.cpp" << QString::fromUtf8(u8"没有读取这个文件的权限。");
    }
    void openUnreadableKeepsTheText()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString chosen = path(name);
        // Three ways to fail: a file written then removed, a folder with a .cpp name, and a file
        // with only write permission.
        if (name == "deleted.cpp") {
            writeFile(name, "int gone;");
            QVERIFY(QFile::remove(chosen));
        } else if (name == "folder.cpp") {
            QVERIFY(QDir().mkpath(chosen));
        } else {
            // Root reads a file even without read permission, so the no permission row cannot fail
            // the read and is skipped.
            if (geteuid() == 0)
                QSKIP("root reads a file without read permission");
            writeFile(name, "int locked;");
            QVERIFY(QFile::setPermissions(chosen, QFile::WriteOwner));
        }
        editor().setText("edited, never saved");
        m_dialogs->chosenFiles = {chosen};
        run("onMenuOpen");
        QCOMPARE(editor().getText(), std::string("edited, never saved"));
        QCOMPARE(m_dialogs->messageBoxes.size(), size_t(1));
        QCOMPARE(m_dialogs->messageBoxes[0].text, "打开失败：" + fromQt(chosen) + "\r\n" + fromQt(reason));
        QCOMPARE(m_dialogs->messageBoxes[0].flags, 48);
        QCOMPARE(m_dialogs->messageBoxes[0].title, std::string("打开"));
    }

    void save_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // .cpp is added only when the final name has no dot. A dot in a folder name does not
        // count, and a trailing dot keeps the name as typed.
        QTest::newRow("no extension gets .cpp") << "prog" << "prog.cpp";
        QTest::newRow("cpp kept") << "a.cpp" << "a.cpp";
        QTest::newRow("c kept") << "b.c" << "b.c";
        QTest::newRow("txt kept") << "notes.txt" << "notes.txt";
        QTest::newRow("chinese name") << QString::fromUtf8(u8"程序") << QString::fromUtf8(u8"程序.cpp");
        QTest::newRow("dot in folder only") << "dir.v2/prog" << "dir.v2/prog.cpp";
        QTest::newRow("trailing dot kept") << "prog." << "prog.";
    }
    void save()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QDir().mkpath(path("dir.v2"));
        // The text mixes CRLF, a bare LF, Chinese and a lone 0x81 byte, and it must round-trip
        // byte for byte.
        const std::string text("#include <cstdio>\r\nint main() { /* 中文 \x81 */ }\n");
        editor().setText(text);
        m_dialogs->chosenFiles = {path(chosen)};
        run("onMenuSave");
        QCOMPARE(loadNativeFileBytes(path(written)), text);
        // No file may be left under the other name, whether or not .cpp was added.
        if (chosen != written)
            QVERIFY(!QFile::exists(path(chosen)));
        else
            QVERIFY(!QFile::exists(path(chosen) + ".cpp"));
        const FileDialogRequest &request = m_dialogs->fileDialogs.at(0);
        QCOMPARE(request.kind, FileDialogKind::Save);
        QCOMPARE(request.title, std::string("保存文件"));
        QCOMPARE(request.filter, std::string(saveFileFilter));
        // The filter's byte length is pinned, and the dialog is asked for "cpp" as its default
        // suffix.
        QCOMPARE(request.filter.size(), size_t(57));
        QCOMPARE(request.defaultSuffix, std::string("cpp"));
        QVERIFY(m_dialogs->messageBoxes.empty());

        // Opened again under the name save wrote, the text comes back byte for byte.
        editor().setText("");
        m_dialogs->chosenFiles = {path(written)};
        run("onMenuOpen");
        QCOMPARE(editor().getText(), text);
    }

    void saveReplacesAnExistingFileAndWritesEmpty()
    {
        // Saving empty text over an existing file leaves a 0-byte file under the same name, with
        // no second .cpp.
        writeFile("x.cpp", "old contents");
        editor().setText("");
        m_dialogs->chosenFiles = {path("x.cpp")};
        run("onMenuSave");
        QVERIFY(QFile::exists(path("x.cpp")));
        QCOMPARE(QFileInfo(path("x.cpp")).size(), 0);
        QVERIFY(!QFile::exists(path("x.cpp.cpp")));
    }

    void saveCancelledWritesNothing()
    {
        // With no chosen file the save writes nothing, and the folder listing stays the same.
        const QStringList before = QDir(m_dir.path() + "/files").entryList(QDir::Files);
        editor().setText("text");
        run("onMenuSave");
        QCOMPARE(QDir(m_dir.path() + "/files").entryList(QDir::Files), before);
    }

    void failedSaveIsToldAndKeepsTheOldFile()
    {
        writeFile("kept.cpp", "old");
        editor().setText(std::string(4096, 'x'));
        // A folder that does not exist, and a write cut short by a file-size limit.
        m_dialogs->chosenFiles = {path("missing/dir/prog"), path("kept.cpp")};
        run("onMenuSave");
        {
            FileSizeLimit limit(16);
            run("onMenuSave");
        }

        QCOMPARE(m_dialogs->messageBoxes.size(), size_t(2));
        QCOMPARE(m_dialogs->messageBoxes[0].text,
                 "保存失败：" + fromQt(path("missing/dir/prog.cpp")) + "\r\n找不到存放它的文件夹。");
        QCOMPARE(m_dialogs->messageBoxes[0].flags, 48);
        QCOMPARE(m_dialogs->messageBoxes[0].title, std::string("保存"));
        QCOMPARE(m_dialogs->messageBoxes[1].text, "保存失败：" + fromQt(path("kept.cpp")) + "\r\n文件超过了允许写入的大小。");
        // The failed write leaves the existing file with its old contents, and the editor keeps
        // its text.
        QCOMPARE(loadNativeFileBytes(path("kept.cpp")), std::string("old"));
        QCOMPARE(editor().getText(), std::string(4096, 'x'));
    }

    void saveOverAReadOnlyFileIsRefused()
    {
        writeFile("readonly.cpp", "old");
        // Read-only for everyone (0444): the save is refused with a message, and the old contents
        // stay.
        QVERIFY(QFile::setPermissions(path("readonly.cpp"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        editor().setText("new");
        m_dialogs->chosenFiles = {path("readonly.cpp")};
        run("onMenuSave");
        QCOMPARE(m_dialogs->messageBoxes.size(), size_t(1));
        QCOMPARE(m_dialogs->messageBoxes[0].text, "保存失败：" + fromQt(path("readonly.cpp")) + "\r\n它是只读文件，不能覆盖。");
        QCOMPARE(loadNativeFileBytes(path("readonly.cpp")), std::string("old"));
        QCOMPARE(editor().getText(), std::string("new"));
    }

    void theRealSaveDialogAsksAboutTheNameWritten_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Yes replaces") << true;
        QTest::newRow("No keeps the file") << false;
    }
    void theRealSaveDialogAsksAboutTheNameWritten()
    {
        // "out1" typed over an existing out1.cpp: the dialog asks before the file is replaced.
        QFETCH(bool, replace);
        setUserDialogs(makeQtUserDialogs());
        writeFile("out1.cpp", "old");
        editor().setText("new");
        QString question;
        bool typed = false;
        QTimer answer;
        // A single 20 ms timer answers both the file dialog and the replace question. On its first
        // tick it types "out1" and queues accept. Yes lets the save go on; after No the dialog
        // stays open, and the next tick cancels it.
        connect(&answer, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                question = box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            if (!typed) {
                typed = true;
                // The name field is found by its object name in the widget-based QFileDialog.
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path("out1"));
                // Queued: the replace question opens inside accept(), and this timer does not
                // tick again while its own slot runs.
                QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
            } else {
                // Answered No: the dialog stayed open, and the user cancels it.
                static_cast<QDialog *>(dialog)->reject();
            }
        });
        answer.start(20);
        run("onMenuSave");
        answer.stop();
        m_dialogs = &installScriptedDialogs();
        // The question names out1.cpp: the suffix is added before the dialog asks about replacing.
        QVERIFY2(question.contains(QStringLiteral("out1.cpp")), qPrintable(question));
        QCOMPARE(loadNativeFileBytes(path("out1.cpp")), std::string(replace ? "new" : "old"));
        QVERIFY(!QFile::exists(path("out1")));
        // Neither the bare name nor a doubled suffix is written, whichever answer was given.
        QVERIFY(!QFile::exists(path("out1.cpp.cpp")));
    }

    void theRealFileDialogIsUsed()
    {
        // Production answers through QFileDialog: its title, filters and the chosen name.
        setUserDialogs(makeQtUserDialogs());
        writeFile("real.cpp", "int real;");
        QString title;
        QStringList filters;
        QTimer answer;
        // The timer stops on the first file dialog it finds, records its title and filters, types
        // the path and accepts. The open then reads that file into the editor.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path("real.cpp"));
            static_cast<QDialog *>(dialog)->accept();
        });
        answer.start(50);
        run("onMenuOpen");
        m_dialogs = &installScriptedDialogs();
        QCOMPARE(title, QString::fromUtf8(u8"打开指定文件"));
        QCOMPARE(filters, QStringList({QString::fromUtf8(u8"C++文件(*.cpp)"), QString::fromUtf8(u8"C文件(*.c)"),
                                       QString::fromUtf8(u8"文本文件(*.txt)"), QString::fromUtf8(u8"所有文件(*)")}));
        QCOMPARE(editor().getText(), std::string("int real;"));
    }
};

QTEST_MAIN(TestFileCommands)
#include "test_filecommands.moc"
