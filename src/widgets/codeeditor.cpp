/*
 * Wraps the Scintilla control for the rest of the program. Text goes in as GBK bytes and is
 * decoded to UTF-8 for the control, and it comes back out re-encoded, so the control's positions
 * count UTF-8 bytes while Text offsets count GBK bytes; positionOfByte maps one to the other.
 * Settings are sent as Scintilla messages, and the read-backs query the same properties so they
 * can be checked. configurePlainBox sets a flag that the focus handlers read to hide the selection
 * while the box is unfocused.
 */
#include "codeeditor.h"

#include "gbkcodec.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QContextMenuEvent>
#include <QMenu>

namespace parvix {

CodeEditor::CodeEditor(QWidget *parent) : QsciScintilla(parent)
{
    // UTF-8 mode makes the control read and write the same bytes that decodeGbkToUtf8 produces and
    // encodeGbkFromUtf8 expects.
    setUtf8(true);
    // Enter inserts CR LF, like the template and the files the system writes; loaded line
    // ends are never converted.
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
}

Text CodeEditor::getText() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    // SCI_GETTEXT writes the text plus a closing NUL, so the buffer gets one extra byte, which the
    // resize then drops.
    QByteArray utf8(length + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), utf8.data());
    utf8.resize(length);
    return encodeGbkFromUtf8(utf8);
}

int CodeEditor::getLength() const
{
    // The whole text is re-encoded on each call. The result is the GBK length, so a Chinese
    // character counts 2 here but 3 in the control's own UTF-8 length.
    return byteLength(getText());
}

int CodeEditor::getLineCount() const
{
    return static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
}

void CodeEditor::setText(const Text &text)
{
    const QByteArray utf8 = decodeGbkToUtf8(text);
    SendScintilla(SCI_SETTEXT, utf8.constData());
}

void CodeEditor::insertText(const Text &text, int position)
{
    const QByteArray utf8 = decodeGbkToUtf8(text);
    SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(position), utf8.constData());
    if (position == -1) {
        // The caret goes behind the inserted text, as typing would leave it.
        const long caret = SendScintilla(SCI_GETCURRENTPOS);
        // With -1 the text goes in at the caret and the caret stays in front of it. utf8.size() is
        // the inserted length in the control's positions, so adding it puts the caret behind the
        // text.
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(caret + utf8.size()));
    }
}

void CodeEditor::goToLine(int line)
{
    SendScintilla(SCI_GOTOLINE, static_cast<unsigned long>(line));
}

int CodeEditor::getLineStart(int line) const
{
    return static_cast<int>(SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

int CodeEditor::getLineEnd(int line) const
{
    return static_cast<int>(SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
}

void CodeEditor::setSelection(int start, int end)
{
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
}

void CodeEditor::setLexer(int lexer)
{
    SendScintilla(SCI_SETLEXER, static_cast<unsigned long>(lexer));
}

void CodeEditor::setKeywords(int keywordSet, const Text &words)
{
    SendScintilla(SCI_SETKEYWORDS, static_cast<unsigned long>(keywordSet), words.c_str());
}

void CodeEditor::setStyleForeground(int style, unsigned colour)
{
    SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(style), static_cast<long>(colour));
}

void CodeEditor::setStyleFontSize(int style, int points)
{
    SendScintilla(SCI_STYLESETSIZE, static_cast<unsigned long>(style), static_cast<long>(points));
}

void CodeEditor::setMarginWidth(int margin, int pixels)
{
    SendScintilla(SCI_SETMARGINWIDTHN, static_cast<unsigned long>(margin), static_cast<long>(pixels));
}

void CodeEditor::applyNumericSetting(int)
{
    // Older editing controls took this number as the count of style bits per character. This
    // control sizes its style bytes itself, so the number has nothing left to set.
}

void CodeEditor::applyLineSetting(int line, int marker)
{
    // Marks the line with the marker of that number, a pale yellow background, so the learner
    // sees which line a diagnostic named; the marker leaves the line it marked before.
    SendScintilla(SCI_MARKERDEFINE, static_cast<unsigned long>(marker), static_cast<long>(SC_MARK_BACKGROUND));
    // Defining and colouring the marker on every call means it needs no set-up before the first
    // call.
    SendScintilla(SCI_MARKERSETBACK, static_cast<unsigned long>(marker), static_cast<long>(0x99F5FF));
    SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(marker));
    SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(marker));
}

