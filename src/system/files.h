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
// Atomic: writes a temporary file beside the target and renames it over the target, so a
// failed write never destroys the old file.
bool storeNativeFileBytes(const QString &nativePath, std::string_view bytes);
bool removeNativeFile(const QString &nativePath);

// Whether the native path names a regular file (links followed) that this user may execute.
bool isExecutableFile(const QString &nativePath);

// The bytes up to the first zero byte, as a text.
Text extractTextFromBytes(std::string_view bytes);
// A text's bytes without the terminating zero.
inline Text convertTextToBytes(std::string_view text) { return Text(text); }

} // namespace parvix
