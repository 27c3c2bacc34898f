#pragma once

namespace parvix {

class Workbench;

// Compile: writes the editor's text to c:\main.cpp, runs the diagnostic compile (window
// events running), starts the build without waiting for it and shows the report.
void onMenuCompile(Workbench &workbench);
// Compile-and-run: the same, but waits for the build, then starts c:\pro.exe in a console.
void onMenuCompileAndRun(Workbench &workbench);
// Run: the out-of-date check, then starts c:\pro.exe.
void onMenuRun(Workbench &workbench);

// Reads c:\out.info and puts the counted, translated report into the output box.
void reportBuildResult(Workbench &workbench);

// Toolbar button 11: ends the running built program.
void endBuiltProgram();

} // namespace parvix
