#pragma once

#include "buildcommands.h"
#include "formwindow.h"
#include "globals.h"

#include <memory>
#include <string_view>

namespace parvix {

class CodeEditor;
class EditBox;

// The running application: its global values and MainWindow with the handlers bound to it.
class Workbench {
public:
    Workbench();
    ~Workbench();

    Globals &globals() { return m_globals; }
    FormWindow &mainWindow() { return *m_mainWindow; }
    CodeEditor &editor();      // 代码编辑框1
    EditBox &outputBox();      // 编辑框2
    // What the build commands work on: the two boxes above, the globals and buildUnderWay.
    BuildSite buildSite();

    // Makes MainWindow, runs its created event and shows it; then tells where the text of an
    // earlier outside end was kept, if there is such a file.
    void openStartWindow();

    // Runs a command by its handler's name; a name without a handler does nothing.
    void runCommand(std::string_view handler);

    // A compile or compile-and-run runs from its write of the build source to its report.
    bool buildUnderWay = false;

private:
    Handlers mainWindowHandlers();

    Globals m_globals;
    Handlers m_handlers;
    std::unique_ptr<FormWindow> m_mainWindow;
};

// The program's entry: registers the exit routine, opens MainWindow, keeps the editor's text
// on an outside end, runs the event loop and ends the process with exit code 0 when the loop
// returns.
[[noreturn]] void startProgram();

} // namespace parvix
