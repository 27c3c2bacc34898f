/*
 * Forwards each edit-menu command to the code editor, shows its length and line count in an
 * information box, and inserts the formatted result of queryDateTime. It also gives the editor a
 * right-click menu built from MainWindow's own edit-menu actions, looked up by caption, so both
 * menus run the same commands.
 */
#include "editcommands.h"

#include "codeeditor.h"
#include "formwindow.h"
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

const char *const editorContextEntries[8] = {
    "撤销(&U)", "重做(&R)", "", "剪切(&T)", "复制(&C)", "粘贴(&P)", "", "全选(&A)",
};

void installEditorContextMenu(FormWindow &mainWindow)
{
    // The menu's own actions: the same captions, hot keys and commands as the edit menu.
    QList<QAction *> entries;
    for (const char *caption : editorContextEntries)
        entries.append(*caption ? mainWindow.menuAction(caption) : nullptr);
    // When control yields null, no menu is installed and the gathered list is dropped.
    if (auto *editor = mainWindow.control<CodeEditor>("代码编辑框1"))
        editor->setContextMenuEntries(entries);
}

} // namespace parvix
