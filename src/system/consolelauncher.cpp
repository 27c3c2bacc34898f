// parvix-console PROGRAM [ARGUMENT...]: what the console window runs for a learner's program.
// It runs the program in the window, waits for its end and then knows, as no shell can
// (a status above 128 may be the program's own), whether a signal ended it. An ordinary end
// closes the window with the program's status; a crash leaves its line in the window and
// waits for Enter.
#include "consoleend.h"
#include "processtree.h"
#include "writeall.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void waitForEnter()
{
    char c = 0;
    for (;;) {
        const ssize_t got = ::read(0, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || c == '\n')
            return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 127;
    // Whatever the program starts stays beneath the launcher, even once its parent has gone or
    // it has left the session: orphans come to the launcher instead of to the system's first
    // process. So the workbench's stop button finds all of it here, and what is left when the
    // launcher ends, ends with it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::atexit([] { parvix::endDescendants(::getpid()); });
    // Ctrl+C and Ctrl+\ in the window are meant for the program; the launcher stays to see
    // how it ended.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    const pid_t pid = ::fork();
    if (pid < 0)
        return 127;
    if (pid == 0) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        ::execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return 127;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    const int signal = WTERMSIG(status);
    if (parvix::endKeepsConsoleOpen(signal)) {
        parvix::writeAll(1, "\n" + parvix::abnormalEndLine(signal) + "\n");
        waitForEnter();
    }
    return 128 + signal;
}
