// InsertCodeWindow and InsertTemplateWindow through the real modal dialogs: what each tree
// topic does to the preview, what 确定 inserts, and that every opening starts afresh.
#include "codeeditor.h"
#include "formwidgets.h"
#include "formwindow.h"
#include "gbkcodec.h"
#include "snippettable.h"
#include "snippetwindow.h"
#include "testsupport.h"
#include "workbench.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <functional>

using namespace parvix;
using namespace parvix::testing;

// Registers std::string with Qt's meta-type system so the "preview" column of selectThenOk_data
// can hold it and QFETCH can read it back.
Q_DECLARE_METATYPE(std::string)

namespace {

// QString::fromUtf8 takes const char *, so C++20 u8 literals (const char8_t *) are reinterpreted
// before conversion; the bytes are unchanged.
QString u(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }

// The code preview holds this on every fresh opening. Selecting a category or a notice topic
// leaves it there, so 确定 then inserts exactly this text.
const Text kInitialPreview = "不要沉迷快速插入，自己动手写才能真正学习到知识。\r\n\r\n！！！";

// A snippet file's bytes: CR LF, a lone LF, a lone CR, GBK text, a byte GBK does not
// decode, then a zero byte and what must never show.
const Text kFixture = Text("#include <stdio.h>\r\nint main()\n{\r    printf(\"闰年\\n\");\x80\r\n}\r\n") + '\0'
                      + "after the zero";

} // namespace

