#pragma once

#include "text.h"

#include <QString>

#include <memory>
#include <optional>

namespace parvix {

// Message box flags and answers, with the values the system's texts use.
enum MessageFlags : int {
    kButtonsOk = 0,
    kButtonsOkCancel = 1,
    kButtonsYesNoCancel = 3,
    kButtonsYesNo = 4,
    kIconStop = 16,
    kIconQuestion = 32,
    kIconWarning = 48,
    kIconInformation = 64,
    kDefaultButton2 = 256,   // the second button is the default (Enter presses it)
};
enum MessageAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind;
    Text title;
    Text filter;   // "description|pattern|description|pattern..."
    // Added (after a dot) to a typed name whose file name has no dot, before the dialog asks
    // whether an existing file is to be replaced; empty: none.
    Text defaultSuffix = {};
};

// The one seam for message boxes and file dialogs, so that a test can answer them.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual int messageBox(const Text &text, int flags, const Text &title) = 0;
    // The chosen file's native path, or nothing when the user cancelled.
    virtual std::optional<QString> fileDialog(const FileDialogRequest &request) = 0;
};

// The real QMessageBox and QFileDialog.
std::unique_ptr<UserDialogs> makeQtUserDialogs();

UserDialogs &userDialogs();
void setUserDialogs(std::unique_ptr<UserDialogs> dialogs);

inline int showMessageBox(const Text &text, int flags, const Text &title = {})
{
    return userDialogs().messageBox(text, flags, title);
}

// Qt's filter list for a "description|pattern|..." filter text.
QStringList qtNameFilters(const Text &filter);

} // namespace parvix
