/*
 * Wires MainWindow to the command functions: the constructor fills a handler table whose lambdas
 * capture this, and openStartWindow builds the window with it, so the events the window fires
 * reach those functions. Toolbar clicks go by name through runCommand into the same plain handlers
 * the menus use. Controls are looked up by name and dereferenced on each call, so editor,
 * outputBox and buildSite work only after openStartWindow. Because the lambdas hold this, the
 * Workbench must not move while the window lives.
 */
#include "workbench.h"

#include "aboutwindow.h"
#include "buildcommands.h"
#include "closing.h"
#include "codeeditor.h"
#include "editcommands.h"
#include "filecommands.h"
#include "formwidgets.h"
#include "htmlview.h"
#include "mainlayout.h"
#include "outputjump.h"
#include "programexit.h"
#include "recovery.h"
#include "snippetwindow.h"
#include "startup.h"
#include "templatewindow.h"
#include "toolbar.h"
#include "toollaunchers.h"
#include "tutorialtree.h"
#include "windowdefinitions.h"

#include <QApplication>
#include <QTreeWidget>

namespace parvix {

// Only lambdas are stored; none runs before MainWindow fires an event, so the still-empty
// m_mainWindow is not reached here.
Workbench::Workbench() : m_handlers(mainWindowHandlers()) {}

Workbench::~Workbench() = default;

CodeEditor &Workbench::editor()
{
    return *m_mainWindow->control<CodeEditor>("代码编辑框1");
}

EditBox &Workbench::outputBox()
{
    return *m_mainWindow->control<EditBox>("编辑框2");
}

BuildSite Workbench::buildSite()
{
    return {editor(), outputBox(), m_globals, buildUnderWay};
}

Handlers Workbench::mainWindowHandlers()
{
    Handlers h;
    auto &plain = h.plain;
    plain["onMainWindowCreated"] = [this] { onMainWindowCreated(mainWindow(), editor(), m_globals); };
    plain["onMainWindowResized"] = [this] { onMainWindowResized(*m_mainWindow); };
    // Always false: the close is never let through here, and a Yes ends the process inside
    // onMainWindowClosing instead.
    h.queries["onMainWindowClosing"] = [] { return onMainWindowClosing(); };
    // Index 10 maps to onMenuCompileAndRun and runs the same lambda from m_handlers.plain as the
    // menu entry; index 3 or 9 runs nothing.
    h.withIndex["onToolbarButtonClicked"] = [this](int index) {
        onToolbarButtonClicked(index, [this](std::string_view handler) { runCommand(handler); });
    };

    plain["onMenuNew"] = [this] { onMenuNew(editor()); };
    plain["onMenuOpen"] = [this] { onMenuOpen(editor(), *m_mainWindow->commonDialog("通用对话框1")); };
    plain["onMenuSave"] = [this] { onMenuSave(editor(), *m_mainWindow->commonDialog("通用对话框2")); };
    plain["onMenuExit"] = [] { onMenuExit(); };

    plain["onMenuUndo"] = [this] { onMenuUndo(editor()); };
    plain["onMenuRedo"] = [this] { onMenuRedo(editor()); };
    plain["onMenuCut"] = [this] { onMenuCut(editor()); };
    plain["onMenuCopy"] = [this] { onMenuCopy(editor()); };
    plain["onMenuPaste"] = [this] { onMenuPaste(editor()); };
    plain["onMenuSelectAll"] = [this] { onMenuSelectAll(editor()); };
    plain["onMenuStatus"] = [this] { onMenuStatus(editor()); };
    plain["onMenuInsertDateTime"] = [this] { onMenuInsertDateTime(editor()); };

    plain["onMenuCompile"] = [this] { onMenuCompile(buildSite()); };
    plain["onMenuCompileAndRun"] = [this] { onMenuCompileAndRun(buildSite()); };
    plain["onMenuRun"] = [this] { onMenuRun(buildSite()); };
    plain["endBuiltProgram"] = [] { endBuiltProgram(); };
    plain["onOutputDoubleClicked"] = [this] { onOutputDoubleClicked(outputBox(), editor()); };

    plain["onTutorialTreeSelected"] = [this] {
        onTutorialTreeSelected(m_globals.materialFolder, *m_mainWindow->control<QTreeWidget>("树型框1"),
                               *m_mainWindow->control<HtmlView>("超文本浏览框1"));
    };
    plain["onMenuInsertCode"] = [this] {
        onMenuInsertCode(editor(), m_globals.insertedSnippet, m_mainWindow->widget());
    };
    plain["onMenuInsertTemplate"] = [this] { onMenuInsertTemplate(m_mainWindow->widget()); };
    plain["onCommandPromptButtonClicked"] = [] { onCommandPromptButtonClicked(); };
    plain["onMenuCommandPrompt"] = [] { onMenuCommandPrompt(); };
    plain["onCalculatorButtonClicked"] = [] { onCalculatorButtonClicked(); };
    plain["onMenuCalculator"] = [] { onMenuCalculator(); };
    plain["onLockButtonClicked"] = [] { onLockButtonClicked(); };

    plain["onMenuAbout"] = [] { onMenuAbout(); };
    return h;
}

void Workbench::openStartWindow()
{
    m_mainWindow = std::make_unique<FormWindow>(forms::mainWindowDefinition(), m_handlers);
    // The created event runs the splash, skin and editor setup before the window is shown.
    m_mainWindow->fire("created");
    // After the created event, whose splash the controls' building waits behind; no one can
    // reach the context menu before the window is shown.
    installEditorContextMenu(*m_mainWindow);
    m_mainWindow->show();
    tellRecoveredFiles();
}

void Workbench::runCommand(std::string_view handler)
{
    // Only the plain table is searched: a name held under queries or withIndex, like
    // onMainWindowClosing, runs nothing.
    const auto found = m_handlers.plain.find(handler);
    if (found != m_handlers.plain.end())
        found->second();
}

void startProgram()
{
    Workbench workbench;
    // The routine keeps a reference to this local; startProgram never returns, so the frame still
    // stands when the exit routines run.
    registerExitRoutine([&workbench] { releaseGlobalTexts(workbench.globals()); });
    workbench.openStartWindow();
    // This needs the built window for editor(). A signal or lost display before this point keeps
    // no text, because no editor is watched yet.
    keepTextOnOutsideEnd(workbench.editor());
    QApplication::exec();
    endProgram(0);
}

} // namespace parvix
