#include "formwindow.h"

#include "userdialogs.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>

namespace parvix {

const char *handlerFor(const std::vector<forms::EventBinding> &bindings, const char *event)
{
    for (const auto &binding : bindings)
        if (std::string_view(binding.event) == event)
            return binding.handler;
    return nullptr;
}

FormWindow::~FormWindow()
{
    m_buildAfterPaint.reset();
    m_hotKeyGuard.reset();
    delete m_widget.data();
}

QWidget *FormWindow::builtControl(std::string_view name) const
{
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

QWidget *FormWindow::control(std::string_view name) const
{
    // Asking for a control is no change of the window: its page is built as it would have
    // been, only sooner. A control of a page in the back waits first with the window's own.
    for (;;) {
        if (QWidget *built = builtControl(name))
            return built;
        const auto holds = [name](const PendingPage &page) {
            return std::any_of(page.controls.begin(), page.controls.end(),
                               [name](const forms::ControlDef *c) { return std::string_view(c->name) == name; });
        };
        const auto page = std::find_if(m_pendingPages.begin(), m_pendingPages.end(), holds);
        if (page == m_pendingPages.end())
            return nullptr;
        const_cast<FormWindow *>(this)->buildPendingPage(size_t(page - m_pendingPages.begin()));
    }
}

void FormWindow::buildWindowControls() const
{
    for (size_t i = 0; i < m_pendingPages.size(); ++i)
        if (!m_pendingPages[i].tabs) {
            const_cast<FormWindow *>(this)->buildPendingPage(i);
            return;
        }
}

QToolBar *FormWindow::toolbar() const
{
    buildWindowControls();
    return m_toolbar;
}

void FormWindow::prepareBehind()
{
    buildWindowControls();
    if (m_builtBehind)
        m_builtBehind();
    m_widget->ensurePolished();
    m_widget->winId();
}

void FormWindow::show()
{
    buildWindowControls();
    m_widget->show();
}

void FormWindow::pageToFront(QWidget *tabs, int page)
{
    for (size_t i = 0; i < m_pendingPages.size(); ++i)
        if (m_pendingPages[i].tabs == tabs && m_pendingPages[i].page == page) {
            buildPendingPage(i);
            return;
        }
}

CommonDialog *FormWindow::commonDialog(std::string_view name)
{
    buildWindowControls();
    const auto found = m_dialogs.find(name);
    return found == m_dialogs.end() ? nullptr : &found->second;
}

QSize FormWindow::wholeSize() const
{
    return m_widget->frameGeometry().size();
}

void FormWindow::setWholeSize(int width, int height)
{
    const QSize frame = m_widget->frameGeometry().size() - m_widget->size();
    m_widget->resize(width - frame.width(), height - frame.height());
}

void FormWindow::applyDefinedSize()
{
    const QSize frame = m_widget->frameGeometry().size() - m_widget->size();
    m_definedClientSize = QSize(m_definition.width, m_definition.height) - frame;
    if (m_definition.border == forms::Border::Fixed)
        m_widget->setFixedSize(m_definedClientSize);
    else
        m_widget->resize(m_definedClientSize);
}

void FormWindow::frameChanged()
{
    // A window's size is its whole size, frame included, but the window manager frames a
    // window only after it is shown: the size is fitted to each new frame for as long as the
    // window keeps the size the definition gave it. A window resized since then keeps its
    // size.
    if (m_widget->size() == m_definedClientSize)
        applyDefinedSize();
    // The layout reads the whole size, which changed with the frame even where the client
    // size did not.
    fire("sizeChanged");
}

QMenuBar *FormWindow::menuBar() const
{
    auto *main = qobject_cast<QMainWindow *>(m_widget.data());
    return main ? main->menuBar() : nullptr;
}

QAction *FormWindow::menuAction(const Text &caption) const
{
    const auto found = m_menuActions.find(std::string_view(caption));
    return found == m_menuActions.end() ? nullptr : found->second;
}

void FormWindow::fire(const char *event)
{
    if (const char *handler = handlerFor(m_definition.events, event)) {
        const auto found = m_handlers.plain.find(std::string_view(handler));
        if (found != m_handlers.plain.end())
            found->second();
    }
}

bool FormWindow::query(const char *event)
{
    if (const char *handler = handlerFor(m_definition.events, event)) {
        const auto found = m_handlers.queries.find(std::string_view(handler));
        if (found != m_handlers.queries.end())
            return found->second();
    }
    return true;
}

void openModalWindow(const forms::WindowDef &definition, Handlers handlers, FormWindow **opened, QWidget *over)
{
    FormWindow window(definition, std::move(handlers));
    if (opened)
        *opened = &window;
    if (over) {
        QWidget *widget = window.widget();
        widget->setParent(over, widget->windowFlags());
        const QRect whole(QPoint(0, 0), QSize(definition.width, definition.height));
        widget->move(over->frameGeometry().center() - whole.center());
    }
    window.fire("created");
    if (auto *dialog = qobject_cast<QDialog *>(window.widget()))
        dialog->exec();
    if (opened)
        *opened = nullptr;
}

bool showFileDialog(CommonDialog &dialog)
{
    const auto kind = dialog.kind == forms::DialogKind::OpenFile ? FileDialogKind::Open : FileDialogKind::Save;
    const std::optional<QString> chosen = userDialogs().fileDialog({kind, dialog.title, dialog.filter});
    if (!chosen)
        return false;
    dialog.fileName = *chosen;
    return true;
}

void closeWindow(FormWindow &window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window.widget()))
        dialog->done(QDialog::Rejected);
    else if (window.widget())
        window.widget()->close();
}

} // namespace parvix
