#pragma once

#include "buildglobals.h"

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

// Toolbar button 11: ends the running built program.
void endBuiltProgram();

} // namespace parvix
