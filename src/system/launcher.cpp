/*
 * Turns a command line into a started child process: splitCommandLine breaks it into words,
 * launchProgram picks a route from the first word and the window mode, and start hands the words
 * to startChild, waits when asked, then releases the child. A program in the drive C folder goes
 * through consoleCommand and inTerminal, so the terminal runs the console launcher, which runs the
 * program, and that child carries the Console role. endProcessByName scans /proc for the current
 * user's processes whose executable link equals that program's native name in the drive C folder,
 * and kills them.
 */
#include "launcher.h"

#include "consoleend.h"
#include "files.h"
#include "gbkcodec.h"
#include "paths.h"
#include "runenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvix {

namespace {

// Compares ignoring ASCII case only; bytes outside A to Z, such as GBK bytes, must match exactly,
// so "CALC.EXE" equals "calc.exe".
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Any other word, such as "c:\pro.exe", goes through toNativePath, giving the drive C folder plus
// "/pro.exe".
Text nativeProgramPath(const Text &program)
{
    // Our own command lines name programs by native paths already; those are not rewritten.
    if (!program.empty() && program.front() == '/')
        return program;
    return fromQt(toNativePath(program));
}

// True only when the program's own folder, links resolved, is exactly the drive C folder; a
// program in a subfolder of it does not count, and a missing program (empty canonicalPath) or a
// missing drive folder gives false.
bool isInDriveC(const QString &nativePath)
{
    const QString folder = QFileInfo(runEnvironment().driveFolder('c')).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(nativePath).canonicalPath() == folder;
}

Text calculatorProgram()
{
    // The first name in this order that QStandardPaths finds wins; the empty Text means none, and
    // launchProgram then returns false.
    for (const char *name : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return fromQt(found);
    }
    return {};
}

// The user's own login shell, as a command prompt opens the user's interpreter; /bin/sh when
// the account names none that can run.
Text shellProgram()
{
    const passwd *account = ::getpwuid(::getuid());
    if (account && account->pw_shell && *account->pw_shell && ::access(account->pw_shell, X_OK) == 0)
        return account->pw_shell;
    return "/bin/sh";
}

// Builds the text that replaces the terminal's place token; with no place the token is replaced by
// nothing. E.g. (30, 40) gives "+30+40".
QString placeText(const std::optional<QPoint> &place)
{
    if (!place)
        return {};
    // "+-12" is a place left of the screen's edge; "-12" would count from its right edge.
    return QStringLiteral("+%1+%2").arg(place->x()).arg(place->y());
}

// Expands the terminal template from runEnvironment(): a part equal to terminalTitle becomes the
// title, every other part has terminalPlace replaced by the place text, and the command words
// follow last. With no title, the placeholder is dropped together with the word pushed just before
// it, its option.
std::vector<Text> inTerminal(std::vector<Text> command, const QString &title = QString(),
                             const std::optional<QPoint> &place = std::nullopt)
{
    std::vector<Text> arguments;
    for (QString part : runEnvironment().terminal) {
        if (part != terminalTitle)
            arguments.push_back(fromQt(part.replace(terminalPlace, placeText(place))));
        else if (!title.isEmpty())
            arguments.push_back(fromQt(title));
        else
            arguments.pop_back(); // no title: its option goes too
    }
    arguments.insert(arguments.end(), command.begin(), command.end());
    return arguments;
}

// Passes -1 to startChild, waits only when asked and releases the child either way; false only
// when startChild fails, never because of how the child ended.
bool start(const std::vector<Text> &arguments, bool wait, const ChildSettings &settings)
{
    ChildProcess child;
    if (!startChild(arguments, settings, -1, child))
        return false;
    if (wait)
        waitForChildEnd(child);
    releaseChild(child);
    return true;
}

} // namespace

