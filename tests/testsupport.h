#pragma once

// What the window tests share: a run folder and drive folders in a temporary directory, and
// message boxes and file dialogs answered from a script.

#include "paths.h"
#include "runenvironment.h"
#include "text.h"
#include "userdialogs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parvix::testing {

struct MessageBoxCall {
    Text text;
    int flags;
    Text title;
};

class ScriptedDialogs : public UserDialogs {
public:
    std::deque<int> answers;                        // next message box answers; empty: No/OK
    std::deque<std::optional<QString>> chosenFiles; // next file dialog results; empty: cancel
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<FileDialogRequest> fileDialogs;

    void clear()
    {
        answers.clear();
        chosenFiles.clear();
        messageBoxes.clear();
        fileDialogs.clear();
    }

    int messageBox(const Text &text, int flags, const Text &title) override
    {
        messageBoxes.push_back({text, flags, title});
        if (answers.empty())
            return (flags & 0x0F) == kButtonsYesNo ? kAnswerNo : kAnswerOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> fileDialog(const FileDialogRequest &request) override
    {
        fileDialogs.push_back(request);
        if (chosenFiles.empty())
            return std::nullopt;
        auto chosen = chosenFiles.front();
        chosenFiles.pop_front();
        return chosen;
    }
};

// While it lives, a write past `bytes` in any file fails (for every user, root included), as
// on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
};

// Installs scripted dialogs and returns them (owned by the seam).
inline ScriptedDialogs &installScriptedDialogs()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs &installed = *dialogs;
    setUserDialogs(std::move(dialogs));
    return installed;
}

// A run folder "<tmp>/<runName>" with its parent writable, and drive folders beside it.
inline void installTemporaryRun(const QTemporaryDir &dir, const QString &runName = QStringLiteral("Workbench"))
{
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = dir.path() + QLatin1Char('/') + runName;
    QDir().mkpath(e.runFolder);
    e.driveRoot = dir.path() + QStringLiteral("/drives");
    setRunEnvironment(e);
}

// Folder names that a learner's run folder may have, as native bytes: none of them may be
// rewritten on the way from runDirectory to a file, or break a command line. A test takes
// the rows with addHostileFolderNameRows() in its _data() and runs in the folder through
// ScopedRunFolder.
inline void addHostileFolderNameRows()
{
    QTest::addColumn<QByteArray>("folderName");
    QTest::newRow("backslash") << QByteArray("back\\slash");
    QTest::newRow("latin-1 byte") << QByteArray("caf\xE9");
    QTest::newRow("blanks") << QByteArray(" my  run folder ");
    QTest::newRow("quotes") << QByteArray("it's \"ours\"");
    QTest::newRow("command substitution") << QByteArray("$(touch canary) `touch canary`");
    QTest::newRow("leading dash") << QByteArray("-rf");
    QByteArray long200;
    while (long200.size() < 198)
        long200 += "\xE4\xB8\xAD"; // 中
    QTest::newRow("200 bytes") << (long200 + "xy");
}

// Makes the run folder "<parent>/<folderName>" byte for byte, with what the build stages in
// it (bin/g++.exe linked to the system's g++, the console launcher), and returns its native
// path.
inline QString makeRunFolder(const QString &parent, const QByteArray &folderName)
{
    const QByteArray folder = nativeName(parent) + '/' + folderName;
    ::mkdir(folder.constData(), 0755);
    ::mkdir((folder + "/bin").constData(), 0755);
    const QByteArray gxx = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("g++")));
    [[maybe_unused]] const int compiler = ::symlink(gxx.constData(), (folder + "/bin/g++.exe").constData());
    [[maybe_unused]] const int launcher = ::symlink(PARVIX_CONSOLE_LAUNCHER, (folder + "/parvix-console").constData());
    return fromNativeName(folder);
}

// While it lives, the run folder is "<parent>/<folderName>", made by makeRunFolder(); the run
// environment before it comes back when it goes, also when a check fails on the way.
class ScopedRunFolder {
public:
    ScopedRunFolder(const QString &parent, const QByteArray &folderName) : m_saved(runEnvironment())
    {
        RunEnvironment e = m_saved;
        e.runFolder = makeRunFolder(parent, folderName);
        setRunEnvironment(e);
    }
    ~ScopedRunFolder() { setRunEnvironment(m_saved); }
    ScopedRunFolder(const ScopedRunFolder &) = delete;
    ScopedRunFolder &operator=(const ScopedRunFolder &) = delete;

    QString path() const { return runEnvironment().runFolder; }

private:
    RunEnvironment m_saved;
};

// Writes a file, and the folders above it, byte for byte by its native path.
inline bool writeNativeFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = nativeName(path);
    for (qsizetype slash = name.indexOf('/', 1); slash > 0; slash = name.indexOf('/', slash + 1))
        ::mkdir(name.left(slash).constData(), 0755);
    FILE *file = std::fopen(name.constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    return std::fclose(file) == 0 && written;
}

// The shell that the command prompt opens: the user's login shell, or /bin/sh.
inline QByteArray loginShell()
{
    const passwd *account = ::getpwuid(::getuid());
    if (account && account->pw_shell && *account->pw_shell && ::access(account->pw_shell, X_OK) == 0)
        return account->pw_shell;
    return "/bin/sh";
}

// Writes an executable script.
inline void writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body);
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace parvix::testing
