#pragma once

#include <functional>
#include <string_view>

namespace parvix {

struct ToolbarCommand {
    int index;
    const char *handler;
};
// The toolbar's buttons and the commands they run; the separators 3 and 9 have none.
extern const ToolbarCommand toolbarCommands[10];

// Runs the command of the clicked entry; a separator or an index outside the table runs none.
void onToolbarButtonClicked(int index, const std::function<void(std::string_view)> &runCommand);

} // namespace parvix
