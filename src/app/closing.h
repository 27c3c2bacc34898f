#pragma once

namespace parvix {

extern const char exitQuestion[];

// MainWindow's close query: Yes ends the process with exit code 0; otherwise the close is
// refused (false).
bool onMainWindowClosing();
void onMenuExit();

} // namespace parvix
