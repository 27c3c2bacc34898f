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
#include "workbench.h"

namespace parvix {

namespace {

void showInOutputBox(Workbench &workbench, const Text &text)
{
    workbench.outputBox().setText(toQt(text));
}

// Marks a build as under way from the write of the build source to the report. The build
// files are one fixed set, so a second build must not start inside the first one's wait.
class BuildUnderWay {
public:
    explicit BuildUnderWay(Workbench &workbench) : m_flag(workbench.buildUnderWay) { m_flag = true; }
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

void compile(Workbench &workbench, AfterDiagnostics after)
{
    if (workbench.buildUnderWay)
        return;
    BuildUnderWay underWay(workbench);
    Globals &globals = workbench.globals();

    const Text source = workbench.editor().getText();
    const bool written = storeFileBytes(buildSourcePath, convertTextToBytes(source));
    checkOutOfDate(globals, source);
    if (!written) {
        // Compiling what an older build left there would report a stale program as this one.
        showInOutputBox(workbench, "无法写入编译文件：" + fromQt(toNativePath(buildSourcePath)));
        return;
    }
    // A compiler that cannot start leaves only the interpreter's complaint in the diagnostics,
    // which holds no "error" and would read as a success.
    const Text compiler = compilerPath(globals.compilerCommand);
    if (!isExecutableFile(toQt(compiler))) {
        showInOutputBox(workbench, compilerStartFailure(compiler));
        return;
    }
    showInOutputBox(workbench, "编译中...");
    unsigned status = 0;
    runHiddenAndWait(diagnosticCommandLine(globals.compilerCommand), compilerSettings(), status);
    if (status == kCommandNotFound || status == kCommandNotExecutable) {
        showInOutputBox(workbench, compilerStartFailure(compiler));
        return;
    }
    const bool wait = after == AfterDiagnostics::BuildThenRun;
    launchProgram(buildCommandLine(globals.compilerCommand), wait, WindowMode::Hidden, compilerSettings());
    if (wait)
        launchProgram(builtProgramPath);
    reportBuildResult(workbench);
}

} // namespace

void reportBuildResult(Workbench &workbench)
{
    showInOutputBox(workbench, makeReport(loadFileBytes(diagnosticsPath), workbench.globals()));
}

void onMenuCompile(Workbench &workbench)
{
    compile(workbench, AfterDiagnostics::BuildInBackground);
}

void onMenuCompileAndRun(Workbench &workbench)
{
    compile(workbench, AfterDiagnostics::BuildThenRun);
}

void onMenuRun(Workbench &workbench)
{
    checkOutOfDate(workbench.globals(), workbench.editor().getText());
    launchProgram(builtProgramPath);
}

void endBuiltProgram()
{
    endProcessByName(builtProgramName);
}

} // namespace parvix
