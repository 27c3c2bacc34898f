#pragma once

#include "process.h"
#include "text.h"

#include <string_view>
#include <vector>

namespace parvix {

enum class WindowMode { Normal, Hidden };

// Starts a program from a command line, the way the system starts one. Its first word is the
// program, a system path ("c:\pro.exe") or a native one; the other words pass unchanged.
// - Hidden: the program runs with no window and nothing shown.
// - Normal: "calc.exe" starts the first of gnome-calculator, kcalc, galculator and xcalc found
//   on PATH; "cmd.exe" opens a shell in the terminal; a program in the drive C folder (a
//   learner's program, always a console program) opens in the terminal, in its own folder,
//   through consoleScript(); any other program starts directly.
// With wait the call returns once the started program (or its terminal) has ended, window
// events running meanwhile; without, as soon as it has started. Returns whether it started;
// a console program that is not there starts nothing, not even the terminal.
bool launchProgram(std::string_view commandLine, bool wait = false,
                   WindowMode mode = WindowMode::Normal, const ChildSettings &settings = {});

// The words of a command line. Blanks separate them; '...' and "..." quote; outside quotes \'
// stands for a quote, and every other backslash for itself, as in the system's paths.
std::vector<Text> splitCommandLine(std::string_view commandLine);

// The /bin/sh script that the terminal runs for a console program: it runs the program (its
// path quoted) with the arguments; when a signal other than SIGKILL ended the program (the
// shell's status above 128) it prints a line in GBK saying that the program ended
// abnormally and waits for Enter, so the window stays open; otherwise it ends at once with
// the program's status, and the terminal closes.
Text consoleScript(std::string_view programPath, const std::vector<Text> &arguments = {});

// The line that consoleScript prints for a program that a signal ended, %d standing for the
// signal's number.
inline constexpr std::string_view abnormalEndLine = "程序异常结束（信号 %d），按回车键关闭窗口。";

// Ends (SIGKILL, like the system's end of a process) the current user's processes whose
// executable is the file of that name in the drive C folder, also after that file was
// deleted, and nothing else. Returns how many it ended.
int endProcessByName(std::string_view executableName);

} // namespace parvix
