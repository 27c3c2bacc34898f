#pragma once

#include "process.h"
#include "text.h"

#include <QString>

#include <string_view>
#include <vector>

namespace parvix {

enum class WindowMode { Normal, Hidden };

// Starts a program from a command line, the way the system starts one. Its first word is the
// program, a system path ("c:\pro.exe") or a native one; the other words pass unchanged.
// - Hidden: the program runs with no window and nothing shown.
// - Normal: "calc.exe" starts the first of gnome-calculator, kcalc, galculator and xcalc found
//   on PATH; "cmd.exe" opens a shell in the terminal; a program in the drive C folder (a
//   learner's program, always a console program) opens in the terminal, titled with the
//   program's file name, in its own folder, through consoleCommand(); any other program
//   starts directly.
// With wait the call returns once the started program (or its terminal) has ended, window
// events running meanwhile; without, as soon as it has started. Returns whether it started;
// a console program that is not there starts nothing, not even the terminal, and neither
// does one when the console launcher is missing from the run folder.
bool launchProgram(std::string_view commandLine, bool wait = false,
                   WindowMode mode = WindowMode::Normal, const ChildSettings &settings = {});

// The words of a command line. Blanks separate them; '...' and "..." quote; outside quotes \'
// stands for a quote, and every other backslash for itself, as in the system's paths.
std::vector<Text> splitCommandLine(std::string_view commandLine);

// The native path of the console launcher, parvix-console in the run folder.
QString consoleLauncherPath();

// What the terminal runs for a console program: the console launcher with the program's
// native path and the arguments. The launcher waits for the program; a crash leaves a line
// naming its signal (consoleend.h) and the window open until Enter, every other end closes
// the window.
std::vector<Text> consoleCommand(std::string_view programPath, const std::vector<Text> &arguments = {});

// Ends a learner's program with everything it started: every process beneath the console
// launcher of each console the workbench opened (ownedprocesses.h), whatever its name or
// session, and then, by endProcessByName, a program of that name started some other way.
// Returns how many it ended.
int endStartedProgram(std::string_view executableName);

// Ends (SIGKILL, like the system's end of a process) the current user's processes whose
// executable is the file of that name in the drive C folder, also after that file was
// deleted, and nothing else. Returns how many it ended.
int endProcessByName(std::string_view executableName);

} // namespace parvix
