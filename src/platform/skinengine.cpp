/*
 * Applies a GBK style sheet, given or read from a file, to the whole application.
 */
#include "skinengine.h"

#include "files.h"
#include "gbkcodec.h"

#include <QApplication>

namespace parvix {

bool applySkin(const Text &sheet)
{
    // An unreadable file loads as empty, so the current style stays.
    if (sheet.empty())
        return false;
    qApp->setStyleSheet(decodeGbk(sheet));
    return true;
}

bool applySkinFile(const Text &path)
{
    return applySkin(loadFileBytes(path));
}

} // namespace parvix
