#pragma once

#include <sys/types.h>

namespace parvix {

// What the workbench started that must not outlive it, as the process services record it:
// compiler runs, each the leader of a process group of its own, and the terminals that show
// learners' programs. A record is forgotten when its process is reaped. The records are
// ended by the exit routine that the first record registers (programexit.h).
enum class ChildRole {
    Plain,    // nothing kept
    Compiler, // started as the leader of a process group of its own; the group is ended
    Console,  // a terminal; what runs beneath its console launcher is the learner's program
};

void rememberChild(ChildRole role, pid_t pid);
void forgetChild(pid_t pid);

// Ends the process group of every compiler run still recorded (SIGKILL), so the compiler's
// own children end with it. Only kill() on recorded numbers: safe in a signal handler.
// Returns how many groups it signalled.
int endCompilesInProgress();

// How many times endCompilesInProgress() has been called: a run that sees the figure change
// while it went on knows that it was stopped, not that it failed.
unsigned compileStopCount();

// Ends the learner's programs: every process beneath a console launcher that a recorded
// terminal runs, however it renamed itself or left its session. The consoles stay, to tell
// how the program ended. Returns how many processes it ended.
int endConsolePrograms();

// Ends all of it: the compiles, then each recorded terminal with everything beneath it.
void endEverythingStarted();

} // namespace parvix
