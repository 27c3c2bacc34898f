// parvix-console PROGRAM [ARGUMENT...]: what the console window runs for a learner's program.
// It runs the program in the window, waits for its end and then knows, as no shell can
// (a status above 128 may be the program's own), whether a signal ended it. An ordinary end
// leaves a line with the program's status and the time it ran, a crash a line that names
// it; either waits for Enter, so the learner can read what the program printed. An end from
// outside (the stop button, Ctrl+C, the window closed) closes the window at once.
#include "consoleend.h"
#include "processtree.h"
#include "writeall.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Ends the window with a line under the program's output: first an empty line, whether or
// not the output ended its last line. On a terminal, blanks up to the last column move the
// cursor to a fresh line only when it is not at a line's start already (a terminal wraps
// just before the next character, not at the last column), and the carriage return then
// goes to that line's start.
void showEndLine(const std::string &line)
{
    winsize size {};
    std::string bytes;
    if (::isatty(1) && ::ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        bytes = std::string(size.ws_col - 1u, ' ') + '\r';
    parvix::writeAll(1, bytes + "\n" + line + "\n");
}

// Waits for a fresh Enter: lines typed ahead that the program never read do not close the
// window before the learner has seen it. Ctrl+C closes it too, and so does the end of input.
void waitForEnter()
{
    std::signal(SIGINT, SIG_DFL);
    if (::isatty(0))
        ::tcflush(0, TCIFLUSH);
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
    const auto started = std::chrono::steady_clock::now();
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
    const auto ran = std::chrono::steady_clock::now() - started;
    if (WIFEXITED(status)) {
        showEndLine(parvix::ordinaryEndLine(WEXITSTATUS(status), ran));
        waitForEnter();
        return WEXITSTATUS(status);
    }
    const int signal = WTERMSIG(status);
    if (parvix::endKeepsConsoleOpen(signal)) {
        showEndLine(parvix::abnormalEndLine(signal));
        waitForEnter();
    }
    return 128 + signal;
}
