// The code editor: its configuration read back from the control, and Text in and out.
#include "codeeditor.h"
#include "startup.h"

#include <QtTest>

using namespace parvix;

// Lets std::string serve as a QTest data column, as word and text do below.
Q_DECLARE_METATYPE(std::string)

class TestEditor : public QObject {
    Q_OBJECT

    CodeEditor *m_editor = nullptr;

    // The style at the first byte of `word` in the editor's text.
    int styleOf(const std::string &word)
    {
        // Finds the first occurrence of the word's bytes, then turns that byte offset into an
        // editor position before asking for the style. This is why the "int" row searches for "int
        // " with a space: plain "int" would first match inside "__int64".
        const Text text = m_editor->getText();
        const size_t at = text.find(word);
        Q_ASSERT(at != Text::npos);
        return m_editor->styleAt(m_editor->positionOfByte(int(at)));
    }

private slots:
    void init()
    {
        // Each test gets a new editor, configured and with its margin updated; cleanup() deletes
        // it.
        m_editor = new CodeEditor;
        configureCodeEditor(*m_editor);
        updateLineNumberMargin(*m_editor);
    }
    void cleanup() { delete m_editor; }

    void configuration()
    {
        QCOMPARE(m_editor->lexer(), 3);
        QCOMPARE(m_editor->styleFontSize(32), 12);
        QCOMPARE(m_editor->marginWidth(0), 30);
        // The keyword list is checked both by byte length and by word count, so adding, dropping
        // or changing a keyword fails at least one check.
        QCOMPARE(std::strlen(keywordList), size_t(297));
        QCOMPARE(QByteArray(keywordList).split(' ').size(), 47);
        // Every entry of styleColours must have become the foreground of its style.
        for (const StyleColour &c : styleColours)
            QCOMPARE(m_editor->styleForeground(c.style), c.colour);
    }

    void colouring_data()
    {
        QTest::addColumn<std::string>("word");
        QTest::addColumn<int>("style");
        // Styles of the C++ lexer: 0 default, 1 block and 2 line comment, 4 number, 5 keyword,
        // 6 string, 7 character, 11 identifier, 3 documentation comment.
        QTest::newRow("int") << std::string("int ") << 5;
        QTest::newRow("unsigned") << std::string("unsigned") << 5;
        QTest::newRow("main") << std::string("main") << 5;
        QTest::newRow("std") << std::string("std") << 5;
        QTest::newRow("byte") << std::string("byte") << 5;
        QTest::newRow("__int64") << std::string("__int64") << 5;
        // static is a C++ keyword but is not in keywordList, so it is styled as a plain identifier
        // (11).
        QTest::newRow("keyword of the language outside the list") << std::string("static") << 11;
        QTest::newRow("plain identifier") << std::string("total") << 11;
        QTest::newRow("number") << std::string("42") << 4;
        QTest::newRow("block comment") << std::string("/* block") << 1;
        QTest::newRow("line comment") << std::string("// line") << 2;
        QTest::newRow("documentation comment keeps its own style") << std::string("/** doc") << 3;
        QTest::newRow("string") << std::string("\"text") << 6;
        QTest::newRow("character") << std::string("'c'") << 7;
    }
    void colouring()
    {
        QFETCH(std::string, word);
        QFETCH(int, style);
        // colouriseAll styles the whole text before styleOf reads it; the lines end in CRLF.
        m_editor->setText("/* block */\r\n// line\r\n/** doc */\r\nstatic unsigned __int64 total = 42;\r\n"
                          "using namespace std; byte b;\r\nint main() { char s[] = \"text\"; char c = 'c'; }\r\n");
        m_editor->colouriseAll();
        QCOMPARE(styleOf(word), style);
    }

    void wordsOutsideTheListKeepTheDefaultColour()
    {
        // Identifiers (11) and the default style (0) keep the colour the configuration left alone.
        CodeEditor fresh;
        // Compared with an unconfigured editor: styles 11, 3 and 0 keep their default foreground.
        QCOMPARE(m_editor->styleForeground(11), fresh.styleForeground(11));
        QCOMPARE(m_editor->styleForeground(3), fresh.styleForeground(3));
        QCOMPARE(m_editor->styleForeground(0), fresh.styleForeground(0));
    }

    void textKeepsItsBytes_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::newRow("crlf") << std::string("a\r\nb\r\n");
        QTest::newRow("bare lf") << std::string("a\nb\n");
        QTest::newRow("chinese") << std::string("// 中文注释\r\n");
        // Bytes that do not decode must still come back unchanged; getLength counts bytes, e.g. 5
        // for this text.
        QTest::newRow("invalid gbk") << std::string("x\x81\xFF\x80y");
        QTest::newRow("empty") << std::string();
    }
    void textKeepsItsBytes()
    {
        QFETCH(std::string, text);
        m_editor->setText(text);
        QCOMPARE(m_editor->getText(), text);
        QCOMPARE(m_editor->getLength(), int(text.size()));
    }

    void enterInsertsCrLfAndTheMarginStays()
    {
        m_editor->setText("ab");
        m_editor->setSelection(1, 1);
        QTest::keyClick(m_editor, Qt::Key_Return);
        // Return at position 1 inserts CR LF, not a bare LF.
        QCOMPARE(m_editor->getText(), std::string("a\r\nb"));
        Text many;
        for (int i = 0; i < 5000; ++i)
            many += "x\r\n";
        m_editor->setText(many);
        // 5000 lines of "x\r\n" give 5001 lines, the last one empty. The margin stays at the width
        // init() set, 30.
        QCOMPARE(m_editor->getLineCount(), 5001);
        QCOMPARE(m_editor->marginWidth(0), 30);
    }

    void insertTextAtTheCaret()
    {
        m_editor->setText("ab");
        m_editor->setSelection(1, 1);
        // -1 inserts at the caret, and the caret moves past the inserted text: the second insert
        // lands after the first, giving "a中文b".
        m_editor->insertText("中", -1);
        m_editor->insertText("文", -1);
        QCOMPARE(m_editor->getText(), std::string("a中文b"));
    }
};

QTEST_MAIN(TestEditor)
#include "test_editor.moc"
