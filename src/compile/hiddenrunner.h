#pragma once

#include "process.h"
#include "text.h"

#include <string_view>
#include <vector>

namespace parvix {

// The command that runs a command line through the system's command interpreter, chosen by
// operating-system family. A Windows family gives one element, the whole command line that
// the system hands to its process start (a Windows program splits its own line): "cmd.exe /c "
// + line above family 2, "command.com /c " + line at 2 or below. Linux gives the arguments of
// /bin/sh -c with the line as one argument.
std::vector<Text> interpreterCommand(OsFamily family, std::string_view commandLine);

// Runs the command line through the interpreter of this system with no window, its standard
// output and standard error in a pipe and no standard input, and waits until output lies in
// the pipe or the command has ended. Returns the first chunk of the output (at most 1023
// bytes, cut at its first zero byte, as it came), or the empty text when the command ended
// without output. A command that is still running on return goes on by itself. Window
// events run throughout the wait; the wait sleeps until an event, output or the command's end.
Text runHiddenAndWait(const Text &commandLine, const ChildSettings &settings = {});
// The same, and how the command ended: its exit status once it has ended (the shell's 127
// or 126 when it could not start the command), kStillActive when the wait ended on output
// while it still ran, 127 when the interpreter itself could not be started.
Text runHiddenAndWait(const Text &commandLine, const ChildSettings &settings, unsigned &exitStatus);

// The same wait on a command given as its arguments, without the interpreter.
Text runCapturedAndWait(const std::vector<Text> &arguments, const ChildSettings &settings = {},
                        unsigned *exitStatus = nullptr);

} // namespace parvix
