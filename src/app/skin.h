#pragma once

#include "text.h"

namespace parvix {

// The skin the program carries, written out whole: 115,926 bytes of a Qt style sheet.
const Text &skinData();

// runDirectory + "1.skn": beside the program's folder, named after it.
Text skinFile();

// Writes the skin file from skinData and applies the same bytes, whatever the write did.
void writeAndApplySkin();

} // namespace parvix
