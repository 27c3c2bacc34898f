// Every lesson example that reads the keyboard, and every snippet program, built with the
// address and undefined-behaviour sanitizers and run on what a learner may type: nothing at
// all, a word, 0, a negative number, a number too large for any integer type, and the page's
// own input. Each must end by itself, without a crash and without a sanitizer finding.
#include "childrun.h"
#include "lessonpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <vector>

using namespace parvix;
using namespace parvix::lessons;

namespace {

constexpr int kCompileTimeoutMs = 120000;
constexpr int kRunTimeoutMs = 5000; // an example that waits longer on ended input hangs

const QString materialsDir = QStringLiteral(PARVIX_SOURCE_DIR "/materials");
const QString compiler = QStringLiteral(PARVIX_SYSTEM_GXX);

const QStringList sanitizerFlags = {QStringLiteral("-fsanitize=address,undefined"), QStringLiteral("-fno-sanitize-recover=all"),
                                    QStringLiteral("-g")};

// The inputs every program gets besides its page's own: a name for the row and the bytes.
const std::vector<std::pair<QString, QByteArray>> &commonInputs()
{
    static const std::vector<std::pair<QString, QByteArray>> inputs = {
        {QStringLiteral("end of input"), QByteArray()},
        {QStringLiteral("abc"), "abc\n"},
        {QStringLiteral("0"), "0\n"},
        {QStringLiteral("-1"), "-1\n"},
        {QStringLiteral("huge"), "99999999999999999999\n"},
    };
    return inputs;
}

// A program that reads the keyboard: through cin, the scanf and getchar families, or stdin.
bool readsInput(const QString &source)
{
    static const QRegularExpression reader(QStringLiteral("\\bcin\\b|\\bstdin\\b|\\b(scanf|getchar|gets)\\s*\\("));
    return reader.match(source).hasMatch();
}

struct Example {
    QString name;  // page and line, or the snippet's path
    QByteArray source;
    std::optional<QByteArray> pageInput;
    QString folder;
    testing::ChildRun build;
};

// What the run shows that is wrong, or an empty text.
QString problemOf(const testing::ChildRun &run)
{
    const QString err = QString::fromLocal8Bit(run.err);
    if (run.timedOut)
        return QStringLiteral("still running after %1 s").arg(kRunTimeoutMs / 1000);
    if (err.contains(QStringLiteral("Sanitizer")) || err.contains(QStringLiteral("runtime error:")))
        return QStringLiteral("a sanitizer finding:\n") + err.left(3000);
    if (!run.finished)
        return QStringLiteral("ended abnormally (a signal):\n") + err.left(3000);
    return {};
}

} // namespace

class TestLessonInput : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    std::vector<Example> m_examples;
    bool m_built = false;

    // Finds every reading program once, then builds them all, a few at a time.
    void collect()
    {
        if (!m_examples.empty())
            return;
        for (const QString &page : pageNames()) {
            const QString html = decode(readAll(materialsDir + QLatin1Char('/') + page));
            for (const MarkedProgram &program : markedPrograms(page, html)) {
                if (!readsInput(program.source))
                    continue;
                Example example;
                example.name = QStringLiteral("%1 line %2").arg(page).arg(program.line);
                example.source = encode(program.source);
                if (program.input) {
                    example.pageInput = encode(*program.input);
                    if (!example.pageInput->endsWith('\n'))
                        *example.pageInput += '\n';
                }
                m_examples.push_back(example);
            }
        }
        for (const QString &snippet : snippetNames()) {
            Example example;
            example.name = snippet;
            example.source = readAll(materialsDir + QLatin1Char('/') + snippet);
            m_examples.push_back(example);
        }
        for (size_t i = 0; i < m_examples.size(); ++i)
            m_examples[i].folder = m_work.filePath(QStringLiteral("example%1").arg(i));
    }

    void buildAll()
    {
        if (m_built)
            return;
        m_built = true;
        runInParallel(int(m_examples.size()), [this](int i) {
            Example &example = m_examples[size_t(i)];
            QDir().mkpath(example.folder);
            QFile file(example.folder + QStringLiteral("/main.cpp"));
            if (!file.open(QIODevice::WriteOnly))
                return;
            file.write(example.source);
            file.close();
            example.build = testing::runToEnd(compiler, sanitizerFlags + QStringList {QStringLiteral("main.cpp"), QStringLiteral("-o"), QStringLiteral("pro.exe")},
                                              QProcessEnvironment::systemEnvironment(), kCompileTimeoutMs, example.folder);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        QVERIFY2(QFileInfo(compiler).isExecutable(), qPrintable(compiler));
    }

    // The test finds reading examples on both sections' pages, so a broken page parser or a
    // moved folder cannot leave it with nothing to run.
    void findsReadingExamples()
    {
        collect();
        int cPages = 0, cppPages = 0;
        for (const Example &example : m_examples) {
            cPages += example.name.startsWith(QStringLiteral("C语言入门/"));
            cppPages += example.name.startsWith(QStringLiteral("C++入门资料/"));
        }
        QVERIFY2(cPages >= 10, qPrintable(QString::number(cPages)));
        QVERIFY2(cppPages >= 3, qPrintable(QString::number(cppPages)));
    }

    void survivesInput_data()
    {
        collect();
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("input");
        for (size_t i = 0; i < m_examples.size(); ++i) {
            const Example &example = m_examples[i];
            for (const auto &[name, bytes] : commonInputs())
                QTest::newRow(qPrintable(example.name + QStringLiteral(": ") + name)) << int(i) << bytes;
            if (example.pageInput)
                QTest::newRow(qPrintable(example.name + QStringLiteral(": the page's input"))) << int(i) << *example.pageInput;
        }
    }
    void survivesInput()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, input);
        buildAll();
        const Example &example = m_examples[size_t(index)];
        QVERIFY2(example.build.finished && example.build.exitCode == 0,
                 qPrintable(QStringLiteral("does not build with the sanitizers:\n") + QString::fromLocal8Bit(example.build.err.left(3000))));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("print_stacktrace=1"));
        const testing::ChildRun run = testing::runToEnd(example.folder + QStringLiteral("/pro.exe"), {}, environment,
                                                        kRunTimeoutMs, example.folder, input);
        const QString problem = problemOf(run);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestLessonInput)
#include "test_lessoninput.moc"
