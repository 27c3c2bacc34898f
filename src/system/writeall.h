#pragma once

// A plain POSIX write of every byte, for the small programs beside the workbench (the console
// launcher and the compiler front), which link nothing of ours.

#include <cerrno>
#include <string_view>
#include <unistd.h>

namespace parvix {

// Writes all the bytes to fd, going on after an interrupted write; false when a write fails.
inline bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

} // namespace parvix
