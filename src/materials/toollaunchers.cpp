#include "toollaunchers.h"

#include "gbkcodec.h"
#include "launcher.h"
#include "paths.h"

namespace parvix {

void onCommandPromptButtonClicked()
{
    launchProgram("cmd.exe");
}

void onMenuCommandPrompt()
{
    launchProgram("cmd.exe");
}

void onCalculatorButtonClicked()
{
    launchProgram("calc.exe");
}

void onMenuCalculator()
{
    launchProgram("calc.exe");
}

void onLockButtonClicked()
{
    // The program is named by its native path, quoted, so a run folder with blanks or quotes
    // stays one word of the command line.
    const Text program = queryRunDirectory() + "\\Lock.exe";
    launchProgram(quoteForShell(fromQt(toNativePath(program))));
}

} // namespace parvix
