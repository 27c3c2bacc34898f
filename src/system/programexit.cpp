#include "programexit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace parvix {

namespace {
std::vector<std::function<void()>> &exitRoutines()
{
    static std::vector<std::function<void()>> routines;
    return routines;
}
} // namespace

void registerExitRoutine(std::function<void()> routine)
{
    exitRoutines().push_back(std::move(routine));
}

void endProgram(int exitCode)
{
    // Take the list first so that a routine that ends the program again cannot loop.
    auto routines = std::move(exitRoutines());
    exitRoutines().clear();
    for (auto &routine : routines)
        routine();
    std::fflush(nullptr);
    // At once: no window is closed and no destructor runs, as the process simply ends.
    std::_Exit(exitCode);
}

} // namespace parvix
