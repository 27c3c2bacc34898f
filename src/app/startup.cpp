#include "startup.h"

#include "codeeditor.h"
#include "formwindow.h"
#include "paths.h"
#include "skin.h"
#include "skinengine.h"
#include "globals.h"
#include "windowdefinitions.h"

namespace parvix {

const char keywordList[] =
    "int char long __int64 return main struct private protected public if for float double case "
    "switch using namespace std virtual const short unsigned signed void class new else this bool "
    "inline byte sizeof typedef goto break continue while do false true mutable operator template "
    "export friend delete";

const StyleColour styleColours[6] = {
    {5, 0xFF0000},   // keywords blue
    {4, 0x0000FF},   // numbers red
    {1, 0x80E000},   // block comments green
    {2, 0x80E000},   // line comments green
    {6, 0x808080},   // strings grey
    {7, 0x00D8D8},   // character literals dark yellow
};

namespace {
constexpr int kCppLexer = 3;
constexpr int kDefaultStyle = 32;
} // namespace

void openSplashWindow()
{
    FormWindow *splash = nullptr;
    Handlers handlers;
    handlers.plain["onSplashWindowCreated"] = [] {};
    handlers.plain["onSplashTimer"] = [&splash] {
        if (splash)
            closeWindow(*splash);
    };
    openModalWindow(forms::splashWindowDefinition(), std::move(handlers), &splash);
}

void configureCodeEditor(CodeEditor &editor)
{
    editor.setLexer(kCppLexer);
    editor.applyNumericSetting(5);
    editor.setStyleForeground(styleColours[0].style, styleColours[0].colour);
    editor.setKeywords(0, keywordList);
    for (size_t i = 1; i < std::size(styleColours); ++i)
        editor.setStyleForeground(styleColours[i].style, styleColours[i].colour);
    editor.setStyleFontSize(kDefaultStyle, 12);
}

void updateLineNumberMargin(CodeEditor &editor)
{
    editor.setMarginWidth(0, 30);
}

void onMainWindowCreated(FormWindow &mainWindow, CodeEditor &editor, Globals &globals)
{
    // The skin dresses MainWindow while the splash is up, as its controls are built there;
    // the application after the splash then finds the same skin in place.
    mainWindow.whenBuiltBehind([] { applySkin(skinData()); });
    openSplashWindow();
    writeAndApplySkin();
    configureCodeEditor(editor);
    globals.compilerCommand = queryRunDirectory() + "\\bin\\g++.exe ";
    updateLineNumberMargin(editor);
}

} // namespace parvix
