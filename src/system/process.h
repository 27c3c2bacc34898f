#pragma once

#include "ownedprocesses.h"
#include "text.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace parvix {

// The process services of our layer: the one module that starts child processes. Every
// descriptor it makes is close-on-exec, so no other child inherits it; a child gets only
// its three standard descriptors.

// The exit code that the system reads while a child still runs (STILL_ACTIVE).
inline constexpr unsigned kStillActive = 259;

// The operating-system family as the system asks for it. On Windows the family is a number
// (above 2 the NT family, 2 or below the older one). Linux has no such number: it is its own
// kind, so no number can be mistaken for it.
enum class OsKind { Windows, Linux };
struct OsFamily {
    OsKind kind = OsKind::Linux;
    int windowsFamily = 0; // meaningful for OsKind::Windows only
};
OsFamily queryOsFamily(); // {OsKind::Linux} here

// What a child gets besides its arguments.
struct ChildSettings {
    QString workingDirectory; // native path; empty: the workbench's own
    QStringList environment;  // "NAME=value" entries laid over the workbench's environment
    ChildRole role = ChildRole::Plain; // what is kept of it until it is reaped
    std::optional<QPoint> windowPlace = std::nullopt; // where a console window opens, on the screen
};

struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
};

struct ChildProcess {
    pid_t pid = -1;
    int pidfd = -1;     // readable once the child has ended; -1 when it could not be opened
    bool reaped = false;
    unsigned exitCode = 0;
};

// A path (or any word) quoted for the POSIX shell: in single quotes, an embedded ' written
// as '\''. Nothing inside (blanks, quotes, $, ;, &) keeps a meaning for the shell.
Text quoteForShell(std::string_view word);

// An anonymous pipe with both ends close-on-exec. False, with both ends -1, on failure.
bool createPipe(Pipe &pipe);

// Starts arguments[0] (searched on PATH when it has no '/') with the arguments. Each
// argument is a Text and goes to the child as its native (UTF-8) form. Standard input is
// /dev/null; standard output and standard error are outputFd, or /dev/null for -1. False,
// with the record left empty, when the program cannot be started.
bool startChild(const std::vector<Text> &arguments, const ChildSettings &settings, int outputFd,
                ChildProcess &child);

// The number of bytes waiting in a pipe, none of them taken out; 0 when it cannot be asked.
unsigned bytesWaiting(int fd);

// Reads at most count bytes; the number read, 0 at end of file or on failure.
int readBytes(int fd, char *buffer, int count);

// kStillActive while the child runs, its exit status once it has ended (128 + the signal
// number for a child that a signal ended). Reaps an ended child. False, with exitCode left
// as it was, when there is no child to ask.
bool queryExitCode(ChildProcess &child, unsigned &exitCode);

// While it lives, the child's end wakes the event loop: a notifier on its pidfd, or, without
// one, a look every 50 ms.
class ChildEndWatch {
public:
    explicit ChildEndWatch(const ChildProcess &child);
    ~ChildEndWatch();
    ChildEndWatch(const ChildEndWatch &) = delete;
    ChildEndWatch &operator=(const ChildEndWatch &) = delete;

private:
    std::unique_ptr<QObject> m_waker;
};

// Sleeps in the event loop, with window events running, until the child has ended.
void waitForChildEnd(ChildProcess &child);

// Closes a descriptor and sets it to -1; nothing for -1.
void closeHandle(int &fd);

// Lets go of the record. A child that still runs goes on by itself; it is reaped without
// blocking as soon as it ends, so no zombie stays behind.
void releaseChild(ChildProcess &child);

} // namespace parvix
