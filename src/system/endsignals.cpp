/*
 * Relays SIGTERM and SIGHUP through a nonblocking close-on-exec pipe: the handler writes each
 * signal's number as one byte, and the read end's notifier passes it to the stored routine.
 */
#include "endsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace parvix {

namespace {

int signalPipe[2] = {-1, -1};

std::function<void(int)> &endRoutine()
{
    static std::function<void(int)> routine;
    return routine;
}

void onEndSignal(int signal)
{
    // Keeps errno as the interrupted code left it.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

} // namespace

void watchEndSignals(std::function<void(int signal)> routine)
{
    endRoutine() = std::move(routine);
    if (signalPipe[0] >= 0)
        return;
    // If the pipe cannot be made, no handler is installed and both signals keep their default
    // action.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Lives as long as the process: the signals may come at any time until it ends.
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        unsigned char number = 0;
        // Reads until the nonblocking pipe is empty, so several signals queued before one
        // notification each reach the routine.
        while (::read(signalPipe[0], &number, 1) == 1)
            if (endRoutine())
                endRoutine()(number);
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace parvix
