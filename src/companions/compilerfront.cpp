// g++.exe, the compiler that the workbench starts for both of its runs. It runs the system's
// g++ (its absolute path is compiled in) under bounds that no learner's program needs, and
// lets the build run take the program that the diagnostic run has just built from the very
// same source instead of compiling that source a second time.
//
// The diagnostic run is "g++.exe FILE" with its standard error in a file; the front adds
// "-MD -MF <private file>" so that g++ lists every file the compile read, and after a
// successful run it keeps, in a private stamp beside a.out, what decides the result: the
// compiler, the arguments and the environment g++ reads, the source's bytes, every included
// file's identity, a.out's identity and the diagnostics. The build run "g++.exe FILE -o OUT"
// compares all of it with what is there now and, when nothing differs, copies a.out to OUT
// and writes the same diagnostics. Any other use runs g++ with its own arguments.
#include "writeall.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using parvix::writeAll;

constexpr const char *kRealCompiler = PARVIX_REAL_COMPILER;

// The bounds, each lowered to what the caller set already when that is lower. Measured on
// g++ 12 (cc1plus, as and collect2/ld under g++ -O0 and -O2): an iostream hello needs 87 MB of
// address space and 0.7 s of CPU; <bits/stdc++.h> 231 MB and 3 s; a program that instantiates
// 40 sets of map/function/regex/tuple templates 700 MB of cc1plus (as: 250 MB) and 21-36 s; the
// largest file any of them writes (its assembly) is 2.2 MB.
// - 1536 MB of address space: twice the heaviest compile. cc1plus doubles its buffer when it
//   reads "/dev/zero", so it fails at the 1 GB step, after about 5 s.
// - 120 s of CPU for each program (SIGXCPU; SIGKILL 5 s later).
// - 256 MB for any file it writes, diagnostics included: a hundred times the largest seen.
constexpr rlim_t kMiB = 1024 * 1024;
struct Bound {
    int resource;
    rlim_t soft;
    rlim_t hard;
};
constexpr Bound kBounds[] = {
    {RLIMIT_AS, 1536 * kMiB, 1536 * kMiB},
    {RLIMIT_CPU, 120, 125},
    {RLIMIT_FSIZE, 256 * kMiB, 256 * kMiB},
};

// Why a compile ended under a bound, from what g++ or the program it ran wrote, in this order.
enum class Cause { None, Memory, CpuTime, FileSize, Killed };
struct CauseMarker {
    std::string_view text;
    Cause cause;
};
constexpr CauseMarker kCauseMarkers[] = {
    {"CPU time limit exceeded", Cause::CpuTime},
    {"File size limit exceeded", Cause::FileSize},
    {"out of memory", Cause::Memory},
    {"memory exhausted", Cause::Memory},
    {"Cannot allocate memory", Cause::Memory},
    {"Killed signal terminated program", Cause::Killed},
};

// The private files in the folder where the diagnostic run builds a.out.
constexpr const char *kStamp = ".parvix-build-stamp";
constexpr const char *kDependencies = ".parvix-build-deps";
constexpr const char *kDefaultOutput = "a.out";
constexpr std::string_view kStampHeader = "parvix build stamp 1";
// Diagnostics longer than this are not kept for a second telling.
constexpr off_t kDiagnosticsKept = 1024 * 1024;

// What g++ reads from the environment that can change what it builds or says.
constexpr const char *kCompilerEnvironment[] = {
    "PATH", "GCC_EXEC_PREFIX", "COMPILER_PATH", "LIBRARY_PATH", "CPATH", "C_INCLUDE_PATH",
    "CPLUS_INCLUDE_PATH", "OBJC_INCLUDE_PATH", "DEPENDENCIES_OUTPUT", "SUNPRO_DEPENDENCIES",
    "SOURCE_DATE_EPOCH", "GCC_COMPARE_DEBUG", "GCC_COLORS", "GCC_URLS", "LD_RUN_PATH",
    "LD_LIBRARY_PATH", "LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "TMPDIR",
};

volatile sig_atomic_t g_termination = 0; // the termination signal the front received
volatile pid_t g_forwardTo = 0;          // whom it passes a termination on to (kill's pid)

