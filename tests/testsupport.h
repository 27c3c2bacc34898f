#pragma once

// What the window tests share: a run folder and drive folders in a temporary directory, and
// message boxes and file dialogs answered from a script.

#include "runenvironment.h"
#include "text.h"
#include "userdialogs.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include <csignal>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <sys/resource.h>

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
