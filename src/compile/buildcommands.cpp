#include "buildcommands.h"

#include "buildreport.h"
#include "codeeditor.h"
#include "commandline.h"
#include "files.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "hiddenrunner.h"
#include "launcher.h"
#include "paths.h"

namespace parvix {

namespace {

void showInOutputBox(EditBox &outputBox, const Text &text)
{
    outputBox.setText(toQt(text));
}

// Marks a build as under way from the write of the build source to the report. The build
// files are one fixed set, so a second build must not start inside the first one's wait.
class BuildUnderWay {
public:
    explicit BuildUnderWay(bool &flag) : m_flag(flag) { m_flag = true; }
    ~BuildUnderWay() { m_flag = false; }
    BuildUnderWay(const BuildUnderWay &) = delete;
    BuildUnderWay &operator=(const BuildUnderWay &) = delete;

private:
    bool &m_flag;
};

// The shell's statuses for a command it found no program for, or could not execute.
constexpr unsigned kCommandNotFound = 127;
constexpr unsigned kCommandNotExecutable = 126;

Text compilerStartFailure(const Text &compilerNativePath)
{
    return "无法启动编译器：" + compilerNativePath;
}

enum class AfterDiagnostics { BuildInBackground, BuildThenRun };

void compile(const BuildSite &site, AfterDiagnostics after)
{
    if (site.buildUnderWay)
        return;
    BuildUnderWay underWay(site.buildUnderWay);
    BuildGlobals &globals = site.globals;

    const Text source = site.editor.getText();
    const bool written = storeFileBytes(buildSourcePath, convertTextToBytes(source));
    checkOutOfDate(globals, source);
    if (!written) {
        // Compiling what an older build left there would report a stale program as this one.
        showInOutputBox(site.outputBox, "无法写入编译文件：" + fromQt(toNativePath(buildSourcePath)));
        return;
    }
    // A compiler that cannot start leaves only the interpreter's complaint in the diagnostics,
    // which holds no "error" and would read as a success.
    const Text compiler = compilerPath(globals.compilerCommand);
    if (!isExecutableFile(toQt(compiler))) {
        showInOutputBox(site.outputBox, compilerStartFailure(compiler));
        return;
    }
    showInOutputBox(site.outputBox, "编译中...");
    unsigned status = 0;
    runHiddenAndWait(diagnosticCommandLine(globals.compilerCommand), compilerSettings(), status);
    if (status == kCommandNotFound || status == kCommandNotExecutable) {
        showInOutputBox(site.outputBox, compilerStartFailure(compiler));
        return;
    }
    const bool wait = after == AfterDiagnostics::BuildThenRun;
    launchProgram(buildCommandLine(globals.compilerCommand), wait, WindowMode::Hidden, compilerSettings());
    if (wait)
        launchProgram(builtProgramPath);
    reportBuildResult(site.outputBox, globals);
}

} // namespace

void reportBuildResult(EditBox &outputBox, BuildGlobals &globals)
{
    showInOutputBox(outputBox, makeReport(loadFileBytes(diagnosticsPath), globals));
}

void onMenuCompile(const BuildSite &site)
{
    compile(site, AfterDiagnostics::BuildInBackground);
}

void onMenuCompileAndRun(const BuildSite &site)
{
    compile(site, AfterDiagnostics::BuildThenRun);
}

void onMenuRun(const BuildSite &site)
{
    checkOutOfDate(site.globals, site.editor.getText());
    launchProgram(builtProgramPath);
}

void endBuiltProgram()
{
    endProcessByName(builtProgramName);
}

} // namespace parvix
