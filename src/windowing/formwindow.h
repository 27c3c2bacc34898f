#pragma once

#include "formdefinition.h"
#include "text.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QToolBar;
class QMenuBar;

namespace parvix {

// The handler that a definition binds to an event, or nullptr.
const char *handlerFor(const std::vector<forms::EventBinding> &bindings, const char *event);

// The handlers a window's definition names, looked up by name when the window is built.
struct Handlers {
    std::map<std::string, std::function<void()>, std::less<>> plain;
    std::map<std::string, std::function<void(int)>, std::less<>> withIndex;
    std::map<std::string, std::function<bool()>, std::less<>> queries;
};

// A common dialog is never drawn: it is a record of what the next show of it asks.
struct CommonDialog {
    forms::DialogKind kind;
    Text title;
    Text filter;
    QString fileName;   // native, once the dialog has closed with a choice
};

// A window made from its definition: its widget, its controls by name, its dialogs.
class FormWindow {
public:
    FormWindow(const forms::WindowDef &definition, Handlers handlers);
    ~FormWindow();
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    const forms::WindowDef &definition() const { return m_definition; }
    QWidget *widget() const { return m_widget; }

    // A control by name; one that has not been built yet is built now, with its tab page.
    QWidget *control(std::string_view name) const;
    template<typename T>
    T *control(std::string_view name) const { return qobject_cast<T *>(control(name)); }
    // A control by name if it has been built, else nullptr; builds nothing.
    QWidget *builtControl(std::string_view name) const;
    CommonDialog *commonDialog(std::string_view name);

    // The whole window's size, frame included.
    QSize wholeSize() const;
    void setWholeSize(int width, int height);
    // The size the definition gives, as a whole size with the frame the window has now.
    void applyDefinedSize();

    QToolBar *toolbar() const;
    QMenuBar *menuBar() const;
    // A menu entry's action by its caption as defined (GBK), or nullptr.
    QAction *menuAction(const Text &caption) const;

    // Shows the window, its controls built.
    void show();
    // A window whose controls are built behind another one (the splash) runs `step` right
    // after that build; it is then polished and its native window made, so that its show
    // has nothing left to prepare.
    void whenBuiltBehind(std::function<void()> step) { m_builtBehind = std::move(step); }

    // Runs the handler bound to one of the window's own events ("created", ...), if any.
    void fire(const char *event);
    bool query(const char *event);

private:
    class Builder;

    void frameChanged();
    void buildPendingPage(size_t index);
    void pageToFront(QWidget *tabs, int page);
    void buildWindowControls() const;
    void prepareBehind();

    // Controls not built yet, so that the first paint does not wait for them. A main window's
    // controls (no tab control) are built when it is shown, once another window (the splash)
    // has been painted, or when one of them is asked for. The controls of a tab page not yet
    // in front are built when it first comes to the front, or when one of them is asked for.
    struct PendingPage {
        QPointer<QWidget> tabs;
        int page = -1;
        std::vector<const forms::ControlDef *> controls;
        bool watched = false;
    };

    const forms::WindowDef &m_definition;
    Handlers m_handlers;
    QPointer<QWidget> m_widget;
    QToolBar *m_toolbar = nullptr;
    std::map<std::string, QWidget *, std::less<>> m_controls;
    std::vector<PendingPage> m_pendingPages;
    std::map<std::string, CommonDialog, std::less<>> m_dialogs;
    std::map<std::string, QAction *, std::less<>> m_menuActions;
    std::unique_ptr<QObject> m_hotKeyGuard;
    std::unique_ptr<QObject> m_buildAfterPaint;
    std::function<void()> m_builtBehind;
    QSize m_definedClientSize;
};

// Opens a window modally, built afresh from its definition: runs its created event, shows it
// and returns once it has been closed; the window is destroyed then. `opened` points at the
// window while it is open, for handlers that reach its controls or close it. A window opened
// over another stays in front of it and opens centred on it.
void openModalWindow(const forms::WindowDef &definition, Handlers handlers, FormWindow **opened = nullptr,
                     QWidget *over = nullptr);

// Shows a common dialog through the dialog seam with its kind, title and filter; true when the
// user chose a file, whose name the dialog then holds.
bool showFileDialog(CommonDialog &dialog);

// Closes a window; a modal one ends its modal open.
void closeWindow(FormWindow &window);

} // namespace parvix
