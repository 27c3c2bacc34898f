#pragma once

#include "text.h"

namespace parvix {

class CodeEditor;
class FormWindow;

void onMenuUndo(CodeEditor &editor);
void onMenuRedo(CodeEditor &editor);
void onMenuCut(CodeEditor &editor);
void onMenuCopy(CodeEditor &editor);
void onMenuPaste(CodeEditor &editor);
void onMenuSelectAll(CodeEditor &editor);

// "长度：       <length>\r\n行数：       <lines>"
Text statusMessage(int length, int lineCount);
void onMenuStatus(CodeEditor &editor);
void onMenuInsertDateTime(CodeEditor &editor);

// The edit menu's entries, by caption, that the code editor's right-click menu shows; an
// empty caption is a separator.
extern const char *const editorContextEntries[8];
// Gives the code editor 代码编辑框1 a right-click menu of MainWindow's own edit entries.
void installEditorContextMenu(FormWindow &mainWindow);

} // namespace parvix
