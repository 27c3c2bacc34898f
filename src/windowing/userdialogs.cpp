/*
 * Supplies the Qt-backed UserDialogs and one process-wide slot holding the implementation in use.
 * userDialogs() fills the slot with the Qt one on first call, and setUserDialogs replaces it, so
 * an implementation installed before the first dialog answers every message box and file dialog.
 * messageBox reads three nibbles of its flags for buttons, icon and default button, then maps the
 * pressed button back to an answer code, while fileDialog takes its filters from qtNameFilters.
 */
#include "userdialogs.h"

#include "gbkcodec.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace parvix {

namespace {

class QtUserDialogs final : public UserDialogs {
public:
    // Example: kButtonsYesNo | kIconQuestion | kDefaultButton2 is 292; 292 & 0x0F is 4 (Yes and
    // No), 292 & 0xF0 is 32 (question icon) and 292 & 0xF00 is 256, so No becomes the default.
    int messageBox(const Text &text, int flags, const Text &title) override
    {
        QMessageBox box(iconFor(flags), toQt(title), toQt(text));
        box.setObjectName(QStringLiteral("messageBox"));
        switch (flags & 0x0F) {
        case kButtonsYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        case kButtonsYesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case kButtonsOkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        // Any other low nibble, kButtonsOk (0) or an unlisted value such as 2, gives a single Ok
        // button.
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        }
        // The second button answers Enter when the flags name it: No for Yes/No.
        if ((flags & 0xF00) == kDefaultButton2 && box.buttons().size() > 1)
            box.setDefaultButton(secondButton(flags));
        // Any result other than Yes, No or Cancel, the lone Ok included, counts as kAnswerOk.
        switch (box.exec()) {
        case QMessageBox::Yes: return kAnswerYes;
        case QMessageBox::No: return kAnswerNo;
        case QMessageBox::Cancel: return kAnswerCancel;
        default: return kAnswerOk;
        }
    }

    std::optional<QString> fileDialog(const FileDialogRequest &request) override
    {
        QFileDialog dialog(nullptr, toQt(request.title));
        dialog.setObjectName(QStringLiteral("fileDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const bool open = request.kind == FileDialogKind::Open;
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // Open accepts only an existing file; Save takes any typed name.
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setNameFilters(qtNameFilters(request.filter));
        // The dialog adds the suffix itself, so its replace question covers the name written.
        dialog.setDefaultSuffix(toQt(request.defaultSuffix));
        // Cancelling, or accepting with nothing selected, yields nullopt; otherwise the first
        // selected path.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

private:
    // Only called when the box has more than one button: No for both Yes/No sets, Cancel for
    // Ok/Cancel.
    static QMessageBox::StandardButton secondButton(int flags)
    {
        switch (flags & 0x0F) {
        case kButtonsYesNo:
        case kButtonsYesNoCancel: return QMessageBox::No;
        default: return QMessageBox::Cancel;
        }
    }

    // A second-nibble value not listed, such as 80, shows no icon.
    static QMessageBox::Icon iconFor(int flags)
    {
        switch (flags & 0xF0) {
        case kIconStop: return QMessageBox::Critical;
        case kIconQuestion: return QMessageBox::Question;
        case kIconWarning: return QMessageBox::Warning;
        case kIconInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
        }
    }
};

// A function-local static, so the slot exists on first use whatever order other files initialise
// in; empty until userDialogs or setUserDialogs fills it.
std::unique_ptr<UserDialogs> &installed()
{
    static std::unique_ptr<UserDialogs> dialogs;
    return dialogs;
}

} // namespace

std::unique_ptr<UserDialogs> makeQtUserDialogs()
{
    return std::make_unique<QtUserDialogs>();
}

UserDialogs &userDialogs()
{
    if (!installed())
        installed() = makeQtUserDialogs();
    return *installed();
}

void setUserDialogs(std::unique_ptr<UserDialogs> dialogs)
{
    // Passing nullptr empties the slot, so the next userDialogs() call builds a fresh Qt
    // implementation; the previous object is destroyed here, so references obtained earlier from
    // userDialogs() must not be used afterwards.
    installed() = std::move(dialogs);
}

// Example: "C (*.c)|*.c|All|*.*" gives "C (*.c)", its shown pattern chopped and put back, and "All
// (*)"; a last description without a pattern is dropped, and an empty filter gives an empty list.
QStringList qtNameFilters(const Text &filter)
{
    const QStringList parts = toQt(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString &pattern = parts[i + 1];
        // "*.*" means every file, also one without a dot, which Qt writes as "*".
        const QString qtPattern = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
        // Qt reads the patterns from the parentheses at the end of each filter.
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        if (description.endsWith(shown))
            description.chop(shown.size());
        else
            description += QLatin1Char(' ');
        filters << description + QLatin1Char('(') + qtPattern + QLatin1Char(')');
    }
    return filters;
}

} // namespace parvix
