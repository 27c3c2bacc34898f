/*
 * Shows the tutorial page for the tree's selected item by scanning tutorialPageTable one section
 * at a time.
 */
#include "tutorialtree.h"

#include "formwidgets.h"
#include "htmlview.h"
#include "paths.h"
#include "tutorialpages.h"

namespace parvix {

void onTutorialTreeSelected(Text &materialFolder, const QTreeWidget &tree, HtmlView &view)
{
    for (const TutorialSection section : {TutorialSection::C, TutorialSection::Cpp}) {
        materialFolder = queryRunDirectory() + Text(tutorialFolderName(section));
        // Every matching row navigates, so if both sections held a row for one index, the C++ page
        // would be shown last.
        for (const TutorialPage &page : tutorialPageTable)
            if (page.section == section && selectedItemIndex(tree) == page.index)
                view.navigateTo(materialFolder + page.pageName);
    }
}

} // namespace parvix
