// MainWindow: its definition as built, the layout, the hot keys and the toolbar, the edit
// commands, the status box and the date.
#include "closing.h"
#include "codeeditor.h"
#include "editcommands.h"
#include "filecommands.h"
#include "windowdefinitions.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "paths.h"
#include "testsupport.h"
#include "toolbar.h"
#include "uilanguage.h"
#include "workbench.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using namespace parvix;
using namespace parvix::testing;

// Registers std::string with Qt's meta-type system so data columns and QFETCH can carry it;
// hotKeys, editorContextMenu and statusBox keep editor text and dialog captions as std::string.
Q_DECLARE_METATYPE(std::string)

namespace {
// Reads a u8 literal as UTF-8 so the Chinese captions and control names compare equal to the
// QStrings Qt hands back.
QString u(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }
} // namespace

// One Workbench is built in initTestCase and shared by every slot; init puts it back to a known
// state before each test: no recorded dialogs, active, 849 by 583, editor focused. The tests on
// lazily built controls make their own FormWindow or Workbench so the shared one stays untouched.
class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set from the reference installScriptedDialogs returns and never deleted here; it records
    // each message box and file dialog, and the tests read its vectors, relying on its questions
    // being answered No.
    ScriptedDialogs *m_dialogs = nullptr;
    // Made only after the run folder, scripted dialogs and clock are installed, so it is built
    // with all three already in place.
    std::unique_ptr<Workbench> m_workbench;

    FormWindow &window() { return m_workbench->mainWindow(); }
    CodeEditor &editor() { return m_workbench->editor(); }
    // Finds a control by its definition name; layout and startState read geometry and palettes
    // through it.
    QWidget *control(const char *name) { return window().control(name); }

