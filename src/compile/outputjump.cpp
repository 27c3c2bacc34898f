#include "outputjump.h"

#include "codeeditor.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "sourcejump.h"

#include <QTextCursor>

namespace parvix {

void onOutputDoubleClicked(EditBox &box, CodeEditor &editor)
{
    QTextCursor cursor = box.textCursor();
    // The selection start is read as it is, so a line past position 65,535 is found too.
    const LineSpan line = lineAtPosition(box.toPlainText(), cursor.selectionStart());
    cursor.setPosition(int(line.start));
    cursor.setPosition(int(line.start + line.length), QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);

    const int target = jumpTargetLine(fromQt(cursor.selectedText()));
    if (target < 0)
        return;
    editor.setFocus();
    editor.goToLine(target);
    editor.applyLineSetting(target, 1);
    const int start = editor.getLineStart(target);
    const int end = editor.getLineEnd(target);
    editor.setSelection(start, end);
}

} // namespace parvix
