// The tutorial tree and the page view: the tree's items and their indices, the page table,
// the path each topic hands to the view, and a GBK page with a picture and links.
#include "formwidgets.h"
#include "gbkcodec.h"
#include "htmlview.h"
#include "paths.h"
#include "testsupport.h"
#include "workbenchstart.h"
#include "tutorialpages.h"
#include "workbench.h"

#include <QAbstractTextDocumentLayout>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <cstdio>

using namespace parvix;
using namespace parvix::testing;

namespace {

QString u(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }

// Makes the parent folders first, so a page can go straight into a subfolder such as pictures/.
// QVERIFY inside this void helper only returns from the helper, so the calling test goes on after
// a failed open.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The page bytes are those of the Text that fromQt makes from the literal, not UTF-8, so the view
// must decode them by the page's declared charset to show the Chinese text right.
QByteArray gbk(const char8_t *text)
{
    const Text bytes = fromQt(u(text));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The colour of the picture in the fixture page; nothing else in the page has it.
const QColor kPictureColour(0x12, 0xC0, 0x34);

// How many dots of the picture's colour the view shows.
int pictureDotsShown(HtmlView &view)
{
    // Only the viewport is grabbed, so the count covers what is on screen at that moment; a
    // picture scrolled out of sight counts zero.
    const QImage shot = view.viewport()->grab().toImage();
    int dots = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dots += shot.pixelColor(x, y) == kPictureColour;
    return dots;
}

} // namespace

// One workbench, started once, serves every test, and QtTest runs the slots in declaration order,
// so the tree's current item and the view's page carry from one test to the next; each test
// selects what it needs before it checks.
class TestTutorial : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedDialogs *m_dialogs = nullptr;
    std::unique_ptr<Workbench> m_workbench;

    QTreeWidget &tree() { return *m_workbench->mainWindow().control<QTreeWidget>("树型框1"); }
    HtmlView &view() { return *m_workbench->mainWindow().control<HtmlView>("超文本浏览框1"); }
    QString runFolder() const { return runEnvironment().runFolder; }

    // Making an item current is what makes the workbench hand a page to the view. The round trip
    // through selectedItemIndex checks that treeItemAt and the index count agree.
    void select(int index)
    {
        QTreeWidgetItem *item = treeItemAt(tree(), index);
        QVERIFY(item);
        tree().setCurrentItem(item);
        QCOMPARE(selectedItemIndex(tree()), index);
    }

