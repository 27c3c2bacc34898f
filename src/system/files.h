#pragma once

#include "text.h"

#include <QString>

#include <cstddef>
#include <limits>
#include <optional>

namespace parvix {

// Files by system path (Windows form, see paths.h).
Text loadFileBytes(std::string_view systemPath);          // empty when it cannot be read
bool storeFileBytes(std::string_view systemPath, std::string_view bytes);
bool removeFile(std::string_view systemPath);

// Files by native path, for names that come from a file dialog and must not be rewritten.
// A native path reaches its file through nativeName() (paths.h), whatever bytes it holds.
Text loadNativeFileBytes(const QString &nativePath);      // empty when it cannot be read
// The whole file, or nothing when it cannot be read (missing, not a regular file, no
// permission, a failed read), so that an unreadable file is told apart from an empty one.
std::optional<Text> tryLoadNativeFileBytes(const QString &nativePath);

// Why a file the workbench reads on the learner's behalf was refused.
enum class FileFault {
    None,
    FolderMissing,   // the folder that should hold it is not there
    Missing,
    NoPermission,
    NotAFile,        // a folder, a device, a pipe, a socket
    TooLarge,
    ReadFailed,
};

struct FileRead {
    std::optional<Text> bytes;   // set exactly when fault is None
    FileFault fault = FileFault::None;
    unsigned long long size = 0; // the file's size as seen, also when it was TooLarge
};

constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

// The one guarded reader. Links are followed; only a regular file is read, at most `limit`
// bytes of it. Nothing here can block on a pipe or a device, nor fill memory from an endless
// file: those are refused at once with their fault.
FileRead readRegularFile(const QString &nativePath, std::size_t limit);
// The same checks without reading, for a caller that wants to know before it commits.
FileFault probeRegularFile(const QString &nativePath, std::size_t limit);
// The learner's sentence for a fault, as every reader shows it.
QString describeFileFault(FileFault fault, std::size_t limit = kNoSizeLimit);
// Why a save was refused or failed.
enum class SaveFault {
    None,
    ReadOnlyFile,        // the target allows no one to write it
    NoPermission,
    DiskFull,            // no room left, or the user's quota is used up
    NameTooLong,
    FolderMissing,
    NotAFile,            // a folder, a device, a pipe in the target's place
    ReadOnlyDisk,        // the file system is mounted read-only
    TooLarge,            // past the largest file this process may write
    TooManyLinks,        // symbolic links that loop or lead too far
    Failed,              // any other error, told by its number
};

struct SaveResult {
    SaveFault fault = SaveFault::None;
    int error = 0;       // the system's error number behind the fault, 0 when none
    explicit operator bool() const { return fault == SaveFault::None; }
};

// Writes the bytes to the file the path names. A symbolic link is followed to its target,
// whose file is replaced (the link stays). The bytes go into a temporary file beside the target
// first and reach the disk (fsync) before they replace the target: by a rename (then the folder
// is synced too), or, for a file with more than one hard link, by a copy in place after room for
// it is reserved, so that every link keeps seeing the file. A new file gets 0666 less the umask;
// a replaced one keeps its mode, narrowed by the umask. A read-only target is refused untouched.
// Temporaries left by a save that was killed are removed from the folder on the way.
SaveResult saveNativeFileBytes(const QString &nativePath, std::string_view bytes);
// The learner's sentence for why a save failed.
QString describeSaveFault(const SaveResult &result);
inline bool storeNativeFileBytes(const QString &nativePath, std::string_view bytes)
{
    return bool(saveNativeFileBytes(nativePath, bytes));
}
// Whether a file name is one of the save's temporaries (see saveNativeFileBytes).
bool isSaveTemporaryName(std::string_view fileName);
bool removeNativeFile(const QString &nativePath);

// Whether the native path names a regular file (links followed) that this user may execute.
bool isExecutableFile(const QString &nativePath);

// The bytes up to the first zero byte, as a text.
Text extractTextFromBytes(std::string_view bytes);
// A text's bytes without the terminating zero.
inline Text convertTextToBytes(std::string_view text) { return Text(text); }

} // namespace parvix
