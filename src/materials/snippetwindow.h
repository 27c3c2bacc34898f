#pragma once

#include "text.h"

namespace parvix {

class FormWindow;
class Workbench;

// The notice for the topics that have no material yet.
extern const char snippetNotice[];

// Opens InsertCodeWindow modally over MainWindow; returns once it has been closed.
void onMenuInsertCode(Workbench &workbench);

// A topic selected in the snippet tree: a topic with a file shows the file's text (up to its
// first zero byte, bytes unchanged) in the preview, replacing what it held; every topic from
// index 26 up shows the notice; the others do nothing.
void onSnippetTreeSelected(FormWindow &window);

// Inserts the preview's text at the editor's caret, keeps it in insertedSnippet and closes.
void onInsertCodeOk(FormWindow &window, Workbench &workbench);

void onInsertCodeCancel(FormWindow &window);

} // namespace parvix
