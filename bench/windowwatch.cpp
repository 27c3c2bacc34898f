/*
 * Answers whether the window manager lists a top-level window belonging to a given process, by
 * asking the X server over XCB. On the first call, clientWindowShown connects and keeps the
 * connection, the root window and two atoms in function statics. Each call then reads the root's
 * client list and, for each window in it, that window's process property, and compares it with the
 * pid. Built without PARVIX_BENCH_XCB, the function always returns false.
 */
#include "windowwatch.h"

#ifdef PARVIX_BENCH_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace parvix::bench {

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // With only_if_exists set to 0 the server creates the atom if it is absent; a missing reply
    // gives XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // XCB replies are released with free, and freeing a null reply does nothing.
    std::free(reply);
    return found;
}

// The 32-bit values of a window's property.
std::vector<uint32_t> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // Reads from offset 0, at most 4096 32-bit units, without deleting the property.
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 4096), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The value length is in bytes, so 12 bytes become 3 entries.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

} // namespace

bool clientWindowShown(long long pid)
{
    // The connection is made on the first call only, so if it fails, every later call returns
    // false too.
    static xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection))
        return false;
    // Uses the root window of the first screen.
    static const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    static const xcb_atom_t clientList = atom(connection, "_NET_CLIENT_LIST");
    static const xcb_atom_t windowPid = atom(connection, "_NET_WM_PID");
    for (uint32_t window : property(connection, root, clientList, XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> owner = property(connection, window, windowPid, XCB_ATOM_CARDINAL);
        // Windows with an empty _NET_WM_PID are skipped, and the pid is truncated to 32 bits for
        // the comparison.
        if (!owner.empty() && owner.front() == uint32_t(pid))
            return true;
    }
    return false;
}

} // namespace parvix::bench

#else

// Without libxcb the peer's window is never seen, and its start-up is not measured.
bool parvix::bench::clientWindowShown(long long)
{
    return false;
}

#endif
