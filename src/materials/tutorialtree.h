#pragma once

#include "text.h"

class QTreeWidget;

namespace parvix {

class HtmlView;

// A topic selected in the tutorial tree: the page of its row in tutorialPageTable is shown
// in the view. Every run sets materialFolder to the C folder, tries the C rows, then sets it
// to the C++ folder and tries the C++ rows; a topic without a row leaves the view as it is.
// `materialFolder` is the global of that name.
void onTutorialTreeSelected(Text &materialFolder, const QTreeWidget &tree, HtmlView &view);

} // namespace parvix
