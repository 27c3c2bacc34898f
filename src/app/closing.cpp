#include "closing.h"

#include "programexit.h"
#include "userdialogs.h"

namespace parvix {

const char exitQuestion[] = "请先保存后退出，是否有保存";

namespace {
void endOnYes()
{
    // No is the default: Enter after a stray Ctrl+X must not throw the learner's text away.
    if (showMessageBox(exitQuestion, kButtonsYesNo | kIconQuestion | kDefaultButton2, "注意") == kAnswerYes)
        endProgram(0);
}
} // namespace

bool onMainWindowClosing()
{
    endOnYes();
    return false;
}

void onMenuExit()
{
    endOnYes();
}

} // namespace parvix
