#pragma once

#include "formdefinition.h"

// The program's windows, each defined as data.
namespace parvix::forms {

const WindowDef &mainWindowDefinition();
const WindowDef &splashWindowDefinition();
const WindowDef &aboutWindowDefinition();
const WindowDef &insertCodeWindowDefinition();
const WindowDef &insertTemplateWindowDefinition();

} // namespace parvix::forms
