#include "process.h"

#include "gbkcodec.h"
#include "paths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace parvix {

namespace {

// waitpid without blocking; a child it reaps is no longer one of the workbench's own.
pid_t reap(pid_t pid, int *status = nullptr)
{
    const pid_t got = ::waitpid(pid, status, WNOHANG);
    if (got == pid)
        forgetChild(pid);
    return got;
}

// Children that ended after their caller let go of them. Each is watched through its pidfd
// and reaped the moment it ends, so none stays behind as a zombie; a child without a pidfd
// is looked at (without blocking) whenever another child is started or let go.
class Reaper : public QObject {
public:
    static Reaper *instance()
    {
        static QPointer<Reaper> reaper;
        if (!reaper && QCoreApplication::instance())
            reaper = new Reaper(QCoreApplication::instance());
        return reaper;
    }

    void adopt(pid_t pid, int pidfd)
    {
        if (pidfd < 0) {
            m_unwatched.push_back(pid);
            return;
        }
        auto *notifier = new QSocketNotifier(pidfd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [notifier, pid, pidfd] {
            notifier->setEnabled(false);
            reap(pid);
            ::close(pidfd);
            notifier->deleteLater();
        });
    }

    static void sweep(std::vector<pid_t> &pids)
    {
        std::erase_if(pids, [](pid_t pid) { return reap(pid) != 0; });
    }

    void sweep() { sweep(m_unwatched); }

private:
    using QObject::QObject;
    std::vector<pid_t> m_unwatched;
};

// Used only when there is no application object to watch with.
std::vector<pid_t> &unwatchedWithoutApplication()
{
    static std::vector<pid_t> pids;
    return pids;
}

void sweepLeftovers()
{
    if (Reaper *reaper = Reaper::instance())
        reaper->sweep();
    Reaper::sweep(unwatchedWithoutApplication());
}

int openPidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
    // A pidfd is always close-on-exec.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

QByteArray nativeArgument(const Text &argument)
{
    return nativeName(decodeGbk(argument));
}

// The workbench's environment with the given entries laid over it.
std::vector<QByteArray> childEnvironment(const QStringList &overrides)
{
    std::vector<QByteArray> entries;
    for (char **entry = environ; entry && *entry; ++entry)
        entries.emplace_back(*entry);
    for (const QString &override : overrides) {
        const QByteArray entry = override.toLocal8Bit();
        const qsizetype equals = entry.indexOf('=');
        const QByteArray name = entry.left(equals < 0 ? entry.size() : equals + 1);
        std::erase_if(entries, [&](const QByteArray &e) { return e.startsWith(name); });
        entries.push_back(entry);
    }
    return entries;
}

std::vector<char *> pointers(std::vector<QByteArray> &strings)
{
    std::vector<char *> result;
    result.reserve(strings.size() + 1);
    for (QByteArray &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

unsigned decodeStatus(int status)
{
    if (WIFEXITED(status))
        return static_cast<unsigned>(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return 128u + static_cast<unsigned>(WTERMSIG(status));
    return kStillActive;
}

} // namespace

OsFamily queryOsFamily()
{
    return {OsKind::Linux, 0};
}

Text quoteForShell(std::string_view word)
{
    Text quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

bool createPipe(Pipe &pipe)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        pipe = {};
        return false;
    }
    pipe.readEnd = ends[0];
    pipe.writeEnd = ends[1];
    return true;
}

bool startChild(const std::vector<Text> &arguments, const ChildSettings &settings, int outputFd,
                ChildProcess &child)
{
    child = {};
    sweepLeftovers();
    if (arguments.empty())
        return false;

    std::vector<QByteArray> argv;
    for (const Text &argument : arguments)
        argv.push_back(nativeArgument(argument));
    std::vector<QByteArray> envp = childEnvironment(settings.environment);
    std::vector<char *> argvPointers = pointers(argv);
    std::vector<char *> envpPointers = pointers(envp);
    const QByteArray directory = nativeName(settings.workingDirectory);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    // Whatever the workbench holds open without close-on-exec stays with the workbench.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!directory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.constData());

    // The child starts with no blocked signals and the usual dispositions, whatever the
    // workbench has set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    // A compiler run leads a process group of its own, so that its end reaches the compiler's
    // own children too.
    if (settings.role == ChildRole::Compiler) {
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);

    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argvPointers[0], &actions, &attributes,
                                      argvPointers.data(), envpPointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return false;

    child.pid = pid;
    child.pidfd = openPidfd(pid);
    rememberChild(settings.role, pid);
    return true;
}

unsigned bytesWaiting(int fd)
{
    int count = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<unsigned>(count);
}

int readBytes(int fd, char *buffer, int count)
{
    if (fd < 0 || count <= 0)
        return 0;
    ssize_t got;
    do {
        got = ::read(fd, buffer, static_cast<size_t>(count));
    } while (got < 0 && errno == EINTR);
    return got < 0 ? 0 : static_cast<int>(got);
}

bool queryExitCode(ChildProcess &child, unsigned &exitCode)
{
    if (child.pid <= 0)
        return false;
    if (!child.reaped) {
        int status = 0;
        const pid_t got = reap(child.pid, &status);
        if (got == 0) {
            exitCode = kStillActive;
            return true;
        }
        if (got != child.pid)
            return false; // someone else took the child's status
        child.reaped = true;
        child.exitCode = decodeStatus(status);
    }
    exitCode = child.exitCode;
    return true;
}

ChildEndWatch::ChildEndWatch(const ChildProcess &child)
{
    if (child.pidfd >= 0) {
        m_waker = std::make_unique<QSocketNotifier>(child.pidfd, QSocketNotifier::Read);
    } else if (child.pid > 0) {
        // Without a pidfd nothing tells us of the end, so look now and then instead.
        auto timer = std::make_unique<QTimer>();
        timer->start(50);
        m_waker = std::move(timer);
    }
}

ChildEndWatch::~ChildEndWatch() = default;

void waitForChildEnd(ChildProcess &child)
{
    QEventLoop loop;
    const ChildEndWatch watch(child);
    unsigned exitCode = 0;
    while (queryExitCode(child, exitCode) && exitCode == kStillActive)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void closeHandle(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void releaseChild(ChildProcess &child)
{
    if (child.pid > 0 && !child.reaped) {
        if (reap(child.pid) == 0) {
            if (Reaper *reaper = Reaper::instance()) {
                reaper->adopt(child.pid, child.pidfd);
                child.pidfd = -1; // the reaper closes it
            } else {
                unwatchedWithoutApplication().push_back(child.pid);
            }
        }
    }
    closeHandle(child.pidfd);
    child = {};
    sweepLeftovers();
}

} // namespace parvix
