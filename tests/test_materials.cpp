// The learning materials as the build stages and installs them: every page and example
// program by name, their encoding, the pages' links and pictures, the pages' marked programs
// compiled and run against the output the page shows, and the example programs compiled with
// warnings on and run on inputs whose answers the test knows.
#include "childrun.h"
#include "lessonpages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

using namespace parvix;
using namespace parvix::lessons;

namespace {

// Compiling a page program or a snippet may take up to 120 s, and running the built program up to
// 10 s; runChild kills a child that outlives its limit.
constexpr int kCompileTimeoutMs = 120000;
constexpr int kRunTimeoutMs = 10000;

// Both paths come from macros the build defines, so the test always reads the staged run folder of
// the build it belongs to, and uses the g++ that sits inside that folder.
const QString runDir = QStringLiteral(PARVIX_RUN_DIR);
const QString compiler = runDir + QStringLiteral("/bin/g++.exe");

using Outcome = parvix::testing::ChildRun;

// Runs a child to its end in the folder, killing it when it outlives the timeout.
Outcome runChild(const QString &program, const QStringList &args, const QString &folder,
                 const QByteArray &input, int timeoutMs,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    // Only reorders the arguments for runToEnd, so that the environment can default to the system
    // one for most callers.
    return parvix::testing::runToEnd(program, args, environment, timeoutMs, folder, input);
}

// Writes source as main.cpp into a fresh folder and compiles it there as the workbench does.
Outcome compileInFolder(const QString &folder, const QByteArray &source, const QStringList &extraFlags,
                        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    // Each job gets its own folder, so parallel compiles never overwrite one another's main.cpp or
    // pro.exe.
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/main.cpp"));
    // If main.cpp cannot be written, a default Outcome comes back and no compiler is started;
    // callers see it through finished and exitCode.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(source);
    file.close();
    // The extra flags go before main.cpp, and the program is always named pro.exe, which is the
    // path the runs look for later.
    return runChild(compiler, extraFlags + QStringList {QStringLiteral("main.cpp"), QStringLiteral("-o"), QStringLiteral("pro.exe")},
                    folder, {}, kCompileTimeoutMs, environment);
}

// --- Pages ---------------------------------------------------------------------------------

// CR LF as LF, no trailing blanks on a line, no trailing empty lines.
QString normalizedOutput(const QString &text)
{
    // Example: "a \r\nb\t\r\n\r\n" becomes the lines "a ", "b\t", "", "" after the CR LF swap;
    // trimming and dropping the empty tail gives "a\nb".
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        qsizetype end = line.size();
        // A lone CR left at a line's end is trimmed too, so a program that prints CR CR LF still
        // compares equal.
        while (end > 0 && (line[end - 1] == QLatin1Char(' ') || line[end - 1] == QLatin1Char('\t') || line[end - 1] == QLatin1Char('\r')))
            --end;
        line.truncate(end);
    }
    // Only trailing empty lines go; empty lines inside the text are kept and must match.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// A marked program's compile and run. Only the children run on the worker threads; the
// codec's conversions stay on the test's own thread.
struct ProgramRun {
    // The page's program and its typed input, already encoded to bytes on the test's thread before
    // any worker starts.
    QByteArray source;
    QByteArray input;
    // Both outcomes stay default-built when the job is skipped: run stays so when the compile
    // fails, and both do when the page shows no output block.
    Outcome compiled;
    Outcome run;
};

// Runs on a worker thread; touches only its own job and folder, so jobs need no locking.
void compileAndRun(ProgramRun &job, const QString &folder)
{
    job.compiled = compileInFolder(folder, job.source, {});
    // A program that did not compile is not run; problemOf then reports the compile error instead.
    if (job.compiled.finished && job.compiled.exitCode == 0)
        job.run = runChild(folder + QStringLiteral("/pro.exe"), {}, folder, job.input, kRunTimeoutMs);
}

ProgramRun prepareRun(const MarkedProgram &program)
{
    ProgramRun job;
    job.source = encode(program.source);
    job.input = program.input ? encode(*program.input) : QByteArray();
    // A missing line end is added so that a program reading a whole line sees it end, as it would
    // after the learner presses Enter.
    if (!job.input.isEmpty() && !job.input.endsWith('\n'))
        job.input += '\n';
    return job;
}

// What is wrong with one marked program, or an empty text.
QString problemOf(const MarkedProgram &program, const ProgramRun &job)
{
    // Every problem starts with the page and the program's line in it, so the failure message
    // points at the block.
    const QString where = QStringLiteral("%1 line %2: ").arg(program.page).arg(program.line);
    // Checked first: programs without an output block are skipped by the parallel run, so their
    // outcomes say nothing.
    if (!program.output)
        return where + QStringLiteral("no <pre class=\"output\"> follows the program");
    if (!job.compiled.finished || job.compiled.exitCode != 0)
        return where + QStringLiteral("does not compile:\n") + decode(job.compiled.err).left(1500);
    if (!job.run.finished)
        return where + QStringLiteral("did not end by itself within %1 s").arg(kRunTimeoutMs / 1000);
    // Both sides pass through normalizedOutput, so line-end style and trailing blanks never decide
    // the comparison.
    const QString actual = normalizedOutput(decode(job.run.out));
    const QString expected = normalizedOutput(*program.output);
    if (actual != expected)
        return where + QStringLiteral("prints\n%1\ninstead of\n%2").arg(actual, expected);
    return {};
}

// Every href and src of a page that is not a local file beside it.
QStringList brokenLinks(const QString &pagePath, const QString &html)
{
    // Matches href or src with double or single quotes; one of captures 2 and 3 is always empty,
    // so joining them yields the value.
    static const QRegularExpression attribute(QStringLiteral("\\b(href|src)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Any value that begins with a scheme such as http: or mailto: counts as broken, since pages
    // may only point at files beside them.
    static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));
    // Attributes inside tags only: a program in a <pre> may well say src = "...".
    static const QRegularExpression tag(QStringLiteral("<[a-zA-Z][^>]*>"));
    const QDir folder = QFileInfo(pagePath).dir();
    QStringList broken;
    QStringList tags;
    // Tags are collected first and the attribute search runs over them alone, joined by line ends.
    for (auto it = tag.globalMatch(html); it.hasNext();)
        tags << it.next().captured(0);
    for (auto it = attribute.globalMatch(tags.join(QLatin1Char('\n'))); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The value is unescaped first, so an &amp; inside it is checked as the character it
        // stands for.
        const QString value = unescapeHtml(m.captured(2) + m.captured(3));
        // Cuts at the first '#': "a.html#part" is checked as "a.html", while "#part" leaves
        // nothing and is skipped below.
        QString target = value.left(value.indexOf(QLatin1Char('#')) < 0 ? value.size() : value.indexOf(QLatin1Char('#')));
        if (target.isEmpty())
            continue; // an anchor in the same page
        if (scheme.match(target).hasMatch()) {
            broken << value + QStringLiteral(" (not a local file)");
            continue;
        }
        // Percent escapes are decoded only after the scheme check, so a file name written as %20
        // is looked up with its real space.
        target = QUrl::fromPercentEncoding(target.toUtf8());
        // Paths resolve against the page's own folder, so "../x.html" is looked up one level above
        // the page.
        if (!QFileInfo(folder.filePath(target)).isFile())
            broken << value + QStringLiteral(" (no such file)");
    }
    // The broken list holds the raw values as written in the page, each with its reason, for the
    // failure message.
    return broken;
}

// --- Compiler-message blocks ---------------------------------------------------------------

// Each <pre class="message"> names the complete program that produces it. The programs sit in
// the source tree beside the material folders and are not staged or installed.
const QString messagesDir = QStringLiteral(PARVIX_SOURCE_DIR "/materials/messages");

// The ways the pages may say a block's program is compiled: plain, or with the warnings on.
const QStringList allowedMessageFlags = {QString(), QStringLiteral("-Wall"), QStringLiteral("-Wall -Wextra")};

// One <pre class="message"> block of a page, as read from the staged run folder; shown is compared
// with g++'s printed lines by messageProblem.
struct MessageBlock {
    QString page;      // relative to the run folder
    int line = 0;      // the block's first line in the page
    QString program;   // data-program; empty when the block names none
    QString flags;     // data-flags
    QStringList shown; // the block's lines, trailing blanks removed, empty lines left out
};

QString attributeValue(const QString &attributes, const QString &name)
{
    // Only double-quoted values are found; a missing attribute gives an empty capture and so an
    // empty text.
    const QRegularExpression value(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(QRegularExpression::escape(name)),
                                   QRegularExpression::CaseInsensitiveOption);
    return unescapeHtml(value.match(attributes).captured(1));
}

QStringList nonEmptyLines(const QString &text)
{
    // Trailing blanks and CR LF go through normalizedOutput first, so g++'s lines and the page's
    // lines are cut alike.
    QStringList lines = normalizedOutput(text).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

std::vector<MessageBlock> messageBlocks(const QString &page, const QString &html)
{
    std::vector<MessageBlock> blocks;
    // Only blocks whose kind is "message" are taken; program and output blocks are left to
    // markedPrograms.
    for (const PreBlock &block : preBlocks(html))
        if (block.kind == QStringLiteral("message"))
            blocks.push_back({page, block.line, attributeValue(block.attributes, QStringLiteral("data-program")),
                              attributeValue(block.attributes, QStringLiteral("data-flags")).simplified(),
                              nonEmptyLines(block.content)});
    return blocks;
}

std::vector<MessageBlock> allMessageBlocks()
{
    std::vector<MessageBlock> blocks;
    for (const QString &page : pageNames()) {
        // Each page is read from the staged run folder and decoded before its blocks are searched.
        const std::vector<MessageBlock> found = messageBlocks(page, decode(readAll(runDir + QLatin1Char('/') + page)));
        blocks.insert(blocks.end(), found.begin(), found.end());
    }
    return blocks;
}

// The program's file: messages/<the page's section folder>/NAME.cpp.
QString messageProgramPath(const MessageBlock &block)
{
    // Example: a block on page "C语言入门/a.html" naming "x.cpp" maps to messages/C语言入门/x.cpp.
    return messagesDir + QLatin1Char('/') + block.page.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') + block.program;
}

// The flags are part of the key, so the same program shown with and without -Wall is compiled once
// for each.
QString messageBuildKey(const MessageBlock &block) { return messageProgramPath(block) + QLatin1Char('|') + block.flags; }

// What g++ prints, line by line, with the linker's temporary object under the one name the
// pages write for it.
QStringList printedLines(const Outcome &build)
{
    // Matches g++'s temporary object names such as /tmp/ccAb12Cd.o, whose six characters differ
    // between runs.
    static const QRegularExpression temporaryObject(QStringLiteral("/tmp/cc[A-Za-z0-9]{6}\\.o"));
    // Errors and ordinary output are joined, as a learner would see them in one window; stderr
    // comes first.
    QString text = decode(build.err + build.out);
    text.replace(temporaryObject, QStringLiteral("/tmp/ccXXXXXX.o"));
    return nonEmptyLines(text);
}

// A last line such as （只列出第一条） says that the block leaves lines out.
bool isShorteningMarker(const QString &line)
{
    // Only the full-width parentheses U+FF08 and U+FF09 at both ends mark the line; ASCII
    // parentheses do not.
    return line.startsWith(QChar(0xFF08)) && line.endsWith(QChar(0xFF09));
}

// The first shown line that is not among the printed ones in their order, or -1.
qsizetype firstUnprintedLine(const QStringList &shown, const QStringList &printed)
{
    // next is where the search in printed resumes, so the shown lines must appear in printed
    // order, though others may lie between them.
    qsizetype next = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Example: shown {A, C} against printed {A, B, C} finds A at 0 and C at 2 and returns -1;
        // shown {C, A} finds C at 2, then no A from 3, and returns 1.
        next = printed.indexOf(shown[i], next);
        if (next < 0)
            return i;
        ++next;
    }
    return -1;
}

// What is wrong with the lines a block shows, given the lines g++ prints, or an empty text.
QString messageProblem(QStringList shown, const QStringList &printed)
{
    const QString printedText = QStringLiteral("\ng++ prints:\n") + printed.join(QLatin1Char('\n'));
    // Checked before anything else, since an empty block would otherwise match any output.
    if (shown.isEmpty())
        return QStringLiteral("the block is empty");
    if (printed.isEmpty())
        return QStringLiteral("g++ prints nothing for the block's program");
    // The marker is set aside before matching, because g++ never prints it.
    const bool shortened = isShorteningMarker(shown.last());
    if (shortened)
        shown.removeLast();
    if (const qsizetype bad = firstUnprintedLine(shown, printed); bad >= 0)
        return QStringLiteral("shows a line g++ does not print, or not in this order:\n%1%2").arg(shown[bad], printedText);
    // A block without the marker must show every printed line; being in order alone is not enough.
    if (!shortened && shown.size() < printed.size())
        return QStringLiteral("leaves out lines g++ prints, without a last line such as （其余信息从略）") + printedText;
    // A block that holds under every release's g++ leaves out a line under each of them, so
    // its marker is true wherever the learner compiles it.
    if (shortened && shown.size() == printed.size())
        return QStringLiteral("is marked as shortened but shows every line g++ prints");
    return {};
}

// --- Example programs ----------------------------------------------------------------------

// How each example program reads its numbers: a well-formed input, one token per number, the
// name its messages give each number, and texts that only an answer prints (the first of them
// is in the answer to the well-formed input).
struct SnippetNumbers {
    // The snippet's path below its section folder; snippetNames holds it with a further folder
    // prefix.
    const char16_t *snippet;
    // tokens, names, and the input each test builds line up one to one; names are what the
    // snippet's error messages call each number.
    QStringList tokens;
    QStringList names;
    QStringList answerMarks;
};

const std::vector<SnippetNumbers> &snippetNumbers()
{
    // Built once on first use; numbersOf and both data functions read the same rows.
    static const std::vector<SnippetNumbers> table = {
        {u"高精度运算/大数加大数.cpp", {"123", "456"}, {QStringLiteral("第一个数"), QStringLiteral("第二个数")}, {QStringLiteral("和为：")}},
        {u"高精度运算/大数乘小数.cpp", {"123", "45"}, {QStringLiteral("大数"), QStringLiteral("乘数")}, {QStringLiteral("积为：")}},
        {u"高精度运算/大数乘大数.cpp", {"123", "456"}, {QStringLiteral("第一个数"), QStringLiteral("第二个数")}, {QStringLiteral("积为：")}},
        {u"高精度运算/大数除小数.cpp", {"123", "45"}, {QStringLiteral("被除数"), QStringLiteral("除数")},
         {QStringLiteral("商为："), QStringLiteral("余数为：")}},
        {u"高精度运算/字符串转数组.cpp", {"123"}, {QStringLiteral("这个数")}, {QStringLiteral("数组内容"), QStringLiteral("还原后的数：")}},
        {u"日期问题/判断闰年.cpp", {"2024"}, {QStringLiteral("年份")}, {QStringLiteral("年是闰年"), QStringLiteral("年不是闰年")}},
        {u"日期问题/天数转日期.cpp", {"2024", "60"}, {QStringLiteral("年份"), QStringLiteral("天数")}, {QStringLiteral("天是：")}},
        {u"日期问题/日期转天数.cpp", {"2024", "2", "29"}, {QStringLiteral("年份"), QStringLiteral("月份"), QStringLiteral("几号")},
         {QStringLiteral("是这一年的第")}},
        {u"数论问题/最大公约数.cpp", {"84", "36"}, {QStringLiteral("第一个数"), QStringLiteral("第二个数")}, {QStringLiteral("最大公约数")}},
        {u"数论问题/最小公倍数.cpp", {"4", "6"}, {QStringLiteral("第一个数"), QStringLiteral("第二个数")}, {QStringLiteral("最小公倍数")}},
        {u"数论问题/单独求欧拉函数.cpp", {"36"}, {QStringLiteral("n")}, {QStringLiteral("φ(")}},
        {u"数论问题/筛素数.cpp", {"100"}, {QStringLiteral("n")}, {QStringLiteral("素数共有"), QStringLiteral("没有素数")}},
        {u"数论问题/随机素数测试(伪素数原理).cpp", {"97"}, {QStringLiteral("要测试的数")}, {QStringLiteral("素数"), QStringLiteral("费马测试")}},
        {u"数论问题/模线性方程.cpp", {"14", "30", "100"}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("n")},
         {QStringLiteral("个解"), QStringLiteral("无解")}},
        {u"数论问题/组合数 C(n, r).cpp", {"30", "15"}, {QStringLiteral("n"), QStringLiteral("r")}, {QStringLiteral(") = "), QStringLiteral("超出了")}},
        {u"数论问题/约瑟夫环问题（数学方法）.cpp", {"41", "3"}, {QStringLiteral("人数 n"), QStringLiteral("报数 k")}, {QStringLiteral("最后留下")}},
    };
    return table;
}

