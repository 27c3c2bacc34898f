#include "buildcommands.h"

#include "buildreport.h"
#include "buildrun.h"
#include "codeeditor.h"
#include "commandline.h"
#include "files.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "hiddenrunner.h"
#include "launcher.h"
#include "ownfolder.h"
#include "paths.h"
#include "runenvironment.h"

#include <QFileInfo>
#include <QPointer>
#include <QScreen>

#include <csignal>

namespace parvix {

namespace {

void showInOutputBox(EditBox &outputBox, const Text &text)
{
    outputBox.setText(toQt(text));
}

// Adds a line under what the box shows, once however often it is asked for.
void addNotice(EditBox &outputBox, const Text &line)
{
    const QString notice = toQt(line);
    const QString shown = outputBox.toPlainText();
    if (!shown.endsWith(notice))
        outputBox.setText(shown.isEmpty() ? notice : shown + QStringLiteral("\r\n") + notice);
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

constexpr std::string_view kStopped = "编译已终止。";
constexpr std::string_view kBuildUnderWay = "正在编译，这次的编译命令没有执行，请等本次编译结束后再试。";
constexpr std::string_view kStillBuilding = "程序还在生成中，这次的执行没有开始，请等编译结束后再执行。";

Text compilerStartFailure(const Text &compilerNativePath)
{
    return "无法启动编译器：" + compilerNativePath;
}

// The build that compile leaves running after its report, with what is needed to show the
// report again should the build make no program.
struct BackgroundBuild {
    std::unique_ptr<BuildRun> run;
    QPointer<EditBox> outputBox;
    Text report;
    int warningCount = 0;
    int errorCount = 0;
    bool noticeShown = false;
};

BackgroundBuild &backgroundBuild()
{
    static BackgroundBuild build;
    return build;
}

bool backgroundBuildRunning()
{
    return backgroundBuild().run && backgroundBuild().run->running();
}

// A new compile replaces the build source, so a build of the old one is of no use.
void endBackgroundBuild()
{
    BackgroundBuild &build = backgroundBuild();
    if (build.run) {
        build.run->setOnEnd({});
        build.run.release()->deleteLater();
    }
    build = {};
}

Text reportWithBuild(const Text &report, int warningCount, int errorCount, const Text &failure)
{
    // A report that already says the compile failed needs no word on the build.
    const Text header = successHeader(warningCount);
    if (failure.empty() || errorCount > 0 || !report.starts_with(header))
        return report;
    return failureHeader(warningCount, errorCount) + failure + "\r\n" + report.substr(header.size());
}

Text buildFailure(const BuildRun &run)
{
    if (run.wasStopped())
        return Text(kStopped);
    return buildFailureLine(run.exitStatus(), run.messages(),
                            isExecutableFile(toNativePath(builtProgramPath)));
}

void whenBackgroundBuildEnds()
{
    BackgroundBuild &build = backgroundBuild();
    const Text failure = buildFailure(*build.run);
    if (build.outputBox && (!failure.empty() || build.noticeShown))
        showInOutputBox(*build.outputBox, reportWithBuild(build.report, build.warningCount, build.errorCount, failure));
    endBackgroundBuild();
}

ChildSettings consoleSettings(const BuildSite &site)
{
    ChildSettings settings;
    const QWidget *window = site.editor.window();
    const QScreen *screen = window->screen();
    settings.windowPlace = consolePlace(window->frameGeometry(), site.editor.mapToGlobal(QPoint(0, 0)),
                                        screen ? screen->availableGeometry() : QRect());
    return settings;
}

enum class AfterDiagnostics { BuildInBackground, BuildThenRun };

void compile(const BuildSite &site, AfterDiagnostics after)
{
    if (site.buildUnderWay) {
        addNotice(site.outputBox, Text(kBuildUnderWay));
        return;
    }
    BuildUnderWay underWay(site.buildUnderWay);
    BuildGlobals &globals = site.globals;

    const Text refusal = folderRefusal(runEnvironment().driveFolder('c'));
    if (!refusal.empty()) {
        showInOutputBox(site.outputBox, refusal);
        return;
    }
    endBackgroundBuild();
    const Text source = site.editor.getText();
    const bool written = storeFileBytes(buildSourcePath, convertTextToBytes(source));
    checkOutOfDate(globals, source);
    // The diagnostics file is made here, as a file of the user's own, so that the interpreter's
    // redirection opens it and never a link that stands in its place.
    if (!written || !makeEmptyOwnFile(toNativePath(diagnosticsPath))) {
        // Compiling what an older build left there would report a stale program as this one.
        const std::string_view failed = written ? diagnosticsPath : buildSourcePath;
        showInOutputBox(site.outputBox, "无法写入编译文件：" + fromQt(toNativePath(failed)));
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
    const unsigned stops = compileStopCount();
    unsigned status = 0;
    runHiddenAndWait(diagnosticCommandLine(globals.compilerCommand), compilerSettings(), status);
    if (compileStopCount() != stops) {
        showInOutputBox(site.outputBox, Text(kStopped));
        return;
    }
    if (status == kCommandNotFound || status == kCommandNotExecutable) {
        showInOutputBox(site.outputBox, compilerStartFailure(compiler));
        return;
    }
    auto build = std::make_unique<BuildRun>(buildCommandLine(globals.compilerCommand), compilerSettings());
    if (after == AfterDiagnostics::BuildThenRun) {
        build->waitForEnd();
        if (build->wasStopped()) {
            showInOutputBox(site.outputBox, Text(kStopped));
            return;
        }
        const Text failure = buildFailure(*build);
        if (failure.empty())
            launchProgram(builtProgramPath, false, WindowMode::Normal, consoleSettings(site));
        const Text report = makeReport(loadOwnFileBytes(toNativePath(diagnosticsPath)), globals);
        showInOutputBox(site.outputBox, reportWithBuild(report, globals.warningCount, globals.errorCount, failure));
        return;
    }
    const Text report = makeReport(loadOwnFileBytes(toNativePath(diagnosticsPath)), globals);
    showInOutputBox(site.outputBox, report);
    if (build->running()) {
        BackgroundBuild &background = backgroundBuild();
        background = {nullptr, &site.outputBox, report, globals.warningCount, globals.errorCount, false};
        build->setOnEnd(whenBackgroundBuildEnds);
        background.run = std::move(build);
    } else {
        const Text failure = buildFailure(*build);
        if (!failure.empty())
            showInOutputBox(site.outputBox, reportWithBuild(report, globals.warningCount, globals.errorCount, failure));
    }
}

} // namespace

struct BuildFailureReason {
    std::string_view message; // as the compiler or the linker says it, from the system's error text
    std::string_view reason;
};
constexpr BuildFailureReason buildFailureReasons[] = {
    {"No space left on device", "磁盘空间不足"},
    {"Disk quota exceeded", "超出了磁盘配额"},
    {"Permission denied", "没有写入权限"},
    {"Read-only file system", "文件系统是只读的"},
};

Text buildFailureLine(unsigned exitStatus, std::string_view messages, bool programMade)
{
    if (exitStatus == 0 && programMade)
        return {};
    Text reason;
    for (const BuildFailureReason &row : buildFailureReasons)
        if (messages.find(row.message) != std::string_view::npos) {
            reason = Text(row.reason);
            break;
        }
    if (reason.empty()) {
        if (exitStatus > 128 && exitStatus < 128 + 65)
            reason = "编译器被信号 " + formatAsText(int(exitStatus - 128)) + " 结束";
        else if (exitStatus != 0)
            reason = "编译器的返回值为 " + formatAsText(int(exitStatus));
        else
            reason = "编译器没有写出程序文件";
    }
    return "生成程序失败（" + reason + "），没有得到 " + Text(builtProgramName) + "。";
}

QPoint consolePlace(const QRect &frame, const QPoint &editorTopLeft, const QRect &screen)
{
    if (screen.isValid()) {
        if (frame.right() + 1 + kConsoleWidth <= screen.right() + 1)
            return {frame.right() + 1, frame.top()};
        if (frame.left() - kConsoleWidth >= screen.left())
            return {frame.left() - kConsoleWidth, frame.top()};
    }
    return editorTopLeft;
}

void reportBuildResult(EditBox &outputBox, BuildGlobals &globals)
{
    showInOutputBox(outputBox, makeReport(loadOwnFileBytes(toNativePath(diagnosticsPath)), globals));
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
    const Text refusal = folderRefusal(runEnvironment().driveFolder('c'));
    if (!refusal.empty()) {
        showInOutputBox(site.outputBox, refusal);
        return;
    }
    if (site.buildUnderWay || backgroundBuildRunning()) {
        addNotice(site.outputBox, Text(kStillBuilding));
        backgroundBuild().noticeShown = true;
        return;
    }
    checkOutOfDate(site.globals, site.editor.getText());
    launchProgram(builtProgramPath, false, WindowMode::Normal, consoleSettings(site));
}

void endBuiltProgram()
{
    endCompilesInProgress();
    endStartedProgram(builtProgramName);
}

} // namespace parvix
