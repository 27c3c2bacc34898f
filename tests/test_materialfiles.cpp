// The files the workbench reads on the learner's behalf: the guarded reader, the charsets of
// pages, the shape check before a page is parsed, and one table of hostile files run through
// every reader (page, picture, SVG reference, style sheet, snippet, 文件 > 打开). A watchdog
// ends the run when a reader hangs or memory grows without bound, instead of hanging the suite.
#include "codeeditor.h"
#include "files.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "htmlview.h"
#include "lessonpicture.h"
#include "pagecharset.h"
#include "pageshape.h"
#include "snippetwindow.h"
#include "testsupport.h"
#include "workbenchstart.h"
#include "workbench.h"

#include <QBuffer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace parvix;
using namespace parvix::testing;

// Registers FileFault with Qt's meta-type system so it can be held in a QVariant; the data columns
// below still carry faults as int and compare them as int.
Q_DECLARE_METATYPE(parvix::FileFault)

namespace {

// u8 literals are char8_t in C++20, and QString::fromUtf8 takes const char *, hence the cast.
QString u(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }

// Returns the text as fromQt encodes it, copied into a QByteArray; the pages built from it are
// labelled gbk, and the charset rows use these bytes as the GBK form of the text.
QByteArray gbk(const QString &text)
{
    // Text is indexed by data() and size() here, so its bytes are copied as they are, with no
    // terminator added.
    const Text bytes = fromQt(text);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

long residentBytes()
{
    // The first two fields of /proc/self/statm are the total size and the resident set, both
    // counted in pages. When the file cannot be read, both stay 0 and the result is 0.
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    // Pages times the page size gives bytes; with 4096-byte pages, 1000 resident pages give
    // 4096000 bytes.
    return resident * sysconf(_SC_PAGESIZE);
}

// Ends the process when the test that armed it runs longer than its time or memory grows
// by more than its bound; both would otherwise show as a suite that never ends. The time is
// a bound for a hang, not for speed: on a busy machine (a build beside the tests, or the
// tests run in parallel) one picture row takes several seconds.
class Watchdog {
public:
    // The limit applies per armed test row, counted from arm(), not for the whole run.
    static constexpr auto kTime = std::chrono::seconds(60);
    // 512 << 20 is 536870912 bytes, that is 512 MiB of growth over the resident size at arm().
    static constexpr long kMemoryBound = 512L << 20;

    // Calling disarm() first joins any earlier watcher before the fields are reset. Assigning to a
    // still-joinable std::thread would call std::terminate. The `what` pointer is captured, not
    // copied, so the string must stay valid until disarm().
    void arm(const char *what)
    {
        disarm();
        // The baseline is the resident size at arm(), so memory held over from earlier rows does
        // not count against this one.
        m_baseline = residentBytes();
        m_peak = m_baseline;
        m_armed = true;
        m_thread = std::thread([this, what] { watch(what); });
    }
    void disarm()
    {
        // Without a watcher there is nothing to stop; this makes disarm() harmless to call twice,
        // from cleanup() and then from the destructor.
        if (!m_thread.joinable())
            return;
        {
            // m_armed is cleared under the mutex so that watch(), which reads it while holding the
            // lock, cannot miss the change between its check and its wait.
            std::lock_guard lock(m_mutex);
            m_armed = false;
        }
        // The notify cuts the 10 ms wait short, so disarm() returns promptly instead of waiting
        // out a sample.
        m_wake.notify_all();
        m_thread.join();
    }
    // Peak minus baseline, both from samples taken every 10 ms. A spike that rises and falls
    // between two samples is not seen. The value is read after disarm(), once the watcher has been
    // joined.
    long growth() const { return m_peak - m_baseline; }
    // Joins the watcher before the members it uses are destroyed.
    ~Watchdog() { disarm(); }

private:
    void watch(const char *what)
    {
        // The deadline counts from the moment the watcher starts, which is within arm().
        const auto deadline = std::chrono::steady_clock::now() + kTime;
        std::unique_lock lock(m_mutex);
        while (m_armed) {
            // Each sample raises the peak, so a growth that later shrinks still trips the memory
            // bound if it was ever seen.
            m_peak = std::max<long>(m_peak, residentBytes());
            if (m_peak - m_baseline > kMemoryBound) {
                std::fprintf(stderr, "watchdog: memory grew by %ld MB in %s\n", (m_peak - m_baseline) >> 20, what);
                // std::_Exit ends the process without running destructors or atexit handlers, so a
                // reader stuck on the main thread cannot hold up the exit. Exit code 3 means
                // memory and 4 means time.
                std::_Exit(3);
            }
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "watchdog: %s did not return within %lld s\n", what,
                             static_cast<long long>(kTime.count()));
                std::_Exit(4);
            }
            // wait_for releases the lock while it waits, which lets disarm() take it. A timeout, a
            // notify or a spurious wake all lead back to the loop test.
            m_wake.wait_for(lock, std::chrono::milliseconds(10));
        }
    }

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // m_armed is guarded by m_mutex once the watcher runs; arm() sets it before the thread starts,
    // so no lock is needed there.
    bool m_armed = false;
    long m_baseline = 0;
    // Only the watcher writes m_peak while it runs; growth() reads it after the join.
    std::atomic<long> m_peak = 0;
};