// Each test opens a dialog from the main window's menu and checks it while it is open. Because
// init puts the caret between "A" and "B", any insertion shows up as "A" + text + "B".
class TestInsertWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set from the reference installScriptedDialogs returns and cleared in init, so messageBoxes
    // holds only the boxes one test raised.
    ScriptedDialogs *m_dialogs = nullptr;
    std::unique_ptr<Workbench> m_workbench;

    CodeEditor &editor() { return m_workbench->editor(); }
    // Snippet paths from the table begin with a backslash. writeSnippet turns it into "/", so
    // joining needs no extra separator.
    QString snippetFolder() const { return runEnvironment().runFolder + u(u8"/插入代码"); }

    // Opens a window from the menu and runs `act` on it while it is open; true when the
    // window has closed by the end.
    bool openAndAct(const char *caption, const std::function<void(QDialog &)> &act)
    {
        // Set only when the timer finds a modal QDialog, so a menu action that opened no dialog
        // makes the test's QVERIFY fail.
        bool acted = false;
        // The zero timer is queued before trigger. If the action runs the dialog modally, the
        // timer fires inside that dialog's event loop, while it is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            acted = true;
            act(*dialog);
            // A window that is still open is closed from here, so the test never hangs.
            QTimer::singleShot(0, dialog, [dialog] { dialog->done(QDialog::Rejected); });
        });
        // The action is looked up by its caption text, including the "&" mnemonic, e.g.
        // "代码(&C)...".
        m_workbench->mainWindow().menuAction(caption)->trigger();
        return acted;
    }

    // These helpers find children by object name and dereference the result, so they rely on the
    // dialog having a child of that name and type.
    static QTreeWidget &treeOf(QDialog &dialog) { return *dialog.findChild<QTreeWidget *>(u(u8"树型框1")); }
    static CodeEditor &previewOf(QDialog &dialog) { return *dialog.findChild<CodeEditor *>(u(u8"编辑框1")); }
    static QPushButton &buttonOf(QDialog &dialog, const char8_t *name)
    {
        return *dialog.findChild<QPushButton *>(u(name));
    }
    static void select(QDialog &dialog, int index)
    {
        // The index counts items in tree order, parents before their children; snippetTree shows
        // index 5 sitting under index 0. Changing the current item is what makes the dialog load
        // that topic's preview.
        treeOf(dialog).setCurrentItem(treeItemAt(treeOf(dialog), index));
    }

    void writeSnippet(const char *file, const Text &bytes)
    {
        // The table's backslash paths become folder paths, e.g. "\日期问题\判断闰年.cpp" becomes
        // "<run>/插入代码/日期问题/判断闰年.cpp".
        const QString path = snippetFolder() + toQt(file).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Creates the topic's subfolder, which may not exist yet in a fresh temporary run.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        // Truncate makes a rewrite replace the whole file, as fileBytesUnchanged and
        // missingFileIsToldAndInsertsNothing do. A QVERIFY failure here returns only from this
        // helper.
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

private slots:
    // The run folder must be installed before the Workbench is built, and the window must be
    // exposed before any menu action is triggered.
    void initTestCase()
    {
        installTemporaryRun(m_dir);
        m_dialogs = &installScriptedDialogs();
        m_workbench = std::make_unique<Workbench>();
        m_workbench->openStartWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_workbench->mainWindow().widget()));
        // Each file says which row it belongs to.
        for (const SnippetRow &row : snippetTable)
            if (row.file)
                writeSnippet(row.file, Text("// ") + row.file + "\r\n");
    }

    // "before" marks the shared insertedSnippet. Cancel must leave it unchanged, while a missing
    // file must clear it to empty.
    void init()
    {
        m_dialogs->clear();
        editor().setText("AB");
        // A zero-length selection at 1 places the caret between "A" and "B".
        editor().setSelection(1, 1);
        m_workbench->globals().insertedSnippet = "before";
    }

    // Checks the dialog's frame-inclusive size, that its size is fixed, that it has no minimise or
    // maximise buttons, and the control geometries, button captions and blank margins of the
    // preview.
    void codeWindowAsDefined()
    {
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), u(u8"插入代码"));
            QCOMPARE(dialog.frameGeometry().size(), QSize(719, 506));
            QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
            QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(dialog.parentWidget(), m_workbench->mainWindow().widget());
            QCOMPARE(treeOf(dialog).geometry(), QRect(0, 0, 144, 480));
            QCOMPARE(previewOf(dialog).geometry(), QRect(147, 0, 568, 435));
            QCOMPARE(buttonOf(dialog, u8"按钮1").geometry(), QRect(301, 440, 104, 24));
            QCOMPARE(buttonOf(dialog, u8"按钮1").text(), u(u8"确定"));
            QCOMPARE(buttonOf(dialog, u8"按钮4").geometry(), QRect(445, 440, 104, 24));
            QCOMPARE(buttonOf(dialog, u8"按钮4").text(), u(u8"取消"));
            QCOMPARE(previewOf(dialog).getText(), kInitialPreview);
            QCOMPARE(previewOf(dialog).marginWidth(0) + previewOf(dialog).marginWidth(1), 0);
            QCOMPARE(previewOf(dialog).lexer(), int(QsciScintillaBase::SCLEX_CONTAINER));   // no colouring
        }));
    }

    void snippetTree_data()
    {
        // "parent" is the parent's tree-order index, or -1 for a top-level item. Row "blank at the
        // end" keeps its trailing space.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("parent");
        QTest::newRow("sorting") << 0 << u(u8"排序") << -1;
        QTest::newRow("shell sort") << 5 << u(u8"希尔排序") << 0;
        QTest::newRow("big numbers") << 6 << u(u8"高精度运算") << -1;
        QTest::newRow("blank at the end") << 20 << u(u8"筛素数 ") << 16;
        QTest::newRow("ASCII parentheses") << 24 << u(u8"约瑟夫环问题(数学方法)") << 16;
        QTest::newRow("data structures") << 25 << u(u8"数据结构") << -1;
        QTest::newRow("LCA") << 30 << u(u8"LCA离线算法") << 25;
        QTest::newRow("root without children") << 31 << u(u8"字符串匹配") << -1;
        QTest::newRow("last") << 34 << u(u8"网络流") << -1;
    }
    void snippetTree()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, parent);
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            int count = 0;
            for (QTreeWidgetItemIterator it(&treeOf(dialog)); *it; ++it)
                ++count;
            // There are 35 items in all, so valid indices run from 0 to 34, and "last" is index
            // 34.
            QCOMPARE(count, 35);
            QTreeWidgetItem *item = treeItemAt(treeOf(dialog), index);
            QCOMPARE(item->text(0), text);
            // A top-level item's parent() is null, and the rows expect -1 for it.
            QCOMPARE(treeItemIndex(item->parent()), parent);
        }));
    }

    // What selecting each kind of topic does to the preview, then what 确定 inserts.
    void selectThenOk_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<std::string>("preview");   // what the preview then holds
        QTest::addColumn<bool>("notice");
        QTest::newRow("category") << 0 << kInitialPreview << false;
        QTest::newRow("sort item") << 3 << kInitialPreview << false;
        QTest::newRow("data structures") << 25 << kInitialPreview << false;
        QTest::newRow("first notice") << 26 << kInitialPreview << true;
        QTest::newRow("root notice") << 31 << kInitialPreview << true;
        QTest::newRow("last notice") << 34 << kInitialPreview << true;
        for (const SnippetRow &row : snippetTable)
            if (row.file)
                QTest::newRow(row.file) << row.index << (Text("// ") + row.file + "\r\n") << false;
    }
    void selectThenOk()
    {
        QFETCH(int, index);
        QFETCH(std::string, preview);
        QFETCH(bool, notice);
        bool closedByOk = false;
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            select(dialog, index);
            QCOMPARE(previewOf(dialog).getText(), preview);
            // Connected only after selecting, so it catches the closes that follow the click.
            connect(&dialog, &QDialog::finished, this, [&] { closedByOk = true; });
            buttonOf(dialog, u8"按钮1").click();
        }));
        QVERIFY(closedByOk);
        // The preview text lands at the caret, e.g. "A// \数论问题\...cpp\r\nB".
        QCOMPARE(editor().getText(), "A" + preview + "B");
        QCOMPARE(m_workbench->globals().insertedSnippet, preview);
        // Exactly one box for notice topics, none otherwise. The box's text must equal
        // snippetNotice, with flags 0 and an empty title.
        QCOMPARE(m_dialogs->messageBoxes.size(), size_t(notice ? 1 : 0));
        if (notice) {
            QCOMPARE(m_dialogs->messageBoxes[0].text, Text(snippetNotice));
            QVERIFY(m_dialogs->messageBoxes[0].text.starts_with("资料还未全面，敬请关注更新...\r\n\r\n\r\n提供资料请联系"));
            QCOMPARE(m_dialogs->messageBoxes[0].flags, 0);
            QVERIFY(m_dialogs->messageBoxes[0].title.empty());
        }
    }

    // The file's bytes before its first zero byte go into the preview and out again unchanged.
    void fileBytesUnchanged()
    {
        // Index 13 is the topic whose file this overwrites.
        writeSnippet("\\日期问题\\判断闰年.cpp", kFixture);
        // Everything from the zero byte on, "after the zero" included, must never appear. The CR
        // LF, lone LF, lone CR and 0x80 byte before it must all survive unchanged.
        const Text expected = kFixture.substr(0, kFixture.find('\0'));
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            select(dialog, 13);
            QCOMPARE(previewOf(dialog).getText(), expected);
            buttonOf(dialog, u8"按钮1").click();
        }));
        QCOMPARE(editor().getText(), "A" + expected + "B");
    }

    // A missing snippet is told in the preview, with the page view's words; 确定 then inserts
    // nothing, and the next snippet that loads can be edited again.
    void missingFileIsToldAndInsertsNothing()
    {
        // Index 8 is this file's topic, and index 7 is a neighbouring topic whose file still
        // exists.
        const QString missing = snippetFolder() + u(u8"/高精度运算/大数乘小数.cpp");
        QVERIFY(QFile::remove(missing));
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            select(dialog, 8);
            const QString shown = toQt(previewOf(dialog).getText());
            QVERIFY2(shown.contains(u(u8"找不到这个文件。")), qPrintable(shown));
            QVERIFY(shown.contains(missing));
            // The not-found text is read-only. Selecting index 7 must make the preview editable
            // again.
            QVERIFY(previewOf(dialog).isReadOnly());
            select(dialog, 7);
            QVERIFY(!previewOf(dialog).isReadOnly());
            select(dialog, 8);
            buttonOf(dialog, u8"按钮1").click();
        }));
        // Neither the editor nor a message box changes, but insertedSnippet is cleared to empty.
        QCOMPARE(editor().getText(), Text("AB"));
        QVERIFY(m_workbench->globals().insertedSnippet.empty());
        QVERIFY(m_dialogs->messageBoxes.empty());
        // Restores the file with the content initTestCase gave it, so later openings find it.
        writeSnippet("\\高精度运算\\大数乘小数.cpp", "// \\高精度运算\\大数乘小数.cpp\r\n");
    }

    // An edit in the preview is what goes in; Enter there puts CR LF. Loading a snippet
    // replaces the edit without asking.
    void editedPreview()
    {
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            select(dialog, 17);
            CodeEditor &preview = previewOf(dialog);
            preview.setFocus();
            // Puts the caret at the start, so typed text comes before the loaded comment line.
            preview.setSelection(0, 0);
            QTest::keyClicks(&preview, "int x;");
            QTest::keyClick(&preview, Qt::Key_Return);
            QCOMPARE(preview.getText(), Text("int x;\r\n// \\数论问题\\最大公约数.cpp\r\n"));
            // Loading index 18 discards the edit without asking. The caret then sits at the start,
            // so "x" goes in front of the new text.
            select(dialog, 18);
            QCOMPARE(preview.getText(), Text("// \\数论问题\\最小公倍数.cpp\r\n"));
            QTest::keyClicks(&preview, "x");
            buttonOf(dialog, u8"按钮1").click();
        }));
        QCOMPARE(editor().getText(), Text("Ax// \\数论问题\\最小公倍数.cpp\r\nB"));
    }

    void cancelAndCloseBoxChangeNothing_data()
    {
        // Both ways of leaving must emit finished and leave the editor and insertedSnippet as init
        // set them.
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxChangeNothing()
    {
        QFETCH(bool, closeBox);
        bool closed = false;
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            select(dialog, 7);
            connect(&dialog, &QDialog::finished, this, [&] { closed = true; });
            if (closeBox)
                dialog.close();
            else
                buttonOf(dialog, u8"按钮4").click();
        }));
        QVERIFY(closed);
        QCOMPARE(editor().getText(), Text("AB"));
        QCOMPARE(m_workbench->globals().insertedSnippet, Text("before"));
    }

    // An edit, a selection and a close-box exit in the first opening must leave no trace. The
    // second opening shows the initial preview and has no current item.
    void reopeningStartsAfresh()
    {
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            select(dialog, 7);
            QTest::keyClicks(&previewOf(dialog), "edit");
            dialog.close();
        }));
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            QCOMPARE(previewOf(dialog).getText(), kInitialPreview);
            QCOMPARE(selectedItemIndex(treeOf(dialog)), -1);
        }));
    }

    // The run folder's own name reaches the snippet file unchanged, whatever bytes it holds.
    void snippetInHostileRunFolder_data() { addHostileFolderNameRows(); }
    void snippetInHostileRunFolder()
    {
        // Each row supplies a folder name of raw bytes. ScopedRunFolder makes it the run folder
        // for this test only.
        QFETCH(QByteArray, folderName);
        const ScopedRunFolder run(m_dir.path(), folderName);
        QVERIFY(writeNativeFile(run.path() + u(u8"/插入代码/数论问题/组合数 C(n, r).cpp"), "// C(n, r)\r\n"));
        Text shown;
        QVERIFY(openAndAct("代码(&C)...", [&](QDialog &dialog) {
            // Index 23 is the "组合数 C(n, r).cpp" topic. Its text is copied out and compared after
            // the dialog has closed.
            select(dialog, 23);
            shown = previewOf(dialog).getText();
        }));
        QCOMPARE(shown, Text("// C(n, r)\r\n"));
    }

    void templateWindow()
    {
        // Two openings show that the text typed in the first does not carry over, since the
        // preview must start empty again.
        for (int opening = 0; opening < 2; ++opening) {
            bool stillOpenAfterOk = false;
            QVERIFY(openAndAct("模板(&E)...", [&](QDialog &dialog) {
                QCOMPARE(dialog.windowTitle(), u(u8"插入模板"));
                QCOMPARE(dialog.frameGeometry().size(), QSize(688, 512));
                QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
                QCOMPARE(treeOf(dialog).geometry(), QRect(0, 0, 144, 479));
                QCOMPARE(treeOf(dialog).topLevelItemCount(), 0);
                auto *preview = dialog.findChild<QPlainTextEdit *>(u(u8"编辑框1"));
                QCOMPARE(preview->geometry(), QRect(147, 0, 536, 435));
                QVERIFY(preview->toPlainText().isEmpty());
                QCOMPARE(buttonOf(dialog, u8"按钮1").geometry(), QRect(320, 440, 112, 24));
                QCOMPARE(buttonOf(dialog, u8"按钮2").geometry(), QRect(480, 440, 112, 24));
                QTest::keyClicks(preview, "typed");
                buttonOf(dialog, u8"按钮1").click();
                // Lets any queued close take effect before visibility is read. 按钮1 must leave the
                // template window open.
                QCoreApplication::processEvents();
                stillOpenAfterOk = dialog.isVisible();
                if (opening == 0)
                    buttonOf(dialog, u8"按钮2").click();
                else
                    dialog.close();
                QVERIFY(!dialog.isVisible());
            }));
            QVERIFY(stillOpenAfterOk);
            QCOMPARE(editor().getText(), Text("AB"));
        }
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order, each
// data row in turn.
QTEST_MAIN(TestInsertWindows)
#include "test_insertwindows.moc"
