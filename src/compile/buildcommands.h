#pragma once

#include "buildglobals.h"

#include <QPoint>
#include <QRect>

#include <string_view>

namespace parvix {

class CodeEditor;
class EditBox;

// What the build commands work on, handed in by their caller: MainWindow's editor and output
// box, the build's globals and the mark that a build is under way.
struct BuildSite {
    CodeEditor &editor;
    EditBox &outputBox;
    BuildGlobals &globals;
    bool &buildUnderWay;
};

// Compile: writes the editor's text to c:\main.cpp, runs the diagnostic compile (window
// events running), starts the build without waiting for it and shows the report.
void onMenuCompile(const BuildSite &site);
// Compile-and-run: the same, but waits for the build, then starts c:\pro.exe in a console.
void onMenuCompileAndRun(const BuildSite &site);
// Run: the out-of-date check, then starts c:\pro.exe.
void onMenuRun(const BuildSite &site);

// Reads c:\out.info and puts the counted, translated report into the output box.
void reportBuildResult(EditBox &outputBox, BuildGlobals &globals);

// Toolbar button 11: stops a compile in progress (both compiler runs, with their process
// groups) and ends the running built program with everything it started.
void endBuiltProgram();

// The line that tells why a build made no program, or the empty text when it made one:
// the build's exit status, the tail of what it said (the system's error text, such as "No space
// left on device", gives the reason) and whether c:\pro.exe is there to run.
Text buildFailureLine(unsigned exitStatus, std::string_view messages, bool programMade);

// Where a console opens: beside the workbench's window (to its right, else to its left) when
// a console of about kConsoleWidth pixels fits there on the screen, else at the editor's top
// left corner, so that it never hides the menu or the toolbar.
inline constexpr int kConsoleWidth = 660;
QPoint consolePlace(const QRect &frame, const QPoint &editorTopLeft, const QRect &screen);

} // namespace parvix
