#pragma once

#include "text.h"

#include <QString>

#include <string>

namespace parvix {

// What keeps another user out of the files the workbench writes and starts, as ssh keeps a
// key file that others can write: the folder must be the user's own and writable by the user
// alone; its parent the user's or the system's, and writable by others only with the sticky
// bit (then nobody else may rename or remove the folder). Returns the empty text when the
// folder may be used, else the Chinese reason, naming the folder at fault.
Text folderRefusal(const QString &nativeFolder);

// Makes the file an empty regular file of the user's, mode 0600, without following a link:
// a link or other non-regular entry in its place is removed first (the removal does not
// follow it). False when it cannot be made.
bool makeEmptyOwnFile(const QString &nativePath);

// The file's bytes, read without following a link: a link, a missing or non-regular file
// gives the empty text.
std::string loadOwnFileBytes(const QString &nativePath);

} // namespace parvix
