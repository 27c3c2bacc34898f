#pragma once

// Whether a program not of ours has shown its window: the window manager lists the mapped
// top-level windows on the root window (_NET_CLIENT_LIST), each with its process (_NET_WM_PID).
namespace parvix::bench {

bool clientWindowShown(long long pid);

} // namespace parvix::bench