// The hostile kinds of file a material folder may hold in place of an honest one.
enum class Hostile { Fifo, DeviceLink, Folder, OverLimit, TooDeep, TooManyTables, OutsideLink };

// These names become part of the row labels "reader: name", so each kind needs its own name to
// keep the row names distinct.
const char *hostileName(Hostile kind)
{
    switch (kind) {
    case Hostile::Fifo: return "FIFO";
    case Hostile::DeviceLink: return "link to /dev/zero";
    case Hostile::Folder: return "folder";
    case Hostile::OverLimit: return "over the limit";
    case Hostile::TooDeep: return "nested beyond the depth";
    case Hostile::TooManyTables: return "tables nested beyond the cost";
    case Hostile::OutsideLink: return "link outside the folders";
    }
    return "";
}

// The NotAFile message called with the single-argument form of describeFileFault; TooLarge
// messages elsewhere pass the limit they exceed.
QString notAFile() { return describeFileFault(FileFault::NotAFile); }

// An honest page around what the reader under test pulls in.
QByteArray lessonPage(const QString &head, const QString &body)
{
    // `head` goes after the gbk meta, and `body` after the fixed heading and paragraph. The tests
    // look for that paragraph's text to prove the page was still shown around a refused part. The
    // whole page is encoded with gbk().
    return gbk(u(u8"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">") + head
               + u(u8"</head><body><h1>整型数据</h1><p>整数在内存中占四个字节。</p>") + body
               + QStringLiteral("</body></html>"));
}

// Every page and link test asserts that this text never reaches the view.
const QByteArray kSecret = "SECRET-OUTSIDE-THE-LESSONS";
// A file outside the folders that is a good picture and, read as a page, shows the secret:
// so a broken mark or an explanation in its place shows the confinement at work.
const QByteArray kOutsidePicture = "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'>"
                                   "<rect width='60' height='40' fill='#12c034'/><text>" + kSecret + "</text></svg>";

} // namespace

// One Workbench serves every test. initTestCase starts it, and each row then plants files under
// the run folder and drives the window through its named controls. Qt calls init and cleanup
// around every data row, so the watchdog and the dialog records are fresh for each row.
class TestMaterialFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Stays null until initTestCase passes it to startWorkbenchOnPage. The tests then read the
    // message boxes it recorded and set the files it hands out.
    ScriptedDialogs *m_dialogs = nullptr;
    std::unique_ptr<Workbench> m_workbench;
    // Declared after m_workbench, so it is destroyed first and its watcher thread is joined before
    // the workbench goes.
    Watchdog m_watchdog;

    QString runFolder() const { return runEnvironment().runFolder; }
    // The lesson folder whose pages the tree shows; pagePath() is the page at the tree's topic
    // item.
    QString lessonFolder() const { return runFolder() + u(u8"/C语言入门"); }
    QString pagePath() const { return lessonFolder() + u(u8"/数据类型(1).htm"); }
    QString snippetPath() const { return runFolder() + u(u8"/插入代码/日期问题/判断闰年.cpp"); }
    // This lies under the temporary folder, not under a lesson folder, so any reader that reaches
    // it has left the folders.
    QString outsideFile() const { return m_dir.path() + QStringLiteral("/outside/secret.htm"); }
    // The control is found by its name and used without a null check, so a renamed control fails
    // here rather than in the test.
    QTreeWidget &tree() { return *m_workbench->mainWindow().control<QTreeWidget>("树型框1"); }
    HtmlView &view() { return *m_workbench->mainWindow().control<HtmlView>("超文本浏览框1"); }

    // Whatever an earlier row planted at the path goes first: a write to a FIFO would wait.
    static void clear(const QString &path)
    {
        // QFile::remove removes files, FIFOs and symlinks; for a symlink it removes the link
        // itself, not its target. It fails on a folder, which is then removed with everything in
        // it.
        if (!QFile::remove(path))
            QDir(path).removeRecursively();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        clear(path);
        // A QVERIFY that fails inside a helper returns only from the helper. The calling test goes
        // on, but Qt still counts the failure.
        QVERIFY(writeNativeFile(path, bytes));
    }

    // Puts the hostile kind of file at `path`, where a reader with `limit` looks.
    void plant(const QString &path, Hostile kind, std::size_t limit)
    {
        // The earlier row's plant may have left a different kind of file at the same path.
        clear(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The POSIX calls below take the path as native bytes.
        const QByteArray name = nativeName(path);
        switch (kind) {
        case Hostile::Fifo:
            // Opening a FIFO for reading blocks until a writer appears, so a reader that opens it
            // without checking its type hangs until the watchdog ends the run.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            break;
        case Hostile::DeviceLink:
            // /dev/zero never reaches end of file, so a reader that reads until EOF never returns
            // and keeps growing its buffer; both show up in the watchdog.
            QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
            break;
        case Hostile::Folder:
            // The folder is made at the path itself, where the reader expects a file.
            QVERIFY(QDir().mkpath(path));
            break;
        case Hostile::OverLimit: {
            // Sparse: one byte past the limit, without writing it all.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // With a limit of 5, the file holds 6 bytes. The other kinds ignore `limit`.
            QVERIFY(file.resize(qint64(limit) + 1));
            break;
        }
        case Hostile::TooDeep:
            // 100000 unclosed divs lie far beyond the depth bound; the pageShape rows show that
            // 300 already exceed it.
            writeFile(path, lessonPage({}, QStringLiteral("<div>x").repeated(100000)));
            break;
        case Hostile::TooManyTables:
            // 30 nested tables; the pageShape rows find 20 already too complex.
            writeFile(path, lessonPage({}, QStringLiteral("<table border=1><tr><td>x").repeated(30)));
            break;
        case Hostile::OutsideLink:
            // The target holds a valid SVG that, read as a page, shows kSecret. Only the
            // confinement check can refuse it, since neither its type nor its content is at fault.
            writeFile(outsideFile(), kOutsidePicture);
            QCOMPARE(::symlink(nativeName(outsideFile()).constData(), name.constData()), 0);
            break;
        }
    }

    void showPage()
    {
        // Item 2 is the group and item 3 the topic under it. Selecting the group first means the
        // move to the topic always changes the current item, even when an earlier row left the
        // topic selected. The page is therefore read from disk again each time.
        QTreeWidgetItem *group = treeItemAt(tree(), 2);
        QTreeWidgetItem *topic = treeItemAt(tree(), 3);
        tree().setCurrentItem(group);
        tree().setCurrentItem(topic);
        // Paints now, so that work the view does while drawing is finished before the test
        // inspects the document.
        view().viewport()->repaint();
    }

    bool isBrokenMark(const QString &picturePath)
    {
        // The document caches each picture under the URL it resolved; the lookup uses the file URL
        // of the picture's path.
        const QVariant shown = view().document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picturePath));
        // A missing resource gives an invalid QVariant, so a picture that was never requested does
        // not count as the broken mark.
        return shown.userType() == QMetaType::QImage && shown.value<QImage>() == brokenPictureMark();
    }

    // Opens InsertCodeWindow, selects the date snippet, presses 确定; the preview's text.
    Text previewAfterSelect(bool &readOnly)
    {
        // Filled by the timer callback while the dialog is open; it stays empty when no modal
        // dialog appears.
        Text shown;
        // The zero timer fires inside the dialog's own event loop, after trigger() has opened it.
        // The callback captures `shown` and `readOnly` by reference, and both are read only after
        // trigger() returns.
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            auto *snippets = dialog->findChild<QTreeWidget *>(u(u8"树型框1"));
            // Item 13 in the dialog's tree is the date snippet at snippetPath().
            snippets->setCurrentItem(treeItemAt(*snippets, 13));
            auto *preview = dialog->findChild<CodeEditor *>(u(u8"编辑框1"));
            // The preview is read after the selection, so it shows whatever the snippet reader
            // produced for the planted file.
            shown = preview->getText();
            readOnly = preview->isReadOnly();
            dialog->findChild<QPushButton *>(u(u8"按钮1"))->click();
        });
        m_workbench->mainWindow().menuAction("代码(&C)...")->trigger();
        return shown;
    }

