#pragma once

#include "text.h"

namespace parvix {

// The global values of compile, report and run, which live from the start of the process to
// its end. The application's Globals holds them with the others and hands them in.
struct BuildGlobals {
    Text lastBuiltSource;
    Text compilerCommand;
    Text diagnosticsText;
    int warningCount = 0;
    int errorCount = 0;
};

} // namespace parvix
