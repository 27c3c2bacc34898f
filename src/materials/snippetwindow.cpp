/*
 * Runs the insert-code window. onMenuInsertCode opens it modally with three handlers, keyed by the
 * names its definition uses. These handlers load a snippet into the preview, copy the preview into
 * the editor, or close the window. All of them reach the preview by its control name 编辑框1.
 */
#include "snippetwindow.h"

#include "codeeditor.h"
#include "files.h"
#include "formwidgets.h"
#include "formwindow.h"
#include "paths.h"
#include "snippettable.h"
#include "userdialogs.h"
#include "windowdefinitions.h"

#include <QTreeWidget>

namespace parvix {

const char snippetNotice[] = "资料还未全面，敬请关注更新...\r\n\r\n\r\n提供资料请联系 Parvix 开发组";

namespace {

CodeEditor &previewBox(FormWindow &window)
{
    return *window.control<CodeEditor>("编辑框1");
}

} // namespace

void onMenuInsertCode(CodeEditor &editor, Text &insertedSnippet, QWidget *over)
{
    FormWindow *window = nullptr;
    Handlers handlers;
    // The lambdas capture `window` and the arguments by reference. That holds only because
    // openModalWindow returns after the window has closed. Each handler dereferences the pointer,
    // so it must be set before any event arrives.
    handlers.plain["onSnippetTreeSelected"] = [&window] { onSnippetTreeSelected(*window); };
    handlers.plain["onInsertCodeOk"] = [&window, &editor, &insertedSnippet] {
        onInsertCodeOk(*window, editor, insertedSnippet);
    };
    handlers.plain["onInsertCodeCancel"] = [&window] { onInsertCodeCancel(*window); };
    openModalWindow(forms::insertCodeWindowDefinition(), std::move(handlers), &window, over);
}

void onSnippetTreeSelected(FormWindow &window)
{
    const Text snippetFolder = queryRunDirectory() + Text(snippetFolderName);
    const int index = selectedItemIndex(*window.control<QTreeWidget>("树型框1"));
    if (const SnippetRow *row = snippetLoadedBy(index)) {
        // For example, index 7 reads the run folder + "\插入代码" + "\高精度运算\大数加大数.cpp"; index 3 has no
        // file and stays below 26, so nothing happens.
        previewBox(window).setText(extractTextFromBytes(loadFileBytes(snippetFolder + row->file)));
        return;
    }
    if (index >= firstIndexWithoutMaterial)
        showMessageBox(snippetNotice, kButtonsOk);
}

void onInsertCodeOk(FormWindow &window, CodeEditor &editor, Text &insertedSnippet)
{
    insertedSnippet = previewBox(window).getText();
    editor.insertText(insertedSnippet, -1);
    closeWindow(window);
}

void onInsertCodeCancel(FormWindow &window)
{
    closeWindow(window);
}

} // namespace parvix
