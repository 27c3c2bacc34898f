/*
 * Saves a copy of given bytes as a new file, readable by this user only, in the recovery folder,
 * then appends its native path to a note file in the same folder. takeUntoldRecoveryFiles reads
 * that note, deletes it, and returns the listed files that still exist. A file is noted only after
 * it has been written, synced and closed whole.
 */
#include "recoveryfiles.h"

#include "files.h"
#include "nativenames.h"
#include "runenvironment.h"
#include "writeall.h"

#include <QDateTime>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvix {

namespace {

// The note holds one native path per line, one line for each recovery file written but not yet
// taken.
constexpr char kUntoldNote[] = "/untold";
// Names tried are "<stamp>.cpp", then "<stamp>-2.cpp" up to "<stamp>-100.cpp".
constexpr int kMostNamesTried = 100;

// A new file of this user's only, never one that is there already nor through a link.
int createPrivateFile(const QByteArray &name, int flags)
{
    return ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags, 0600);
}

} // namespace

QString recoveryFolder()
{
    return runEnvironment().driveRoot + QStringLiteral("/recovery");
}

QString writeRecoveryFile(std::string_view bytes)
{
    const QByteArray folder = nativeName(recoveryFolder());
    makeNativeFolder(recoveryFolder(), 0700);
    const QByteArray stamp = runEnvironment().clock().toString(QStringLiteral("yyyyMMdd-HHmmss")).toLatin1();
    for (int attempt = 1; attempt <= kMostNamesTried; ++attempt) {
        const QByteArray name = folder + '/' + stamp + (attempt > 1 ? '-' + QByteArray::number(attempt) : QByteArray()) + ".cpp";
        // O_EXCL makes an existing name fail with EEXIST, which moves on to the next suffix; any
        // other error gives up at once.
        const int fd = createPrivateFile(name, O_EXCL);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // A file that could not be written, synced or closed whole is unlinked, so only complete
        // copies get noted.
        bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ::unlink(name.constData());
            return {};
        }
        // Opened without O_EXCL and with O_APPEND, so each new file adds a line; if the note
        // cannot be opened, the file is kept but stays untold.
        if (const int note = createPrivateFile(folder + kUntoldNote, O_APPEND); note >= 0) {
            writeAll(note, std::string_view(name.constData(), size_t(name.size())));
            writeAll(note, "\n");
            ::fsync(note);
            ::close(note);
        }
        return fromNativeName(name);
    }
    return {};
}

QStringList takeUntoldRecoveryFiles()
{
    const QString notePath = recoveryFolder() + QLatin1String(kUntoldNote);
    const std::optional<Text> note = tryLoadNativeFileBytes(notePath);
    if (!note)
        return {};
    // The note is deleted before its lines are checked; listed paths that no longer exist are
    // dropped.
    removeNativeFile(notePath);
    QStringList files;
    for (const QByteArray &line : QByteArray::fromStdString(*note).split('\n'))
        if (!line.isEmpty() && ::access(line.constData(), F_OK) == 0)
            files << fromNativeName(line);
    return files;
}

} // namespace parvix
