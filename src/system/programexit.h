#pragma once

#include <functional>

namespace parvix {

// Routines run once, in the order registered, when the program ends through endProgram().
void registerExitRoutine(std::function<void()> routine);

// Runs the exit routines and ends the process at once with the exit code.
[[noreturn]] void endProgram(int exitCode);

} // namespace parvix
