#pragma once

#include "text.h"

#include <QString>

#include <cstddef>

namespace parvix {

class CodeEditor;
struct CommonDialog;

extern const char newFileTemplate[];
extern const char openFileFilter[];
extern const char saveFileFilter[];
// The largest file that open reads: far past any source a learner writes, and what the editor
// then holds stays a small part of the memory of any machine the workbench runs on.
extern const std::size_t openSizeLimit;

void onMenuNew(CodeEditor &editor);
void onMenuOpen(CodeEditor &editor, CommonDialog &openDialog);
void onMenuSave(CodeEditor &editor, CommonDialog &saveDialog);

// The name a save writes to: ".cpp" is added only to a name without an extension, that is a
// file name without a dot (a trailing dot keeps the name as it was typed).
QString withSourceExtension(const QString &chosen);

} // namespace parvix