private slots:
    void initTestCase()
    {
        // Starts on page 2 of the workbench, whose tree and view the tests drive.
        m_workbench = startWorkbenchOnPage(m_dir, m_dialogs, 2);   // 资料
        QVERIFY(QTest::qWaitForWindowExposed(m_workbench->mainWindow().widget()));
    }

    void init()
    {
        // Clearing the recorded dialogs lets a test count only the message boxes its own row
        // raised.
        m_dialogs->clear();
        // Armed per data row, with the test function's name for the watchdog's message.
        m_watchdog.arm(QTest::currentTestFunction());
    }

    void cleanup()
    {
        // Disarming first joins the watcher, so growth() reads a final peak.
        m_watchdog.disarm();
        // A row fails when it grows by 256 MiB, half the watchdog's bound: more than 256 MiB fails
        // the row, and more than 512 MiB ends the run.
        QVERIFY2(m_watchdog.growth() < 256L << 20, qPrintable(QString::number(m_watchdog.growth() >> 20)));
    }

    // The reader itself: what it reads, and what it refuses with which fault.
    void guardedReader_data()
    {
        QTest::addColumn<int>("kind");   // -1: an honest file of 5 bytes
        QTest::addColumn<int>("fault");
        // Faults are carried as int, matching the int column and the int comparisons below.
        QTest::newRow("regular file") << -1 << int(FileFault::None);
        QTest::newRow("FIFO") << int(Hostile::Fifo) << int(FileFault::NotAFile);
        QTest::newRow("link to /dev/zero") << int(Hostile::DeviceLink) << int(FileFault::NotAFile);
        QTest::newRow("folder") << int(Hostile::Folder) << int(FileFault::NotAFile);
        QTest::newRow("over the limit") << int(Hostile::OverLimit) << int(FileFault::TooLarge);
    }
    void guardedReader()
    {
        QFETCH(int, kind);
        QFETCH(int, fault);
        // Every row reuses the same path; plant() and writeFile() clear what the previous row left
        // there.
        const QString path = m_dir.path() + QStringLiteral("/reader/file");
        if (kind < 0) {
            writeFile(path, "hello");
        } else {
            // With a limit of 5, OverLimit plants a 6-byte file.
            plant(path, Hostile(kind), 5);
        }
        // "hello" is exactly 5 bytes and the limit is 5, so a file at the limit must still be read
        // whole.
        const FileRead read = readRegularFile(path, 5);
        QCOMPARE(int(read.fault), fault);
        // Bytes come back when, and only when, there is no fault.
        QCOMPARE(read.bytes.has_value(), fault == int(FileFault::None));
        if (read.bytes)
            QCOMPARE(*read.bytes, Text("hello"));
        // The probe must report the same fault the read gave, for every row.
        QCOMPARE(int(probeRegularFile(path, 5)), fault);
    }

    void missingFileAndFolderAreToldApart()
    {
        // The parent folder does not exist here, which gives FolderMissing.
        QCOMPARE(readRegularFile(m_dir.path() + QStringLiteral("/nowhere/file"), 10).fault, FileFault::FolderMissing);
        // The parent exists but the file does not, which gives Missing.
        QCOMPARE(readRegularFile(m_dir.path() + QStringLiteral("/file-not-there"), 10).fault, FileFault::Missing);
        // The TooLarge message names the limit; with kPageLimit it reads "1 MB".
        QCOMPARE(describeFileFault(FileFault::TooLarge, HtmlView::kPageLimit), u(u8"这个文件太大，超过了 1 MB。"));
        // Permission bits do not stop root, so the NoPermission check only runs for other users.
        if (geteuid() != 0) {
            const QString locked = m_dir.path() + QStringLiteral("/locked");
            writeFile(locked, "x");
            // Only the owner's write bit is kept, so opening the file for reading is denied.
            QVERIFY(QFile::setPermissions(locked, QFile::WriteOwner));
            QCOMPARE(readRegularFile(locked, 10).fault, FileFault::NoPermission);
        }
    }

    void pageCharsets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QString text = u(u8"整数在内存中占四个字节");
        // A null label leaves out the meta tag, which gives the unlabelled rows.
        const auto page = [](const char *label, const QByteArray &body) {
            const QByteArray head = label ? QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=")
                                                + label + "\">"
                                          : QByteArray();
            return "<html><head>" + head + "</head><body><p>" + body + "</p></body></html>";
        };
        QTest::newRow("gbk") << page("gbk", gbk(text)) << text;
        QTest::newRow("gb2312") << page("gb2312", gbk(text)) << text;
        QTest::newRow("GB18030, upper case") << page("GB18030", gbk(text)) << text;
        QTest::newRow("utf-8") << page("utf-8", text.toUtf8()) << text;
        // GBK bytes under a utf-8 label must still show the text, so the decoder cannot trust a
        // label that the bytes contradict.
        QTest::newRow("GBK labelled utf-8") << page("utf-8", gbk(text)) << text;
        // A utf-16 label on a page whose bytes read as ASCII must not turn it into 16-bit garbage.
        QTest::newRow("utf-16 label on an ASCII-readable page") << page("utf-16", text.toUtf8()) << text;
        QTest::newRow("unknown label") << page("x-no-such-charset", text.toUtf8()) << text;
        QTest::newRow("unlabelled UTF-8") << page(nullptr, text.toUtf8()) << text;
        QTest::newRow("unlabelled GBK") << page(nullptr, gbk(text)) << text;
        // 中文 in Big5.
        QTest::newRow("big5") << page("big5", "\xA4\xA4\xA4\xE5") << u(u8"中文");
        // The short HTML5 form with the spelling "utf8", and no html or head around it.
        QTest::newRow("meta charset") << QByteArray("<meta charset=\"utf8\"><p>") + text.toUtf8() << text;
        // The UTF-8 byte-order mark with no meta at all.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF<p>") + text.toUtf8() << text;
        // A single 0x80 left at the end decodes to one U+FFFD after the text.
        QTest::newRow("undecodable GBK byte") << page("gbk", gbk(text) + "\x80") << text + QChar::ReplacementCharacter;
        // A lead byte followed by 0xFF decodes to one character and then one U+FFFD.
        QTest::newRow("undecodable Big5 byte") << page("big5", "\xA4\xA4\xFF") << u(u8"中") + QChar::ReplacementCharacter;
    }
    void pageCharsets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QTextDocument document;
        // decodeHtmlPage returns the page as text; setHtml then parses it as QTextBrowser would.
        document.setHtml(decodeHtmlPage(bytes));
        // trimmed() drops the whitespace that the block structure adds around the paragraph.
        QCOMPARE(document.toPlainText().trimmed(), shown);
    }

    // A real GBK page that says it is UTF-8, as some editors saved them, reads right in the view.
    void mislabelledPageInTheView()
    {
        // The whole page, label included, is written in GBK although it says utf-8.
        writeFile(pagePath(), gbk(u(u8"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                                    u8"</head><body><h1>整型数据</h1><p>整数在内存中占四个字节。</p></body></html>")));
        showPage();
        QVERIFY2(view().toPlainText().contains(u(u8"整数在内存中占四个字节。")), qPrintable(view().toPlainText()));
        // Not a single U+FFFD proves that no byte of the page was misread.
        QVERIFY(!view().toPlainText().contains(QChar::ReplacementCharacter));
    }

    // The editor keeps its escapes for bytes that do not decode, so they go out again as
    // they came; only what is merely shown gets U+FFFD.
    void escapesStayInTheEditorsCodec()
    {
        const Text bytes = "a\x80\xFF";
        // Three bytes go to QString and back as the same three bytes, including the two that do
        // not decode.
        QCOMPARE(fromQt(toQt(bytes)), bytes);
        // For display, each undecodable byte becomes its own U+FFFD, so 3 bytes give 3 characters.
        QCOMPARE(decodeGbkForDisplay(bytes), QStringLiteral("a") + QChar::ReplacementCharacter + QChar::ReplacementCharacter);
    }

    void pageShape_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("nesting");
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("fault");
        const int none = int(PageShapeFault::None);
        // html, body, div and p give a depth of 4.
        QTest::newRow("closed elements") << "<html><body><div><p>a</p></div></body></html>" << 4 << 0 << none;
        // Each <p> closes the open one, so body plus one paragraph stays at 2.
        QTest::newRow("unclosed paragraphs") << QStringLiteral("<body>") + QStringLiteral("<p>a").repeated(1000) << 2 << 0 << none;
        // A new <p> also closes the <b> left open inside the last one, so the depth stays at p and
        // b, 2.
        QTest::newRow("paragraph ends its inline elements") << QStringLiteral("<p><b>a").repeated(1000) << 2 << 0 << none;
        QTest::newRow("unclosed list items") << QStringLiteral("<ul>") + QStringLiteral("<li>a").repeated(1000) << 2 << 0 << none;
        // A new td closes the open td, and a new tr closes its row, so the depth stays at table,
        // tr, td, 3, inside a single table.
        QTest::newRow("unclosed cells and rows")
            << QStringLiteral("<table>") + QStringLiteral("<tr><td>a<td>b").repeated(500) << 3 << 1 << none;
        // A cell without a table still counts as table, row and cell: 3 levels and 1 table.
        QTest::newRow("cell without a table") << "<td>a" << 3 << 1 << none;
        QTest::newRow("empty elements") << QStringLiteral("<br><img src=a.png><hr>").repeated(1000) << 0 << 0 << none;
        // A self-closed div reaches depth 1 and is closed at once, so a thousand of them never go
        // deeper.
        QTest::newRow("closed at once") << QStringLiteral("<div/>").repeated(1000) << 1 << 0 << none;
        // Stray closes never take the depth below 0.
        QTest::newRow("stray closes") << QStringLiteral("</div></font>").repeated(1000) << 0 << 0 << none;
        QTest::newRow("comment hides tags") << QStringLiteral("<!--") + QStringLiteral("<div>").repeated(1000) + "-->" << 0 << 0 << none;
        // The `>` and `</div>` inside the quoted title belong to the attribute, so every div
        // nests. The expected 257 rather than 300 shows that the scan stops at the first level
        // past the bound.
        QTest::newRow("quoted '>' and close") << QStringLiteral("<div title=\"></div>\">x").repeated(300)
                                              << 257 << 0 << int(PageShapeFault::TooDeep);
        // Exactly kMaxPageNesting levels pass; one more is TooDeep.
        QTest::newRow("at the depth") << QStringLiteral("<div>").repeated(kMaxPageNesting) << kMaxPageNesting << 0 << none;
        QTest::newRow("beyond the depth") << QStringLiteral("<div>").repeated(kMaxPageNesting + 1)
                                          << kMaxPageNesting + 1 << 0 << int(PageShapeFault::TooDeep);
        // Tags the scan does not know nest like any other.
        QTest::newRow("unknown tags nest") << QStringLiteral("<x>").repeated(300) << 257 << 0 << int(PageShapeFault::TooDeep);
        // Each table adds table, tr and td, 3 levels, so kMaxPageTableNesting tables reach 3 ×
        // kMaxPageTableNesting and still pass.
        QTest::newRow("tables at the bound") << QStringLiteral("<table><tr><td>x").repeated(kMaxPageTableNesting)
                                             << 3 * kMaxPageTableNesting << kMaxPageTableNesting << none;
        // Eight tables deep, at depth 24, text alone tips the layout cost over, with
        // (kMaxPageLayoutCost >> 9) + 1 characters, while neither depth bound is reached.
        QTest::newRow("text deep in tables")
            << QStringLiteral("<table><tr><td>").repeated(8) + QStringLiteral("x").repeated(int(kMaxPageLayoutCost >> 9) + 1)
            << 24 << 8 << int(PageShapeFault::TooComplex);
        // 37 = 3 × 12 + 1: the scan stops on the thirteenth <table>, before its row, with 13
        // tables counted of the 20 written.
        QTest::newRow("tables in tables") << QStringLiteral("<table><tr><td>x").repeated(20) << 37 << 13
                                          << int(PageShapeFault::TooComplex);
    }
    void pageShape()
    {
        QFETCH(QString, html);
        QFETCH(int, nesting);
        QFETCH(int, tables);
        QFETCH(int, fault);
        const PageShape shape = scanPageShape(html);
        QCOMPARE(int(shape.fault), fault);
        QCOMPARE(shape.deepestNesting, nesting);
        QCOMPARE(shape.deepestTables, tables);
    }

    // Our own lessons all pass, far from the bounds.
    void lessonsAreWellWithinTheBounds()
    {
        // PARVIX_MATERIALS names the folder of shipped lesson materials, not the copy in the run
        // folder.
        const QString source = QStringLiteral(PARVIX_MATERIALS);
        int pages = 0;
        for (const QString &folder : {u(u8"/C语言入门"), u(u8"/C++入门资料")}) {
            const QDir dir(source + folder);
            for (const QString &name : dir.entryList({QStringLiteral("*.htm")})) {
                QFile file(dir.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                // A tenth of kPageLimit leaves each shipped page ten times below the refusal
                // point.
                QVERIFY(std::size_t(bytes.size()) < HtmlView::kPageLimit / 10);
                const PageShape shape = scanPageShape(decodeHtmlPage(bytes));
                QVERIFY2(shape.fault == PageShapeFault::None, qPrintable(name));
                // 16 is a margin for the shipped pages, well inside kMaxPageNesting.
                QVERIFY2(shape.deepestNesting <= 16, qPrintable(name));
                QVERIFY2(shape.layoutCost < kMaxPageLayoutCost / 10, qPrintable(name));
                ++pages;
            }
        }
        // The exact count of pages in both folders, so a page that goes missing or fails to be
        // listed fails the test; adding a lesson page means changing it.
        QCOMPARE(pages, 65);
    }

    // An SVG that names a file in <image> would have the renderer open it.
    void svgReferences_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<bool>("refused");
        const auto svg = [](const QByteArray &inner) {
            return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                   "width='10' height='10'>" + inner + "</svg>";
        };
        // One valid PNG, used plain in the last row and again, base64-encoded, inside a data URL.
        const QByteArray png = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
        QTest::newRow("shapes only") << svg("<rect width='10' height='10' fill='red'/>") << false;
        // A data URL holds its picture in the SVG itself, so it names no file.
        QTest::newRow("inline PNG") << svg("<image width='1' height='1' xlink:href='data:image/png;base64," + png.toBase64() + "'/>") << false;
        QTest::newRow("absolute file") << svg("<image width='1' height='1' xlink:href='/dev/zero'/>") << true;
        QTest::newRow("relative file") << svg("<image width='1' height='1' xlink:href='cell.png'/>") << true;
        QTest::newRow("file URL, SVG 2 href") << svg("<image width='1' height='1' href='file:///dev/zero'/>") << true;
        // The embedded SVG names a file, so the check has to look inside data URLs as well.
        QTest::newRow("inline SVG that names a file")
            << svg("<image width='1' height='1' xlink:href='data:image/svg+xml;base64,"
                   + svg("<image xlink:href='/dev/zero'/>").toBase64() + "'/>") << true;
        // The path is hidden in an internal DTD entity and only appears once the entity is
        // expanded.
        QTest::newRow("entity") << "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY f '/dev/zero'>]>" + svg("<image xlink:href='&f;'/>")
                                << true;
        // The gzip magic bytes: compressed content is refused, since its references cannot be
        // seen.
        QTest::newRow("gzip") << QByteArray("\x1F\x8B\x08\x00", 4) << true;
        QTest::newRow("PNG") << png << false;
    }
    void svgReferences()
    {
        QFETCH(QByteArray, svg);
        QFETCH(bool, refused);
        // The check and the decoder must agree on every row: refused means the broken mark, and
        // allowed means a real picture.
        QCOMPARE(pictureReachesOutside(svg), refused);
        QCOMPARE(decodeLessonPicture(svg, qint64(HtmlView::kPagePictureBudget)) == brokenPictureMark(), refused);
    }

    // A small file that stands for a huge picture, named again and again: the page's pictures
    // stop at its budget, and memory stays bounded.
    void picturesStopAtThePageBudget()
    {
        const QString huge = lessonFolder() + QStringLiteral("/pictures/huge.png");
        // 2048 × 2048 pixels at 4 bytes each decode to 16777216 bytes, 16 MiB, per copy.
        QImage picture(2048, 2048, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&png, "PNG"));
        writeFile(huge, png.data());
        // A flat fill compresses to well under 1 MiB, so the file is small while its decoded
        // picture is large.
        QVERIFY(QFileInfo(huge).size() < 1 << 20);
        QString images;
        // The query string gives each copy its own URL, so none of the 40 is served from another's
        // cached decode.
        for (int copy = 0; copy < 40; ++copy)
            images += QStringLiteral("<img src=\"pictures/huge.png?%1\" width=\"20\" height=\"20\">").arg(copy);
        writeFile(pagePath(), lessonPage({}, QStringLiteral("<p>") + images + QStringLiteral("</p>")));
        showPage();
        int shown = 0;
        for (int copy = 0; copy < 40; ++copy) {
            // The URLs are resolved against the page's source to match the keys under which the
            // document stored them.
            const QUrl url = view().source().resolved(QUrl(QStringLiteral("pictures/huge.png?%1").arg(copy)));
            shown += view().document()->resource(QTextDocument::ImageResource, url).value<QImage>() != brokenPictureMark();
        }
        const qint64 decoded = qint64(picture.sizeInBytes());
        // At least one copy must be shown, and no more than the budget divided by 16 MiB.
        QVERIFY2(shown >= 1 && shown <= qint64(HtmlView::kPagePictureBudget) / decoded, qPrintable(QString::number(shown)));
    }

    // A picture given inline in the page is checked as a file's would be.
    void inlinePictures()
    {
        const QString fifo = m_dir.path() + QStringLiteral("/inline/fifo");
        // The limit does not matter for a FIFO.
        plant(fifo, Hostile::Fifo, 0);
        // The SVG names the FIFO by its absolute path; if anything opened it, the read would hang.
        const QByteArray namesFifo = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                     "width='60' height='40'><image width='60' height='40' xlink:href='"
                                     + nativeName(fifo) + "'/></svg>";
        const QString hostile = QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(namesFifo.toBase64());
        // The outside picture given inline names no file, so it must still be shown.
        const QString honest = QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(kOutsidePicture.toBase64());
        writeFile(pagePath(), lessonPage({}, QStringLiteral("<p><img src=\"%1\"><img src=\"%2\"></p>").arg(hostile, honest)));
        showPage();
        // Inline pictures are cached under their data URL, which is the key used here.
        const QVariant refused = view().document()->resource(QTextDocument::ImageResource, QUrl(hostile));
        const QVariant shown = view().document()->resource(QTextDocument::ImageResource, QUrl(honest));
        QCOMPARE(refused.value<QImage>(), brokenPictureMark());
        // 60 × 40 comes from the SVG's own width and height, so this shows a real decode, not the
        // mark.
        QCOMPARE(shown.value<QImage>().size(), QSize(60, 40));
    }

    // The table: each hostile kind through each reader returns at once, and the learner is
    // told why (a refused picture shows the broken mark, a style sheet is left out).
    void hostileFiles_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        const QString outside = u(u8"这个链接指向教程文件夹以外的文件");
        // These four kinds go through every reader; the remaining kinds only make sense for some
        // readers, and get their rows after the loop.
        const QList<Hostile> files = {Hostile::Fifo, Hostile::DeviceLink, Hostile::Folder, Hostile::OverLimit};
        const auto row = [](const char *reader, Hostile kind, const QString &reason) {
            QTest::addRow("%s: %s", reader, hostileName(kind)) << QString::fromLatin1(reader) << int(kind) << reason;
        };
        for (const Hostile kind : files) {
            const auto reason = [kind](std::size_t limit) {
                // An over-limit message names the limit of the reader it hit; every other kind
                // gives the same NotAFile message.
                return kind == Hostile::OverLimit ? describeFileFault(FileFault::TooLarge, limit) : notAFile();
            };
            // A link to a device leaves the lesson folders before it is anything else.
            row("page", kind, kind == Hostile::DeviceLink ? outside : reason(HtmlView::kPageLimit));
            // Pictures and style sheets give no message: their rows check for the broken mark, or
            // that the page was still shown, and ignore the reason.
            row("picture", kind, {});
            row("svg image", kind, {});
            row("style sheet", kind, {});
            row("snippet", kind, reason(kSnippetLimit));
            if (kind != Hostile::OverLimit)   // 打开 takes a source of any size
                row("open", kind, reason(kNoSizeLimit));
        }
        // Depth and complexity only matter to pages, so these rows are for the page reader alone.
        row("page", Hostile::TooDeep, u(u8"这一页的标签嵌套太深"));
        row("page", Hostile::TooManyTables, u(u8"这一页的内容太复杂"));
        // A link out of the folders shows the same message as a link written in a page.
        row("page", Hostile::OutsideLink, outside);
        row("picture", Hostile::OutsideLink, {});
        row("svg image", Hostile::OutsideLink, {});
        row("style sheet", Hostile::OutsideLink, {});
    }
    void hostileFiles()
    {
        QFETCH(QString, reader);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        const Hostile hostile = Hostile(kind);
        const QString pictures = lessonFolder() + QStringLiteral("/pictures");
        if (reader == "page") {
            plant(pagePath(), hostile, HtmlView::kPageLimit);
            showPage();
            // The view's text holds the page, or the explanation given in its place.
            const QString shown = view().toPlainText();
            QVERIFY2(shown.contains(reason), qPrintable(shown));
            // The explanation names the page's path so the learner can find the file.
            QVERIFY(shown.contains(pagePath()));
            QVERIFY(!shown.contains(QString::fromLatin1(kSecret)));
        } else if (reader == "picture" || reader == "svg image") {
            const QString hostilePath = pictures + QStringLiteral("/hostile.png");
            // Each picture reader is checked against kPictureLimit.
            plant(hostilePath, hostile, HtmlView::kPictureLimit);
            QString shownPicture = hostilePath;
            if (reader == "svg image") {
                shownPicture = pictures + QStringLiteral("/outer.svg");
                // The outer SVG is honest and names the hostile file by its absolute native path.
                writeFile(shownPicture, "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                        "width='60' height='40'><image width='60' height='40' xlink:href='"
                                            + nativeName(hostilePath) + "'/></svg>");
            }
            writeFile(pagePath(), lessonPage({}, QStringLiteral("<p><img src=\"pictures/%1\" width=\"60\" height=\"40\"></p>")
                                                     .arg(QFileInfo(shownPicture).fileName())));
            showPage();
            // The page's own text is still shown around the refused picture.
            QVERIFY(view().toPlainText().contains(u(u8"整数在内存中占四个字节。")));
            QVERIFY(isBrokenMark(shownPicture));
        } else if (reader == "style sheet") {
            plant(lessonFolder() + QStringLiteral("/hostile.css"), hostile, HtmlView::kStyleSheetLimit);
            writeFile(pagePath(), lessonPage(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"hostile.css\">"), {}));
            showPage();
            // Only the page's survival is observable here; the row passes if the page shows its
            // text despite the sheet.
            QVERIFY(view().toPlainText().contains(u(u8"整数在内存中占四个字节。")));
        } else if (reader == "snippet") {
            plant(snippetPath(), hostile, kSnippetLimit);
            // The editor text is set before the dialog opens so that any change made by the dialog
            // would show in the check below.
            m_workbench->editor().setText("AB");
            m_workbench->editor().setSelection(1, 1);
            bool readOnly = false;
            const QString shown = toQt(previewAfterSelect(readOnly));
            QVERIFY2(shown.contains(reason), qPrintable(shown));
            QVERIFY(shown.contains(snippetPath()));
            // The preview shows the fault message and cannot be edited.
            QVERIFY(readOnly);
            // The refused snippet is not inserted; the editor keeps "AB".
            QCOMPARE(m_workbench->editor().getText(), Text("AB"));
            // No snippet is recorded as inserted.
            QVERIFY(m_workbench->globals().insertedSnippet.empty());
        } else {
            const QString chosen = m_dir.path() + QStringLiteral("/opened/hostile.cpp");
            // OverLimit is never a row for this reader, so the limit goes unused.
            plant(chosen, hostile, 0);
            m_workbench->editor().setText("edited, never saved");
            // The scripted dialog answers the file prompt with the planted file.
            m_dialogs->chosenFiles = {chosen};
            m_workbench->runCommand("onMenuOpen");
            // The unsaved text survives the failed open.
            QCOMPARE(m_workbench->editor().getText(), Text("edited, never saved"));
            QCOMPARE(m_dialogs->messageBoxes.size(), size_t(1));
            // Exactly one box, reading 打开失败： followed by the path, CRLF, then the reason.
            QCOMPARE(m_dialogs->messageBoxes[0].text, "打开失败：" + fromQt(chosen) + "\r\n" + fromQt(reason));
        }
    }

    // Links lead only to pages inside the tutorial folders; a linked source shows as text.
    void links_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("shown");   // what the view then holds
        // More ".." than any folder is deep, followed by the absolute outside path, so resolution
        // climbs to the root and back down to the secret.
        QTest::newRow("up and out") << QStringLiteral("../../../../../../../../../../..") + outsideFile()
                                    << u(u8"这个链接指向教程文件夹以外的文件");
        QTest::newRow("absolute file URL") << QUrl::fromLocalFile(outsideFile()).toString()
                                           << u(u8"这个链接指向教程文件夹以外的文件");
        QTest::newRow("proc") << QStringLiteral("file:///proc/self/environ") << u(u8"这个链接指向教程文件夹以外的文件");
        // The second tutorial folder counts as inside, so its pages are shown.
        QTest::newRow("the other tutorial folder") << u(u8"../C++入门资料/001[1].htm") << u(u8"引用的例子");
        QTest::newRow("missing page inside") << u(u8"没有这一页.htm") << describeFileFault(FileFault::Missing);
        // The CRLF line ends of the file are shown as plain newlines.
        QTest::newRow("linked source") << QStringLiteral("t02.cpp") << QStringLiteral("#include <graphics.h>\nint main()\n{");
        // Unlabelled text is read as UTF-8 when its bytes are valid UTF-8.
        QTest::newRow("linked text, unlabelled UTF-8") << QStringLiteral("notes.txt") << u(u8"第一行\n第二行");
    }
    void links()
    {
        QFETCH(QString, href);
        QFETCH(QString, shown);
        // Every target is written again in each row, since the rows share paths.
        writeFile(outsideFile(), kSecret);
        writeFile(runFolder() + u(u8"/C++入门资料/001[1].htm"), lessonPage({}, u(u8"<p>引用的例子</p>")));
        writeFile(lessonFolder() + QStringLiteral("/t02.cpp"), "#include <graphics.h>\r\nint main()\r\n{\r\n}\r\n");
        writeFile(lessonFolder() + QStringLiteral("/notes.txt"), u(u8"第一行\n第二行\n").toUtf8());
        // The href is escaped for the attribute so quotes and ampersands do not break the page.
        writeFile(pagePath(), lessonPage({}, QStringLiteral("<p><a href=\"%1\">next</a></p>").arg(href.toHtmlEscaped())));
        showPage();
        // The signal is emitted directly with the raw href, and the view's handler treats it as a
        // click on the link.
        emit view().anchorClicked(QUrl(href));
        QVERIFY2(view().toPlainText().contains(shown), qPrintable(view().toPlainText()));
        // Whatever the href, the outside file's text never reaches the view.
        QVERIFY(!view().toPlainText().contains(QString::fromLatin1(kSecret)));
    }

    // The source is shown in the pre style of the page that links to it.
    void linkedSourceKeepsThePreStyle()
    {
        writeFile(lessonFolder() + QStringLiteral("/t02.cpp"), "int main() {}\r\n");
        writeFile(pagePath(), lessonPage(QStringLiteral("<style type=\"text/css\">pre { background-color: #f4f1ea; }</style>"),
                                         QStringLiteral("<p><a href=\"t02.cpp\">t02.cpp</a></p>")));
        showPage();
        emit view().anchorClicked(QUrl(QStringLiteral("t02.cpp")));
        // The first block of the document is the first line of the linked source.
        const QTextBlock block = view().document()->begin();
        QCOMPARE(block.text(), QStringLiteral("int main() {}"));
        // The background comes from the linking page's pre rule.
        QCOMPARE(block.blockFormat().background().color(), QColor(0xf4, 0xf1, 0xea));
        // Either a fixed-pitch font or non-breaking lines is accepted as the pre look.
        QVERIFY(block.charFormat().fontFixedPitch() || block.blockFormat().nonBreakableLines());
    }
};

// Builds the application object and runs the private slots in order: initTestCase, then init, the
// test and cleanup for each data row.
QTEST_MAIN(TestMaterialFiles)
#include "test_materialfiles.moc"
