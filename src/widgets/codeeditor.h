#pragma once

#include "text.h"

#include <Qsci/qsciscintilla.h>

#include <QKeySequence>
#include <QList>
#include <QPointer>

class QAction;

namespace parvix {

// The code editor. The only code that talks to Scintilla; it speaks Text (GBK bytes) while
// the control holds the decoded text in UTF-8. Positions are the control's own.
class CodeEditor : public QsciScintilla {
    Q_OBJECT

public:
    explicit CodeEditor(QWidget *parent = nullptr);

    Text getText() const;
    int getLength() const;        // the byte length of the GBK text
    int getLineCount() const;
    void setText(const Text &text);
    void insertText(const Text &text, int position = -1);   // -1: at the caret

    void goToLine(int line);      // 0-based
    int getLineStart(int line) const;
    int getLineEnd(int line) const;
    void setSelection(int start, int end);

    void setLexer(int lexer);
    void setKeywords(int keywordSet, const Text &words);
    void setStyleForeground(int style, unsigned colour);   // 0x00BBGGRR
    void setStyleFontSize(int style, int points);
    void setMarginWidth(int margin, int pixels);
    void applyNumericSetting(int value);
    void applyLineSetting(int line, int value);

    // Makes the control a plain edit box: no lexer, no margins, one font, and the selection
    // hidden while the box does not have the focus. The text's bytes stay exactly as given.
    void configurePlainBox(const QFont &font);

    // Frees a key that the control binds itself, so a window-wide shortcut of the same key runs.
    void clearKeyBinding(const QKeySequence &key);

    // The right-click menu's entries in order, nullptr for a separator: the window's own edit
    // entries, so that the menu speaks the window's language, shows its hot keys and runs its
    // commands. Without entries the control's own menu shows.
    void setContextMenuEntries(const QList<QAction *> &entries);

    // Read-backs, for the configuration's checks.
    int lexer() const;
    int styleAt(int position) const;
    unsigned styleForeground(int style) const;
    int styleFontSize(int style) const;
    int marginWidth(int margin) const;
    int markedLine(int marker) const;   // the first line with the marker, -1 for none
    void colouriseAll();
    // The control's position of a byte offset in the GBK text.
    int positionOfByte(int gbkOffset) const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool m_hideSelectionUnfocused = false;
    QList<QPointer<QAction>> m_contextMenuEntries;
};

} // namespace parvix
