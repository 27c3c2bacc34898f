/*
 * Gives the edit box text and editable-text accessibility interfaces over its QTextDocument, with
 * offsets counted in document characters, and registers them through a factory installed once.
 * Boundary queries run the toolkit's default search on a piece of three blocks around the offset,
 * and fall back to the whole text only when the answer may reach past that piece. Line and
 * paragraph separators are turned into newlines in the text handed out. While
 * announceWithLineBreaks runs a change, the same is done in the insert and update events sent to
 * assistive tools.
 */
#include "editboxaccessible.h"

#include "formwidgets.h"

#include <QFontMetrics>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace parvix {

namespace {

// The document keeps breaks as U+2028 and U+2029, and QTextCursor::selectedText returns them that
// way; assistive tools get a plain newline instead. The string keeps its length, so offsets stay
// valid.
QString withLineBreaks(QString text)
{
    for (QChar &c : text)
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
    return text;
}

// A piece of the text, cut out to run the toolkit's own boundary search (characters, words,
// lines) on the neighbourhood of an offset rather than on a text of many megabytes.
class TextPiece : public QAccessibleTextInterface {
public:
    // Only text() and characterCount() carry data, which is what the interface's default boundary
    // search reads. The other members answer as an empty, inert text.
    explicit TextPiece(QString text) : m_text(std::move(text)) {}

    QString text(int startOffset, int endOffset) const override
    {
        return m_text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_text.size()); }

    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QString m_text;
};

enum class Side { Before, At, After };

// Runs the boundary search on the blocks around the offset (each holds up to 64 lines); when
// the answer reaches the edge of that piece, or the boundary may span more (sentences, no
// boundary), it runs on the whole text.
QString textByBoundary(const EditBoxAccessible &whole, const QTextDocument &document, Side side, int offset,
                       QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset)
{
    // The calls name Base:: to reach the interface's default implementations. On the whole box
    // this skips EditBoxAccessible's own overrides, which would call back into this function
    // without end.
    auto search = [&](const QAccessibleTextInterface &text, int at) {
        using Base = QAccessibleTextInterface;
        switch (side) {
        case Side::Before: return text.Base::textBeforeOffset(at, boundaryType, startOffset, endOffset);
        case Side::After: return text.Base::textAfterOffset(at, boundaryType, startOffset, endOffset);
        case Side::At: break;
        }
        return text.Base::textAtOffset(at, boundaryType, startOffset, endOffset);
    };
    const int count = whole.characterCount();
    // Sentences and NoBoundary can stretch over many blocks, and an offset outside 0..count has no
    // block, so these cases go straight to the whole-text search.
    if (boundaryType != QAccessible::SentenceBoundary && boundaryType != QAccessible::NoBoundary
        && offset >= 0 && offset <= count) {
        // Clamping to count - 1 lets an offset at the very end find the last block, and max(…, 0)
        // keeps an empty document at 0.
        const QTextBlock block = document.findBlock(std::clamp(offset, 0, std::max(count - 1, 0)));
        const QTextBlock first = block.previous().isValid() ? block.previous() : block;
        const QTextBlock last = block.next().isValid() ? block.next() : block;
        const int pieceStart = first.position();
        // A block's length counts its closing separator, which characterCount leaves out at the
        // document's end; hence the min.
        const int pieceEnd = std::min(last.position() + last.length(), count);
        const TextPiece piece(whole.text(pieceStart, pieceEnd));
        const QString found = search(piece, offset - pieceStart);
        // The answer is kept only where it cannot have been clipped. Its start must lie past the
        // piece's first character unless the piece begins the text, and its end must lie before
        // the piece's end unless the piece ends the text. For a piece from 100 to 150, a word
        // found at 0..5 in it may really begin before 100, so the whole text is searched instead.
        const bool inside = *startOffset >= 0 && (*startOffset > 0 || pieceStart == 0)
            && (*endOffset < pieceEnd - pieceStart || pieceEnd == count);
        // An empty answer may mean the boundary lies beyond the piece, so it is kept only when the
        // piece is the whole text.
        if (inside && (!found.isEmpty() || (pieceStart == 0 && pieceEnd == count))) {
            *startOffset += pieceStart;
            *endOffset += pieceStart;
            return found;
        }
    }
    return search(whole, offset);
}

