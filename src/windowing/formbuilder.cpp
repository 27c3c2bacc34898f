#include "formbuilder.h"

#include "formwidgets.h"
#include "gbkcodec.h"
#include "pictures.h"

#include <QLabel>
#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace parvix {

using forms::ControlDef;

// The window's members that build it: they stand beside the builder, which knows the window
// whole, so that the window itself needs nothing of the builder's.
FormWindow::FormWindow(const forms::WindowDef &definition, Handlers handlers)
    : m_definition(definition), m_handlers(std::move(handlers))
{
    Builder(*this).build();
}

void FormWindow::buildPendingPage(size_t index)
{
    const PendingPage page = m_pendingPages[index];
    m_pendingPages.erase(m_pendingPages.begin() + std::ptrdiff_t(index));
    Builder(*this).buildControls(page.controls, !page.tabs);
    // The layout placed what stood at its last run; it places the new controls too.
    fire("sizeChanged");
}

void FormWindow::Builder::build()
{
    const forms::WindowDef &def = m_window.m_definition;
    buildFrame();
    buildMenu();
    guardHotKeys();
    std::vector<const ControlDef *> controls;
    for (const ControlDef &control : def.controls)
        controls.push_back(&control);
    // A dialog is built whole: its created event and its timers start with it.
    if (def.menu.empty()) {
        buildControls(controls);
    } else {
        m_window.m_pendingPages.push_back(PendingPage{nullptr, -1, std::move(controls)});
        buildAfterNextPaint();
    }

    m_window.m_widget->move(def.left, def.top);
    m_window.applyDefinedSize();
}

void FormWindow::Builder::buildControls(const std::vector<const ControlDef *> &controls, bool pagesWait)
{
    // A builder that did not make the window finds its client area: the main window's
    // central widget, or the dialog itself.
    if (!m_client) {
        auto *main = qobject_cast<QMainWindow *>(m_window.m_widget.data());
        m_client = main ? main->centralWidget() : m_window.m_widget.data();
    }
    for (const ControlDef *control : controls)
        if (!pagesWait || !deferred(*control))
            buildControl(*control);
    if (m_window.m_hotKeyGuard)
        clearEditorKeys();
    watchPendingPages();
}

// A control on a tab page that is not in front waits for its page, and is noted with it.
bool FormWindow::Builder::deferred(const ControlDef &control)
{
    if (!control.container || control.page < 0)
        return false;
    auto *tabs = qobject_cast<QTabWidget *>(m_window.builtControl(control.container));
    if (!tabs || tabs->currentIndex() == control.page)
        return false;
    auto &pending = m_window.m_pendingPages;
    auto page = std::find_if(pending.begin(), pending.end(),
                             [&](const PendingPage &p) { return p.tabs == tabs && p.page == control.page; });
    if (page == pending.end())
        page = pending.insert(pending.end(), PendingPage{tabs, control.page, {}});
    page->controls.push_back(&control);
    return true;
}

void FormWindow::Builder::watchPendingPages()
{
    std::set<QWidget *> watched;
    for (PendingPage &page : m_window.m_pendingPages) {
        if (!page.tabs || page.watched)
            continue;
        page.watched = true;
        if (!watched.insert(page.tabs).second)
            continue;
        FormWindow *window = &m_window;
        QObject::connect(static_cast<QTabWidget *>(page.tabs.data()), &QTabWidget::currentChanged, m_window.m_widget,
                         [window, tabs = page.tabs.data()](int current) { window->pageToFront(tabs, current); });
    }
}

namespace {

// Runs a build once another window has been painted: the build then happens behind that
// window (the splash) instead of before it.
class AfterPaint : public QObject {
public:
    AfterPaint(QWidget *window, std::function<void()> build) : m_window(window), m_build(std::move(build))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() != m_window) {
            qApp->removeEventFilter(this);
            // The painted picture is flushed before the event loop takes the next timer.
            QTimer::singleShot(0, this, m_build);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_build;
};

} // namespace

void FormWindow::Builder::buildAfterNextPaint()
{
    FormWindow *window = &m_window;
    m_window.m_buildAfterPaint = std::make_unique<AfterPaint>(m_window.m_widget, [window] {
        window->prepareBehind();
    });
}

// The window itself: a dialog when it has neither menu nor toolbar, else a main window whose
// client area sits below them; its title, icon and background picture.
void FormWindow::Builder::buildFrame()
{
    const forms::WindowDef &def = m_window.m_definition;
    WindowHooks hooks;
    FormWindow *window = &m_window;
    hooks.resized = [window] { window->fire("sizeChanged"); };
    hooks.frameChanged = [window] { window->frameChanged(); };
    if (handlerFor(def.events, "closeQuery"))
        hooks.closeQuery = [window] { return window->query("closeQuery"); };

    if (def.menu.empty() && def.toolbar.empty()) {
        auto *dialog = new FormDialog(std::move(hooks));
        if (def.border == forms::Border::None)
            dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        else
            dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                   | Qt::WindowCloseButtonHint);
        m_window.m_widget = dialog;
        m_client = dialog;
    } else {
        auto *main = new FormMainWindow(std::move(hooks));
        auto *area = new ClientArea(main);
        main->setCentralWidget(area);
        m_window.m_widget = main;
        m_client = area;
    }
    QWidget *widget = m_window.m_widget;
    widget->setObjectName(toQt(def.role));
    widget->setWindowTitle(toQt(def.title));
    if (def.icon)
        widget->setWindowIcon(renderIcon(def.icon));
    if (def.background) {
        // The background picture is drawn to fill the client area.
        auto *picture = new QLabel(m_client);
        picture->setObjectName(QStringLiteral("background"));
        const QSize size(def.width, def.height);
        picture->setPixmap(renderPicture(def.background, size));
        picture->setGeometry(QRect(QPoint(0, 0), size));
    }
}

std::function<void()> FormWindow::Builder::plainHandler(const char *name) const
{
    if (!name)
        return {};
    const auto found = m_window.m_handlers.plain.find(std::string_view(name));
    return found == m_window.m_handlers.plain.end() ? std::function<void()>() : found->second;
}

QWidget *FormWindow::Builder::containerOf(const ControlDef &control) const
{
    if (!control.container)
        return m_client;
    return m_window.control(control.container);
}

void FormWindow::Builder::place(QWidget *widget, const ControlDef &control)
{
    widget->setObjectName(toQt(control.name));
    widget->setGeometry(control.left, control.top, control.width, control.height);
    if (control.font)
        widget->setFont(makeFont(*control.font));
    m_window.m_controls.emplace(control.name, widget);
    // A control on a tab page is a child of the tab control, placed from its top-left
    // corner, and shown while its page is in front.
    if (auto *tabs = qobject_cast<QTabWidget *>(widget->parentWidget()); tabs && control.page >= 0) {
        widget->setVisible(tabs->currentIndex() == control.page);
        QObject::connect(tabs, &QTabWidget::currentChanged, widget,
                         [widget, page = control.page](int current) { widget->setVisible(current == page); });
        widget->raise();
    }
}

} // namespace parvix
