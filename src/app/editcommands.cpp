#include "editcommands.h"

#include "codeeditor.h"
#include "paths.h"
#include "userdialogs.h"

namespace parvix {

void onMenuUndo(CodeEditor &editor) { editor.undo(); }
void onMenuRedo(CodeEditor &editor) { editor.redo(); }
void onMenuCut(CodeEditor &editor) { editor.cut(); }
void onMenuCopy(CodeEditor &editor) { editor.copy(); }
void onMenuPaste(CodeEditor &editor) { editor.paste(); }
void onMenuSelectAll(CodeEditor &editor) { editor.selectAll(); }

Text statusMessage(int length, int lineCount)
{
    return "长度：       " + formatAsText(length) + "\r\n行数：       " + formatAsText(lineCount);
}

void onMenuStatus(CodeEditor &editor)
{
    showMessageBox(statusMessage(editor.getLength(), editor.getLineCount()), kIconInformation, "当前状态");
}

void onMenuInsertDateTime(CodeEditor &editor)
{
    editor.insertText(formatAsText(queryDateTime()), -1);
}

} // namespace parvix
