/*
 * Maps Windows-form paths to native ones: the run-drive marker becomes the run folder, a drive
 * letter becomes that drive's folder from runEnvironment(), and in each case the rest is decoded
 * from GBK with backslashes turned into slashes.
 */
#include "paths.h"

#include "gbkcodec.h"
#include "runenvironment.h"

namespace parvix {

namespace {

QString convertedRest(std::string_view rest)
{
    QString path = decodeGbk(rest);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString runFolderWithoutSeparator()
{
    QString folder = runEnvironment().runFolder;
    // Trailing slashes go so the appended rest gives no double slash, e.g. "/opt/p/" and
    // "\bin\g++.exe" give "/opt/p/bin/g++.exe"; a lone "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

QString toNativePath(std::string_view systemPath)
{
    if (systemPath.starts_with(runDrive))
        return runFolderWithoutSeparator() + convertedRest(systemPath.substr(runDrive.size()));
    // Only an ASCII letter followed by ':' is a drive; anything else, such as "a\b.txt", becomes
    // "a/b.txt" with no folder in front.
    const bool hasDrive = systemPath.size() >= 2 && systemPath[1] == ':'
                          && ((systemPath[0] >= 'a' && systemPath[0] <= 'z')
                              || (systemPath[0] >= 'A' && systemPath[0] <= 'Z'));
    if (!hasDrive)
        return convertedRest(systemPath);
    const QString rest = convertedRest(systemPath.substr(2));
    const QString folder = runEnvironment().driveFolder(systemPath[0]);
    // E.g. "c:" gives the drive folder itself, and "c:\a" and "c:a" both give the folder plus
    // "/a".
    if (rest.isEmpty())
        return folder;
    return rest.startsWith(QLatin1Char('/')) ? folder + rest : folder + QLatin1Char('/') + rest;
}

Text queryRunDirectory()
{
    return Text(runDrive);
}

QDateTime queryDateTime()
{
    return runEnvironment().clock();
}

} // namespace parvix
