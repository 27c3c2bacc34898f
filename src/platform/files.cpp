/*
 * Reads, writes, removes and tests local files through POSIX calls; native paths become bytes
 * through nativeName, and system paths go through toNativePath first. Reading retries interrupted
 * reads and gives nothing when opening or reading fails. Writing goes through a temporary file
 * that is renamed over the target, so the target is replaced whole or not at all. The system-path
 * functions only convert the path and forward to their native counterparts. No state is kept
 * between calls.
 */
#include "files.h"

#include "paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvix {

namespace {

// write may take fewer bytes than asked, so the loop runs until all are written. EINTR is retried;
// any other error, or a zero return, gives false and may leave part of the bytes written.
bool writeAll(int fd, std::string_view bytes)
{
    const char *at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= size_t(written);
    }
    return true;
}

// umask can only be read by setting it, so it is set to 0 and then put back.
mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

std::optional<Text> tryLoadNativeFileBytes(const QString &nativePath)
{
    const int fd = ::open(nativeName(nativePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    Text bytes;
    struct stat info {};
    // The size only sizes the reservation; the loop still reads up to end of file, so a file that
    // grows, or one that reports size 0, is read whole.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(size_t(info.st_size));
    // A folder opens but does not read; a read that fails half-way is no file's content either.
    bool failed = false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // A return of 0 is end of file and ends the read normally; a negative return is an error.
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        bytes.append(buffer, size_t(got));
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    return bytes;
}

Text loadNativeFileBytes(const QString &nativePath)
{
    // A failed read and an empty file both give an empty Text here.
    return tryLoadNativeFileBytes(nativePath).value_or(Text());
}

bool storeNativeFileBytes(const QString &nativePath, std::string_view bytes)
{
    const QByteArray target = nativeName(nativePath);
    // An empty name, or one ending in '/', names no file that could be replaced.
    if (target.isEmpty() || target.endsWith('/'))
        return false;
    // The new content goes into a temporary file beside the target, which replaces the target
    // only once every byte is written: a failed write leaves the old file as it was.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat old {};
    // Keeps the target's permission bits, or for a new target uses what a plain create would give:
    // with umask 022 that is 0644.
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes);
    // close can report a delayed write error, so its result counts; it runs even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    // The temporary file sits in the target's folder, so rename replaces the target in one step.
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

bool removeNativeFile(const QString &nativePath)
{
    return ::unlink(nativeName(nativePath).constData()) == 0;
}

namespace {

bool isRegularFileWith(const QString &nativePath, int access)
{
    const QByteArray name = nativeName(nativePath);
    struct stat info {};
    // access checks against the real user ID, not the effective one.
    return ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::access(name.constData(), access) == 0;
}

} // namespace

bool isExecutableFile(const QString &nativePath)
{
    return isRegularFileWith(nativePath, X_OK);
}

bool isReadableFile(const QString &nativePath)
{
    return isRegularFileWith(nativePath, R_OK);
}

bool makeNativeFolder(const QString &nativePath, unsigned mode)
{
    const QByteArray name = nativeName(nativePath);
    struct stat info {};
    // An existing path counts as success only when it is a folder.
    if (::stat(name.constData(), &info) == 0)
        return S_ISDIR(info.st_mode);
    // Starting at index 1 skips a leading slash. For "/a/b/c" this tries "/a" and "/a/b" with 0777
    // (less the umask) and ignores failures, since those folders may exist already; only the last
    // level gets the mode asked for.
    for (qsizetype slash = name.indexOf('/', 1); slash > 0; slash = name.indexOf('/', slash + 1))
        ::mkdir(name.left(slash).constData(), 0777);
    if (::mkdir(name.constData(), mode_t(mode)) == 0)
        return true;
    // mkdir may fail because another process made the folder first; success then means that a
    // folder exists now.
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

Text loadFileBytes(std::string_view systemPath)
{
    return loadNativeFileBytes(toNativePath(systemPath));
}

bool storeFileBytes(std::string_view systemPath, std::string_view bytes)
{
    return storeNativeFileBytes(toNativePath(systemPath), bytes);
}

bool removeFile(std::string_view systemPath)
{
    return removeNativeFile(toNativePath(systemPath));
}

Text extractTextFromBytes(std::string_view bytes)
{
    // When there is no NUL, find gives npos and substr keeps every byte.
    const size_t zero = bytes.find('\0');
    return Text(bytes.substr(0, zero));
}

} // namespace parvix
