#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace parvix {

// Copies of the editor's text written when the workbench is ended from outside, kept in the
// user's data folder beside the drive folders: "<driveRoot>/recovery".
QString recoveryFolder();

// Writes the bytes into a new file of the recovery folder named by the clock's time
// ("20240501-093000.cpp"), readable by this user only, and notes it as not yet told. Returns
// its native path, or nothing when it could not be written.
QString writeRecoveryFile(std::string_view bytes);

// The recovery files noted since they were last taken that still exist; the note is cleared.
QStringList takeUntoldRecoveryFiles();

} // namespace parvix