QAccessibleInterface *editBoxFactory(const QString &className, QObject *object)
{
    // Any other class name is declined with nullptr, which leaves the object to the toolkit's
    // other factories.
    if (className != QLatin1String(EditBox::staticMetaObject.className()))
        return nullptr;
    auto *box = qobject_cast<EditBox *>(object);
    return box ? new EditBoxAccessible(box) : nullptr;
}

// The update handler that was in place when announceWithLineBreaks put its own in, if any.
QAccessible::UpdateHandler outerUpdateHandler = nullptr;

// Declared ahead because deliver puts it back in place after handing an event on.
void rewriteLineMarks(QAccessibleEvent *event);

// Hands an event on: to the handler that was in place before, or else to the toolkit's own
// delivery, reached by taking this handler out while it runs.
void deliver(QAccessibleEvent *event)
{
    if (outerUpdateHandler) {
        outerUpdateHandler(event);
        return;
    }
    // With no handler installed, updateAccessibility delivers the event the toolkit's own way
    // instead of calling rewriteLineMarks again, which would loop. The handler goes back in once
    // delivery is done.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(rewriteLineMarks);
}

void rewriteLineMarks(QAccessibleEvent *event)
{
    QObject *box = event->object();
    // Insert and update events are sent on as new events with the same object and position, with
    // the separators in the inserted text made into newlines. The removed text of an update passes
    // as it was, and every other event passes unchanged.
    if (box && event->type() == QAccessible::TextInserted) {
        const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        QAccessibleTextInsertEvent copy(box, insert->changePosition(), withLineBreaks(insert->textInserted()));
        deliver(&copy);
    } else if (box && event->type() == QAccessible::TextUpdated) {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        QAccessibleTextUpdateEvent copy(box, update->changePosition(), update->textRemoved(),
                                        withLineBreaks(update->textInserted()));
        deliver(&copy);
    } else {
        deliver(event);
    }
}

} // namespace

void announceWithLineBreaks(const std::function<void()> &change)
{
    // installUpdateHandler returns the handler it replaced. That handler is both where deliver
    // sends events and what the guard restores afterwards.
    const QAccessible::UpdateHandler outer = QAccessible::installUpdateHandler(rewriteLineMarks);
    if (outer == rewriteLineMarks) {   // a change within a change: the outer one covers it
        change();
        return;
    }
    outerUpdateHandler = outer;
    // The guard restores the outer handler and clears outerUpdateHandler even if change throws, so
    // later events go their normal way.
    const auto restore = qScopeGuard([outer] {
        QAccessible::installUpdateHandler(outer);
        outerUpdateHandler = nullptr;
    });
    change();
}

void installEditBoxAccessibility()
{
    // A function-local static runs its initializer once, so repeated calls register the factory
    // only once.
    static const bool installed = (QAccessible::installFactory(editBoxFactory), true);
    Q_UNUSED(installed);
}

EditBoxAccessible::EditBoxAccessible(EditBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

EditBox *EditBoxAccessible::box() const
{
    return static_cast<EditBox *>(widget());
}

void *EditBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    s.multiLine = true;
    if (box()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    return s;
}

QString EditBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return box()->toPlainText();
    return QAccessibleWidget::text(kind);
}

void EditBoxAccessible::setText(QAccessible::Text kind, const QString &text)
{
    if (kind == QAccessible::Value)
        box()->setText(text);
    else
        QAccessibleWidget::setText(kind, text);
}

void EditBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QTextCursor cursor = box()->textCursor();
    // The box has one selection, so any index but 0, or no selection at all, reports an empty
    // range at 0.
    if (selectionIndex != 0 || !cursor.hasSelection()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int EditBoxAccessible::selectionCount() const
{
    return box()->textCursor().hasSelection() ? 1 : 0;
}

void EditBoxAccessible::addSelection(int startOffset, int endOffset)
{
    select(startOffset, endOffset);
}

void EditBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = box()->textCursor();
    cursor.clearSelection();
    box()->setTextCursor(cursor);
}

void EditBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        select(startOffset, endOffset);
}

void EditBoxAccessible::select(int startOffset, int endOffset)
{
    const int count = characterCount();
    QTextCursor cursor = box()->textCursor();
    // The anchor goes to the start and the caret to the end, both clamped to 0..count; an end
    // before the start makes a backward selection.
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);
}

int EditBoxAccessible::cursorPosition() const
{
    return box()->textCursor().position();
}

void EditBoxAccessible::setCursorPosition(int position)
{
    select(position, position);
}

QString EditBoxAccessible::text(int startOffset, int endOffset) const
{
    // The text is read through a separate cursor on the document, so the box's caret and selection
    // are untouched.
    QTextCursor cursor(box()->document());
    const int count = characterCount();
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    return withLineBreaks(cursor.selectedText());
}

QString EditBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    // -2 is taken as the caret's position, here and in the two boundary methods below.
    if (offset == -2)
        offset = cursorPosition();
    return textByBoundary(*this, *box()->document(), Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString EditBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return textByBoundary(*this, *box()->document(), Side::After, offset, boundaryType, startOffset, endOffset);
}

QString EditBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                        int *endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return textByBoundary(*this, *box()->document(), Side::At, offset, boundaryType, startOffset, endOffset);
}

int EditBoxAccessible::characterCount() const
{
    // QTextDocument::characterCount includes the closing paragraph separator, which is not part of
    // the text, so an empty box gives 0.
    return box()->document()->characterCount() - 1;
}

QRect EditBoxAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset > characterCount())
        return {};
    QTextCursor cursor(box()->document());
    cursor.setPosition(offset);
    QRect rect = box()->cursorRect(cursor);
    const QChar c = box()->document()->characterAt(offset);
    // The glyph's advance gives the width, or 1 for a break or other unprintable character. The
    // rectangle is then moved to screen coordinates.
    rect.setWidth(c.isPrint() ? box()->fontMetrics().horizontalAdvance(c) : 1);
    rect.moveTo(box()->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

int EditBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    // The point comes in screen coordinates; a point outside the visible viewport gives -1.
    const QPoint inViewport = box()->viewport()->mapFromGlobal(point);
    if (!box()->viewport()->rect().contains(inViewport))
        return -1;
    return box()->cursorForPosition(inViewport).position();
}

void EditBoxAccessible::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    // Scrolls the start of the substring into view and leaves the caret where it is.
    EditBox &edit = *box();
    QTextCursor cursor(edit.document());
    cursor.setPosition(std::clamp(startIndex, 0, characterCount()));
    const QTextBlock block = cursor.block();
    // Counts the soft line separators before the position within its block; added to the block's
    // first line number, this gives the position's line.
    const int lineInBlock = int(block.text().left(cursor.positionInBlock()).count(QChar::LineSeparator));
    QScrollBar *vertical = edit.verticalScrollBar();
    const QRect before = edit.cursorRect(cursor);
    if (before.top() < 0 || before.bottom() > edit.viewport()->height())
        vertical->setValue(block.firstLineNumber() + lineInBlock);
    QScrollBar *horizontal = edit.horizontalScrollBar();
    // The rectangle is measured again after any vertical scroll. A start left of or beyond the
    // viewport's width is scrolled so it lands at the left edge.
    const QRect shown = edit.cursorRect(cursor);
    if (shown.left() < 0 || shown.left() > edit.viewport()->width())
        horizontal->setValue(horizontal->value() + shown.left());
}

QString EditBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The box is plain text in one font and colour: no run of it differs from another.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void EditBoxAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void EditBoxAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void EditBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // A read-only box takes no edits. Otherwise the range is clamped and replaced through a cursor
    // on the document; deleteText and insertText both come through here.
    if (box()->isReadOnly())
        return;
    QTextCursor cursor(box()->document());
    const int count = characterCount();
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

} // namespace parvix
