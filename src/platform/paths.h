#pragma once

#include "text.h"

#include <QDateTime>
#include <QString>

namespace parvix {

// A system path is a Text in Windows form. "X:\rest" (either case of X) becomes the folder
// that stands for drive X plus rest; every '\' becomes '/'; GBK becomes the native name.
QString toNativePath(std::string_view systemPath);

// The folder that holds the program, as a Text, without a trailing separator.
Text queryRunDirectory();

QDateTime queryDateTime();

} // namespace parvix
