#include "files.h"

#include "paths.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvix {

namespace {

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

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A name that does not lead to a file: missing, in a folder that is missing, or barred.
FileFault faultOfFailedLookup(const QByteArray &name, int error)
{
    if (error == EACCES || error == EPERM)
        return FileFault::NoPermission;
    if (error == ENOTDIR)
        return FileFault::FolderMissing;
    if (error != ENOENT)
        return FileFault::ReadFailed;
    const qsizetype slash = name.lastIndexOf('/');
    struct stat folder {};
    if (slash > 0 && (::stat(name.left(slash).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)))
        return FileFault::FolderMissing;
    return FileFault::Missing;
}

FileFault faultOfKind(const struct stat &info, std::size_t limit)
{
    if (!S_ISREG(info.st_mode))
        return FileFault::NotAFile;
    if (static_cast<unsigned long long>(info.st_size) > limit)
        return FileFault::TooLarge;
    return FileFault::None;
}

FileFault lookAt(const QByteArray &name, std::size_t limit)
{
    if (name.isEmpty())
        return FileFault::Missing;
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return faultOfFailedLookup(name, errno);
    return faultOfKind(info, limit);
}

// Reads to the end or to one byte past the limit; false on a failed read.
bool readUpTo(int fd, std::size_t limit, std::size_t expected, Text &bytes)
{
    bytes.reserve(std::min(expected, limit));
    char buffer[65536];
    for (;;) {
        const std::size_t room = limit - bytes.size() < sizeof buffer ? limit - bytes.size() + 1 : sizeof buffer;
        const ssize_t got = ::read(fd, buffer, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        bytes.append(buffer, size_t(got));
        if (bytes.size() > limit)
            return true;
    }
}

} // namespace

FileFault probeRegularFile(const QString &nativePath, std::size_t limit)
{
    const QByteArray name = nativeName(nativePath);
    if (const FileFault fault = lookAt(name, limit); fault != FileFault::None)
        return fault;
    return ::access(name.constData(), R_OK) == 0 ? FileFault::None : FileFault::NoPermission;
}

FileRead readRegularFile(const QString &nativePath, std::size_t limit)
{
    const QByteArray name = nativeName(nativePath);
    // A look before the open: a device or a pipe is refused without being opened, since an
    // open may wait for a writer or have an effect of its own.
    if (const FileFault fault = lookAt(name, limit); fault != FileFault::None)
        return {std::nullopt, fault};
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {std::nullopt, faultOfFailedLookup(name, errno)};
    // The name may lead elsewhere by now; what counts is the file that was opened.
    struct stat info {};
    FileFault fault = ::fstat(fd, &info) == 0 ? faultOfKind(info, limit) : FileFault::ReadFailed;
    Text bytes;
    if (fault == FileFault::None) {
        try {
            if (!readUpTo(fd, limit, size_t(info.st_size), bytes))
                fault = FileFault::ReadFailed;
            else if (bytes.size() > limit)
                fault = FileFault::TooLarge;   // it grew since the look
        } catch (const std::bad_alloc &) {
            fault = FileFault::TooLarge;       // more than memory holds
        } catch (const std::length_error &) {
            fault = FileFault::TooLarge;
        }
    }
    ::close(fd);
    if (fault != FileFault::None)
        return {std::nullopt, fault};
    return {std::move(bytes), FileFault::None};
}

QString describeFileFault(FileFault fault, std::size_t limit)
{
    switch (fault) {
    case FileFault::None:
        return {};
    case FileFault::FolderMissing:
        return QString::fromUtf8(u8"找不到存放它的文件夹。");
    case FileFault::Missing:
        return QString::fromUtf8(u8"找不到这个文件。");
    case FileFault::NoPermission:
        return QString::fromUtf8(u8"没有读取这个文件的权限。");
    case FileFault::NotAFile:
        return QString::fromUtf8(u8"它不是普通文件（而是文件夹、设备或管道等），不能读取。");
    case FileFault::TooLarge:
        if (limit == kNoSizeLimit)
            return QString::fromUtf8(u8"这个文件太大，内存放不下。");
        if (limit >= 1024 * 1024)
            return QString::fromUtf8(u8"这个文件太大，超过了 %1 MB。").arg(limit / (1024 * 1024));
        return QString::fromUtf8(u8"这个文件太大，超过了 %1 KB。").arg(limit / 1024);
    case FileFault::ReadFailed:
        break;
    }
    return QString::fromUtf8(u8"读取这个文件时出错。");
}

std::optional<Text> tryLoadNativeFileBytes(const QString &nativePath)
{
    return readRegularFile(nativePath, kNoSizeLimit).bytes;
}

Text loadNativeFileBytes(const QString &nativePath)
{
    return tryLoadNativeFileBytes(nativePath).value_or(Text());
}

bool storeNativeFileBytes(const QString &nativePath, std::string_view bytes)
{
    const QByteArray target = nativeName(nativePath);
    if (target.isEmpty() || target.endsWith('/'))
        return false;
    // The new content goes into a temporary file beside the target, which replaces the target
    // only once every byte is written: a failed write leaves the old file as it was.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat old {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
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
    return ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::access(name.constData(), access) == 0;
}

} // namespace

bool isExecutableFile(const QString &nativePath)
{
    return isRegularFileWith(nativePath, X_OK);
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
    const size_t zero = bytes.find('\0');
    return Text(bytes.substr(0, zero));
}

} // namespace parvix
