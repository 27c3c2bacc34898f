#pragma once

#include "text.h"

namespace parvix {

// The values that live from the start of the process to its end. One object, owned by the
// application and handed to the handlers, so that a test can start from a fresh one.
struct Globals {
    Text lastBuiltSource;
    Text compilerCommand;
    Text diagnosticsText;
    Text materialFolder;
    Text insertedSnippet;
    int warningCount = 0;
    int errorCount = 0;
};

// Releases the five texts, in the order above. Run once when the program ends.
inline void releaseGlobalTexts(Globals &globals)
{
    for (Text *text : {&globals.lastBuiltSource, &globals.compilerCommand, &globals.diagnosticsText,
                       &globals.materialFolder, &globals.insertedSnippet}) {
        if (!text->empty())
            Text().swap(*text);
    }
}

} // namespace parvix