    // Clicks the link whose text is `caption` where the view shows it.
    void clickLink(const QString &caption)
    {
        QTextCursor cursor = view().document()->find(caption);
        QVERIFY2(!cursor.isNull(), qPrintable(caption));
        // One character into the found text, so the click lands inside the link and not on its
        // left edge.
        cursor.setPosition(cursor.selectionStart() + 1);
        view().setTextCursor(cursor);
        // Scrolling first keeps cursorRect's point inside the viewport, where the click can reach
        // it.
        view().ensureCursorVisible();
        const QPoint at = view().cursorRect(cursor).center();
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase()
    {
        // m_dialogs is filled in by the call, so later tests can read the message boxes the
        // workbench showed.
        m_workbench = startWorkbenchOnPage(m_dir, m_dialogs, 2);   // 资料
        QVERIFY(QTest::qWaitForWindowExposed(m_workbench->mainWindow().widget()));
    }

    void treeItems_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("parent");   // the parent's index, -1 for a root
        QTest::newRow("C section") << 0 << u(u8"C语言知识点") << -1;
        QTest::newRow("overview, blank at the end") << 1 << u(u8"慨述 ") << 0;
        QTest::newRow("first group") << 2 << u(u8"数据类型") << 0;
        QTest::newRow("in a group") << 5 << u(u8"数据类型(3)") << 2;
        QTest::newRow("after a group") << 6 << u(u8"基础语句") << 0;
        QTest::newRow("functions") << 24 << u(u8"函数(5)") << 19;
        QTest::newRow("pointer group") << 25 << u(u8"指针的慨念") << 0;
        QTest::newRow("pointer page") << 26 << u(u8"指针的慨念(1)") << 25;
        QTest::newRow("C last") << 40 << u(u8"文件(2)") << 38;
        QTest::newRow("C++ section") << 41 << u(u8"C++语言知识点") << -1;
        QTest::newRow("C++ first") << 42 << u(u8"在c/c++中利用数组名作为函数参数传递排序和用指针进行排序的例子") << 41;
        QTest::newRow("ASCII colon") << 44 << u(u8"入门教程:C++中的const限定修饰符") << 41;
        QTest::newRow("full-width colon") << 45 << u(u8"新手入门：C++下的引用类型") << 41;
        QTest::newRow("full-width dash") << 60 << u(u8"C++类对象的复制－拷贝构造函数") << 41;
        QTest::newRow("full-width comma") << 66 << u(u8"类的分解，抽象类与纯虚函数的需要性") << 41;
        QTest::newRow("C++ last") << 75 << u(u8"C++的iostream标准库介绍(3)") << 41;
        QTest::newRow("data structures") << 76 << u(u8"数据结构") << -1;
        QTest::newRow("empty") << 77 << QString() << -1;
    }
    void treeItems()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, parent);
        // The iterator visits collapsed children too, so 78 means indices 0 to 77 with none
        // skipped.
        int count = 0;
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it)
            ++count;
        QCOMPARE(count, 78);
        QTreeWidgetItem *item = treeItemAt(tree(), index);
        QCOMPARE(item->text(0), text);
        QCOMPARE(treeItemIndex(item), index);
        // A root has no parent, and treeItemIndex of that null parent must give -1.
        QCOMPARE(treeItemIndex(item->parent()), parent);
    }

    // This relies on running before any test selects a topic: no page has been requested and no
    // material folder has been set yet.
    void startShowsBothSections()
    {
        QVERIFY(treeItemAt(tree(), 0)->isExpanded());
        QVERIFY(treeItemAt(tree(), 41)->isExpanded());
        QVERIFY(view().requestedFile().isEmpty());
        QVERIFY(m_workbench->globals().materialFolder.empty());
    }

    // The table holds a page for exactly the topics without children of the two sections,
    // each named after its topic in the C section and numbered in the C++ section.
    void pageTableMatchesTree()
    {
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it) {
            const int index = treeItemIndex(*it);
            const TutorialPage *row = nullptr;
            for (const TutorialPage &page : tutorialPageTable)
                if (page.index == index)
                    row = &page;
            // Section roots 0 and 41, the items from 76 on and any item with children have no
            // page. For example, 2 (数据类型) has children and so no page, and 77 is excluded by the
            // bound.
            const bool hasPage = index != 0 && index != 41 && index < 76 && (*it)->childCount() == 0;
            QCOMPARE(row != nullptr, hasPage);
            if (!row)
                continue;
            // Item 1's text ends in a blank, so its page name is not built from that text.
            // Elsewhere in C, "数据类型(1)" gives "\数据类型(1).htm"; in C++, index 42 gives 42-41=1, so
            // "\001[1].htm".
            if (index == 1)
                QCOMPARE(toQt(row->pageName), u(u8"\\第一讲 慨述.htm"));
            else if (index < 41)
                QCOMPARE(toQt(row->pageName), QLatin1Char('\\') + (*it)->text(0) + QStringLiteral(".htm"));
            else
                QCOMPARE(toQt(row->pageName), QString::asprintf("\\%03d[1].htm", index - 41));
            QCOMPARE(row->section, index < 41 ? TutorialSection::C : TutorialSection::Cpp);
        }
    }

    void pathHandedToView_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");   // below the run folder; empty: the view keeps its page
        QTest::newRow("overview") << 1 << u(u8"C语言入门/第一讲 慨述.htm");
        QTest::newRow("data types") << 3 << u(u8"C语言入门/数据类型(1).htm");
        QTest::newRow("pointer, 慨") << 26 << u(u8"C语言入门/指针的慨念(1).htm");
        QTest::newRow("2-D arrays") << 28 << u(u8"C语言入门/多维数组的指针变量.htm");
        QTest::newRow("C++ first") << 42 << u(u8"C++入门资料/001[1].htm");
        QTest::newRow("C++ last") << 75 << u(u8"C++入门资料/034[1].htm");
        QTest::newRow("group") << 19 << QString();
        QTest::newRow("C section") << 0 << QString();
        QTest::newRow("C++ section") << 41 << QString();
        QTest::newRow("data structures") << 76 << QString();
        QTest::newRow("empty item") << 77 << QString();
    }
    void pathHandedToView()
    {
        QFETCH(int, index);
        QFETCH(QString, page);
        // Moving to a known page first means a topic without a page can be checked to leave
        // requestedFile exactly as it was.
        select(2);   // a group: shows nothing, so the view keeps what it had
        view().navigateTo(fromQt(runFolder() + QStringLiteral("/before.htm")));
        const QString before = view().requestedFile();
        m_dialogs->clear();

        select(index);
        QCOMPARE(view().requestedFile(), page.isEmpty() ? before : runFolder() + QLatin1Char('/') + page);
        // The material folder is checked for every row, groups and the C section included, so any
        // selection sets it to the C++ folder.
        QCOMPARE(m_workbench->globals().materialFolder, queryRunDirectory() + "\\C++入门资料");
        QVERIFY(m_dialogs->messageBoxes.empty());
    }

    void missingPageIsExplainedInTheView()
    {
        // Nothing has written 数据类型(2).htm yet; the GBK test below creates it, so this test depends
        // on running first.
        select(4);
        const QString shown = view().toPlainText();
        const QString path = runFolder() + u(u8"/C语言入门/数据类型(2).htm");
        QVERIFY2(shown.contains(path), qPrintable(shown));
        QVERIFY(shown.contains(u(u8"无法显示这一页")));
        QVERIFY(m_dialogs->messageBoxes.empty());
    }

    // A GBK page: its Chinese text reads right, its picture shows, its link to the next page
    // leads there and a link to the web opens nothing.
    void gbkPageWithPictureAndLinks()
    {
        const QString folder = runFolder() + u(u8"/C语言入门");
        writeBytes(folder + u(u8"/pictures/cell.svg"),
                   "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'>"
                   "<rect width='60' height='40' fill='#12c034'/></svg>");
        writeBytes(folder + u(u8"/数据类型(1).htm"),
                   gbk(u8"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"
                       u8"<title>数据类型(1)</title></head><body><h1>整型数据</h1>"
                       u8"<p>整数在内存中占四个字节。</p><p><img src=\"pictures/cell.svg\" width=\"60\" height=\"40\"></p>"
                       u8"<p><a href=\"数据类型(2).htm\">下一讲</a> <a href=\"http://example.org/\">网站</a></p>"
                       u8"</body></html>"));
        writeBytes(folder + u(u8"/数据类型(2).htm"),
                   gbk(u8"<html><head><meta charset=\"gb2312\"></head><body><h1>浮点型数据</h1>"
                       u8"<p><a href=\"数据类型(1).htm#top\">上一讲</a></p></body></html>"));

        select(3);
        QVERIFY(view().toPlainText().contains(u(u8"整数在内存中占四个字节。")));
        const int pictureDots = pictureDotsShown(view());
        // The picture is 60×40 = 2400 dots, so at least 1200 of them must show its exact colour.
        QVERIFY2(pictureDots >= 60 * 40 / 2, qPrintable(QString::number(pictureDots)));

        // A web link must leave the view on the current page, with no request for the outside
        // address.
        clickLink(u(u8"网站"));
        QCOMPARE(view().requestedFile(), folder + u(u8"/数据类型(1).htm"));
        QVERIFY(view().toPlainText().contains(u(u8"整型数据")));

        clickLink(u(u8"下一讲"));
        QCOMPARE(view().requestedFile(), folder + u(u8"/数据类型(2).htm"));
        QVERIFY(view().toPlainText().contains(u(u8"浮点型数据")));

        // The link carries a #top fragment, yet requestedFile must hold the bare path.
        clickLink(u(u8"上一讲"));
        QCOMPARE(view().requestedFile(), folder + u(u8"/数据类型(1).htm"));
        QVERIFY(view().toPlainText().contains(u(u8"整型数据")));
    }

    // A page that was missing shows once it is there, when its topic is selected again.
    void pageShownOnceItAppears()
    {
        const QString page = runFolder() + u(u8"/C语言入门/数据类型(3).htm");
        QFile::remove(page);
        select(5);
        QVERIFY(view().toPlainText().contains(u(u8"无法显示这一页")));
        writeBytes(page, gbk(u8"<html><body><p>常量与变量</p></body></html>"));
        // Selecting another topic and then 5 again makes 5 a fresh change of the current item, so
        // the page is looked up anew.
        select(2);
        select(5);
        QVERIFY(view().toPlainText().contains(u(u8"常量与变量")));
    }

    void keyboardMovesSelectTopics()
    {
        select(3);
        tree().setFocus();
        // Sections start expanded, so Down moves from 3 to its sibling 4, and the keyboard change
        // reaches the view just as select() does.
        QTest::keyClick(&tree(), Qt::Key_Down);
        QCOMPARE(selectedItemIndex(tree()), 4);
        QCOMPARE(view().requestedFile(), runFolder() + u(u8"/C语言入门/数据类型(2).htm"));
    }

    // The run folder's own name reaches the view unchanged, whatever bytes it holds.
    void pageInHostileRunFolder_data() { addHostileFolderNameRows(); }
    void pageInHostileRunFolder()
    {
        QFETCH(QByteArray, folderName);
        // The run folder comes back when run goes out of scope, also after a failed check.
        const ScopedRunFolder run(m_dir.path(), folderName);
        const QString page = run.path() + u(u8"/C++入门资料/002[1].htm");
        QVERIFY(writeNativeFile(run.path() + u(u8"/C++入门资料/pictures/cell.svg"),
                                "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'>"
                                "<rect width='60' height='40' fill='#12c034'/></svg>"));
        QVERIFY(writeNativeFile(page, gbk(u8"<html><body><p>指针的两个例子</p>"
                                          u8"<p><img src=\"pictures/cell.svg\" width=\"60\" height=\"40\"></p></body></html>")));
        // Each data row ends with 43 current, so selecting 42 first makes 43 a real change on
        // every row; 43-41=2 gives 002[1].htm.
        select(42);
        select(43);
        const int pictureDots = pictureDotsShown(view());
        // Native bytes are compared, so a folder name that is not valid UTF-8 is checked byte for
        // byte.
        QCOMPARE(nativeName(view().requestedFile()), nativeName(page));
        QVERIFY2(view().toPlainText().contains(u(u8"指针的两个例子")), qPrintable(view().toPlainText()));
        QVERIFY(pictureDots >= 60 * 40 / 2);
    }

    void indexCountsCollapsedItems()
    {
        // Collapsed items still count in the index, so 40 still names 文件(2).
        tree().collapseAll();
        select(40);
        QCOMPARE(view().requestedFile(), runFolder() + u(u8"/C语言入门/文件(2).htm"));
        // The tree is left expanded as it started.
        tree().expandAll();
    }
};

QTEST_MAIN(TestTutorial)
#include "test_tutorial.moc"