const SnippetNumbers &numbersOf(const QString &snippet)
{
    const auto &table = snippetNumbers();
    // A linear search comparing paths as text; the table holds only a few rows.
    const auto found = std::find_if(table.begin(), table.end(), [&](const SnippetNumbers &row) { return QString::fromUtf16(row.snippet) == snippet; });
    // Every snippet that snippetRefuses tests must have a row here, or the assertion stops a debug
    // build.
    Q_ASSERT(found != table.end());
    return *found;
}

// A number's name as a message puts it before Chinese text: a name that ends in a letter is
// followed by a blank.
QString nameBeforeText(const QString &name)
{
    // Example: "n" becomes "n " so that the message reads "n “…”", while "年份" stays as it is; only
    // the last character decides.
    return name.back().unicode() < 0x80 ? name + QLatin1Char(' ') : name;
}

// The same after Chinese text: a name that starts with a letter follows a blank.
QString nameAfterText(const QString &name)
{
    // Example: "n" becomes " n" after Chinese text, and "人数 n" stays as it is, since it starts
    // with a Chinese character.
    return name.front().unicode() < 0x80 ? QLatin1Char(' ') + name : name;
}


// Whether the answer stands in the text as a whole: a number in it is not part of a longer one.
bool containsAnswer(const QString &text, const QString &answer)
{
    // Each match is tried in turn, so a later whole match is found even when an earlier one is
    // part of a longer number.
    for (qsizetype at = text.indexOf(answer); at >= 0; at = text.indexOf(answer, at + 1)) {
        const qsizetype end = at + answer.size();
        // Example: answer "最大公约数：1" inside "最大公约数：12" is followed by the digit 2, so that match is
        // rejected; a non-digit end of the answer is never tested.
        const bool digitBefore = answer.front().isDigit() && at > 0 && text[at - 1].isDigit();
        const bool digitAfter = answer.back().isDigit() && end < text.size() && text[end].isDigit();
        if (!digitBefore && !digitAfter)
            return true;
    }
    return false;
}

// A small schoolbook big-integer on decimal digit strings, to check the big-number programs.
std::string withoutLeadingZeros(std::string digits)
{
    const size_t first = digits.find_first_not_of('0');
    // An all-zero or empty string gives "0", so every helper returns at least one digit.
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}

