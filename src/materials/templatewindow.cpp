/*
 * Opens the template window modally with a single handler, for 取消, registered under the name its
 * definition gives; the local window pointer is dereferenced only when that handler runs.
 */
#include "templatewindow.h"

#include "formwindow.h"
#include "windowdefinitions.h"

namespace parvix {

void onMenuInsertTemplate(QWidget *over)
{
    FormWindow *window = nullptr;
    Handlers handlers;
    handlers.plain["onInsertTemplateCancel"] = [&window] { onInsertTemplateCancel(*window); };
    openModalWindow(forms::insertTemplateWindowDefinition(), std::move(handlers), &window, over);
}

void onInsertTemplateCancel(FormWindow &window)
{
    closeWindow(window);
}

} // namespace parvix
