/*
 * Builds a form window's menu bar and toolbar from its definition and keeps the menu's hot keys
 * from being swallowed by focused controls. buildMenu walks the flat entry list into drop-downs,
 * records each action by caption and gathers the keys it binds; guardHotKeys then reads those
 * keys, so it must follow buildMenu, and clears them only from code editors already in the
 * controls map. buildToolbar connects every button to one handler that takes the button's index.
 */
#include "formbuilder.h"

#include "codeeditor.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "pictures.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace parvix {

using forms::ControlDef;

namespace {

// Window-wide hot keys win over the keys a focused control would take for itself, as menu
// accelerators do: the key's override is refused for every control of the window.
class HotKeyGuard : public QObject {
public:
    HotKeyGuard(QWidget *window, std::set<int> keys) : m_window(window), m_keys(std::move(keys))
    {
        // Filtering at the application level sees each ShortcutOverride before the focused widget
        // handles it, whichever widget has focus.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // m_window is a QPointer, so once the window is destroyed it reads null and every event
        // passes untouched.
        if (!widget || !m_window || widget->window() != m_window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The stored value is key plus modifiers combined, so Ctrl+N matches only with Ctrl held.
        if (!m_keys.count(key->keyCombination().toCombined()))
            return false;
        // Ignoring the override and consuming the event keeps the widget from claiming the key, so
        // Qt runs the matching shortcut instead.
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> m_window;
    std::set<int> m_keys;
};

} // namespace

void FormWindow::Builder::buildMenu()
{
    const auto &menu = m_window.m_definition.menu;
    if (menu.empty())
        return;
    QMenuBar *bar = static_cast<QMainWindow *>(m_window.m_widget.data())->menuBar();
    QMenu *dropDown = nullptr;
    for (const forms::MenuEntry &entry : menu) {
        // A level-0 entry opens a new drop-down, and the level-1 entries after it fill that
        // drop-down.
        if (entry.level == 0) {
            dropDown = bar->addMenu(toQt(entry.caption));
            // Captions key the action map; emplace keeps the first action when two entries share a
            // caption.
            m_window.m_menuActions.emplace(entry.caption, dropDown->menuAction());
            continue;
        }
        if (std::string_view(entry.caption) == "-") {
            dropDown->addSeparator();
            continue;
        }
        QAction *action = dropDown->addAction(toQt(entry.caption));
        m_window.m_menuActions.emplace(entry.caption, action);
        if (entry.hotKey) {
            // Only an entry with a command takes its key; an entry without one shows it.
            const QKeySequence key(QString::fromLatin1(entry.hotKey));
            if (entry.handler) {
                action->setShortcut(key);
                // Only the first key of a sequence is guarded, so a two-key chord protects just
                // its opening stroke.
                m_boundKeys.insert(key[0].toCombined());
            } else {
                // The tab puts the key in the menu's shortcut column as text only, so pressing it
                // does nothing.
                action->setText(action->text() + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
            }
        }
        if (auto handler = plainHandler(entry.handler))
            QObject::connect(action, &QAction::triggered, m_window.m_widget, [handler] { handler(); });
    }
}

void FormWindow::Builder::guardHotKeys()
{
    if (m_boundKeys.empty())
        return;
    clearEditorKeys();
    m_window.m_hotKeyGuard = std::make_unique<HotKeyGuard>(m_window.m_widget, m_boundKeys);
}

void FormWindow::Builder::clearEditorKeys()
{
    for (const forms::MenuEntry &entry : m_window.m_definition.menu) {
        if (!entry.hotKey)
            continue;
        for (auto &[name, widget] : m_window.m_controls)
            if (auto *editor = qobject_cast<CodeEditor *>(widget))
                editor->clearKeyBinding(QKeySequence(QString::fromLatin1(entry.hotKey)));
    }
}

void FormWindow::Builder::buildToolbar(const ControlDef &control, QWidget *parent)
{
    auto *toolbar = new QToolBar(parent);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    std::vector<QIcon> images;
    for (const char *picture : m_window.m_definition.imageList)
        images.emplace_back(renderPicture(picture, QSize(16, 16)));
    std::function<void(int)> clicked;
    if (const char *name = handlerFor(control.events, "buttonClicked")) {
        const auto found = m_window.m_handlers.withIndex.find(std::string_view(name));
        if (found != m_window.m_handlers.withIndex.end())
            clicked = found->second;
    }
    // Separators advance the index too, so with a separator second, the third entry reports 2.
    int index = 0;
    for (const forms::ToolbarEntry &entry : m_window.m_definition.toolbar) {
        if (entry.separator) {
            toolbar->addSeparator();
        } else {
            QAction *action = toolbar->addAction(images.at(static_cast<size_t>(entry.image)), QString());
            action->setToolTip(toQt(entry.tooltip));
            if (clicked)
                QObject::connect(action, &QAction::triggered, toolbar, [clicked, index] { clicked(index); });
        }
        ++index;
    }
    place(toolbar, control);
    m_window.m_toolbar = toolbar;
    if (auto *area = qobject_cast<ClientArea *>(parent)) {
        // The client area keeps this toolbar as its top bar, spanning it on later resizes.
        area->topBar = toolbar;
        // A toolbar built after the area took its size spans it as a resize would make it.
        toolbar->setGeometry(0, 0, area->width(), toolbar->height());
    }
}

} // namespace parvix
