#pragma once

#include "text.h"

#include <array>
#include <string_view>

namespace parvix {

enum class TutorialSection { C, Cpp };

// The folder below the run folder that holds a section's pages.
std::string_view tutorialFolderName(TutorialSection section);

// One topic of the tutorial tree that has a page: its tree item index, its section and the
// page's name, which is appended to the section's folder as it stands.
struct TutorialPage {
    int index;
    TutorialSection section;
    const char *pageName;
};

extern const std::array<TutorialPage, 65> tutorialPageTable;

} // namespace parvix
