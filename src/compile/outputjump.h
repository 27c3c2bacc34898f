#pragma once

namespace parvix {

class CodeEditor;
class EditBox;

// A double-click on the output box selects the clicked line there and, when a line number
// stands in front of the line's first ":", moves the code editor to that line and selects it.
void onOutputDoubleClicked(EditBox &box, CodeEditor &editor);

} // namespace parvix
