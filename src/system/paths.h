#pragma once

#include "nativenames.h"
#include "text.h"

#include <QDateTime>
#include <QString>

namespace parvix {

// A system path is a Text in Windows form. "X:\rest" (either case of X) becomes the folder
// that stands for drive X plus rest; a text that begins with the run folder's drive (the
// value of queryRunDirectory()) becomes the native run folder plus rest, so the folder's own
// name is never rewritten; in rest every '\' becomes '/' and GBK becomes the native name.
QString toNativePath(std::string_view systemPath);

// What the system knows as runDirectory: the drive that stands for the folder holding the
// program. Paths are made by appending to it ("\bin\g++.exe", or "1.skn", which lands beside
// the folder); toNativePath turns them into the native run folder plus the converted rest.
inline constexpr std::string_view runDrive = "<run>";
Text queryRunDirectory();

QDateTime queryDateTime();

} // namespace parvix