constexpr int kTerminations[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void passTerminationOn(int signal)
{
    g_termination = signal;
    if (g_forwardTo != 0)
        ::kill(g_forwardTo, signal);
}

std::optional<std::string> readAll(int fd)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer, size_t(got));
    }
}

std::optional<std::string> readFile(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto bytes = readAll(fd);
    ::close(fd);
    return bytes;
}

long long nanoseconds(const timespec &t)
{
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A file's identity: a rewrite, a rename over it or a change of its mode all change it.
std::string identity(const struct stat &st)
{
    return std::to_string(st.st_dev) + ' ' + std::to_string(st.st_ino) + ' ' + std::to_string(st.st_size) + ' '
           + std::to_string(st.st_mode) + ' ' + std::to_string(nanoseconds(st.st_mtim)) + ' '
           + std::to_string(nanoseconds(st.st_ctim));
}

void applyBounds()
{
    for (const Bound &bound : kBounds) {
        rlimit limit {};
        if (::getrlimit(bound.resource, &limit) != 0)
            continue;
        limit.rlim_max = std::min(limit.rlim_max, bound.hard);
        limit.rlim_cur = std::min({limit.rlim_cur, bound.soft, limit.rlim_max});
        ::setrlimit(bound.resource, &limit);
    }
}

rlim_t currentBound(int resource)
{
    rlimit limit {};
    ::getrlimit(resource, &limit);
    return limit.rlim_cur;
}

// A size bound as the line gives it: in MB, or in KB below one MB.
std::string sizeText(rlim_t bytes)
{
    return bytes >= kMiB ? std::to_string(bytes / kMiB) + " MB" : std::to_string(bytes / 1024) + " KB";
}

std::string compilerName()
{
    const char *slash = std::strrchr(kRealCompiler, '/');
    return slash ? slash + 1 : kRealCompiler;
}

// The one line that says why a compile ended under a bound. It reads as g++'s own error
// lines do, so that it counts as the error it is.
std::string causeLine(Cause cause)
{
    std::string why;
    switch (cause) {
    case Cause::Memory:
        why = "编译器用尽了给它的内存（上限 " + sizeText(currentBound(RLIMIT_AS))
              + "），编译被终止。请检查程序，例如 #include 的是不是正确的文件。";
        break;
    case Cause::CpuTime:
        why = "编译用时超过了上限（" + std::to_string(currentBound(RLIMIT_CPU)) + " 秒），编译被终止。";
        break;
    case Cause::FileSize:
        why = "编译器写出的文件超过了上限（" + sizeText(currentBound(RLIMIT_FSIZE)) + "），编译被终止。";
        break;
    case Cause::Killed:
        why = "编译器被系统强行终止（可能是内存不足），编译没有完成。";
        break;
    case Cause::None:
        return {};
    }
    return compilerName() + ": error: " + why + "\n";
}

Cause causeOf(int status, std::string_view diagnostics)
{
    if (WIFSIGNALED(status)) {
        switch (WTERMSIG(status)) {
        case SIGXCPU:
            return Cause::CpuTime;
        case SIGXFSZ:
            return Cause::FileSize;
        case SIGKILL:
            return Cause::Killed;
        default:
            return Cause::None;
        }
    }
    if (WEXITSTATUS(status) == 0)
        return Cause::None;
    for (const CauseMarker &marker : kCauseMarkers) {
        if (diagnostics.find(marker.text) != std::string_view::npos)
            return marker.cause;
    }
    return Cause::None;
}

// What the compiler writes to standard error while it runs, read back afterwards, when
// standard error is a regular file (the diagnostic run's "2> out.info").
class ErrorFile {
public:
    ErrorFile()
    {
        struct stat st {};
        if (::fstat(2, &st) != 0 || !S_ISREG(st.st_mode))
            return;
        m_start = ::lseek(2, 0, SEEK_CUR);
        m_file = st;
    }
    bool readable() const { return m_start >= 0; }

    // The bytes written since the start, or at most the last `tail` of them.
    std::optional<std::string> written(off_t tail) const
    {
        if (!readable())
            return std::nullopt;
        const off_t end = ::lseek(2, 0, SEEK_CUR);
        const int fd = ::open("/proc/self/fd/2", O_RDONLY | O_CLOEXEC);
        if (end < m_start || fd < 0)
            return std::nullopt;
        struct stat st {};
        std::optional<std::string> bytes;
        if (::fstat(fd, &st) == 0 && st.st_dev == m_file.st_dev && st.st_ino == m_file.st_ino) {
            const off_t from = std::max(m_start, end - tail);
            std::string read(size_t(end - from), '\0');
            if (::pread(fd, read.data(), read.size(), from) == ssize_t(read.size()))
                bytes = std::move(read);
        }
        ::close(fd);
        return bytes;
    }
    bool longerThan(off_t size) const { return ::lseek(2, 0, SEEK_CUR) - m_start > size; }

private:
    off_t m_start = -1;
    struct stat m_file {};
};

void restoreSignals(const sigset_t &mask)
{
    for (int signal : kTerminations)
        std::signal(signal, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
}

// Runs the system's g++ with the arguments and returns its wait status. A termination that
// the front receives meanwhile goes on to the compiler's whole process group; when the front
// ends in any other way (SIGKILL), a watcher in that group ends the group.
int runCompiler(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv {const_cast<char *>(kRealCompiler)};
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    // At a terminal, the compiler stays in the terminal's foreground group, which Ctrl+C
    // and Ctrl+Z reach whole, and where it may read the terminal.
    const bool atTerminal = ::isatty(0) && ::tcgetpgrp(0) == ::getpgrp();
    sigset_t blocked, saved;
    sigemptyset(&blocked);
    for (int signal : kTerminations)
        sigaddset(&blocked, signal);
    ::sigprocmask(SIG_BLOCK, &blocked, &saved);

    const pid_t child = ::fork();
    if (child < 0) {
        ::sigprocmask(SIG_SETMASK, &saved, nullptr);
        return 127 << 8;
    }
    if (child == 0) {
        if (!atTerminal)
            ::setpgid(0, 0);
        restoreSignals(saved);
        ::execv(kRealCompiler, argv.data());
        writeAll(2, compilerName() + ": " + std::strerror(errno) + ": " + kRealCompiler + "\n");
        _exit(127);
    }
    int watchPipe[2] = {-1, -1};
    pid_t watcher = -1;
    if (!atTerminal) {
        ::setpgid(child, child);
        if (::pipe2(watchPipe, O_CLOEXEC) == 0) {
            watcher = ::fork();
            if (watcher == 0) {
                ::setpgid(0, child);
                ::close(watchPipe[1]);
                char c;
                while (::read(watchPipe[0], &c, 1) < 0 && errno == EINTR) {
                }
                ::kill(-child, SIGKILL);
                _exit(0);
            }
            ::close(watchPipe[0]);
        }
        g_forwardTo = -child;
    } else {
        g_forwardTo = child;
    }
    if (g_termination != 0)
        ::kill(g_forwardTo, g_termination);
    ::sigprocmask(SIG_SETMASK, &saved, nullptr);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    g_forwardTo = 0;
    if (watcher > 0) {
        // What the compiler left running in its group ends with it.
        ::close(watchPipe[1]);
        while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return status;
}

// Ends the front by the signal, as the process it stands for would have ended.
[[noreturn]] void endBySignal(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

// Ends the front as g++ ended: with its exit code, or by the same signal.
[[noreturn]] void endAs(int status)
{
    if (WIFSIGNALED(status))
        endBySignal(WTERMSIG(status));
    std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// Runs g++ and, when a bound ended it, adds the line that says which.
int compileAndTell(const std::vector<std::string> &arguments, const ErrorFile &errors)
{
    const int status = runCompiler(arguments);
    if (g_termination != 0 || status == 0)
        return status;
    const std::string said = errors.written(64 * 1024).value_or(std::string());
    const Cause cause = causeOf(status, said);
    if (cause != Cause::None) {
        writeAll(2, causeLine(cause));
        // A compiler that a signal ended reads as a failed compile, as g++ reports one.
        if (WIFSIGNALED(status))
            return 1 << 8;
    }
    return status;
}

// The files a dependency rule names after its target, as GCC writes them ("\ " for a blank,
// "$$" for "$", "\#" for "#", "\" at a line's end to go on). Nothing for anything it cannot
// read for sure.
std::optional<std::vector<std::string>> parseDependencies(std::string_view rule)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < rule.size(); ++i) {
        char c = rule[i];
        if (c == '\\' && i + 1 < rule.size() && rule[i + 1] == '\n') {
            ++i;
            c = ' ';
        } else if (c == '\\') {
            if (i + 1 >= rule.size() || std::string_view(" \t#").find(rule[i + 1]) == std::string_view::npos)
                return std::nullopt;
            c = rule[++i];
            word += c;
            inWord = true;
            continue;
        } else if (c == '$') {
            if (i + 1 >= rule.size() || rule[i + 1] != '$')
                return std::nullopt;
            ++i;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    if (words.empty() || words.front().empty() || words.front().back() != ':')
        return std::nullopt;
    words.erase(words.begin());
    if (words.empty())
        return std::nullopt;
    return words;
}

// Everything that decides what the run builds from `source` into a.out, as one byte string:
// equal strings, equal programs.
std::optional<std::string> fingerprint(const std::string &source, const std::vector<std::string> &dependencies,
                                       const struct stat &output)
{
    std::string print(kStampHeader);
    print += '\0';
    struct stat st {};
    if (::stat(kRealCompiler, &st) != 0)
        return std::nullopt;
    print += std::string(kRealCompiler) + '\0' + identity(st) + '\0' + source + '\0';
    for (const char *name : kCompilerEnvironment) {
        const char *value = std::getenv(name);
        print += std::string(name) + (value ? "=" + std::string(value) : std::string()) + '\0';
    }
    print += identity(output) + '\0';
    for (const std::string &file : dependencies) {
        if (file == source)
            continue;
        if (::stat(file.c_str(), &st) != 0)
            return std::nullopt;
        print += file + '\0' + identity(st) + '\0';
    }
    const auto text = readFile(source.c_str());
    if (!text)
        return std::nullopt;
    print += std::to_string(text->size()) + '\0' + *text;
    return print;
}

// The stamp: the dependencies, the diagnostics, then the fingerprint, each field ended by a
// zero byte (the diagnostics after their length).
struct Stamp {
    std::vector<std::string> dependencies;
    std::string diagnostics;
    std::string fingerprint;
};

std::string encodeStamp(const Stamp &stamp)
{
    std::string bytes = std::to_string(stamp.dependencies.size()) + '\0';
    for (const std::string &file : stamp.dependencies)
        bytes += file + '\0';
    bytes += std::to_string(stamp.diagnostics.size()) + '\0' + stamp.diagnostics;
    return bytes + stamp.fingerprint;
}

std::optional<Stamp> decodeStamp(std::string_view bytes)
{
    auto field = [&bytes]() -> std::optional<std::string> {
        const size_t end = bytes.find('\0');
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string value(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
        return value;
    };
    auto count = [&field]() -> std::optional<size_t> {
        const auto text = field();
        if (!text || text->empty() || text->size() > 12 || text->find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return size_t(std::stoull(*text));
    };
    Stamp stamp;
    const auto files = count();
    if (!files)
        return std::nullopt;
    for (size_t i = 0; i < *files; ++i) {
        auto file = field();
        if (!file)
            return std::nullopt;
        stamp.dependencies.push_back(std::move(*file));
    }
    const auto length = count();
    if (!length || *length > bytes.size())
        return std::nullopt;
    stamp.diagnostics = std::string(bytes.substr(0, *length));
    stamp.fingerprint = std::string(bytes.substr(*length));
    return stamp;
}

// The stamp is trusted only in a folder that no one else may write, as the drive folders are.
bool privateFolder()
{
    struct stat st {};
    return ::stat(".", &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool isOperand(const std::string &argument)
{
    return !argument.empty() && argument[0] != '-' && argument[0] != '@';
}

// "FILE": one source, built into the default a.out.
bool isDiagnosticRun(const std::vector<std::string> &arguments)
{
    return arguments.size() == 1 && isOperand(arguments[0]);
}

// "FILE -o OUT": the same source, built into another file.
bool isBuildRun(const std::vector<std::string> &arguments)
{
    return arguments.size() == 3 && isOperand(arguments[0]) && arguments[1] == "-o" && isOperand(arguments[2])
           && arguments[2] != arguments[0] && arguments[2] != kDefaultOutput;
}

// Writes bytes to a temporary file beside the target and renames it over the target.
bool replaceFile(const std::string &target, std::string_view bytes, mode_t mode)
{
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    const bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::close(fd) == 0
                    && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::close(fd);
        ::unlink(temporary.c_str());
    }
    return ok;
}

// The diagnostic run: g++ on one source, listing what it read, and the stamp after success.
int diagnosticRun(const std::vector<std::string> &arguments, const ErrorFile &errors)
{
    const std::string &source = arguments.front();
    ::unlink(kStamp);
    const int deps = ::open(kDependencies, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (deps < 0)
        return compileAndTell(arguments, errors);
    ::close(deps);
    const auto before = readFile(source.c_str());
    timespec start {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);

    std::vector<std::string> listed = arguments;
    listed.insert(listed.end(), {"-MD", "-MF", kDependencies});
    const int status = compileAndTell(listed, errors);
    const auto rule = readFile(kDependencies);
    ::unlink(kDependencies);
    if (status != 0 || !before || !rule || errors.longerThan(kDiagnosticsKept))
        return status;

    const auto dependencies = parseDependencies(*rule);
    const auto diagnostics = errors.written(kDiagnosticsKept);
    struct stat output {};
    if (!dependencies || !diagnostics || ::lstat(kDefaultOutput, &output) != 0 || !S_ISREG(output.st_mode)
        || nanoseconds(output.st_ctim) < nanoseconds(start) || readFile(source.c_str()) != before)
        return status;
    // A file changed while the compiler ran may hold other bytes than it read.
    for (const std::string &file : *dependencies) {
        struct stat st {};
        if (file != source && (::stat(file.c_str(), &st) != 0 || nanoseconds(st.st_ctim) >= nanoseconds(start)))
            return status;
    }
    const auto print = fingerprint(source, *dependencies, output);
    if (print)
        replaceFile(kStamp, encodeStamp({*dependencies, *diagnostics, *print}), 0600);
    return status;
}

// The build run: the diagnostic run's program, when the stamp still holds for everything.
// False when it must be built anew.
bool takeDiagnosticBuild(const std::string &source, const std::string &target)
{
    const int stampFd = ::open(kStamp, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (stampFd < 0)
        return false;
    struct stat st {};
    std::optional<std::string> stampBytes;
    if (::fstat(stampFd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        stampBytes = readAll(stampFd);
    ::close(stampFd);
    const auto stamp = stampBytes ? decodeStamp(*stampBytes) : std::nullopt;
    if (!stamp)
        return false;

    const int programFd = ::open(kDefaultOutput, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (programFd < 0)
        return false;
    struct stat output {};
    std::optional<std::string> program;
    if (::fstat(programFd, &output) == 0 && S_ISREG(output.st_mode)
        && fingerprint(source, stamp->dependencies, output) == stamp->fingerprint)
        program = readAll(programFd);
    ::close(programFd);
    if (!program || off_t(program->size()) != output.st_size)
        return false;

    // The mode that the linker gives a new program.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (!replaceFile(target, *program, 0777 & ~mask))
        return false;
    writeAll(2, stamp->diagnostics);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    applyBounds();
    // A write past the file-size bound fails for the front itself rather than ending it.
    std::signal(SIGXFSZ, SIG_IGN);
    for (int signal : kTerminations)
        std::signal(signal, passTerminationOn);

    const ErrorFile errors;
    int status = 0;
    if (isDiagnosticRun(arguments) && errors.readable() && privateFolder())
        status = diagnosticRun(arguments, errors);
    else if (isBuildRun(arguments) && privateFolder() && takeDiagnosticBuild(arguments[0], arguments[2]))
        status = 0;
    else
        status = compileAndTell(arguments, errors);
    if (g_termination != 0)
        endBySignal(g_termination);
    endAs(status);
}
