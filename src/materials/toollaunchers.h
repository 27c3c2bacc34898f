#pragma once

namespace parvix {

// The tools page and the tools menu. Each starts one more instance of its program and
// returns at once; the workbench neither watches nor ends what it started, and a program
// that cannot be started starts nothing and shows nothing.
void onCommandPromptButtonClicked();
void onMenuCommandPrompt();
void onCalculatorButtonClicked();
void onMenuCalculator();
void onLockButtonClicked();   // runDirectory + "\Lock.exe"

} // namespace parvix
