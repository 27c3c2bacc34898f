#pragma once

#include "text.h"

#include <QString>

namespace parvix {

class CodeEditor;
struct CommonDialog;

extern const char newFileTemplate[];
extern const char openFileFilter[];
extern const char saveFileFilter[];

void onMenuNew(CodeEditor &editor);
void onMenuOpen(CodeEditor &editor, CommonDialog &openDialog);
void onMenuSave(CodeEditor &editor, CommonDialog &saveDialog);

// The name a save writes to: ".cpp" is added only to a name without an extension, that is a
// file name without a dot (a trailing dot keeps the name as it was typed).
QString withSourceExtension(const QString &chosen);

} // namespace parvix
