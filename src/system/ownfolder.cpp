/*
 * Decides whether a build folder is out of other users' reach, and makes and reads the user's own
 * files in it without following a link at the final name. folderRefusal resolves the folder, tests
 * it, then its parent, and returns the first refusal text; makeEmptyOwnFile and loadOwnFileBytes
 * open with O_NOFOLLOW.
 */
#include "ownfolder.h"

#include "gbkcodec.h"
#include "nativenames.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvix {

namespace {

// Joins the fixed prefix, the folder name and the reason suffix into one Text.
Text refusal(const QString &folder, std::string_view why)
{
    return "拒绝使用编译文件夹：" + fromQt(folder) + Text(why);
}

constexpr std::string_view kMissing = " 不存在或不是文件夹。";
constexpr std::string_view kOthersOwn = " 属于其他用户，为安全起见不在其中编译和运行程序。";
constexpr std::string_view kOthersWrite =
    " 可被其他用户写入，为安全起见不在其中编译和运行程序。请去掉组和其他用户的写权限（chmod go-w）。";

} // namespace

Text folderRefusal(const QString &nativeFolder)
{
    // Links are resolved first, so the checks apply to the real folder; a missing folder gives an
    // empty path and is refused under the path as given.
    const QString folder = QFileInfo(nativeFolder).canonicalFilePath();
    struct stat own {};
    if (folder.isEmpty() || ::stat(nativeName(folder).constData(), &own) != 0 || !S_ISDIR(own.st_mode))
        return refusal(nativeFolder, kMissing);
    if (own.st_uid != ::getuid())
        return refusal(folder, kOthersOwn);
    if (own.st_mode & (S_IWGRP | S_IWOTH))
        return refusal(folder, kOthersWrite);

    const QString parent = QFileInfo(folder).absolutePath();
    struct stat above {};
    if (::stat(nativeName(parent).constData(), &above) != 0)
        return refusal(parent, kMissing);
    // A parent owned by root is accepted as well as one of the user's own.
    if (above.st_uid != ::getuid() && above.st_uid != 0)
        return refusal(parent, kOthersOwn);
    // A group- or world-writable parent passes only with the sticky bit, as /tmp has.
    if ((above.st_mode & (S_IWGRP | S_IWOTH)) && !(above.st_mode & S_ISVTX))
        return refusal(parent, kOthersWrite);
    return {};
}

bool makeEmptyOwnFile(const QString &nativePath)
{
    const QByteArray path = nativeName(nativePath);
    struct stat entry {};
    // An existing non-regular entry, such as a link, is unlinked first; a regular file stays and
    // is truncated by the open.
    if (::lstat(path.constData(), &entry) == 0 && !S_ISREG(entry.st_mode) && ::unlink(path.constData()) != 0)
        return false;
    // O_NOFOLLOW makes the open fail if a link reappears in between; an existing file keeps its
    // mode, as 0600 applies only on creation.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string loadOwnFileBytes(const QString &nativePath)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO; the fstat then refuses anything but a
    // regular file.
    const int fd = ::open(nativeName(nativePath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // An interrupted read is retried; a read error ends the loop and the bytes read so far
            // are returned.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            bytes.append(buffer, size_t(got));
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace parvix
