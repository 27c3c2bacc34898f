#include "skinengine.h"

#include "files.h"
#include "gbkcodec.h"

#include <QApplication>

namespace parvix {

bool applySkinFile(const Text &path)
{
    const Text sheet = loadFileBytes(path);
    if (sheet.empty())
        return false;
    qApp->setStyleSheet(decodeGbk(sheet));
    return true;
}

} // namespace parvix
