#pragma once

// The start the window tests of the materials share: a workbench in a temporary run folder,
// with scripted dialogs, shown on one of its tab pages.

#include "testsupport.h"
#include "workbench.h"

#include <QTabWidget>
#include <QTest>

#include <memory>

namespace parvix::testing {

// Returns the workbench; the dialogs it uses are the scripted ones handed back in `dialogs`.
inline std::unique_ptr<Workbench> startWorkbenchOnPage(const QTemporaryDir &dir, ScriptedDialogs *&dialogs, int page)
{
    installTemporaryRun(dir);
    dialogs = &installScriptedDialogs();
    auto workbench = std::make_unique<Workbench>();
    workbench->openStartWindow();
    workbench->mainWindow().control<QTabWidget>("高级选择夹1")->setCurrentIndex(page);
    return workbench;
}

} // namespace parvix::testing
