#pragma once

namespace parvix {

class CodeEditor;
class FormWindow;
struct Globals;

// The 47 words coloured as keywords (keyword set 0).
extern const char keywordList[];

struct StyleColour {
    int style;
    unsigned colour;   // 0x00BBGGRR
};
// Keywords, numbers, block and line comments, strings, character literals, in that order.
extern const StyleColour styleColours[6];

// MainWindow's created event: the splash for one second, the skin, the editor's
// configuration, the compiler's command prefix and the line-number margin, in that order.
void onMainWindowCreated(FormWindow &mainWindow, CodeEditor &editor, Globals &globals);

void openSplashWindow();
void configureCodeEditor(CodeEditor &editor);
void updateLineNumberMargin(CodeEditor &editor);

} // namespace parvix
