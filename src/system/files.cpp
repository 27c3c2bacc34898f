#include "files.h"

#include "paths.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <ctime>
#include <new>
#include <stdexcept>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvix {

namespace {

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

FileFault lookAt(const QByteArray &name, std::size_t limit, unsigned long long *size = nullptr)
{
    if (name.isEmpty())
        return FileFault::Missing;
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return faultOfFailedLookup(name, errno);
    if (size)
        *size = static_cast<unsigned long long>(info.st_size);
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
    // open may wait for a writer or have an effect of its own; a file past the limit is refused
    // before a byte of it is read.
    unsigned long long size = 0;
    if (const FileFault fault = lookAt(name, limit, &size); fault != FileFault::None)
        return {std::nullopt, fault, size};
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {std::nullopt, faultOfFailedLookup(name, errno), size};
    // The name may lead elsewhere by now; what counts is the file that was opened.
    struct stat info {};
    FileFault fault = ::fstat(fd, &info) == 0 ? faultOfKind(info, limit) : FileFault::ReadFailed;
    size = static_cast<unsigned long long>(info.st_size);
    Text bytes;
    if (fault == FileFault::None) {
        try {
            if (!readUpTo(fd, limit, size_t(info.st_size), bytes))
                fault = FileFault::ReadFailed;
            else if (bytes.size() > limit) {
                fault = FileFault::TooLarge;   // it grew since the look
                size = std::max<unsigned long long>(size, bytes.size());
            }
        } catch (const std::bad_alloc &) {
            fault = FileFault::TooLarge;       // more than memory holds
        } catch (const std::length_error &) {
            fault = FileFault::TooLarge;
        }
    }
    ::close(fd);
    if (fault != FileFault::None)
        return {std::nullopt, fault, size};
    size = bytes.size();
    return {std::move(bytes), FileFault::None, size};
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

namespace {

constexpr char kTemporaryPrefix[] = ".parvix-";
constexpr std::size_t kTemporaryRandom = 6;   // mkostemp's XXXXXX
// A temporary that no lock holds is stale once it holds bytes; an empty one only after this
// long, as a save holds its lock from just after it made the file.
constexpr int kEmptyTemporaryGraceSeconds = 60;
constexpr int kMostLinksFollowed = 40;        // as the kernel's own limit

struct ErrorFault {
    int error;
    SaveFault fault;
};
constexpr ErrorFault errorFaults[] = {
    {ENOSPC, SaveFault::DiskFull},        {EDQUOT, SaveFault::DiskFull},
    {EACCES, SaveFault::NoPermission},    {EPERM, SaveFault::NoPermission},
    {ENAMETOOLONG, SaveFault::NameTooLong}, {ENOENT, SaveFault::FolderMissing},
    {ENOTDIR, SaveFault::FolderMissing},  {EISDIR, SaveFault::NotAFile},
    {EROFS, SaveFault::ReadOnlyDisk},     {EFBIG, SaveFault::TooLarge},
    {ELOOP, SaveFault::TooManyLinks},
};

SaveResult failure(int error)
{
    for (const ErrorFault &row : errorFaults)
        if (row.error == error)
            return {row.fault, error};
    return {SaveFault::Failed, error};
}

// 0, or the error of the write.
int writeAll(int fd, std::string_view bytes, off_t offset = -1)
{
    const char *at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = offset < 0 ? ::write(fd, at, left) : ::pwrite(fd, at, left, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        at += written;
        left -= size_t(written);
        if (offset >= 0)
            offset += written;
    }
    return 0;
}

// Read from the kernel rather than by setting it and back, which would race with any other
// thread that makes a file meanwhile.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : name.left(slash);
}

// Follows symbolic links from the name to the file they end at, which is then the one written;
// a missing file at the end is fine (the save makes it). 0, or the error.
int followLinks(QByteArray &name)
{
    for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode))
            return 0;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (length < 0)
            return errno;
        if (length >= link.size())
            return ENAMETOOLONG;
        link.truncate(length);
        name = link.startsWith('/') ? link : folderOf(name) + '/' + link;
    }
    return ELOOP;
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Removes this user's temporaries in the folder that no save holds any more.
void sweepStaleTemporaries(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isSaveTemporaryName(entry->d_name))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat info {};
        const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
        const bool settled = info.st_size > 0 || now - info.st_mtime > kEmptyTemporaryGraceSeconds;
        if (ours && settled && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Writes the bytes over the file in place, so its other hard links see them. Room for them is
// reserved first, so a full disk fails before a byte of the old content changes.
int copyInPlace(const QByteArray &target, std::string_view bytes, mode_t mode)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0)
        return errno;
    int error = 0;
    if (!bytes.empty()) {
        error = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (error == EOPNOTSUPP || error == EINVAL)
            error = 0;   // a file system without reservations: the write itself tells
    }
    struct stat info {};
    // The mode is narrowed on this user's own file; another owner's mode is that owner's word.
    if (!error && ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 07777) != mode
        && ::fchmod(fd, mode) != 0)
        error = errno;
    if (!error)
        error = writeAll(fd, bytes, 0);
    if (!error && ::ftruncate(fd, off_t(bytes.size())) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    return error;
}

} // namespace

