/*
 * Maps Windows-form paths onto native ones through the installed run environment's drive folders,
 * and reports that environment's run folder and clock.
 */
#include "paths.h"

#include "gbkcodec.h"
#include "runenvironment.h"

namespace parvix {

QString toNativePath(std::string_view systemPath)
{
    QString path = decodeGbk(systemPath);
    // Only an ASCII letter and a colon count as a drive: "c:\a\b" becomes the drive C folder plus
    // "/a/b", and "c:" the bare folder.
    const bool hasDrive = path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter()
                          && path[0].unicode() < 0x80;
    QString rest = hasDrive ? path.mid(2) : path;
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!hasDrive)
        return rest;
    const QString folder = runEnvironment().driveFolder(char(path[0].unicode()));
    if (rest.isEmpty())
        return folder;
    return rest.startsWith(QLatin1Char('/')) ? folder + rest : folder + QLatin1Char('/') + rest;
}

Text queryRunDirectory()
{
    QString folder = runEnvironment().runFolder;
    // Stops at one character, so "/" stays "/".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return encodeGbk(folder);
}

QDateTime queryDateTime()
{
    return runEnvironment().clock();
}

} // namespace parvix