int CodeEditor::markedLine(int marker) const
{
    return static_cast<int>(SendScintilla(SCI_MARKERNEXT, 0UL, static_cast<long>(1u << marker)));
}

void CodeEditor::configurePlainBox(const QFont &font)
{
    for (unsigned long margin = 0; margin < 5; ++margin)
        SendScintilla(SCI_SETMARGINWIDTHN, margin, 0L);
    // The control sizes its fonts in points; a font given in pixels is turned into points
    // at the screen's resolution.
    QFont styleFont = font;
    if (font.pixelSize() > 0)
        styleFont.setPointSizeF(font.pixelSize() * 72.0 / logicalDpiY());
    QsciScintilla::setFont(styleFont);
    m_hideSelectionUnfocused = true;
    // The first state follows the current focus; from here on the focus handlers switch it.
    SendScintilla(SCI_HIDESELECTION, static_cast<unsigned long>(!hasFocus()));
}

void CodeEditor::focusInEvent(QFocusEvent *event)
{
    if (m_hideSelectionUnfocused)
        SendScintilla(SCI_HIDESELECTION, 0UL);
    QsciScintilla::focusInEvent(event);
}

void CodeEditor::focusOutEvent(QFocusEvent *event)
{
    if (m_hideSelectionUnfocused)
        SendScintilla(SCI_HIDESELECTION, 1UL);
    QsciScintilla::focusOutEvent(event);
}

void CodeEditor::clearKeyBinding(const QKeySequence &key)
{
    if (key.isEmpty())
        return;
    const int combined = key[0].toCombined();
    // Only the first key of the sequence is used. Clearing a command's key or alternate key
    // unbinds it, and the loop runs until boundTo finds no command left for the key.
    while (QsciCommand *command = standardCommands()->boundTo(combined)) {
        if (command->key() == combined)
            command->setKey(0);
        if (command->alternateKey() == combined)
            command->setAlternateKey(0);
    }
}

void CodeEditor::setContextMenuEntries(const QList<QAction *> &entries)
{
    // The entries are held as QPointer, so a nullptr entry and an action deleted since both read
    // as null and show as a separator.
    m_contextMenuEntries.clear();
    for (QAction *entry : entries)
        m_contextMenuEntries.append(entry);
}

void CodeEditor::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_contextMenuEntries.isEmpty()) {
        QsciScintilla::contextMenuEvent(event);
        return;
    }
    // A fresh menu is made on the stack for each event. exec blocks until it closes, and addAction
    // leaves the actions owned elsewhere.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("editorContextMenu"));
    for (const QPointer<QAction> &entry : std::as_const(m_contextMenuEntries)) {
        if (entry)
            menu.addAction(entry);
        else
            menu.addSeparator();
    }
    menu.exec(event->globalPos());
}

int CodeEditor::lexer() const
{
    return static_cast<int>(SendScintilla(SCI_GETLEXER));
}

int CodeEditor::styleAt(int position) const
{
    return static_cast<int>(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

unsigned CodeEditor::styleForeground(int style) const
{
    return static_cast<unsigned>(SendScintilla(SCI_STYLEGETFORE, static_cast<unsigned long>(style)));
}

int CodeEditor::styleFontSize(int style) const
{
    return static_cast<int>(SendScintilla(SCI_STYLEGETSIZE, static_cast<unsigned long>(style)));
}

int CodeEditor::marginWidth(int margin) const
{
    return static_cast<int>(SendScintilla(SCI_GETMARGINWIDTHN, static_cast<unsigned long>(margin)));
}

void CodeEditor::colouriseAll()
{
    // Styles the whole text at once (end -1), so styleAt reads finished styles rather than
    // whatever the control has styled so far.
    SendScintilla(SCI_COLOURISE, 0UL, -1L);
}

int CodeEditor::positionOfByte(int gbkOffset) const
{
    const Text text = getText();
    // Decodes only the first gbkOffset bytes and counts their UTF-8 length. For "a", one two-byte
    // Chinese character and "b", offset 3 gives 1 + 3 = 4. An offset past the end gives the whole
    // text's length.
    const QByteArray utf8 = decodeGbkToUtf8(std::string_view(text).substr(0, static_cast<size_t>(gbkOffset)));
    return static_cast<int>(utf8.size());
}

} // namespace parvix