std::string addDigits(const std::string &a, const std::string &b)
{
    std::string sum;
    int carry = 0;
    // Digits are taken from the right; the loop runs past both strings while a carry remains, so
    // "999" + "1" gives "1000".
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int d = carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        sum.insert(sum.begin(), char('0' + d % 10));
        carry = d / 10;
    }
    return withoutLeadingZeros(sum);
}

std::string multiplyDigits(const std::string &a, const std::string &b)
{
    // Cell 0 holds the most significant digit; a product of lengths m and n has at most m + n
    // digits.
    std::vector<int> cells(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            cells[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    // Carries move right to left. Example 12 × 34: the cells become 0, 3, 10, 8 and then 0, 4, 0,
    // 8, which gives 408.
    for (size_t k = cells.size() - 1; k > 0; --k) {
        cells[k - 1] += cells[k] / 10;
        cells[k] %= 10;
    }
    std::string product;
    for (int cell : cells)
        product += char('0' + cell);
    return withoutLeadingZeros(product);
}

// Long division digit by digit; callers pass a divisor from 1 to 1000000000, so remainder × 10 + 9
// stays far below the quint64 limit.
std::pair<std::string, quint64> divideDigits(const std::string &a, quint64 divisor)
{
    std::string quotient;
    quint64 remainder = 0;
    for (char c : a) {
        remainder = remainder * 10 + quint64(c - '0');
        // Example 123 ÷ 45: the remainders go 1, 12, 123, the quotient digits are 0, 0, 2, and the
        // remainder ends at 33, which gives 2 remainder 33.
        quotient += char('0' + remainder / divisor);
        remainder %= divisor;
    }
    return {withoutLeadingZeros(quotient), remainder};
}

std::string randomDigits(QRandomGenerator &random, int count)
{
    // The first digit is 1 to 9, so the number really has count digits and no leading zero.
    std::string digits(1, char('1' + random.bounded(9)));
    while (int(digits.size()) < count)
        digits += char('0' + random.bounded(10));
    return digits;
}

// The std::string text becomes a QString for the expected answer texts.
QString qs(const std::string &text) { return QString::fromStdString(text); }

} // namespace

// Qt Test runs each private slot in order, with its _data function first; the members cache
// compile and run results, so each expensive step happens once, on the first test that needs it.
class TestMaterials : public QObject {
    Q_OBJECT

    QTemporaryDir m_install;
    // Holds every compile folder: page%1, message%1 and snippet%1, each kept apart from the
    // others.
    QTemporaryDir m_work;
    // operator[] creates an empty entry for each page, so a page with no problems reads as an
    // empty list.
    std::map<QString, QStringList> m_pageFailures; // page -> problems of its marked programs
    bool m_pagesRun = false;
    // Empty means not built yet; after the build it holds one outcome per entry of kSnippets, in
    // the same order.
    std::vector<Outcome> m_snippetBuilds;
    // Filled once by buildMessagePrograms; an empty entry is inserted while a key is queued, which
    // also keeps a key from being queued twice.
    std::map<QString, QStringList> m_messagePrinted; // program path|flags -> the lines g++ prints
    bool m_messagesBuilt = false;

    // Compiles and runs every page's marked programs once, a few at a time.
    void runPagePrograms()
    {
        // The flag is set before any work, so a failure partway through never runs the programs a
        // second time.
        if (m_pagesRun)
            return;
        m_pagesRun = true;
        std::vector<MarkedProgram> programs;
        for (const QString &page : pageNames()) {
            // Creates the page's entry even when nothing goes wrong, so later lookups find an
            // empty list for it.
            m_pageFailures[page];
            const QByteArray bytes = readAll(runDir + QLatin1Char('/') + page);
            if (bytes.isEmpty()) {
                m_pageFailures[page] << page + QStringLiteral(": missing or empty");
                continue;
            }
            // The page bytes are decoded here on the test's thread; the worker threads only ever
            // see bytes.
            const std::vector<MarkedProgram> found = markedPrograms(page, decode(bytes));
            if (found.empty())
                m_pageFailures[page] << page + QStringLiteral(": no <pre class=\"program\">");
            // Programs from every page go into one list, so the parallel run spreads them across
            // workers without regard to page.
            programs.insert(programs.end(), found.begin(), found.end());
        }
        std::vector<ProgramRun> jobs;
        for (const MarkedProgram &program : programs)
            jobs.push_back(prepareRun(program));
        const QString work = m_work.path();
        // The index doubles as the folder number, so each job compiles in its own page%1 folder.
        runInParallel(int(jobs.size()), [&](int i) {
            // A program with no output block is not compiled at all; problemOf reports the missing
            // block instead.
            if (programs[size_t(i)].output)
                compileAndRun(jobs[size_t(i)], work + QStringLiteral("/page%1").arg(i));
        });
        // Results are read back in order on this thread, and each problem is filed under its
        // program's page.
        for (size_t i = 0; i < programs.size(); ++i)
            if (const QString problem = problemOf(programs[i], jobs[i]); !problem.isEmpty())
                m_pageFailures[programs[i].page] << problem;
    }

    // Compiles every example program once, a few at a time, with warnings on.
    void buildSnippets()
    {
        // Guarded by the vector being non-empty rather than by a flag.
        if (!m_snippetBuilds.empty())
            return;
        // Sized before the workers start, so each worker writes its own slot and the vector never
        // reallocates under them.
        m_snippetBuilds.resize(std::size(kSnippets));
        std::vector<QByteArray> sources;
        std::vector<QString> folders;
        for (int i = 0; i < int(std::size(kSnippets)); ++i) {
            // Every source is read on this thread before the parallel compile starts.
            sources.push_back(readAll(runDir + QLatin1Char('/') + snippetName(i)));
            folders.push_back(snippetFolder(i));
        }
        runInParallel(int(std::size(kSnippets)), [&](int i) {
            // -Wall -Wextra is passed here, so snippetCompilesWithoutWarnings can demand that the
            // compiler print nothing at all.
            m_snippetBuilds[size_t(i)] = compileInFolder(folders[size_t(i)], sources[size_t(i)],
                                                         {QStringLiteral("-Wall"), QStringLiteral("-Wextra")});
        });
    }

    // Compiles every program that a message block names once, a few at a time, the way the
    // blocks are written: in the C locale, without source excerpts and carets, without colour.
    void buildMessagePrograms()
    {
        if (m_messagesBuilt)
            return;
        m_messagesBuilt = true;
        std::vector<QString> keys;
        std::vector<QByteArray> sources;
        std::vector<QStringList> flags;
        for (const MessageBlock &block : allMessageBlocks()) {
            const QString key = messageBuildKey(block);
            // Blocks without a program are skipped here; messageBlockMatchesCompiler reports them
            // on its own.
            if (block.program.isEmpty() || m_messagePrinted.count(key))
                continue;
            // Inserting the empty entry now makes a later block with the same program and flags
            // skip it.
            m_messagePrinted[key];
            keys.push_back(key);
            sources.push_back(readAll(messageProgramPath(block)));
            // Without carets and colour, g++ prints only the message lines, each as a plain line
            // the block can quote.
            flags.push_back(QStringList {QStringLiteral("-fno-diagnostics-show-caret"), QStringLiteral("-fdiagnostics-color=never")}
                            + block.flags.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL=C keeps g++'s messages in its untranslated form, which is the form the blocks
        // quote.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        std::vector<Outcome> builds(keys.size());
        const QString work = m_work.path();
        runInParallel(int(keys.size()), [&](int i) {
            builds[size_t(i)] = compileInFolder(work + QStringLiteral("/message%1").arg(i), sources[size_t(i)], flags[size_t(i)], environment);
        });
        for (size_t i = 0; i < keys.size(); ++i)
            m_messagePrinted[keys[i]] = builds[i].finished ? printedLines(builds[i]) : QStringList {QStringLiteral("(g++ did not finish)")};
    }

    static QStringList pictureNames()
    {
        QStringList names;
        // Pictures are looked for only in the pictures folders of these two sections, and only
        // .svg files.
        for (const QString &section : {QStringLiteral("C语言入门"), QStringLiteral("C++入门资料")})
            for (const QString &file : QDir(runDir + QLatin1Char('/') + section + QStringLiteral("/pictures")).entryList({QStringLiteral("*.svg")}, QDir::Files))
                names << section + QStringLiteral("/pictures/") + file;
        return names;
    }

    // The run folder of the install: one level inside our own folder under the prefix's lib/.
    QString installedRunFolder() const { return m_install.filePath(QStringLiteral("lib/parvix/run")); }

    // Folder snippet%1 for each entry of kSnippets; builds and runs of that snippet both use it,
    // as pro.exe is built there.
    QString snippetFolder(int index) const { return m_work.filePath(QStringLiteral("snippet%1").arg(index)); }

    static void addFileRows(const QStringList &names)
    {
        // Each row is named by the file's own relative path, so a failure names the file.
        QTest::addColumn<QString>("name");
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    static void addSnippetRows()
    {
        QTest::addColumn<int>("index");
        // Rows carry the snippet's index, so the build vector and folder line up with kSnippets.
        for (int i = 0; i < int(std::size(kSnippets)); ++i)
            QTest::newRow(qPrintable(snippetName(i))) << i;
    }

private slots:
    void initTestCase()
    {
        // Both temporary folders must exist before installing or compiling anything into them.
        QVERIFY(m_install.isValid());
        QVERIFY(m_work.isValid());
        QVERIFY2(QFileInfo(compiler).isExecutable(), qPrintable(compiler));
        // Installs the build into the temporary prefix with cmake --install, so the tests can
        // compare the staged run folder with what an installation holds.
        const Outcome install = runChild(QStringLiteral(PARVIX_CMAKE_COMMAND),
                                         {QStringLiteral("--install"), QStringLiteral(PARVIX_BUILD_DIR), QStringLiteral("--prefix"), m_install.path()},
                                         m_work.path(), {}, kCompileTimeoutMs);
        // The install's error output becomes the failure message when cmake fails or times out.
        QVERIFY2(install.finished && install.exitCode == 0, install.err.constData());
    }

    // Rows for every page and every example program, each checked in both the staged and the
    // installed run folder.
    void fileExists_data() { addFileRows(pageNames() + snippetNames()); }
    void fileExists()
    {
        QFETCH(QString, name);
        QVERIFY2(QFileInfo(runDir + QLatin1Char('/') + name).isFile(), "not in the run folder");
        QVERIFY2(QFileInfo(installedRunFolder() + QLatin1Char('/') + name).isFile(), "not in the installed run folder");
    }

    void fileIsGbk_data() { addFileRows(pageNames() + snippetNames()); }
    void fileIsGbk()
    {
        QFETCH(QString, name);
        // The file is read as raw bytes, so the checks below see exactly what is on disk.
        const QByteArray bytes = readAll(runDir + QLatin1Char('/') + name);
        QVERIFY2(!bytes.isEmpty(), "missing or empty");
        QVERIFY2(!bytes.contains('\0'), "holds a zero byte");
        const QString text = decode(bytes);
        // The decode and encode round trip must give back the same bytes; any byte sequence the
        // codec cannot represent fails here.
        QCOMPARE(encode(text), bytes);
        // Lines are counted from 1, so the failure message names the line of the first bad
        // character.
        int line = 1;
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                ++line;
            // A byte that does not decode comes back as a private-use escape; a character
            // outside GBK would need GB18030's four-byte form.
            const bool escaped = c.unicode() >= 0xF780 && c.unicode() <= 0xF7FF;
            // A character at or above 0x80 must encode to exactly two bytes; a surrogate stands
            // for a character outside the basic plane, which GBK cannot hold.
            const bool outsideGbk = c.isSurrogate() || (c.unicode() >= 0x80 && encode(QString(c)).size() != 2);
            QVERIFY2(!escaped && !outsideGbk, qPrintable(QStringLiteral("line %1: not GBK").arg(line)));
        }
    }

    void pageLinksResolve_data() { addFileRows(pageNames()); }
    void pageLinksResolve()
    {
        QFETCH(QString, name);
        // Links resolve against the staged page's path, so relative targets are checked where they
        // will be used.
        const QString path = runDir + QLatin1Char('/') + name;
        const QByteArray bytes = readAll(path);
        QVERIFY2(!bytes.isEmpty(), "missing or empty");
        const QStringList broken = brokenLinks(path, decode(bytes));
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

    void pageProgramsPrintTheirOutput_data() { addFileRows(pageNames()); }
    void pageProgramsPrintTheirOutput()
    {
        QFETCH(QString, name);
        // The first row compiles and runs every page's programs; later rows only look up their
        // page's list.
        runPagePrograms();
        // operator[] adds an empty list for a name never seen, which would let the row pass.
        const QStringList &failures = m_pageFailures[name];
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
    }

    // Every compiler-message block of every page shows lines that g++ prints, in its order, for
    // the complete program the block names; a block that leaves lines out says so in its last line.
    void messageBlockMatchesCompiler_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("shown");
        for (const MessageBlock &block : allMessageBlocks())
            QTest::newRow(qPrintable(QStringLiteral("%1 line %2").arg(block.page).arg(block.line)))
                << block.page << block.program << block.flags << block.shown;
    }
    void messageBlockMatchesCompiler()
    {
        QFETCH(QString, page);
        QFETCH(QString, program);
        QFETCH(QString, flags);
        QFETCH(QStringList, shown);
        // Names may be lower-case letters and digits, in groups joined by single hyphens, ending
        // in .cpp, such as "missing-semicolon.cpp".
        static const QRegularExpression shortName(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*\\.cpp$"));
        QVERIFY2(!program.isEmpty(), "no data-program names the program that prints the block");
        QVERIFY2(shortName.match(program).hasMatch(), qPrintable(program + QStringLiteral(": not a short lower-case name")));
        QVERIFY2(allowedMessageFlags.contains(flags), qPrintable(flags + QStringLiteral(": not -Wall or -Wall -Wextra")));
        // Only page, program and flags matter to the path and build key, so the line is left at 0.
        const MessageBlock block {page, 0, program, flags, shown};
        const QByteArray source = readAll(messageProgramPath(block));
        QVERIFY2(!source.isEmpty(), qPrintable(messageProgramPath(block) + QStringLiteral(": missing or empty")));
        const QString text = decode(source);
        // The same GBK test as fileIsGbk in short: a round trip of the bytes, and no character in
        // the escape range that undecodable bytes map to.
        QVERIFY2(encode(text) == source && std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0xF780 && c.unicode() <= 0xF7FF; }),
                 "the program is not GBK");
        // Builds every named program on the first row; later rows reuse the cached lines.
        buildMessagePrograms();
        // The key is built as buildMessagePrograms builds it, so the same program and flags find
        // the same printed lines.
        const QString problem = messageProblem(shown, m_messagePrinted[messageBuildKey(block)]);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Every program in the messages folder belongs to a block, so none is left behind when a
    // page changes.
    void messageProgramIsUsed_data()
    {
        QTest::addColumn<QString>("path");
        // All .cpp files in every subfolder are found, so a leftover program in any section folder
        // gets a row of its own.
        for (QDirIterator it(messagesDir, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            // The row is named by the path below messages, which is shorter than the full path.
            QTest::newRow(qPrintable(QDir(messagesDir).relativeFilePath(path))) << path;
        }
    }
    void messageProgramIsUsed()
    {
        QFETCH(QString, path);
        // Every row reads all pages afresh; the blocks are not cached between rows.
        const std::vector<MessageBlock> blocks = allMessageBlocks();
        const bool used = std::any_of(blocks.begin(), blocks.end(), [&](const MessageBlock &block) {
            // Blocks without a program are skipped; the others compare their resolved path with
            // the file found on disk.
            return !block.program.isEmpty() && QFileInfo(messageProgramPath(block)) == QFileInfo(path);
        });
        QVERIFY2(used, "no message block names this program");
    }

    // The message programs serve the test only: the run folder and the install hold the three
    // material folders and nothing beside them.
    void messageProgramsAreNotInstalled()
    {
        // Checked in the staged run folder, in the installed run folder, and at the root of the
        // install prefix.
        QVERIFY(!QFileInfo::exists(runDir + QStringLiteral("/messages")));
        QVERIFY(!QFileInfo::exists(installedRunFolder() + QStringLiteral("/messages")));
        QVERIFY(!QFileInfo::exists(m_install.filePath(QStringLiteral("messages"))));
    }

    // Qt's SVG renderer (SVG Tiny 1.2) draws no <marker>, so an arrowhead drawn with one would
    // be missing in the page view; every head is a path or polygon of its own.
    void pictureDrawsNoMarker_data() { addFileRows(pictureNames()); }
    void pictureDrawsNoMarker()
    {
        QFETCH(QString, name);
        const QByteArray bytes = readAll(runDir + QLatin1Char('/') + name);
        QVERIFY2(!bytes.isEmpty(), "missing or empty");
        // The raw bytes are searched, so a marker defined or used anywhere in the file fails,
        // whatever the SVG's encoding.
        QVERIFY2(!bytes.contains("<marker"), "defines a <marker>");
        QVERIFY2(!bytes.contains("marker-start") && !bytes.contains("marker-mid") && !bytes.contains("marker-end"), "uses a marker");
    }

    void snippetCompilesWithoutWarnings_data() { addSnippetRows(); }
    void snippetCompilesWithoutWarnings()
    {
        QFETCH(int, index);
        buildSnippets();
        // The build was cached by buildSnippets; rows only read their own outcome.
        const Outcome &build = m_snippetBuilds[size_t(index)];
        // A failed compile reports the compiler's error output.
        QVERIFY2(build.finished && build.exitCode == 0, build.err.constData());
        // With -Wall -Wextra on, any text at all from the compiler, even a single note, fails the
        // row.
        QVERIFY2(build.out.isEmpty() && build.err.isEmpty(), (build.out + build.err).constData());
    }

    void snippetHasCrLfLineEnds_data() { addSnippetRows(); }
    void snippetHasCrLfLineEnds()
    {
        QFETCH(int, index);
        // The raw bytes are checked, before any decoding, since decoding would hide the line ends.
        const QByteArray bytes = readAll(runDir + QLatin1Char('/') + snippetName(index));
        QVERIFY(!bytes.isEmpty());
        // The last line must end with CR LF as well.
        QVERIFY(bytes.endsWith("\r\n"));
        // Each LF must follow a CR and each CR must precede an LF; the byte offset of the first
        // lone one is reported.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n')
                QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(QStringLiteral("lone LF at byte %1").arg(i)));
            if (bytes[i] == '\r')
                QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', qPrintable(QStringLiteral("lone CR at byte %1").arg(i)));
        }
    }

    // With no input at all, each program ends at once instead of waiting for a key.
    void snippetEndsAtEndOfInput_data() { addSnippetRows(); }
    void snippetEndsAtEndOfInput()
    {
        QFETCH(int, index);
        buildSnippets();
        QVERIFY(m_snippetBuilds[size_t(index)].exitCode == 0);
        // Empty input, so the program meets end of input on its first read; it must end within the
        // run limit.
        const Outcome run = runChild(snippetFolder(index) + QStringLiteral("/pro.exe"), {}, snippetFolder(index), {}, kRunTimeoutMs);
        QVERIFY2(run.finished, "still waiting at the end of its input");
    }

    void snippetAnswers_data()
    {
        QTest::addColumn<QString>("snippet");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("absent"); // texts the output must not hold, line ends included
        // Each row holds the snippet's path, the exact bytes typed, the texts the answer must
        // hold, and texts it must not print.
        const auto row = [](const char *name, const char16_t *snippet, const QByteArray &input, const QStringList &answers,
                            const QStringList &absent = {}) {
            QTest::newRow(name) << QString::fromUtf16(snippet) << input << answers << absent;
        };

        // 2000 is divisible by 400 and so a leap year, while 1900 is divisible by 100 but not 400
        // and so is not.
        row("leap 2000", u"日期问题/判断闰年.cpp", "2000\n", {QStringLiteral("2000 年是闰年")});
        row("leap 1900", u"日期问题/判断闰年.cpp", "1900\n", {QStringLiteral("1900 年不是闰年")});
        row("leap 2024", u"日期问题/判断闰年.cpp", "2024\n", {QStringLiteral("2024 年是闰年")});
        row("leap 2023", u"日期问题/判断闰年.cpp", "2023\n", {QStringLiteral("2023 年不是闰年")});
        row("leap 0", u"日期问题/判断闰年.cpp", "0\n", {QStringLiteral("输入有误")});

        // In 2024 January's 31 days and February's 29 make 60, so day 60 is February 29; in 2023
        // February has 28, so 59 days end February and day 60 is March 1.
        row("day 60 of 2024", u"日期问题/天数转日期.cpp", "2024 60\n", {QStringLiteral("：2月29日")});
        row("day 60 of 2023", u"日期问题/天数转日期.cpp", "2023 60\n", {QStringLiteral("：3月1日")});
        row("day 1 of 2023", u"日期问题/天数转日期.cpp", "2023 1\n", {QStringLiteral("：1月1日")});
        row("day 365 of 2023", u"日期问题/天数转日期.cpp", "2023 365\n", {QStringLiteral("：12月31日")});
        row("day 366 of 2024", u"日期问题/天数转日期.cpp", "2024 366\n", {QStringLiteral("：12月31日")});
        // Day 366 of a year of 365 days is refused with the year's own day count.
        row("day 366 of 2023", u"日期问题/天数转日期.cpp", "2023 366\n", {QStringLiteral("只有 365 天")});
        row("day 0", u"日期问题/天数转日期.cpp", "2023 0\n", {QStringLiteral("天数太小了，天数应在 1 到 365 之间")});
        row("2024-02-29", u"日期问题/日期转天数.cpp", "2024 2 29\n", {QStringLiteral("第 60 天")});
        row("2023-03-01", u"日期问题/日期转天数.cpp", "2023 3 1\n", {QStringLiteral("第 60 天")});
        row("2023-12-31", u"日期问题/日期转天数.cpp", "2023 12 31\n", {QStringLiteral("第 365 天")});
        row("2024-12-31", u"日期问题/日期转天数.cpp", "2024 12 31\n", {QStringLiteral("第 366 天")});
        row("2023-01-01", u"日期问题/日期转天数.cpp", "2023 1 1\n", {QStringLiteral("第 1 天")});
        row("2023-02-29", u"日期问题/日期转天数.cpp", "2023 2 29\n", {QStringLiteral("只有 28 天")});
        row("month 13", u"日期问题/日期转天数.cpp", "2023 13 1\n", {QStringLiteral("月份应在 1 到 12 之间")});

        // 84 = 12 × 7 and 36 = 12 × 3, so the answer is 12 in either order.
        row("gcd 84 36", u"数论问题/最大公约数.cpp", "84 36\n", {QStringLiteral("最大公约数：12")});
        row("gcd 36 84", u"数论问题/最大公约数.cpp", "36 84\n", {QStringLiteral("最大公约数：12")});
        row("gcd 17 5", u"数论问题/最大公约数.cpp", "17 5\n", {QStringLiteral("最大公约数：1")});
        row("gcd 0 5", u"数论问题/最大公约数.cpp", "0 5\n", {QStringLiteral("最大公约数：5")});
        // Both zero: every number divides 0, so there is no greatest divisor and the program says
        // so.
        row("gcd 0 0", u"数论问题/最大公约数.cpp", "0 0\n", {QStringLiteral("没有最大公约数")});
        // The expected answer comes from std::lcm on long long, so the rows need no hand-worked
        // products.
        const auto lcmRow = [&row](const char *name, long long a, long long b) {
            row(name, u"数论问题/最小公倍数.cpp", QByteArray::number(a) + ' ' + QByteArray::number(b) + '\n',
                {QStringLiteral("最小公倍数：%1").arg(std::lcm(a, b))});
        };
        lcmRow("lcm 4 6", 4, 6);
        lcmRow("lcm 7 7", 7, 7);
        // 65536 and 65537 share no factor, so their lcm is the product 4295032832, beyond 32 bits.
        lcmRow("lcm 65536 65537", 65536, 65537);
        lcmRow("lcm 123456789 987654321", 123456789, 987654321);
        // Consecutive numbers are coprime, so the lcm is 999999999000000000, which still fits a
        // long long.
        lcmRow("lcm 1000000000 999999999", 1000000000, 999999999);

        // φ(36) = 36 × 1/2 × 2/3 = 12; φ(10^12) = 10^12 × 1/2 × 4/5 = 400000000000; a prime p
        // gives p − 1.
        row("phi 36", u"数论问题/单独求欧拉函数.cpp", "36\n", {QStringLiteral("φ(36) = 12")});
        row("phi 1", u"数论问题/单独求欧拉函数.cpp", "1\n", {QStringLiteral("φ(1) = 1")});
        row("phi 97", u"数论问题/单独求欧拉函数.cpp", "97\n", {QStringLiteral("φ(97) = 96")});
        row("phi 2", u"数论问题/单独求欧拉函数.cpp", "2\n", {QStringLiteral("φ(2) = 1")});
        row("phi 10^12", u"数论问题/单独求欧拉函数.cpp", "1000000000000\n", {QStringLiteral("φ(1000000000000) = 400000000000")});
        row("phi 1000000007", u"数论问题/单独求欧拉函数.cpp", "1000000007\n", {QStringLiteral("φ(1000000007) = 1000000006")});

        // There are 25 primes up to 100; the full list must appear as one line of blank-separated
        // numbers once output is simplified.
        row("primes to 100", u"数论问题/筛素数.cpp", "100\n",
            {QStringLiteral("共有 25 个"),
             QStringLiteral("2 3 5 7 11 13 17 19 23 29 31 37 41 43 47 53 59 61 67 71 73 79 83 89 97")});
        row("primes to 2", u"数论问题/筛素数.cpp", "2\n", {QStringLiteral("共有 1 个"), QStringLiteral("： 2")});
        row("primes to 1", u"数论问题/筛素数.cpp", "1\n", {QStringLiteral("没有素数")});

        const char16_t *primeTest = u"数论问题/随机素数测试(伪素数原理).cpp";
        // 561, 1105 and 1729 are Carmichael numbers and 341 = 11 × 31 is a Fermat pseudoprime to
        // base 2; the program must still reject each.
        row("561 rejected", primeTest, "561\n", {QStringLiteral("561 不是素数")});
        row("1105 rejected", primeTest, "1105\n", {QStringLiteral("1105 不是素数")});
        row("1729 rejected", primeTest, "1729\n", {QStringLiteral("1729 不是素数")});
        row("341 rejected", primeTest, "341\n", {QStringLiteral("341 不是素数")});
        row("1 rejected", primeTest, "1\n", {QStringLiteral("1 不是素数")});
        row("2 accepted", primeTest, "2\n", {QStringLiteral("2 是素数")});
        // Larger primes can be reported only as probable primes, since not every base is tried.
        row("97 accepted", primeTest, "97\n", {QStringLiteral("97 很可能是素数")});
        row("1000000007 accepted", primeTest, "1000000007\n", {QStringLiteral("1000000007 很可能是素数")});
        row("10^18-11 accepted", primeTest, "999999999999999989\n", {QStringLiteral("999999999999999989 很可能是素数")});

        const char16_t *modular = u"数论问题/模线性方程.cpp";
        // gcd(14, 100) = 2 divides 30, so there are 2 solutions: 7x ≡ 15 (mod 50) gives x = 45,
        // and then 45 + 50 = 95.
        row("14x=30 mod 100", modular, "14 30 100\n", {QStringLiteral("有 2 个解（模 100）：45 95")});
        row("-14x=-30 mod 100", modular, "-14 -30 100\n", {QStringLiteral("有 2 个解（模 100）：45 95")});
        row("3x=2 mod 7", modular, "3 2 7\n", {QStringLiteral("有 1 个解（模 7）：3")});
        // gcd(6, 15) = 3 divides 9, so there are 3 solutions, 4, 9 and 14, spaced 15 / 3 = 5
        // apart.
        row("6x=9 mod 15", modular, "6 9 15\n", {QStringLiteral("有 3 个解（模 15）：4 9 14")});
        // gcd(2, 4) = 2 does not divide 1, so there is no solution.
        row("2x=1 mod 4", modular, "2 1 4\n", {QStringLiteral("无解")});

        const char16_t *josephus = u"数论问题/约瑟夫环问题（数学方法）.cpp";
        // Counting off by 3 in a ring of 41 leaves the 31st; with k = 1 people leave in order, so
        // the last of 6 is 6.
        row("josephus 41 3", josephus, "41 3\n", {QStringLiteral("第 31 号")});
        row("josephus 7 3", josephus, "7 3\n", {QStringLiteral("第 4 号")});
        row("josephus 5 2", josephus, "5 2\n", {QStringLiteral("第 3 号")});
        row("josephus 1 5", josephus, "1 5\n", {QStringLiteral("第 1 号")});
        row("josephus 6 1", josephus, "6 1\n", {QStringLiteral("第 6 号")});

        const char16_t *combination = u"数论问题/组合数 C(n, r).cpp";
        row("C(30, 15)", combination, "30 15\n", {QStringLiteral("C(30, 15) = 155117520")});
        row("C(5, 0)", combination, "5 0\n", {QStringLiteral("C(5, 0) = 1")});
        row("C(0, 0)", combination, "0 0\n", {QStringLiteral("C(0, 0) = 1")});
        row("C(60, 30)", combination, "60 30\n", {QStringLiteral("C(60, 30) = 118264581564861424")});
        // C(66, 33) is about 7.2 × 10^18 and still fits a long long; C(67, 33) = C(66, 33) × 67 /
        // 34, about 1.4 × 10^19, does not.
        row("C(66, 33)", combination, "66 33\n", {QStringLiteral("C(66, 33) = 7219428434016265740")});
        // C(1000000, 2) = 1000000 × 999999 / 2 = 499999500000.
        row("C(1000000, 2)", combination, "1000000 2\n", {QStringLiteral("C(1000000, 2) = 499999500000")});
        // r greater than n gives 0 instead of an error.
        row("C(3, 5)", combination, "3 5\n", {QStringLiteral("C(3, 5) = 0")});
        row("C(67, 33)", combination, "67 33\n", {QStringLiteral("超出了 long long 的范围")});

        const char16_t *toArray = u"高精度运算/字符串转数组.cpp";
        // Leading zeros are dropped before counting, so 000123 has 3 digits, and an all-zero input
        // keeps a single 0.
        row("digits 000123", toArray, "000123\n", {QStringLiteral("共 3 位"), QStringLiteral("还原后的数：123")});
        row("digits 0000", toArray, "0000\n", {QStringLiteral("共 1 位"), QStringLiteral("还原后的数：0")});
        row("digits 12a", toArray, "12a\n", {QStringLiteral("输入有误")});

        // The four big-number operations against the test's own arithmetic.
        QRandomGenerator random(20240601);
        const char16_t *add = u"高精度运算/大数加大数.cpp";
        const char16_t *timesSmall = u"高精度运算/大数乘小数.cpp";
        const char16_t *timesBig = u"高精度运算/大数乘大数.cpp";
        const char16_t *divide = u"高精度运算/大数除小数.cpp";
        const auto bigRow = [&row](const QByteArray &name, const char16_t *snippet, const std::string &a,
                                   const std::string &b, const QStringList &answers) {
            // Each big-number program reads its two numbers on lines of their own.
            row(name.constData(), snippet, QByteArray::fromStdString(a + '\n' + b + '\n'), answers);
        };
        for (int i = 0; i < 3; ++i) {
            const std::string a = randomDigits(random, 100);
            // a always has 100 digits; b has 100, 70, then 40, so sums and products of unequal
            // lengths are also covered.
            const std::string b = randomDigits(random, 100 - i * 30);
            // The upper bound of bounded is exclusive, so small runs from 1 to 1000000000, the
            // range the multiply and divide programs accept.
            const std::string small = std::to_string(random.bounded(1, 1000000001));
            bigRow("sum " + QByteArray::number(i), add, a, b, {QStringLiteral("和为：") + qs(addDigits(a, b))});
            bigRow("big x small " + QByteArray::number(i), timesSmall, a, small,
                   {QStringLiteral("积为：") + qs(multiplyDigits(a, small))});
            bigRow("big x big " + QByteArray::number(i), timesBig, a, b, {QStringLiteral("积为：") + qs(multiplyDigits(a, b))});
            // The test's own long division gives both the quotient and the remainder the program
            // must print.
            const auto [quotient, remainder] = divideDigits(a, std::stoull(small));
            bigRow("quotient " + QByteArray::number(i), divide, a, small,
                   {QStringLiteral("商为：") + qs(quotient), QStringLiteral("余数为：%1").arg(remainder)});
        }
        const std::string nines(100, '9');
        // 100 nines plus 1 carries through every digit: a 1 followed by 100 zeros.
        bigRow("sum with carry out", add, nines, "1", {QStringLiteral("和为：1") + QString(100, QLatin1Char('0'))});
        bigRow("sum of zeros", add, "000", "0", {QStringLiteral("和为：0")});
        bigRow("sum with leading zeros", add, "000123", "0877", {QStringLiteral("和为：1000")});
        bigRow("big x 0", timesSmall, nines, "0", {QStringLiteral("积为：0")});
        // The largest accepted multiplier, 10^9, appends nine zeros to the big number.
        bigRow("big x 10^9", timesSmall, nines, "1000000000", {QStringLiteral("积为：") + qs(nines + "000000000")});
        bigRow("big x small leading zeros", timesSmall, "00012", "12", {QStringLiteral("积为：144")});
        bigRow("nines x nines", timesBig, nines, nines, {QStringLiteral("积为：") + qs(multiplyDigits(nines, nines))});
        bigRow("big x big zero", timesBig, nines, "000", {QStringLiteral("积为：0")});
        // 123 ÷ 45 is 2 with 33 over, the same example traced at divideDigits.
        bigRow("small quotient", divide, "123", "45", {QStringLiteral("商为：2"), QStringLiteral("余数为：33")});
        bigRow("divide zero", divide, "0", "7", {QStringLiteral("商为：0"), QStringLiteral("余数为：0")});
        bigRow("divide by 1", divide, "000987654321", "1", {QStringLiteral("商为：987654321"), QStringLiteral("余数为：0")});
        bigRow("divide by 0", divide, "123", "0", {QStringLiteral("除数不能为 0")});

        // Small numbers have at most 20 bases to try: all of them are tried and the answer is certain.
        for (const int prime : {5, 7, 11, 13, 17, 19, 23})
            row(qPrintable(QStringLiteral("%1 proven prime").arg(prime)), primeTest, QByteArray::number(prime) + '\n',
                {QStringLiteral("%1 是素数").arg(prime)}, {QStringLiteral("很可能")});
        for (const int composite : {9, 15, 21, 25})
            row(qPrintable(QStringLiteral("%1 rejected").arg(composite)), primeTest, QByteArray::number(composite) + '\n',
                {QStringLiteral("%1 不是素数").arg(composite)});
        row("29 accepted", primeTest, "29\n", {QStringLiteral("29 很可能是素数")});

        // Ten digits to a line, and no empty line after a full last one.
        row("digits 1234567890", toArray, "1234567890\n", {QStringLiteral("共 10 位"), QStringLiteral("还原后的数：1234567890")},
            {QStringLiteral("\n\n")});
        row("digits 20", toArray, QByteArray(20, '7') + '\n', {QStringLiteral("共 20 位"), QStringLiteral("a[19]=7")},
            {QStringLiteral("\n\n")});
        // The line break before a[10] turns into a blank once output is simplified, so one
        // expected text spans both lines.
        row("digits 11", toArray, QByteArray(11, '7') + '\n', {QStringLiteral("a[10]=7 还原后的数：77777777777")},
            {QStringLiteral("\n\n")});
        row("digits 1000 after zeros", toArray, "000" + QByteArray(1000, '9') + '\n', {QStringLiteral("共 1000 位")});

        // A sign and blanks around the numbers are allowed, and the numbers may stand on lines of their own.
        row("leap +2024", u"日期问题/判断闰年.cpp", "+2024\n", {QStringLiteral("2024 年是闰年")});
        // Blanks, a tab and a CR around the only number must be ignored.
        row("leap with blanks and CR", u"日期问题/判断闰年.cpp", "  2023 \t\r\n", {QStringLiteral("2023 年不是闰年")});
        row("gcd on two lines", u"数论问题/最大公约数.cpp", "84\n36\n", {QStringLiteral("最大公约数：12")});
        row("gcd -0 +5", u"数论问题/最大公约数.cpp", "-0 +5\n", {QStringLiteral("最大公约数：5")});
        row("modular on three lines", modular, "14\n30\n100\n", {QStringLiteral("有 2 个解（模 100）：45 95")});
        row("sum -0 +5", add, "-0\n+5\n", {QStringLiteral("和为：5")});
        bigRow("sum of 1000 digits after zeros", add, "000" + std::string(1000, '9'), "1",
               {QStringLiteral("和为：1") + QString(1000, QLatin1Char('0'))});
        // 10^18 is the largest n the program accepts, and C(n, 1) = n.
        row("combination at the limit", combination, "1000000000000000000 1\n", {QStringLiteral("C(1000000000000000000, 1) = 1000000000000000000")});

        // Every program answers its well-formed input, typed on one line, on lines of its own, and
        // at the end of input without a line end.
        for (const SnippetNumbers &numbers : snippetNumbers()) {
            const QString name = QString::fromUtf16(numbers.snippet);
            // The well-formed tokens typed on one line with single blanks; tokens are ASCII, so
            // toLatin1 keeps them as they are.
            const QByteArray line = numbers.tokens.join(QLatin1Char(' ')).toLatin1();
            // Only the first answer mark is required, since the table's comment says it is the one
            // the well-formed input's answer prints.
            const QStringList mark = {numbers.answerMarks.front()};
            // The console waits for Enter after every program, so the program itself does not.
            row(qPrintable(name + QStringLiteral(" well-formed")), numbers.snippet, line + '\n', mark, {QStringLiteral("按回车键")});
            row(qPrintable(name + QStringLiteral(" one number a line")), numbers.snippet,
                numbers.tokens.join(QLatin1Char('\n')).toLatin1() + '\n', mark);
            // The same line without any line end, so the program must answer at end of input.
            row(qPrintable(name + QStringLiteral(" without a line end")), numbers.snippet, line, mark);
        }
    }

    void snippetAnswers()
    {
        QFETCH(QString, snippet);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, absent);
        buildSnippets();
        // snippetNames holds paths below a further folder, so that prefix is added before the
        // lookup.
        const int index = int(snippetNames().indexOf(QStringLiteral("插入代码/") + snippet));
        QVERIFY(index >= 0);
        // A snippet that failed to build fails here instead of running a stale or missing pro.exe.
        QVERIFY2(m_snippetBuilds[size_t(index)].exitCode == 0, "does not compile");
        const Outcome run = runChild(snippetFolder(index) + QStringLiteral("/pro.exe"), {}, snippetFolder(index), input, kRunTimeoutMs);
        QVERIFY2(run.finished, "did not end by itself");
        // Simplified output turns every run of whitespace into one blank, so an answer is found
        // even when the program splits it across lines.
        const QString output = decode(run.out).simplified();
        for (const QString &answer : answers)
            QVERIFY2(containsAnswer(output, answer), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(answer, output.left(2000))));
        // The absent texts are checked on the raw output, since simplifying would erase the line
        // ends they contain.
        const QString printed = decode(run.out);
        for (const QString &text : absent)
            QVERIFY2(!printed.contains(text), qPrintable(QStringLiteral("\"%1\" in: %2").arg(text, printed.left(2000))));
    }

    // Input that is not what the prompt asks for gets one message that names the number and
    // says why, and no answer.
    void snippetRefuses_data()
    {
        QTest::addColumn<QString>("snippet");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("messages");
        // Each row names the snippet, the exact bytes typed, and the messages that must appear.
        const auto row = [](const QString &name, const char16_t *snippet, const QByteArray &input, const QStringList &messages) {
            QTest::newRow(qPrintable(name)) << QString::fromUtf16(snippet) << input << messages;
        };

        // Tokens that are not whole integers, and why each is not.
        const std::pair<QString, QString> notIntegers[] = {
            {QStringLiteral("12abc"), QStringLiteral("数字后面不能紧跟字母或单位")},
            {QStringLiteral("5kg"), QStringLiteral("数字后面不能紧跟字母或单位")},
            {QStringLiteral("0x10"), QStringLiteral("数字后面不能紧跟字母或单位")},
            {QStringLiteral("36.9"), QStringLiteral("整数不能带小数点")},
            {QStringLiteral(".5"), QStringLiteral("整数不能带小数点")},
            {QStringLiteral("1e3"), QStringLiteral("整数不能用科学记数法")},
            {QStringLiteral("１２"), QStringLiteral("数字要用半角的 0~9，不能用全角数字或汉字")},
            {QStringLiteral("十二"), QStringLiteral("数字要用半角的 0~9，不能用全角数字或汉字")},
            {QStringLiteral("+"), QStringLiteral("正负号后面要紧跟数字")},
            {QStringLiteral("--5"), QStringLiteral("只能由正负号和数字 0~9 组成")},
            {QStringLiteral("abc"), QStringLiteral("只能由正负号和数字 0~9 组成")},
            {QStringLiteral("5,6"), QStringLiteral("几个数之间要用空格分开")},
            {QStringLiteral("5，6"), QStringLiteral("几个数之间要用空格分开")},
            {QStringLiteral("5；6"), QStringLiteral("几个数之间要用空格分开")},
            {QStringLiteral("5、6"), QStringLiteral("几个数之间要用空格分开")},
            // What a Chinese input method types: each is told as what it is.
            {QStringLiteral("5　6"), QStringLiteral("里面有全角空格，几个数之间要用半角空格分开")},
            {QStringLiteral("　56"), QStringLiteral("里面有全角空格，几个数之间要用半角空格分开")},
            {QStringLiteral("56　"), QStringLiteral("里面有全角空格，几个数之间要用半角空格分开")},
            {QStringLiteral("56。"), QStringLiteral("数字后面多了“。”")},
            {QStringLiteral("5。6"), QStringLiteral("里面有全角符号“。”，只能由正负号和数字 0~9 组成")},
            {QStringLiteral("56："), QStringLiteral("数字后面多了“：”")},
            {QStringLiteral("12,345"), QStringLiteral("数字中间不能有逗号，千位不用分隔，数字要连着写")},
            {QStringLiteral("1,234,567"), QStringLiteral("数字中间不能有逗号，千位不用分隔，数字要连着写")},
            {QStringLiteral("12，345"), QStringLiteral("数字中间不能有逗号，千位不用分隔，数字要连着写")},
            {QStringLiteral("12,34"), QStringLiteral("几个数之间要用空格分开")},
        };
        // For each number in turn, each wrong token takes its place while the other tokens stay
        // well-formed.
        for (const SnippetNumbers &numbers : snippetNumbers()) {
            const QString snippet = QString::fromUtf16(numbers.snippet);
            const qsizetype count = numbers.tokens.size();
            for (qsizetype field = 0; field < count; ++field) {
                const QString &name = numbers.names[field];
                for (const auto &[token, why] : notIntegers) {
                    QStringList tokens = numbers.tokens;
                    tokens[field] = token;
                    // The line is encoded with the codec, as the full-width characters among the
                    // wrong tokens need GBK bytes.
                    const QByteArray line = encode(tokens.join(QLatin1Char(' ')));
                    // Example: for 欧拉函数's "n" and token "36.9" the expected text is "输入有误：n
                    // “36.9”不是整数：整数不能带小数点。", with the blank from nameBeforeText.
                    const QStringList message = {QStringLiteral("输入有误：%1“%2”不是整数：%3。").arg(nameBeforeText(name), token, why)};
                    row(QStringLiteral("%1 %2 %3").arg(snippet, name, token), numbers.snippet, line + '\n', message);
                    // Only the last number is tried without a line end as well, since after any
                    // other the program would still be waiting.
                    if (field == count - 1) // the wrong number is the last thing the program reads
                        row(QStringLiteral("%1 %2 %3 at the end").arg(snippet, name, token), numbers.snippet, line, message);
                }
                // Input that stops before this number: for 日期转天数 and field 2 it is "2024 2", so
                // the message must say that 几号 was never typed; for field 0 the input is empty.
                const QByteArray before = numbers.tokens.mid(0, field).join(QLatin1Char(' ')).toLatin1();
                row(QStringLiteral("%1 no %2").arg(snippet, name), numbers.snippet, before,
                    {QStringLiteral("输入有误：还没有输入%1，输入就结束了。").arg(nameAfterText(name))});
            }
            const QString last = nameBeforeText(numbers.names.back());
            const QByteArray line = numbers.tokens.join(QLatin1Char(' ')).toLatin1();
            // One number too many: the message names the last expected number and quotes the extra
            // token.
            row(QStringLiteral("%1 one number too many").arg(snippet), numbers.snippet, line + " 7\n",
                {QStringLiteral("输入有误：%1后面多了“7”，只能输入要求的数。").arg(last)});
            // Trailing words are quoted with the blanks around them trimmed, while the blank
            // between them is kept.
            row(QStringLiteral("%1 words after the numbers").arg(snippet), numbers.snippet, line + "  and more \t\n",
                {QStringLiteral("输入有误：%1后面多了“and more”").arg(last)});
        }

        // Numbers out of the range the prompt states; a number too large for its type is too large.
        const QString huge = QStringLiteral("99999999999999999999999");
        // The row name is the snippet's path and the typed input, and there is exactly one
        // expected message.
        const auto range = [&row](const char16_t *snippet, const QString &input, const QString &message) {
            row(QString::fromUtf16(snippet) + QLatin1Char(' ') + input, snippet, input.toLatin1() + '\n', {message});
        };
        const char16_t *add = u"高精度运算/大数加大数.cpp";
        range(add, QStringLiteral("-3 5"), QStringLiteral("输入有误：第一个数是负数，这里只算非负整数。"));
        range(add, QStringLiteral("3 -5"), QStringLiteral("输入有误：第二个数是负数，这里只算非负整数。"));
        range(add, QStringLiteral("1") + QString(1000, QLatin1Char('0')) + QStringLiteral(" 5"),
              QStringLiteral("输入有误：第一个数有 1001 位，太大了，最多 1000 位。"));
        range(add, QStringLiteral("5 ") + QString(1001, QLatin1Char('8')), QStringLiteral("输入有误：第二个数有 1001 位，太大了，最多 1000 位。"));
        range(u"高精度运算/大数乘大数.cpp", QStringLiteral("5 -7"), QStringLiteral("输入有误：第二个数是负数，这里只算非负整数。"));
        const char16_t *timesSmall = u"高精度运算/大数乘小数.cpp";
        range(timesSmall, QStringLiteral("-5 7"), QStringLiteral("输入有误：大数是负数，这里只算非负整数。"));
        range(timesSmall, QStringLiteral("5 1000000001"), QStringLiteral("输入有误：乘数太大了，乘数应在 0 到 1000000000 之间。"));
        range(timesSmall, QStringLiteral("5 ") + huge, QStringLiteral("输入有误：乘数太大了，乘数应在 0 到 1000000000 之间。"));
        range(timesSmall, QStringLiteral("5 -1"), QStringLiteral("输入有误：乘数太小了，乘数应在 0 到 1000000000 之间。"));
        const char16_t *divide = u"高精度运算/大数除小数.cpp";
        range(divide, QStringLiteral("5 1000000001"), QStringLiteral("输入有误：除数太大了，除数应在 1 到 1000000000 之间。"));
        range(divide, QStringLiteral("5 -2"), QStringLiteral("输入有误：除数太小了，除数应在 1 到 1000000000 之间。"));
        // A divisor of -0 is zero and gets the zero message, not the too-small one.
        range(divide, QStringLiteral("5 -0"), QStringLiteral("输入有误：除数不能为 0。"));
        const char16_t *toArray = u"高精度运算/字符串转数组.cpp";
        range(toArray, QStringLiteral("-12"), QStringLiteral("输入有误：这个数是负数，这里只算非负整数。"));
        range(toArray, QString(1001, QLatin1Char('3')), QStringLiteral("输入有误：这个数有 1001 位，太大了，最多 1000 位。"));
        const char16_t *leap = u"日期问题/判断闰年.cpp";
        range(leap, QStringLiteral("0"), QStringLiteral("输入有误：年份太小了，年份应在 1 到 2147483647 之间。"));
        range(leap, QStringLiteral("-2024"), QStringLiteral("输入有误：年份太小了，年份应在 1 到 2147483647 之间。"));
        range(leap, QStringLiteral("2147483648"), QStringLiteral("输入有误：年份太大了，年份应在 1 到 2147483647 之间。"));
        range(leap, huge, QStringLiteral("输入有误：年份太大了，年份应在 1 到 2147483647 之间。"));
        range(leap, QStringLiteral("-") + huge, QStringLiteral("输入有误：年份太小了，年份应在 1 到 2147483647 之间。"));
        const char16_t *dayToDate = u"日期问题/天数转日期.cpp";
        range(dayToDate, QStringLiteral("0 60"), QStringLiteral("输入有误：年份太小了，年份应在 1 到 2147483647 之间。"));
        range(dayToDate, QStringLiteral("99999999999 60"), QStringLiteral("输入有误：年份太大了，年份应在 1 到 2147483647 之间。"));
        // Too many days in a non-leap year is reported with the year's day count, even for a
        // number beyond 64 bits.
        range(dayToDate, QStringLiteral("2023 ") + huge, QStringLiteral("输入有误：2023 年只有 365 天，天数应在 1 到 365 之间。"));
        range(dayToDate, QStringLiteral("2024 -1"), QStringLiteral("输入有误：天数太小了，天数应在 1 到 366 之间。"));
        range(dayToDate, QStringLiteral("2024 367"), QStringLiteral("输入有误：2024 年只有 366 天，天数应在 1 到 366 之间。"));
        const char16_t *dateToDay = u"日期问题/日期转天数.cpp";
        range(dateToDay, QStringLiteral("2024 1 0"), QStringLiteral("输入有误：几号太小了，几号应在 1 到 31 之间。"));
        range(dateToDay, QStringLiteral("2024 1 32"), QStringLiteral("输入有误：几号太大了，几号应在 1 到 31 之间。"));
        range(dateToDay, QStringLiteral("2024 0 1"), QStringLiteral("输入有误：月份太小了，月份应在 1 到 12 之间。"));
        range(dateToDay, QStringLiteral("2024 13 1"), QStringLiteral("输入有误：月份太大了，月份应在 1 到 12 之间。"));
        range(dateToDay, QStringLiteral("0 1 1"), QStringLiteral("输入有误：年份太小了，年份应在 1 到 2147483647 之间。"));
        range(dateToDay, QStringLiteral("2023 4 31"), QStringLiteral("输入有误：2023 年 4 月只有 30 天。"));
        // Dates written with dashes or slashes are one token, so the year is the number that
        // fails, and the reason asks for blanks between numbers.
        range(dateToDay, QStringLiteral("2024-02-29"), QStringLiteral("输入有误：年份“2024-02-29”不是整数：几个数之间要用空格分开。"));
        range(dateToDay, QStringLiteral("2024/2/29"), QStringLiteral("输入有误：年份“2024/2/29”不是整数：几个数之间要用空格分开。"));
        const char16_t *gcd = u"数论问题/最大公约数.cpp";
        range(gcd, huge + QStringLiteral(" 5"), QStringLiteral("输入有误：第一个数太大了，第一个数应在 0 到 1000000000000000000 之间。"));
        range(gcd, QStringLiteral("1000000000000000001 5"), QStringLiteral("输入有误：第一个数太大了，第一个数应在 0 到 1000000000000000000 之间。"));
        range(gcd, QStringLiteral("-84 36"), QStringLiteral("输入有误：第一个数太小了，第一个数应在 0 到 1000000000000000000 之间。"));
        range(gcd, QStringLiteral("84 -36"), QStringLiteral("输入有误：第二个数太小了，第二个数应在 0 到 1000000000000000000 之间。"));
        const char16_t *lcm = u"数论问题/最小公倍数.cpp";
        range(lcm, QStringLiteral("0 5"), QStringLiteral("输入有误：第一个数太小了，第一个数应在 1 到 1000000000 之间。"));
        range(lcm, QStringLiteral("5 1000000001"), QStringLiteral("输入有误：第二个数太大了，第二个数应在 1 到 1000000000 之间。"));
        const char16_t *phi = u"数论问题/单独求欧拉函数.cpp";
        range(phi, QStringLiteral("0"), QStringLiteral("输入有误：n 太小了，n 应在 1 到 1000000000000 之间。"));
        range(phi, QStringLiteral("1000000000001"), QStringLiteral("输入有误：n 太大了，n 应在 1 到 1000000000000 之间。"));
        const char16_t *sieve = u"数论问题/筛素数.cpp";
        range(sieve, QStringLiteral("10000001"), QStringLiteral("输入有误：n 太大了，n 应在 1 到 10000000 之间。"));
        range(sieve, huge, QStringLiteral("输入有误：n 太大了，n 应在 1 到 10000000 之间。"));
        range(sieve, QStringLiteral("0"), QStringLiteral("输入有误：n 太小了，n 应在 1 到 10000000 之间。"));
        range(sieve, QStringLiteral("-5"), QStringLiteral("输入有误：n 太小了，n 应在 1 到 10000000 之间。"));
        const char16_t *primeTest = u"数论问题/随机素数测试(伪素数原理).cpp";
        range(primeTest, QStringLiteral("0"), QStringLiteral("输入有误：要测试的数太小了，要测试的数应在 1 到 1000000000000000000 之间。"));
        range(primeTest, QStringLiteral("1000000000000000001"),
              QStringLiteral("输入有误：要测试的数太大了，要测试的数应在 1 到 1000000000000000000 之间。"));
        const char16_t *modular = u"数论问题/模线性方程.cpp";
        range(modular, QStringLiteral("2000000000 3 7"), QStringLiteral("输入有误：a 太大了，a 应在 -1000000000 到 1000000000 之间。"));
        range(modular, QStringLiteral("-2000000000 3 7"), QStringLiteral("输入有误：a 太小了，a 应在 -1000000000 到 1000000000 之间。"));
        range(modular, QStringLiteral("3 -2000000000 7"), QStringLiteral("输入有误：b 太小了，b 应在 -1000000000 到 1000000000 之间。"));
        range(modular, QStringLiteral("3 2 0"), QStringLiteral("输入有误：n 太小了，n 应在 1 到 1000000000 之间。"));
        range(modular, QStringLiteral("3 2 1000000001"), QStringLiteral("输入有误：n 太大了，n 应在 1 到 1000000000 之间。"));
        const char16_t *combination = u"数论问题/组合数 C(n, r).cpp";
        range(combination, huge + QStringLiteral(" 2"), QStringLiteral("输入有误：n 太大了，n 应在 0 到 1000000000000000000 之间。"));
        range(combination, QStringLiteral("5 -1"), QStringLiteral("输入有误：r 太小了，r 应在 0 到 1000000000000000000 之间。"));
        const char16_t *josephus = u"数论问题/约瑟夫环问题（数学方法）.cpp";
        range(josephus, QStringLiteral("0 3"), QStringLiteral("输入有误：人数 n 太小了，人数 n 应在 1 到 100000000 之间。"));
        range(josephus, QStringLiteral("100000001 3"), QStringLiteral("输入有误：人数 n 太大了，人数 n 应在 1 到 100000000 之间。"));
        range(josephus, QStringLiteral("41 0"), QStringLiteral("输入有误：报数 k 太小了，报数 k 应在 1 到 1000000000 之间。"));
        range(josephus, QStringLiteral("41 1000000001"), QStringLiteral("输入有误：报数 k 太大了，报数 k 应在 1 到 1000000000 之间。"));
    }

    void snippetRefuses()
    {
        QFETCH(QString, snippet);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, messages);
        buildSnippets();
        // Looked up with the same folder prefix as in snippetAnswers.
        const int index = int(snippetNames().indexOf(QStringLiteral("插入代码/") + snippet));
        QVERIFY(index >= 0);
        QVERIFY2(m_snippetBuilds[size_t(index)].exitCode == 0, "does not compile");
        const Outcome run = runChild(snippetFolder(index) + QStringLiteral("/pro.exe"), {}, snippetFolder(index), input, kRunTimeoutMs);
        QVERIFY2(run.finished, "did not end by itself");
        // Simplified output serves the count and mark checks and the failure text, since those are
        // not about whitespace.
        const QString output = decode(run.out).simplified();
        // Each message is one line, and quotes what was typed as it was typed: a full-width
        // space stays one.
        for (const QString &message : messages)
            QVERIFY2(decode(run.out).contains(message), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(message, output.left(2000))));
        // Exactly one message: a program that reports the same mistake twice or goes on to read
        // more fails.
        QVERIFY2(output.count(QStringLiteral("输入有误：")) == 1, qPrintable(QStringLiteral("not one message in: ") + output.left(2000)));
        // None of the snippet's answer marks may appear, so a refused input never also gets an
        // answer.
        for (const QString &mark : numbersOf(snippet).answerMarks)
            QVERIFY2(!output.contains(mark), qPrintable(QStringLiteral("an answer (\"%1\") in: %2").arg(mark, output.left(2000))));
    }
};

// Qt Test's main without a GUI application object; the test needs no windows.
QTEST_GUILESS_MAIN(TestMaterials)
#include "test_materials.moc"
