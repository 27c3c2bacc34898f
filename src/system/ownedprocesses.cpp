/*
 * Keeps a fixed table of processes the workbench must end, which both the event loop and a signal
 * handler or exit routine can walk. rememberChild claims a free slot by a compare-exchange to -1
 * before setting role and pid, so a reader never takes a half-filled slot for a live one;
 * forgetChild clears every slot holding the pid. Compiler entries are killed as process groups,
 * while console entries are searched for console launcher processes whose descendants are ended.
 * The first recorded child registers endEverythingStarted as an exit routine.
 */
#include "ownedprocesses.h"

#include "consoleend.h"
#include "nativenames.h"
#include "processtree.h"
#include "programexit.h"
#include "runenvironment.h"

#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace parvix {

namespace {

// Fixed records of plain atomics, so that a signal handler may read them while the event loop
// writes them. A pid of 0 marks a free record.
struct Record {
    std::atomic<pid_t> pid{0};
    std::atomic<ChildRole> role{ChildRole::Plain};
};
// With all 64 slots taken, rememberChild records nothing more.
constexpr int kRecords = 64;
Record records[kRecords];
std::atomic<unsigned> stops{0};

// The console launcher's executable as /proc names it, links resolved.
QByteArray consoleLauncherTarget()
{
    // canonicalFilePath resolves links as the exe link in /proc does; it is empty when the
    // launcher is missing, and then endProgramsBeneath matches nothing.
    const QString launcher = runEnvironment().runFolder + QLatin1Char('/') + QLatin1String(consoleLauncherName);
    return nativeName(QFileInfo(launcher).canonicalFilePath());
}

QByteArray executableOf(pid_t pid)
{
    char link[4096];
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t length = ::readlink(path.constData(), link, sizeof link);
    // Empty when the link cannot be read or may have been cut off at the buffer size.
    return length > 0 && length < ssize_t(sizeof link) ? QByteArray(link, length) : QByteArray();
}

int endProgramsBeneath(pid_t terminal, const QByteArray &launcher)
{
    int ended = 0;
    // Only console launcher processes are matched, and only their descendants are ended; the
    // launcher itself and the terminal are not signalled here.
    std::vector<pid_t> beneath = descendantsOf(terminal);
    beneath.insert(beneath.begin(), terminal); // a terminal may run the launcher in its own process
    for (const pid_t pid : beneath)
        if (!launcher.isEmpty() && executableOf(pid) == launcher)
            ended += endDescendants(pid);
    return ended;
}

} // namespace

void rememberChild(ChildRole role, pid_t pid)
{
    if (role == ChildRole::Plain || pid <= 0)
        return;
    // The static initialiser runs once, on the first Compiler or Console child, so the exit
    // routine is registered at most once.
    static const bool registered = [] {
        registerExitRoutine(endEverythingStarted);
        return true;
    }();
    (void)registered;
    for (Record &record : records) {
        pid_t free = 0;
        // The -1 reserves the slot: readers treat it as neither free nor live until role and pid
        // are set.
        if (record.pid.compare_exchange_strong(free, -1)) {
            record.role = role;
            record.pid = pid;
            return;
        }
    }
}

void forgetChild(pid_t pid)
{
    for (Record &record : records) {
        pid_t expected = pid;
        // Every slot holding this pid is cleared, duplicates included.
        record.pid.compare_exchange_strong(expected, 0);
    }
}

int endCompilesInProgress()
{
    ++stops;
    int ended = 0;
    for (Record &record : records) {
        const pid_t pid = record.pid;
        // The negative pid addresses the whole process group the compiler leads.
        if (pid > 0 && record.role == ChildRole::Compiler && ::kill(-pid, SIGKILL) == 0)
            ++ended;
    }
    return ended;
}

unsigned compileStopCount()
{
    return stops;
}

int endConsolePrograms()
{
    const QByteArray launcher = consoleLauncherTarget();
    int ended = 0;
    for (Record &record : records) {
        const pid_t pid = record.pid;
        if (pid > 0 && record.role == ChildRole::Console)
            ended += endProgramsBeneath(pid, launcher);
    }
    return ended;
}

void endEverythingStarted()
{
    endCompilesInProgress();
    for (Record &record : records) {
        const pid_t pid = record.pid;
        if (pid > 0 && record.role == ChildRole::Console) {
            // Unlike endConsolePrograms, this ends everything beneath the terminal and the
            // terminal itself, whatever its executable.
            endDescendants(pid);
            ::kill(pid, SIGKILL);
        }
    }
}

} // namespace parvix
