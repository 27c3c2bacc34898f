#pragma once

// The processes beneath a process, found by their parent links in /proc, and their end.
// Shared by the console launcher (parvix-console) and the workbench. Plain C++: the launcher
// links nothing else.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace parvix {

// The parent of a process as /proc tells it; -1 when it has gone. The command name may hold
// blanks and parentheses, so the fields are read after its last ')'.
inline pid_t parentOf(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE *file = std::fopen(path, "re");
    if (!file)
        return -1;
    char line[1024];
    const size_t got = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[got] = '\0';
    const char *close = nullptr;
    for (const char *c = line; *c; ++c)
        if (*c == ')')
            close = c;
    int parent = -1;
    char state = 0;
    if (!close || std::sscanf(close + 1, " %c %d", &state, &parent) != 2)
        return -1;
    return pid_t(parent);
}

// Every process whose chain of parents leads to root, root itself not among them.
inline std::vector<pid_t> descendantsOf(pid_t root)
{
    std::vector<std::pair<pid_t, pid_t>> links; // (process, parent)
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            char *end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (pid > 0 && *end == '\0')
                links.emplace_back(pid_t(pid), parentOf(pid_t(pid)));
        }
        ::closedir(proc);
    }
    std::vector<pid_t> found{root};
    for (size_t i = 0; i < found.size(); ++i)
        for (const auto &[pid, parent] : links)
            if (parent == found[i] && std::find(found.begin(), found.end(), pid) == found.end())
                found.push_back(pid);
    found.erase(found.begin());
    return found;
}

// Ends every process beneath root (SIGKILL). Each one found is stopped first, so that none
// can start another between the look and the end; the look is made again until it finds
// no new one. Processes that another user's rights protect are left alone by the system.
// Returns how many were ended.
inline int endDescendants(pid_t root)
{
    std::vector<pid_t> stopped;
    for (int round = 0; round < 100; ++round) {
        bool more = false;
        for (const pid_t pid : descendantsOf(root)) {
            if (std::find(stopped.begin(), stopped.end(), pid) != stopped.end())
                continue;
            if (::kill(pid, SIGSTOP) == 0) {
                stopped.push_back(pid);
                more = true;
            }
        }
        if (!more)
            break;
    }
    int ended = 0;
    for (const pid_t pid : stopped)
        if (::kill(pid, SIGKILL) == 0)
            ++ended;
    return ended;
}

} // namespace parvix
