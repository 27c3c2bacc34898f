/*
 * Opens the about window modally with one handler, which rewrites the skin file and reapplies it
 * each time the window is created.
 */
#include "aboutwindow.h"

#include "formwindow.h"
#include "skin.h"
#include "windowdefinitions.h"

namespace parvix {

void onAboutWindowCreated()
{
    writeAndApplySkin();
}

void onMenuAbout()
{
    Handlers handlers;
    handlers.plain["onAboutWindowCreated"] = [] { onAboutWindowCreated(); };
    openModalWindow(forms::aboutWindowDefinition(), std::move(handlers));
}

} // namespace parvix
