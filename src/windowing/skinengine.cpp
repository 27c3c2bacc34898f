#include "skinengine.h"

#include "files.h"
#include "gbkcodec.h"

#include <QApplication>

namespace parvix {

bool applySkin(const Text &sheet)
{
    if (sheet.empty())
        return false;
    // Setting the sheet the application already has would only dress every widget again.
    const QString decoded = decodeGbk(sheet);
    if (qApp->styleSheet() != decoded)
        qApp->setStyleSheet(decoded);
    return true;
}

bool applySkinFile(const Text &path)
{
    return applySkin(loadFileBytes(path));
}

} // namespace parvix
