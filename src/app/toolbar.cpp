#include "toolbar.h"

namespace parvix {

const ToolbarCommand toolbarCommands[10] = {
    {0, "onMenuNew"},
    {1, "onMenuOpen"},
    {2, "onMenuSave"},
    {4, "onMenuCut"},
    {5, "onMenuCopy"},
    {6, "onMenuPaste"},
    {7, "onMenuUndo"},
    {8, "onMenuRedo"},
    {10, "onMenuCompileAndRun"},
    {11, "endBuiltProgram"},
};

void onToolbarButtonClicked(int index, const std::function<void(std::string_view)> &runCommand)
{
    // Each test is made after the command before it has run to its end.
    for (const ToolbarCommand &command : toolbarCommands)
        if (index == command.index)
            runCommand(command.handler);
}

} // namespace parvix
