#pragma once

#include "text.h"

namespace parvix {

class CodeEditor;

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

} // namespace parvix
