#pragma once

namespace parvix {

// Opens AboutWindow modally; returns once it has been closed.
void onMenuAbout();
// Each creation writes the skin file again and applies it.
void onAboutWindowCreated();

} // namespace parvix