// Scans byte by byte. A quote opens a run up to the same quote character, copied without the
// quotes into the current word, so a"b c"d is the one word ab cd, and '' alone is an empty word.
// Only \' is an escape. E.g. c:\x.exe 'a b' \'q gives c:\x.exe, a b and 'q.
std::vector<Text> splitCommandLine(std::string_view line)
{
    std::vector<Text> words;
    Text word;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A run of blanks ends at most one word; leading and trailing blanks give none.
        if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'' || c == '"') {
            // An unclosed quote takes the rest of the line; i is left on the closing quote (or the
            // end), and the loop's ++i steps past it.
            const size_t close = line.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? line.size() : close;
            word.append(line.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '\'') {
            word += '\'';
            ++i;
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

QString consoleLauncherPath()
{
    return runEnvironment().runFolder + QLatin1Char('/') + QLatin1String(consoleLauncherName);
}

// The launcher is the first word and the program's native path the second, so the launcher
// receives the program first and its arguments after it.
std::vector<Text> consoleCommand(std::string_view programPath, const std::vector<Text> &arguments)
{
    std::vector<Text> command{fromQt(consoleLauncherPath()), Text(programPath)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

bool launchProgram(std::string_view commandLine, bool wait, WindowMode mode,
                   const ChildSettings &settings)
{
    std::vector<Text> words = splitCommandLine(commandLine);
    if (words.empty())
        return false;

    // The calc.exe and cmd.exe substitutions look only at the first word, and only in Normal mode;
    // in Hidden mode those names are started as paths like any other.
    if (mode == WindowMode::Normal && sameName(words.front(), "calc.exe")) {
        const Text calculator = calculatorProgram();
        // The command line's other words are not passed to the calculator.
        return !calculator.empty() && start({calculator}, wait, settings);
    }
    // The shell gets no title or place, and the rest of the command line is dropped.
    if (mode == WindowMode::Normal && sameName(words.front(), "cmd.exe"))
        return start(inTerminal({shellProgram()}), wait, settings);

    // From here the first word is a native path, so the folder and executable checks below test
    // the file itself.
    words.front() = nativeProgramPath(words.front());
    if (mode == WindowMode::Hidden)
        return start(words, wait, settings);

    const QString program = toQt(words.front());
    // A program outside the drive C folder, or one that does not exist, is started directly with
    // all its words.
    if (!isInDriveC(program))
        return start(words, wait, settings);

    // A console program has no window of its own here, so it runs in the terminal.
    if (!isExecutableFile(program) || !isExecutableFile(consoleLauncherPath()))
        return false;
    const QFileInfo file(program);
    ChildSettings consoleSettings = settings;
    // A working directory given by the caller wins; otherwise the program runs in its own folder.
    if (consoleSettings.workingDirectory.isEmpty())
        consoleSettings.workingDirectory = file.absolutePath();
    // Recorded, so that the stop button and the workbench's exit end the program beneath it.
    consoleSettings.role = ChildRole::Console;
    const std::vector<Text> arguments(words.begin() + 1, words.end());
    // The title is the file name alone, e.g. "pro.exe", and the window place comes from the
    // caller's settings.
    return start(inTerminal(consoleCommand(words.front(), arguments), file.fileName(), settings.windowPlace), wait,
                 consoleSettings);
}

int endStartedProgram(std::string_view executableName)
{
    // Console programs are ended first, then the by-name scan runs; the result adds both counts.
    return endConsolePrograms() + endProcessByName(executableName);
}

int endProcessByName(std::string_view executableName)
{
    const QString name = toQt(executableName);
    // An empty name, or one holding '/', matches nothing, so only a file directly in the drive C
    // folder can be named.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return 0;
    const QString folder = QFileInfo(runEnvironment().driveFolder('c')).canonicalFilePath();
    if (folder.isEmpty())
        return 0;
    const QByteArray target = nativeName(folder + QLatin1Char('/') + name);
    // After the executable is deleted, /proc shows its link target with " (deleted)" appended, so
    // that form matches as well.
    const QByteArray deleted = target + " (deleted)";

    DIR *proc = ::opendir("/proc");
    if (!proc)
        return 0;
    int ended = 0;
    const uid_t me = ::getuid();
    const pid_t self = ::getpid();
    while (const dirent *entry = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Only entries named wholly by a positive number are processes; the workbench's own
        // process is skipped.
        if (pid <= 0 || *end != '\0' || pid == self)
            continue;
        const QByteArray entryPath = QByteArray("/proc/") + entry->d_name;
        struct stat info {};
        // The /proc entry belongs to the process's user, so other users' processes are left alone.
        if (::stat(entryPath.constData(), &info) != 0 || info.st_uid != me)
            continue;
        char link[4096];
        const ssize_t length = ::readlink((entryPath + "/exe").constData(), link, sizeof link);
        // A failed readlink, or one that filled the whole buffer and may have been cut short, is
        // skipped rather than compared.
        if (length <= 0 || length == static_cast<ssize_t>(sizeof link))
            continue;
        const QByteArray exe(link, length);
        // Only signals that kill() accepted are counted.
        if ((exe == target || exe == deleted) && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0)
            ++ended;
    }
    ::closedir(proc);
    return ended;
}

} // namespace parvix