private slots:
    void initTestCase()
    {
        // The run folder is the temporary directory; startState expects the compiler command to be
        // queryRunDirectory() plus "\bin\g++.exe ".
        installTemporaryRun(m_dir);
        m_dialogs = &installScriptedDialogs();
        RunEnvironment e = runEnvironment();
        // A fixed clock makes the stamp in dateAndTimeGoInAtTheCaret known: minute 3 and second 9
        // come out without leading zeros.
        e.clock = [] { return QDateTime(QDate(2026, 12, 16), QTime(14, 3, 9)); };
        setRunEnvironment(e);
        m_workbench = std::make_unique<Workbench>();
        m_workbench->openStartWindow();
        // Hot key tests send keys to focused widgets, which needs the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(window().widget()));
    }

    void init()
    {
        // Each test counts dialogs from zero, e.g. statusBox expects exactly one message box.
        m_dialogs->clear();
        // A test that opened windows of its own leaves MainWindow to be activated again.
        if (!window().widget()->isActiveWindow()) {
            window().widget()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window().widget()));
        }
        // layout leaves other sizes behind; startState and pageControls expect the defined 849 by
        // 583.
        window().setWholeSize(849, 583);
        editor().setFocus();
    }

    void startState()
    {
        QWidget *w = window().widget();
        // The title holds three spaces between the name and the version, and the comparison is
        // exact.
        QCOMPARE(w->windowTitle(), u(u8"Parvix   2.0"));
        QCOMPARE(window().wholeSize(), QSize(849, 583));
        const QList<QSize> iconSizes = w->windowIcon().availableSizes();
        for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)})
            QVERIFY(iconSizes.contains(size));

        // Three tabs, the compiler page in front; pageControls relies on that count when it cycles
        // pages.
        auto *tabs = window().control<QTabWidget>("高级选择夹1");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), u(u8"编译器"));
        QCOMPARE(tabs->tabText(1), u(u8"工具"));
        QCOMPARE(tabs->tabText(2), u(u8"资料"));
        QCOMPARE(tabs->currentIndex(), 0);

        auto *output = window().control<EditBox>("编辑框2");
        QCOMPARE(fromQt(output->toPlainText()), std::string("欢迎使用Parvix 2.0编辑器。。。"));
        QCOMPARE(output->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(!output->isReadOnly());
        QCOMPARE(output->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(output->font().pixelSize(), 14);
        QCOMPARE(output->font().weight(), QFont::Bold);
        QCOMPARE(output->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(output->palette().color(QPalette::Base), QColor(Qt::white));

        auto *browser = window().control<QTextBrowser>("超文本浏览框1");
        QVERIFY(browser->toPlainText().isEmpty());
        QVERIFY(browser->source().isEmpty());
        QCOMPARE(window().control<QTreeWidget>("树型框1")->font().pixelSize(), 14);
        QCOMPARE(control("分隔条1")->palette().color(QPalette::Window), QColor(255, 128, 0));

        // The trailing space is part of the expected command; the next check fails if it is
        // dropped even when the folder differs.
        QCOMPARE(m_workbench->globals().compilerCommand, queryRunDirectory() + "\\bin\\g++.exe ");
        QVERIFY(m_workbench->globals().compilerCommand.ends_with(".exe "));
    }

    // Each row names a control, the tab page it sits on and its geometry in the tab widget's
    // coordinates.
    void pageControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("cmd button") << u(u8"超级按钮3") << 1 << QRect(192, 320, 104, 24);
        QTest::newRow("console picture") << u(u8"图片框3") << 1 << QRect(8, 272, 128, 120);
        QTest::newRow("calculator button") << u(u8"超级按钮6") << 1 << QRect(568, 72, 104, 24);
        QTest::newRow("calculator picture") << u(u8"图片框6") << 1 << QRect(360, 32, 144, 144);
        QTest::newRow("lock button") << u(u8"超级按钮7") << 1 << QRect(576, 328, 104, 24);
        QTest::newRow("padlock picture") << u(u8"图片框7") << 1 << QRect(392, 264, 128, 128);
        QTest::newRow("tree") << u(u8"树型框1") << 2 << QRect(0, 24, 168, 445);
        QTest::newRow("editor") << u(u8"代码编辑框1") << 0 << QRect(0, 24, 809, 363);
    }
    void pageControls()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QRect, geometry);
        auto *tabs = window().control<QTabWidget>("高级选择夹1");
        // fromQt gives a temporary std::string; its c_str() stays valid until the end of this full
        // expression, which covers the lookup.
        QWidget *widget = control(fromQt(name).c_str());
        QVERIFY(widget);
        // Controls are children of the tab widget itself, not of a page, so only switching pages
        // decides their visibility.
        QCOMPARE(widget->parentWidget(), tabs);
        QCOMPARE(widget->geometry(), geometry);
        tabs->setCurrentIndex(page);
        QVERIFY(widget->isVisible());
        // Moves to some other page of the three, e.g. page 2 goes to 0, where the control must be
        // hidden.
        tabs->setCurrentIndex((page + 1) % 3);
        QVERIFY(!widget->isVisible());
        // Leaves the compiler page in front for the tests that follow.
        tabs->setCurrentIndex(0);
    }

    // What the first painted window does not show waits: the window's controls until the
    // window is shown or another window (the splash) has been painted, a tab page's controls
    // until the page comes to the front.
    void controlsWaitUntilShown()
    {
        FormWindow main(forms::mainWindowDefinition(), {});
        QVERIFY(main.menuAction("编译")); // the menu is there from the start
        // Before showing, none of the toolbar, tab widget, editor, output box or tree exists yet,
        // though the menu does.
        for (const char *name : {"工具条1", "高级选择夹1", "代码编辑框1", "编辑框2", "树型框1"})
            QVERIFY2(!main.builtControl(name), name);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(main.widget()));
        // The tree sits on the materials page, so it stays unbuilt after showing;
        // backPageWaitsForTheFront covers it.
        for (const char *name : {"工具条1", "高级选择夹1", "代码编辑框1", "编辑框2"})
            QVERIFY2(main.builtControl(name) && main.builtControl(name)->isVisible(), name);
        QVERIFY(main.toolbar()->isVisible());
    }

    void controlsAreBuiltBehindAnotherWindowsFirstPaint()
    {
        FormWindow main(forms::mainWindowDefinition(), {});
        QWidget other;
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Building happens from the event loop after the other window paints, so the check retries
        // until it holds.
        QTRY_VERIFY(main.builtControl("代码编辑框1"));
        QVERIFY(!main.widget()->isVisible());
        // 超级按钮3 sits on the tools page, which has not come to the front, so it still waits even
        // after the first page is built.
        QVERIFY(!main.builtControl("超级按钮3"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(main.widget()));
        QVERIFY(main.builtControl("代码编辑框1")->isVisible());
    }

    void backPageWaitsForTheFront_data()
    {
        // Each row gives a back page, one of its controls that appears when it comes forward and
        // one on the other back page that must still wait.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("waiting");
        QTest::newRow("tools") << 1 << u(u8"图片框6") << u(u8"树型框1");
        QTest::newRow("materials") << 2 << u(u8"超文本浏览框1") << u(u8"超级按钮7");
    }
    void backPageWaitsForTheFront()
    {
        QFETCH(int, page);
        QFETCH(QString, built);
        QFETCH(QString, waiting);
        FormWindow main(forms::mainWindowDefinition(), {});
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(main.widget()));
        // Showing the window builds only the front page, so the back page's control is absent
        // until the switch.
        QVERIFY(!main.builtControl(fromQt(built)));
        main.control<QTabWidget>("高级选择夹1")->setCurrentIndex(page);
        QWidget *control = main.builtControl(fromQt(built));
        QVERIFY(control);
        QVERIFY(control->isVisible());
        QVERIFY(!main.builtControl(fromQt(waiting)));
        main.control<QTabWidget>("高级选择夹1")->setCurrentIndex(0);
        QVERIFY(!control->isVisible());
    }

    // A page that comes to the front late is laid out to the window's size as it stands.
    void backPageTakesTheLayoutWhenItComesToTheFront()
    {
        // A separate Workbench, so the shared one's tree, already built by earlier tests, does not
        // hide the late layout.
        Workbench late;
        late.openStartWindow();
        late.mainWindow().setWholeSize(900, 700);
        QVERIFY(!late.mainWindow().builtControl("树型框1"));
        late.mainWindow().control<QTabWidget>("高级选择夹1")->setCurrentIndex(2);
        // Tree height follows the same rule as layout, window height minus 138: 700 gives 562.
        QCOMPARE(late.mainWindow().builtControl("树型框1")->geometry(), QRect(0, 24, 168, 700 - 138));
        QCOMPARE(late.mainWindow().builtControl("超文本浏览框1")->height(), 700 - 138);
        QCOMPARE(late.mainWindow().builtControl("分隔条1")->height(), 700 - 138);
    }

    // A caption keeps its access letter; an empty key means the entry has no shortcut, since
    // QKeySequence("") is empty.
    void menu_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        const QString file = u(u8"文件(&F)"), edit = u(u8"编辑(&E)"), view = u(u8"查看(&V)"),
                      insert = u(u8"插入(&I)"), run = u(u8"运行(&R)"), tools = u(u8"工具(&T)"),
                      help = u(u8"帮助(&H)");
        QTest::newRow("new") << file << u(u8"新建(&N)") << "Ctrl+N";
        QTest::newRow("open") << file << u(u8"打开(&O)") << "Ctrl+O";
        QTest::newRow("save") << file << u(u8"保存(&S)") << "Ctrl+S";
        // The caption text itself carries "\tCtrl+A" while no shortcut is set, leaving Ctrl+A to
        // select all, as ctrlASelectsAll checks.
        QTest::newRow("save as shows its key only") << file << u(u8"另存为(&A)\tCtrl+A") << "";
        QTest::newRow("exit") << file << u(u8"退出(&X)") << "Ctrl+X";
        QTest::newRow("undo") << edit << u(u8"撤销(&U)") << "Ctrl+Z";
        QTest::newRow("redo") << edit << u(u8"重做(&R)") << "Ctrl+R";
        QTest::newRow("cut") << edit << u(u8"剪切(&T)") << "Ctrl+T";
        QTest::newRow("copy") << edit << u(u8"复制(&C)") << "Ctrl+C";
        QTest::newRow("paste") << edit << u(u8"粘贴(&P)") << "Ctrl+P";
        QTest::newRow("delete") << edit << u(u8"删除(&D)") << "";
        QTest::newRow("select all") << edit << u(u8"全选(&A)") << "Ctrl+A";
        QTest::newRow("date") << edit << u(u8"时间/日期(&D)") << "";
        QTest::newRow("status") << view << u(u8"状态") << "";
        QTest::newRow("code") << insert << u(u8"代码(&C)...") << "";
        QTest::newRow("template") << insert << u(u8"模板(&E)...") << "";
        QTest::newRow("compile") << run << u(u8"编译") << "";
        QTest::newRow("run") << run << u(u8"执行") << "";
        QTest::newRow("compile and run") << run << u(u8"编译并执行") << "";
        QTest::newRow("calculator") << tools << u(u8"计算器(&C)") << "";
        QTest::newRow("cmd") << tools << u(u8"CMD(&C)") << "";
        QTest::newRow("use") << help << u(u8"使用(&U)") << "";
        QTest::newRow("about") << help << u(u8"关于(&A)") << "";
    }
    void menu()
    {
        QFETCH(QString, bar);
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QMenu *dropDown = nullptr;
        // Finds the drop-down by its bar caption; a later entry with the same text would win.
        for (QAction *entry : window().menuBar()->actions())
            if (entry->text() == bar)
                dropDown = entry->menu();
        QVERIFY(dropDown);
        QAction *found = nullptr;
        for (QAction *action : dropDown->actions())
            if (action->text() == caption)
                found = action;
        QVERIFY2(found, qPrintable(caption));
        QCOMPARE(found->shortcut(), QKeySequence(key));
        // No entry may be disabled, hidden or checkable.
        QVERIFY(found->isEnabled() && found->isVisible() && !found->isCheckable());
    }

    void menuCounts()
    {
        const QList<QAction *> bar = window().menuBar()->actions();
        // Seven drop-downs holding 27 actions, 4 of them separators: 23 entries, one for each row
        // of menu_data.
        QCOMPARE(bar.size(), 7);
        int entries = 0, separators = 0;
        for (QAction *entry : bar)
            for (QAction *action : entry->menu()->actions()) {
                ++entries;
                separators += action->isSeparator();
            }
        QCOMPARE(entries, 27);
        QCOMPARE(separators, 4);
    }

    void toolbar()
    {
        QToolBar *bar = window().toolbar();
        const QList<QAction *> actions = bar->actions();
        QCOMPARE(actions.size(), 12);
        // An empty tip marks a separator, so buttons 3 and 9 must be separators and the other ten
        // need a tip and an icon.
        const QStringList tips = {u(u8"新建"), u(u8"打开"), u(u8"保存"), {}, u(u8"剪切"), u(u8"复制"),
                                  u(u8"粘贴"), u(u8"撤销"), u(u8"重复"), {}, u(u8"编译并运行"), u(u8"终止")};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(actions[i]->isSeparator(), tips[i].isEmpty());
            if (!actions[i]->isSeparator()) {
                QCOMPARE(actions[i]->toolTip(), tips[i]);
                QVERIFY(!actions[i]->icon().isNull());
                // A button either shows no text or its icon text equals its tip.
                QVERIFY(actions[i]->text().isEmpty() || actions[i]->iconText() == actions[i]->toolTip());
            }
        }
        // The image list holds 17 pictures, more than the ten toolbar buttons use.
        QCOMPARE(window().definition().imageList.size(), size_t(17));
        QCOMPARE(bar->geometry(), QRect(0, 0, window().widget()->width(), 24));
    }

    // Maps a toolbar index to the handler it dispatches to; separators and indexes outside 0 to
    // 11, such as -1 and 100000, run nothing.
    void toolbarDispatch_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("handler");
        QTest::newRow("0") << 0 << "onMenuNew";
        QTest::newRow("1") << 1 << "onMenuOpen";
        QTest::newRow("2") << 2 << "onMenuSave";
        QTest::newRow("3 separator") << 3 << "";
        QTest::newRow("4") << 4 << "onMenuCut";
        QTest::newRow("5") << 5 << "onMenuCopy";
        QTest::newRow("6") << 6 << "onMenuPaste";
        QTest::newRow("7") << 7 << "onMenuUndo";
        QTest::newRow("8 redoes like the menu") << 8 << "onMenuRedo";
        QTest::newRow("9 separator") << 9 << "";
        QTest::newRow("10") << 10 << "onMenuCompileAndRun";
        QTest::newRow("11") << 11 << "endBuiltProgram";
        QTest::newRow("12 outside") << 12 << "";
        QTest::newRow("negative") << -1 << "";
        QTest::newRow("large") << 100000 << "";
    }
    void toolbarDispatch()
    {
        QFETCH(int, index);
        QFETCH(QString, handler);
        QStringList ran;
        // The callback records each handler name; the check allows exactly one call, or none for
        // rows with no handler.
        onToolbarButtonClicked(index, [&ran](std::string_view name) { ran << QString::fromLatin1(name.data(), qsizetype(name.size())); });
        QCOMPARE(ran, handler.isEmpty() ? QStringList() : QStringList{handler});
    }

    void toolbarButtonRunsItsCommand()
    {
        editor().setText("abc");
        editor().setSelection(0, 3);
        // Indexes follow the toolbar order checked in toolbar: 4 cut, 7 undo, 8 redo, 0 new.
        window().toolbar()->actions()[4]->trigger();   // cut
        QCOMPARE(editor().getText(), std::string());
        window().toolbar()->actions()[7]->trigger();   // undo
        QCOMPARE(editor().getText(), std::string("abc"));
        window().toolbar()->actions()[8]->trigger();   // redo
        QCOMPARE(editor().getText(), std::string());
        window().toolbar()->actions()[0]->trigger();   // new: asks, answered No
        // New asks first; the scripted No leaves the text as it is and one question recorded.
        QCOMPARE(m_dialogs->messageBoxes.size(), size_t(1));
        QCOMPARE(m_dialogs->messageBoxes[0].text, std::string("是否有保存原有文件"));
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("as defined") << 849 << 583;
        QTest::newRow("40 wider, 100 taller") << 889 << 683;
        // A height of 200 is below the editor's 220 offset, so editorHeight clamps to 0 and the
        // output box moves up to y 25.
        QTest::newRow("lower than the editor offset") << 700 << 200;
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        window().setWholeSize(width, height);
        QCOMPARE(window().wholeSize(), QSize(width, height));
        // At 583 high the editor gets 363 rows, the output box starts at 363 plus 25, 388, and
        // tree and browser get 583 minus 138, 445.
        const int editorHeight = std::max(0, height - 220);
        const int treeHeight = height - 138;
        QCOMPARE(control("高级选择夹1")->geometry(), QRect(0, 32, width - 6, height - 27));
        QCOMPARE(control("代码编辑框1")->geometry(), QRect(0, 24, width - 40, editorHeight));
        QCOMPARE(control("编辑框2")->geometry(), QRect(0, editorHeight + 25, width - 40, 80));
        QCOMPARE(control("树型框1")->geometry(), QRect(0, 24, 168, treeHeight));
        QCOMPARE(control("分隔条1")->geometry(), QRect(168, 24, 4, treeHeight));
        QCOMPARE(control("超文本浏览框1")->geometry(), QRect(176, 24, width - 215, treeHeight));
        QCOMPARE(control("超级按钮6")->geometry(), QRect(568, 72, 104, 24));
        // Widths too: the tab widget is 849 minus 6, 843, the editor 849 minus 40, 809, and the
        // browser 849 minus 215, 634.
        if (width == 849 && height == 583) {
            // The figures the layout is known by.
            QCOMPARE(control("高级选择夹1")->size(), QSize(843, 556));
            QCOMPARE(control("代码编辑框1")->size(), QSize(809, 363));
            QCOMPARE(control("编辑框2")->y(), 388);
            QCOMPARE(control("超文本浏览框1")->size(), QSize(634, 445));
        }
    }

    void hotKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("fromOutputBox");
        QTest::addColumn<std::string>("text");        // the editor's text afterwards
        QTest::addColumn<QString>("clipboard");       // afterwards
        QTest::addColumn<std::string>("question");    // the message box asked, if any
        QTest::addColumn<std::string>("dialogTitle"); // the file dialog shown, if any
        // Before each row: the editor holds "abc def" with "abc" selected, the clipboard "XY".
        QTest::newRow("Ctrl+T cuts") << "Ctrl+T" << false << std::string(" def") << "abc" << std::string() << std::string();
        QTest::newRow("Ctrl+C copies") << "Ctrl+C" << false << std::string("abc def") << "abc" << std::string() << std::string();
        // The output box has its own selection, yet Ctrl+C there copies the editor's "abc".
        QTest::newRow("Ctrl+C from the output box copies the editor") << "Ctrl+C" << true << std::string("abc def") << "abc" << std::string() << std::string();
        QTest::newRow("Ctrl+P pastes") << "Ctrl+P" << false << std::string("XY def") << "XY" << std::string() << std::string();
        // Undo removes the " def" insertion, which is its own step, leaving "abc".
        QTest::newRow("Ctrl+Z undoes") << "Ctrl+Z" << false << std::string("abc") << "XY" << std::string() << std::string();
        // hotKeys undoes once before this row, so Ctrl+R restores " def".
        QTest::newRow("Ctrl+R redoes") << "Ctrl+R" << false << std::string("abc def") << "XY" << std::string() << std::string();
        // The exit question is answered No, so the window stays visible, which hotKeys checks
        // last.
        QTest::newRow("Ctrl+X asks the exit question") << "Ctrl+X" << false << std::string("abc def") << "XY"
                                                     << std::string(exitQuestion) << std::string();
        QTest::newRow("Ctrl+N asks before new") << "Ctrl+N" << false << std::string("abc def") << "XY"
                                               << std::string("是否有保存原有文件") << std::string();
        // Sent from the output box, Ctrl+O still reaches the open command and its file dialog.
        QTest::newRow("Ctrl+O opens") << "Ctrl+O" << true << std::string("abc def") << "XY" << std::string()
                                     << std::string("打开指定文件");
        QTest::newRow("Ctrl+S saves") << "Ctrl+S" << false << std::string("abc def") << "XY" << std::string()
                                     << std::string("保存文件");
    }
    void hotKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, fromOutputBox);
        QFETCH(std::string, text);
        QFETCH(QString, clipboard);
        QFETCH(std::string, question);
        QFETCH(std::string, dialogTitle);

        // The clipboard starts as "XY" so a paste and an unchanged clipboard can be told apart
        // from a copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
        editor().setText("abc");
        editor().insertText(" def", 3);   // an undo step of its own, for Ctrl+Z and Ctrl+R
        // Gives Ctrl+R an undone step to redo.
        if (key == "Ctrl+R")
            editor().undo();
        editor().setSelection(0, 3);
        QWidget *focus = &editor();
        if (fromOutputBox) {
            auto &output = m_workbench->outputBox();
            output.selectAll();   // a selection of its own, which the command must not take
            focus = &output;
        }
        focus->setFocus();
        // Focus moves through the event loop, so the check retries before the key is sent.
        QTRY_VERIFY(focus->hasFocus());

        const QKeySequence sequence(key);
        // The sequence's first combination is split into its key and modifiers for keyClick.
        QTest::keyClick(focus, sequence[0].key(), sequence[0].keyboardModifiers());

        QCOMPARE(editor().getText(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        // Only the first message box and file dialog are compared; an empty string means none was
        // shown.
        QCOMPARE(m_dialogs->messageBoxes.empty() ? std::string() : m_dialogs->messageBoxes[0].text, question);
        QCOMPARE(m_dialogs->fileDialogs.empty() ? std::string() : m_dialogs->fileDialogs[0].title, dialogTitle);
        QVERIFY(window().widget()->isVisible());
    }

    void editorContextMenu_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<std::string>("text");        // the editor's text afterwards
        QTest::addColumn<QString>("selected");        // the editor's selection afterwards
        QTest::addColumn<QString>("clipboard");       // afterwards
        // Before each row: the editor holds "abc def" with "abc" selected, the clipboard "XY".
        QTest::newRow("undo") << u(u8"撤销(&U)") << std::string("abc") << "" << "XY";
        QTest::newRow("redo") << u(u8"重做(&R)") << std::string("abc def") << "" << "XY";
        QTest::newRow("cut") << u(u8"剪切(&T)") << std::string(" def") << "" << "abc";
        QTest::newRow("copy") << u(u8"复制(&C)") << std::string("abc def") << "abc" << "abc";
        QTest::newRow("paste") << u(u8"粘贴(&P)") << std::string("XY def") << "" << "XY";
        QTest::newRow("select all") << u(u8"全选(&A)") << std::string("abc def") << "abc def" << "XY";
    }
    void editorContextMenu()
    {
        // The right-click menu holds the edit menu's own entries, with their hot keys, and an
        // entry chosen there runs the edit menu's command.
        QFETCH(QString, caption);
        QFETCH(std::string, text);
        QFETCH(QString, selected);
        QFETCH(QString, clipboard);
        QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
        editor().setText("abc");
        editor().insertText(" def", 3);
        if (caption == u(u8"重做(&R)"))
            editor().undo();
        editor().setSelection(0, 3);

        QStringList entries;
        QAction *chosen = nullptr;
        // Polls every 20 ms for the popup while sendEvent is in progress, records its entries,
        // highlights the one to choose and presses Return.
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            watch.stop();
            for (QAction *action : menu->actions()) {
                // Each entry is recorded as caption, a space and its shortcut, or "-" for a
                // separator.
                entries << (action->isSeparator() ? QStringLiteral("-")
                                                  : action->text() + ' ' + action->shortcut().toString());
                if (action->text() == caption)
                    chosen = action;
            }
            if (chosen)
                menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        watch.start(20);
        const QPoint inside(10, 10);
        // A mouse context menu at (10, 10) in the viewport, with the matching global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, editor().viewport()->mapToGlobal(inside));
        QApplication::sendEvent(editor().viewport(), &event);
        // Stops polling in case no popup ever appeared, so the timer cannot act in a later test.
        watch.stop();

        QCOMPARE(entries, QStringList({u(u8"撤销(&U) Ctrl+Z"), u(u8"重做(&R) Ctrl+R"), "-", u(u8"剪切(&T) Ctrl+T"),
                                       u(u8"复制(&C) Ctrl+C"), u(u8"粘贴(&P) Ctrl+P"), "-", u(u8"全选(&A) Ctrl+A")}));
        // The right-click entry must be the same QAction object as the edit menu's, not a copy
        // with the same text.
        QCOMPARE(chosen, window().menuAction(fromQt(caption)));
        QCOMPARE(editor().getText(), text);
        QCOMPARE(editor().selectedText(), selected);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void outputBoxContextMenuSpeaksChinese()
    {
        // The output box keeps Qt's own menu, which Qt's Chinese translation covers.
        installChineseTranslations();
        // The caller owns the menu createStandardContextMenu returns; unique_ptr deletes it at the
        // end of the test.
        std::unique_ptr<QMenu> menu(m_workbench->outputBox().createStandardContextMenu());
        int entries = 0;
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            ++entries;
            // Outside its access letter "(&X)" and its key hint, a caption has no Latin letter.
            const QString caption = action->text().section('\t', 0, 0).remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
            QVERIFY2(!caption.isEmpty() && !caption.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(action->text()));
        }
        // At least six captioned entries, so an empty or near-empty menu cannot pass.
        QVERIFY(entries >= 6);
    }

    void ctrlASelectsAll()
    {
        editor().setText("abc def");
        editor().setFocus();
        // Ctrl+A selects all even though the save-as caption shows Ctrl+A, because that entry has
        // no shortcut.
        QTest::keyClick(&editor(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor().selectedText(), QStringLiteral("abc def"));
    }

    void entriesWithoutCommandDoNothing()
    {
        editor().setText("keep");
        // Save as, delete and use have no command: triggering them must change no text and show no
        // dialog.
        for (const char *caption : {"另存为(&A)", "删除(&D)", "使用(&U)"}) {
            QAction *action = window().menuAction(caption);
            QVERIFY(action);
            action->trigger();
        }
        QCOMPARE(editor().getText(), std::string("keep"));
        QVERIFY(m_dialogs->messageBoxes.empty() && m_dialogs->fileDialogs.empty());
    }

    void statusBox_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("message");
        // Length and line count follow their labels after padding spaces, joined by CRLF; empty
        // text still counts one line.
        QTest::newRow("template") << std::string(newFileTemplate) << std::string("长度：       90\r\n行数：       8");
        QTest::newRow("empty") << std::string() << std::string("长度：       0\r\n行数：       1");
        // Two Chinese characters count as 4, their GBK byte count, not 2.
        QTest::newRow("gbk counts bytes") << std::string("中文") << std::string("长度：       4\r\n行数：       1");
    }
    void statusBox()
    {
        QFETCH(std::string, text);
        QFETCH(std::string, message);
        editor().setText(text);
        window().menuAction("状态")->trigger();
        QCOMPARE(m_dialogs->messageBoxes.size(), size_t(1));
        QCOMPARE(m_dialogs->messageBoxes[0].text, message);
        QCOMPARE(m_dialogs->messageBoxes[0].flags, 64);
        QCOMPARE(m_dialogs->messageBoxes[0].title, std::string("当前状态"));
        // Checks the label-and-padding start of statusMessage on its own, apart from the menu
        // path.
        QCOMPARE(std::string(statusMessage(90, 8)).substr(0, 13), std::string("长度：       "));
    }

    void dateAndTimeGoInAtTheCaret()
    {
        editor().setText("ab");
        // An empty selection at 1 puts the caret between "a" and "b".
        editor().setSelection(1, 1);
        window().menuAction("时间/日期(&D)")->trigger();
        // The second stamp lands after the first, so the caret ends after inserted text.
        window().menuAction("时间/日期(&D)")->trigger();
        const Text stamp = "2026年12月16日14时3分9秒";
        QCOMPARE(editor().getText(), "a" + stamp + stamp + "b");
    }

    void closeAnsweredNoKeepsEverything()
    {
        editor().setText("unsaved");
        editor().setSelection(1, 3);
        // close() returns false because the save question is answered No; asking twice checks the
        // refusal repeats.
        QVERIFY(!window().widget()->close());
        QVERIFY(!window().widget()->close());
        // The exit entry asks the same question, making three in all.
        window().menuAction("退出(&X)")->trigger();
        QCOMPARE(m_dialogs->messageBoxes.size(), size_t(3));
        for (const MessageBoxCall &call : m_dialogs->messageBoxes) {
            QCOMPARE(call.text, std::string("请先保存后退出，是否有保存"));
            QCOMPARE(call.flags, 292);   // Yes/No, question icon, No the default
            QCOMPARE(call.title, std::string("注意"));
        }
        QVERIFY(window().widget()->isVisible());
        QCOMPARE(editor().getText(), std::string("unsaved"));
        // Characters 1 to 3 of "unsaved" are "ns"; refusing to close keeps the selection as well
        // as the text.
        QCOMPARE(editor().selectedText(), QStringLiteral("ns"));
    }
};

// QTEST_MAIN creates an application object for widgets, which these window tests need.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
