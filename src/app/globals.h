#pragma once

#include "buildglobals.h"
#include "text.h"

namespace parvix {

// The values that live from the start of the process to its end. One object, owned by the
// application and handed to the handlers, so that a test can start from a fresh one. The
// build's values are its base, which the build commands take.
struct Globals : BuildGlobals {
    Text materialFolder;
    Text insertedSnippet;
};

// Releases the five texts in this order: lastBuiltSource, compilerCommand, diagnosticsText,
// materialFolder, insertedSnippet. Run once when the program ends.
inline void releaseGlobalTexts(Globals &globals)
{
    for (Text *text : {&globals.lastBuiltSource, &globals.compilerCommand, &globals.diagnosticsText,
                       &globals.materialFolder, &globals.insertedSnippet}) {
        if (!text->empty())
            Text().swap(*text);
    }
}

} // namespace parvix
