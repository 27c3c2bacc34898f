#pragma once

class QWidget;

namespace parvix {

class FormWindow;

// Opens InsertTemplateWindow modally over a window; returns once it has been closed. The
// window holds no templates yet: it only opens and closes.
void onMenuInsertTemplate(QWidget *over);
void onInsertTemplateCancel(FormWindow &window);

} // namespace parvix
