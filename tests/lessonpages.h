#pragma once

// The lesson pages and example programs as the tests read them: their names, their GBK
// bytes, and the <pre> blocks of a page with the marked programs among them.

#include "gbkcodec.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace parvix::lessons {

// Narrow literals are GBK in this build, so every Chinese name is a UTF-16 literal.
constexpr const char16_t *kCPages[] = {
    u"第一讲 慨述.htm", u"数据类型(1).htm", u"数据类型(2).htm", u"数据类型(3).htm",
    u"基础语句.htm", u"运算符和表达式.htm", u"输入输出(1).htm", u"输入输出(2).htm",
    u"分支结构(1).htm", u"分支结构(2).htm", u"循环结构.htm", u"转移语句.htm",
    u"数组(1).htm", u"数组(2).htm", u"函数(1).htm", u"函数(2).htm", u"函数(3).htm",
    u"函数(4).htm", u"函数(5).htm", u"指针的慨念(1).htm", u"指针的慨念(2).htm",
    u"多维数组的指针变量.htm", u"结构(1).htm", u"结构(2).htm", u"结构(3).htm", u"联合.htm",
    u"枚举与位运算(1).htm", u"枚举与位运算(2).htm", u"预处理.htm", u"文件(1).htm", u"文件(2).htm",
};
constexpr int kCppPageCount = 34; // "001[1].htm" to "034[1].htm"

constexpr const char16_t *kSnippets[] = {
    u"高精度运算/大数加大数.cpp", u"高精度运算/大数乘小数.cpp", u"高精度运算/大数乘大数.cpp",
    u"高精度运算/大数除小数.cpp", u"高精度运算/字符串转数组.cpp",
    u"日期问题/判断闰年.cpp", u"日期问题/天数转日期.cpp", u"日期问题/日期转天数.cpp",
    u"数论问题/最大公约数.cpp", u"数论问题/最小公倍数.cpp", u"数论问题/单独求欧拉函数.cpp",
    u"数论问题/筛素数.cpp", u"数论问题/随机素数测试(伪素数原理).cpp", u"数论问题/模线性方程.cpp",
    u"数论问题/组合数 C(n, r).cpp", u"数论问题/约瑟夫环问题（数学方法）.cpp",
};

// Page paths relative to a run or install folder, or to the materials folder.
inline QStringList pageNames()
{
    QStringList names;
    for (const char16_t *page : kCPages)
        names << QStringLiteral("C语言入门/") + QString::fromUtf16(page);
    for (int i = 1; i <= kCppPageCount; ++i)
        names << QStringLiteral("C++入门资料/%1[1].htm").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

inline QString snippetName(int index)
{
    return QStringLiteral("插入代码/") + QString::fromUtf16(kSnippets[index]);
}

inline QStringList snippetNames()
{
    QStringList names;
    for (int i = 0; i < int(std::size(kSnippets)); ++i)
        names << snippetName(i);
    return names;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString decode(const QByteArray &bytes)
{
    return decodeGbk(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

inline QByteArray encode(const QString &text)
{
    const Text bytes = encodeGbk(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Calls job(i) for every i below count on a few threads at once.
inline void runInParallel(int count, const std::function<void(int)> &job, int threads = 4)
{
    std::atomic<int> next {0};
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                job(i);
        });
    for (std::thread &worker : workers)
        worker.join();
}

inline QString unescapeHtml(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    static const std::map<QString, QString> named = {
        {QStringLiteral("lt"), QStringLiteral("<")},   {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral(" ")},
    };
    text.remove(tag);
    QString result;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const char32_t code = hex ? name.mid(2).toUInt(nullptr, 16) : name.mid(1).toUInt();
            result += code == 160 ? QStringLiteral(" ") : QString::fromUcs4(&code, 1);
        } else if (auto found = named.find(name); found != named.end()) {
            result += found->second;
        } else {
            result += m.captured(0);
        }
    }
    return result + text.mid(last);
}

struct PreBlock {
    QString kind;       // the class attribute, lower case
    QString attributes; // all that stands inside <pre ...>
    int line = 0;       // the block's first line in the page
    QString content;    // HTML-unescaped
};

// Every <pre> block of a page, in page order.
inline std::vector<PreBlock> preBlocks(const QString &html)
{
    static const QRegularExpression pre(QStringLiteral("<pre\\b([^>]*)>(.*?)</pre\\s*>"),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression classAttribute(QStringLiteral("\\bclass\\s*=\\s*[\"']?([\\w-]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    std::vector<PreBlock> blocks;
    for (auto it = pre.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString content = m.captured(2);
        int line = int(html.left(m.capturedStart(2)).count(QLatin1Char('\n'))) + 1;
        // A line break right after <pre> is not part of the block.
        if (content.startsWith(QStringLiteral("\r\n")) || content.startsWith(QLatin1Char('\n'))) {
            content.remove(0, content.startsWith(QLatin1Char('\r')) ? 2 : 1);
            ++line;
        }
        blocks.push_back({classAttribute.match(m.captured(1)).captured(1).toLower(), m.captured(1), line, unescapeHtml(content)});
    }
    return blocks;
}

struct MarkedProgram {
    QString page;
    int line = 0; // the program's first line in the page
    QString source;
    std::optional<QString> input;
    std::optional<QString> output;
};

// The page's <pre class="program"> blocks, each with the input and output blocks that follow
// it before the next program.
inline std::vector<MarkedProgram> markedPrograms(const QString &page, const QString &html)
{
    std::vector<MarkedProgram> programs;
    for (const PreBlock &block : preBlocks(html)) {
        if (block.kind == QStringLiteral("program"))
            programs.push_back({page, block.line, block.content, std::nullopt, std::nullopt});
        else if (block.kind == QStringLiteral("input") && !programs.empty() && !programs.back().input && !programs.back().output)
            programs.back().input = block.content;
        else if (block.kind == QStringLiteral("output") && !programs.empty() && !programs.back().output)
            programs.back().output = block.content;
    }
    return programs;
}

} // namespace parvix::lessons
