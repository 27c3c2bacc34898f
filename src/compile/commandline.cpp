/*
 * Builds the compiler command lines and run settings, and the byte comparison that decides whether
 * c:\pro.exe is out of date.
 */
#include "commandline.h"

#include "files.h"
#include "gbkcodec.h"
#include "paths.h"
#include "runenvironment.h"

namespace parvix {

Text compilerPath(std::string_view compilerCommand)
{
    // Only blanks are stripped, so runDirectory + "\bin\g++.exe " gives runDirectory +
    // "\bin\g++.exe".
    while (!compilerCommand.empty() && compilerCommand.back() == ' ')
        compilerCommand.remove_suffix(1);
    return fromQt(toNativePath(compilerCommand));
}

// The blanks follow the system's lines: compilerCommand's trailing blank, then the fixed text.
Text diagnosticCommandLine(std::string_view compilerCommand)
{
    return quoteForShell(compilerPath(compilerCommand)) + "  " + quoteForShell("main.cpp") + " 2> "
           + quoteForShell("out.info");
}

Text buildCommandLine(std::string_view compilerCommand)
{
    return quoteForShell(compilerPath(compilerCommand)) + "   " + quoteForShell("main.cpp") + " -o "
           + quoteForShell("pro.exe");
}

ChildSettings compilerSettings()
{
    return {runEnvironment().driveFolder('c'), {QStringLiteral("LC_ALL=C")}, ChildRole::Compiler};
}

bool isOutOfDate(std::string_view editorText, std::string_view lastBuiltSource)
{
    // Any byte difference, length included, counts; an empty editor against a never-set
    // lastBuiltSource is not out of date.
    return compareBytes(editorText, lastBuiltSource) != 0;
}

bool checkOutOfDate(BuildGlobals &globals, std::string_view editorText)
{
    if (!isOutOfDate(editorText, globals.lastBuiltSource))
        return false;
    // Recorded before any build, so a second check on the same text finds nothing out of date and
    // keeps the program that build made.
    globals.lastBuiltSource = Text(editorText);
    removeFile(builtProgramPath);
    return true;
}

} // namespace parvix
