#pragma once

namespace parvix {

class CodeEditor;

// Keeps the editor's text when the workbench is ended from outside. On SIGTERM or SIGHUP (a
// logout, a closed session) the event loop writes the text to a recovery file, runs the exit
// routines and ends with 128 + the signal's number. When the display goes away, Qt ends the
// process through exit() (or, for some faults, qFatal): an exit handler and a message handler
// write the text first and run the exit routines. An empty editor has nothing to keep.
void keepTextOnOutsideEnd(CodeEditor &editor);

// After the splash: says where the recovery files of the last outside ends are, once.
void tellRecoveredFiles();

} // namespace parvix