bool isSaveTemporaryName(std::string_view fileName)
{
    const std::string_view prefix(kTemporaryPrefix);
    if (fileName.size() != prefix.size() + kTemporaryRandom || !fileName.starts_with(prefix))
        return false;
    return std::all_of(fileName.begin() + prefix.size(), fileName.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

SaveResult saveNativeFileBytes(const QString &nativePath, std::string_view bytes)
{
    QByteArray target = nativeName(nativePath);
    if (target.isEmpty())
        return failure(ENOENT);
    if (target.endsWith('/'))
        return failure(EISDIR);
    if (const int error = followLinks(target))
        return failure(error);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return failure(errno);
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return failure(EISDIR);
        // Refused for every user, root too: a file that allows no one to write it is one its
        // owner chose to keep as it is.
        if ((old.st_mode & 0222) == 0)
            return {SaveFault::ReadOnlyFile, EACCES};
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return failure(errno);
    }
    const QByteArray folder = folderOf(target);
    sweepStaleTemporaries(folder);

    const mode_t mask = currentUmask();
    const mode_t mode = (exists ? old.st_mode & 0777 : 0666) & ~mask;
    // A short name of its own, whatever the target's length, so a name of NAME_MAX bytes saves.
    QByteArray temporary = folder + '/' + kTemporaryPrefix + QByteArray(kTemporaryRandom, 'X');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    // Held until the temporary is gone: a sweep by another save leaves it alone.
    ::flock(fd, LOCK_EX);
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    // Another owner's file that this user may write keeps its owner: the new file takes it
    // where the system allows, or the bytes go in place.
    bool ownerKept = true;
    if (!error && exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        ownerKept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    if (!error)
        error = writeAll(fd, bytes);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    const bool inPlace = exists && (old.st_nlink > 1 || !ownerKept);
    if (!error && inPlace)
        error = copyInPlace(target, bytes, mode);
    else if (!error && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error || inPlace)
        ::unlink(temporary.constData());
    ::close(fd);
    if (error)
        return failure(error);
    if (!inPlace)
        syncFolder(folder);
    return {};
}

QString describeSaveFault(const SaveResult &result)
{
    switch (result.fault) {
    case SaveFault::None: return {};
    case SaveFault::ReadOnlyFile: return QString::fromUtf8(u8"它是只读文件，不能覆盖。");
    case SaveFault::NoPermission: return QString::fromUtf8(u8"没有权限写入这个位置。");
    case SaveFault::DiskFull: return QString::fromUtf8(u8"磁盘已满（或用完了磁盘配额）。");
    case SaveFault::NameTooLong: return QString::fromUtf8(u8"文件名太长。");
    case SaveFault::FolderMissing: return QString::fromUtf8(u8"找不到存放它的文件夹。");
    case SaveFault::NotAFile:
        return QString::fromUtf8(u8"这个名字是文件夹、设备或管道等，不是普通文件，不能写入。");
    case SaveFault::ReadOnlyDisk: return QString::fromUtf8(u8"它所在的磁盘是只读的。");
    case SaveFault::TooLarge: return QString::fromUtf8(u8"文件超过了允许写入的大小。");
    case SaveFault::TooManyLinks: return QString::fromUtf8(u8"符号链接太多或绕成了圈。");
    case SaveFault::Failed: break;
    }
    return QString::fromUtf8(u8"写入时出错（错误号 %1）。").arg(result.error);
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
