#pragma once

#include "buildglobals.h"
#include "process.h"
#include "text.h"

#include <string_view>

namespace parvix {

// The fixed build files as system paths, and the name by which the running program is ended.
// Both compiler runs work in the drive C folder and name the files relative to it.
inline constexpr std::string_view buildSourcePath = "c:\\main.cpp";
inline constexpr std::string_view diagnosticsPath = "c:\\out.info";
inline constexpr std::string_view builtProgramPath = "c:\\pro.exe";
inline constexpr std::string_view builtProgramName = "pro.exe";

// Each path in these lines is quoted for the interpreter with quoteForShell (process.h).

// The compiler's native path from compilerCommand (runDirectory + "\bin\g++.exe "), without
// the trailing blank.
Text compilerPath(std::string_view compilerCommand);

// The diagnostic line, for runHiddenAndWait: the compiler on main.cpp with its standard error
// sent by "2>" into out.info.
Text diagnosticCommandLine(std::string_view compilerCommand);

// The build line, started directly (launchProgram, hidden): main.cpp built into pro.exe.
Text buildCommandLine(std::string_view compilerCommand);

// Where and how both compiler runs work: in the drive C folder, with LC_ALL=C so that the
// compiler speaks English with ASCII quotes, as the translations expect; each run leads a
// process group of its own, which the stop button and the workbench's exit end.
ChildSettings compilerSettings();

// Whether the built program is out of date: the editor's text differs, byte for byte, from
// the text of the last check that found a difference (never set: the empty text).
bool isOutOfDate(std::string_view editorText, std::string_view lastBuiltSource);

// The out-of-date check of the build commands: when the program is out of date the editor's
// text becomes lastBuiltSource and c:\pro.exe is deleted (the deletion's result is ignored).
// Returns whether it was out of date.
bool checkOutOfDate(BuildGlobals &globals, std::string_view editorText);

} // namespace parvix
