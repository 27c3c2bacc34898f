#pragma once

#include "text.h"

#include <cstddef>

class QWidget;

namespace parvix {

class CodeEditor;
class FormWindow;

// The largest snippet the preview takes: some hundred times an example program, and still
// shown at once.
constexpr std::size_t kSnippetLimit = std::size_t(1) << 20;

// The notice for the topics that have no material yet.
extern const char snippetNotice[];

// Opens InsertCodeWindow modally over `over` (MainWindow); returns once it has been closed.
// OK inserts into `editor` and keeps the text in `insertedSnippet`, the global of that name.
void onMenuInsertCode(CodeEditor &editor, Text &insertedSnippet, QWidget *over);

// A topic selected in the snippet tree: a topic with a file shows the file's text (up to its
// first zero byte, bytes unchanged) in the preview, replacing what it held, or why it cannot
// be shown; every topic from index 26 up shows the notice; the others do nothing.
void onSnippetTreeSelected(FormWindow &window);

// Inserts the preview's text at the editor's caret, keeps it in insertedSnippet and closes;
// a preview that tells why a snippet cannot be shown inserts nothing.
void onInsertCodeOk(FormWindow &window, CodeEditor &editor, Text &insertedSnippet);

void onInsertCodeCancel(FormWindow &window);

} // namespace parvix
