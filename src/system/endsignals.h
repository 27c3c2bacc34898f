#pragma once

#include <functional>

namespace parvix {

// Turns SIGTERM and SIGHUP into a call from the event loop: the signal handler only writes the
// signal's number into a pipe, which is all a handler may safely do, and a socket notifier on
// the pipe's other end makes the call. Installed once; a later call replaces the routine.
void watchEndSignals(std::function<void(int signal)> routine);

} // namespace parvix
