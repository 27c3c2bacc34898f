#pragma once

#include "text.h"

namespace parvix {

// Loads the skin file (a Qt style sheet) and applies it to the whole application, the
// windows open now and those made later. An unreadable or empty file changes nothing.
bool applySkinFile(const Text &path);

// Applies a skin given as the skin file's bytes; empty bytes change nothing.
bool applySkin(const Text &sheet);

} // namespace parvix
