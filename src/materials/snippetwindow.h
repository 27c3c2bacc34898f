#pragma once

#include "text.h"

class QWidget;

namespace parvix {

class CodeEditor;
class FormWindow;

// The notice for the topics that have no material yet.
extern const char snippetNotice[];

// Opens InsertCodeWindow modally over `over` (MainWindow); returns once it has been closed.
// OK inserts into `editor` and keeps the text in `insertedSnippet`, the global of that name.
void onMenuInsertCode(CodeEditor &editor, Text &insertedSnippet, QWidget *over);

// A topic selected in the snippet tree: a topic with a file shows the file's text (up to its
// first zero byte, bytes unchanged) in the preview, replacing what it held; every topic from
// index 26 up shows the notice; the others do nothing.
void onSnippetTreeSelected(FormWindow &window);

// Inserts the preview's text at the editor's caret, keeps it in insertedSnippet and closes.
void onInsertCodeOk(FormWindow &window, CodeEditor &editor, Text &insertedSnippet);

void onInsertCodeCancel(FormWindow &window);

} // namespace parvix
