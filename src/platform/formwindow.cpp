/*
 * Builds a live Qt window from a forms::WindowDef and wires its events to the named callbacks in
 * Handlers. FormWindow's constructor runs Builder once. Builder picks a dialog when the definition
 * has neither menu nor toolbar, and a main window with a client area otherwise. It then adds the
 * background, the menu, each control in definition order, and finally the hot-key guard.
 * FormWindow keeps the built controls, menu actions and common dialogs by name, and later lookups
 * and containers resolve against them. Window-level events go through fire and query, and the
 * frame hooks keep the defined whole size once the window manager adds a frame.
 */
#include "formwindow.h"

#include "codeeditor.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "htmlview.h"
#include "pictures.h"
#include "userdialogs.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <set>

namespace parvix {

using forms::ControlDef;
using forms::ControlKind;

namespace {

// The value holds red in its low byte, then green, then blue: 0x0000FF gives pure red and 0xFF0000
// pure blue.
QColor fromColourValue(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The handler that a definition binds to an event, or nullptr.
const char *handlerFor(const std::vector<forms::EventBinding> &bindings, const char *event)
{
    // The first binding for the event wins; events and handlers are compared as NUL-terminated
    // strings.
    for (const auto &binding : bindings)
        if (std::string_view(binding.event) == event)
            return binding.handler;
    return nullptr;
}

QFont makeFont(const forms::Font &font)
{
    QFont f;
    const QString face = toQt(font.face);
    // The Song face stands in for 宋体; a sans face catches what it lacks.
    if (face == QString::fromUtf8(u8"宋体"))
        f.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                       QStringLiteral("WenQuanYi Micro Hei")});
    else
        f.setFamilies({face});
    // The height is set in pixels rather than points, so the text keeps the defined size whatever
    // the screen's dots per inch.
    f.setPixelSize(font.pixelHeight);
    f.setWeight(static_cast<QFont::Weight>(font.weight));
    return f;
}

// Window-wide hot keys win over the keys a focused control would take for itself, as menu
// accelerators do: the key's override is refused for every control of the window.
class HotKeyGuard : public QObject {
public:
    // The filter sits on the whole application, because a ShortcutOverride goes to the focused
    // widget, which may be any descendant of the window.
    HotKeyGuard(QWidget *window, std::set<int> keys) : m_window(window), m_keys(std::move(keys))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only widgets whose top-level window is this form's are filtered; once that window is
        // gone the guarded pointer is null and every event passes.
        if (!widget || !m_window || widget->window() != m_window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!m_keys.count(key->keyCombination().toCombined()))
            return false;
        // Ignoring the override tells Qt the focused widget does not want the key, so the shortcut
        // system goes on to trigger the menu action; returning true keeps the widget from seeing
        // the override at all.
        event->ignore();
        return true;
    }

private:
    // Guarded, so a window deleted before the filter leaves a null pointer rather than a dangling
    // one.
    QPointer<QWidget> m_window;
    // Keys are held as combined key-and-modifier ints, the form QKeyCombination::toCombined gives.
    std::set<int> m_keys;
};

} // namespace

// Fills one FormWindow from its definition, writing straight into the window's private members; it
// is run once, from the FormWindow constructor.
class FormWindow::Builder {
public:
    explicit Builder(FormWindow &window) : w(window) {}

    void build()
    {
        const forms::WindowDef &def = w.m_definition;
        WindowHooks hooks;
        FormWindow *window = &w;
        // The hooks capture the FormWindow pointer, so the widget must not outlive the FormWindow;
        // the destructor deletes it.
        hooks.resized = [window] { window->fire("sizeChanged"); };
        hooks.frameChanged = [window] { window->frameChanged(); };
        // closeQuery is hooked only when the definition binds it, so a window without that binding
        // leaves the hook empty.
        if (handlerFor(def.events, "closeQuery"))
            hooks.closeQuery = [window] { return window->query("closeQuery"); };

        // A menu bar or tool bar needs a QMainWindow; every other form is a dialog, which
        // openModalWindow can run with exec.
        if (def.menu.empty() && def.toolbar.empty()) {
            auto *dialog = new FormDialog(std::move(hooks));
            if (def.border == forms::Border::None)
                dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
            else
                dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                       | Qt::WindowCloseButtonHint);
            w.m_widget = dialog;
            // client is where top-level controls go: the dialog itself, or the central ClientArea
            // of a main window.
            client = dialog;
        } else {
            auto *main = new FormMainWindow(std::move(hooks));
            auto *area = new ClientArea(main);
            main->setCentralWidget(area);
            w.m_widget = main;
            client = area;
        }
        QWidget *widget = w.m_widget;
        widget->setObjectName(toQt(def.role));
        widget->setWindowTitle(toQt(def.title));
        if (def.icon)
            widget->setWindowIcon(renderIcon(def.icon));
        // Created before any control, the label is the lowest sibling, and every control stacks
        // above it.
        if (def.background) {
            // The background picture is drawn to fill the client area.
            auto *picture = new QLabel(client);
            picture->setObjectName(QStringLiteral("background"));
            const QSize size(def.width, def.height);
            picture->setPixmap(renderPicture(def.background, size));
            picture->setGeometry(QRect(QPoint(0, 0), size));
        }

        buildMenu();
        // A control's container is looked up by name among the controls already built, so a
        // container must come before the controls it holds.
        for (const ControlDef &control : def.controls)
            buildControl(control);
        // This needs the keys bound by buildMenu and every CodeEditor built by the control loop,
        // so it comes after both.
        guardHotKeys();

        widget->move(def.left, def.top);
        // The frame measured here may still be empty before the window is shown; frameChanged
        // refits the size once a frame appears.
        w.applyDefinedSize();
    }

private:
    // Returns an empty function for a null name or for a name missing from the plain handlers, and
    // callers test for that before connecting.
    std::function<void()> plainHandler(const char *name) const
    {
        if (!name)
            return {};
        const auto found = w.m_handlers.plain.find(std::string_view(name));
        return found == w.m_handlers.plain.end() ? std::function<void()>() : found->second;
    }

    template<typename Sender, typename Signal>
    void bind(const ControlDef &control, const char *event, Sender *sender, Signal signal)
    {
        // The window widget is the connection's context, so the connection ends when the window is
        // deleted.
        if (auto handler = plainHandler(handlerFor(control.events, event)))
            QObject::connect(sender, signal, w.m_widget, [handler] { handler(); });
    }

    void buildMenu()
    {
        const auto &menu = w.m_definition.menu;
        if (menu.empty())
            return;
        QMenuBar *bar = static_cast<QMainWindow *>(w.m_widget.data())->menuBar();
        QMenu *dropDown = nullptr;
        for (const forms::MenuEntry &entry : menu) {
            // A level-0 entry opens a new drop-down, and every deeper entry goes into the last one
            // opened, so the list must start with a level-0 entry.
            if (entry.level == 0) {
                dropDown = bar->addMenu(toQt(entry.caption));
                // The drop-down's own action is registered under its caption, so menuAction finds
                // top-level menus as well as items.
                w.m_menuActions.emplace(entry.caption, dropDown->menuAction());
                continue;
            }
            // A caption of exactly "-" makes a separator and registers no action.
            if (std::string_view(entry.caption) == "-") {
                dropDown->addSeparator();
                continue;
            }
            QAction *action = dropDown->addAction(toQt(entry.caption));
            w.m_menuActions.emplace(entry.caption, action);
            if (entry.hotKey) {
                // Only an entry with a command takes its key; an entry without one shows it.
                const QKeySequence key(QString::fromLatin1(entry.hotKey));
                if (entry.handler) {
                    action->setShortcut(key);
                    // Only the first key of the sequence is recorded for guarding, as a combined
                    // int.
                    boundKeys.insert(key[0].toCombined());
                } else {
                    // Qt shows text after a tab as the item's shortcut column, so the key is
                    // displayed without being bound: "Open" with "Ctrl+O" reads "Open\tCtrl+O".
                    action->setText(action->text() + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
                }
            }
            if (auto handler = plainHandler(entry.handler))
                QObject::connect(action, &QAction::triggered, w.m_widget, [handler] { handler(); });
        }
    }

    void guardHotKeys()
    {
        // Nothing is guarded, and no editor binding is touched, when no menu key has a command.
        if (boundKeys.empty())
            return;
        // Every menu hot key, whether bound or only shown, is removed from each code editor's own
        // bindings, so the editor does not shadow the menu.
        for (const forms::MenuEntry &entry : w.m_definition.menu) {
            if (!entry.hotKey)
                continue;
            for (auto &[name, widget] : w.m_controls)
                if (auto *editor = qobject_cast<CodeEditor *>(widget))
                    editor->clearKeyBinding(QKeySequence(QString::fromLatin1(entry.hotKey)));
        }
        // The guard is owned by the window and acts only on keys that actually got a shortcut.
        w.m_hotKeyGuard = std::make_unique<HotKeyGuard>(w.m_widget, boundKeys);
    }

    QWidget *containerOf(const ControlDef &control) const
    {
        // A control with no container goes into the client area; otherwise the container is found
        // by name among the controls built so far.
        if (!control.container)
            return client;
        return w.control(control.container);
    }

    void place(QWidget *widget, const ControlDef &control)
    {
        widget->setObjectName(toQt(control.name));
        // The geometry is relative to the parent, which is the client area, a container control,
        // or the tab control itself.
        widget->setGeometry(control.left, control.top, control.width, control.height);
        if (control.font)
            widget->setFont(makeFont(*control.font));
        // Registration by name is what later container lookups and FormWindow::control rely on.
        w.m_controls.emplace(control.name, widget);
        // A control on a tab page is a child of the tab control, placed from its top-left
        // corner, and shown while its page is in front.
        if (auto *tabs = qobject_cast<QTabWidget *>(widget->parentWidget()); tabs && control.page >= 0) {
            // Visibility is set for the page in front at build time and then follows every change
            // of the current tab.
            widget->setVisible(tabs->currentIndex() == control.page);
            QObject::connect(tabs, &QTabWidget::currentChanged, widget,
                             [widget, page = control.page](int current) { widget->setVisible(current == page); });
            // Raised so it sits above the tab control's own bar and page stack, which were created
            // before it.
            widget->raise();
        }
    }

    void buildControl(const ControlDef &control)
    {
        QWidget *parent = containerOf(control);
        switch (control.kind) {
        case ControlKind::Toolbar: buildToolbar(control, parent); break;
        case ControlKind::TabControl: {
            auto *tabs = new QTabWidget(parent);
            for (const char *caption : control.pages)
                tabs->addTab(new QWidget(tabs), toQt(caption));
            place(tabs, control);
            if (control.font)
                tabs->tabBar()->setFont(makeFont(*control.font));
            break;
        }
        case ControlKind::CodeEditor: place(new CodeEditor(parent), control); break;
        case ControlKind::EditBox: buildEditBox(control, parent); break;
        case ControlKind::CommonDialog:
            // A common dialog is no widget. It is stored by name with its kind, a title taken from
            // the text (empty when there is none), and an empty filter and file name, for
            // showFileDialog to fill.
            w.m_dialogs.emplace(control.name, CommonDialog{control.dialogKind, control.text ? control.text : "", {}, {}});
            break;
        case ControlKind::ImageButton: {
            std::array<QPixmap, 3> pictures;
            const QSize size(control.pictureWidth, control.pictureHeight);
            // Up to three pictures are rendered at the defined picture size; extra ones are
            // ignored, and missing ones stay null pixmaps.
            for (size_t i = 0; i < pictures.size() && i < control.pictures.size(); ++i)
                pictures[i] = renderPicture(control.pictures[i], size);
            auto *button = new ImageButton(std::move(pictures), parent);
            place(button, control);
            bind(control, "clicked", button, &QAbstractButton::clicked);
            break;
        }
        case ControlKind::PictureBox: {
            auto *picture = new QLabel(parent);
            picture->setAlignment(Qt::AlignCenter);
            // Only the first picture is shown, fitted from its picture size into the control's
            // size and centred.
            if (!control.pictures.empty())
                picture->setPixmap(renderFitted(control.pictures.front(),
                                                QSize(control.pictureWidth, control.pictureHeight),
                                                QSize(control.width, control.height)));
            place(picture, control);
            break;
        }
        case ControlKind::TreeView: {
            auto *tree = new QTreeWidget(parent);
            tree->setHeaderHidden(true);
            // A topic wider than the tree scrolls into view instead of being cut short.
            tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            tree->header()->setStretchLastSection(false);
            addTreeItems(tree, control.items);
            place(tree, control);
            // The handler runs on every change of selection and receives no item.
            bind(control, "selected", tree, &QTreeWidget::itemSelectionChanged);
            break;
        }
        case ControlKind::SplitterBar: {
            auto *bar = new QFrame(parent);
            bar->setAutoFillBackground(true);
            QPalette palette = bar->palette();
            palette.setColor(QPalette::Window, fromColourValue(control.colour));
            bar->setPalette(palette);
            place(bar, control);
            break;
        }
        case ControlKind::HtmlView: place(new HtmlView(parent), control); break;
        case ControlKind::Button: {
            auto *button = new QPushButton(toQt(control.text ? control.text : ""), parent);
            place(button, control);
            bind(control, "clicked", button, &QAbstractButton::clicked);
            break;
        }
        case ControlKind::Timer: {
            // The timer is a child of the window, is neither placed nor registered by name, and
            // starts at build time, before the window is shown, ticking every interval
            // milliseconds.
            auto *timer = new QTimer(w.m_widget);
            timer->setObjectName(toQt(control.name));
            timer->setInterval(control.interval);
            // A coarse timer may tick up to 5 % late; the splash's second is meant as given.
            timer->setTimerType(Qt::PreciseTimer);
            bind(control, "tick", timer, &QTimer::timeout);
            timer->start();
            break;
        }
        case ControlKind::GroupBox: place(new QGroupBox(toQt(control.text ? control.text : ""), parent), control); break;
        case ControlKind::Label: {
            // Windows line ends become single newlines before the label shows the text.
            auto *label = new QLabel(toQt(control.text ? control.text : "").replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            place(label, control);
            break;
        }
        }
    }

    void buildToolbar(const ControlDef &control, QWidget *parent)
    {
        auto *toolbar = new QToolBar(parent);
        toolbar->setMovable(false);
        toolbar->setFloatable(false);
        toolbar->setIconSize(QSize(16, 16));
        std::vector<QIcon> images;
        for (const char *picture : w.m_definition.imageList)
            images.emplace_back(renderPicture(picture, QSize(16, 16)));
        std::function<void(int)> clicked;
        if (const char *name = handlerFor(control.events, "buttonClicked")) {
            const auto found = w.m_handlers.withIndex.find(std::string_view(name));
            if (found != w.m_handlers.withIndex.end())
                clicked = found->second;
        }
        int index = 0;
        for (const forms::ToolbarEntry &entry : w.m_definition.toolbar) {
            if (entry.separator) {
                toolbar->addSeparator();
            } else {
                // entry.image must index the window's image list; at() throws std::out_of_range
                // otherwise.
                QAction *action = toolbar->addAction(images.at(static_cast<size_t>(entry.image)), QString());
                action->setToolTip(toQt(entry.tooltip));
                if (clicked)
                    QObject::connect(action, &QAction::triggered, toolbar, [clicked, index] { clicked(index); });
            }
            ++index;
        }
        place(toolbar, control);
        // The toolbar is remembered on the window as well as by name through place.
        w.m_toolbar = toolbar;
        if (auto *area = qobject_cast<ClientArea *>(parent))
            area->topBar = toolbar;
    }

    static void addTreeItems(QTreeWidget *tree, const std::vector<forms::TreeItem> &items)
    {
        // parents[n] is the last item of level n + 1 so far, the parent of the next deeper one.
        std::vector<QTreeWidgetItem *> parents;
        std::vector<QTreeWidgetItem *> expanded;
        for (const forms::TreeItem &item : items) {
            // Level 1 is a root, and levels below 1 are treated as 1.
            const size_t depth = static_cast<size_t>(std::max(item.level, 1) - 1);
            // Truncating drops the parents deeper than this item, and an item more than one level
            // deeper than the last hangs under the deepest parent there is: levels 1, 2, 2, 1, 3
            // give a root with two children, then a second root whose child is the level-3 item.
            parents.resize(std::min(depth, parents.size()));
            auto *added = parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
            added->setText(0, toQt(item.text));
            parents.push_back(added);
            if (item.expanded)
                expanded.push_back(added);
        }
        // Expansion is applied after the loop, when every item already has its children.
        for (QTreeWidgetItem *item : expanded)
            item->setExpanded(true);
    }

    void buildEditBox(const ControlDef &control, QWidget *parent)
    {
        // exactText takes a CodeEditor in plain mode, and on that path no double-click handler is
        // bound.
        if (control.edit.exactText) {
            // A plain-text edit turns every line end into its own; the editing control keeps
            // them as they are.
            auto *box = new CodeEditor(parent);
            box->configurePlainBox(control.font ? makeFont(*control.font) : box->font());
            box->setText(control.text ? control.text : "");
            place(box, control);
            return;
        }
        auto *box = new EditBox(parent);
        const forms::EditSettings &s = control.edit;
        box->setLineWrapMode(s.wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // Both scroll bars show whether or not the text overflows.
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        box->setReadOnly(s.readOnly);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, fromColourValue(s.textColour));
        palette.setColor(QPalette::Base, fromColourValue(s.backColour));
        // With hideSelection, the inactive highlight takes the box's own colours, so the selection
        // vanishes while focus is elsewhere.
        if (s.hideSelection) {
            palette.setColor(QPalette::Inactive, QPalette::Highlight, fromColourValue(s.backColour));
            palette.setColor(QPalette::Inactive, QPalette::HighlightedText, fromColourValue(s.textColour));
        }
        box->setPalette(palette);
        if (control.text)
            box->setPlainText(toQt(control.text));
        place(box, control);
        bind(control, "doubleClicked", box, &EditBox::doubleClicked);
    }

    FormWindow &w;
    // Set by build and used as the parent of top-level controls.
    QWidget *client = nullptr;
    // Combined keys of menu items that got a shortcut, gathered by buildMenu for guardHotKeys.
    std::set<int> boundKeys;
};

FormWindow::FormWindow(const forms::WindowDef &definition, Handlers handlers)
    : m_definition(definition), m_handlers(std::move(handlers))
{
    // The whole window exists, controls and connections included, once the constructor returns,
    // but nothing here shows it.
    Builder(*this).build();
}

FormWindow::~FormWindow()
{
    // The guard goes first, so no event reaches its filter while the window widget is being torn
    // down.
    m_hotKeyGuard.reset();
    // The window widget is the Qt parent of every control, timer and picture Builder made, so
    // deleting it frees them all.
    delete m_widget.data();
}

QWidget *FormWindow::control(std::string_view name) const
{
    const auto found = m_controls.find(name);
    // Returns nullptr for an unknown name, including a timer's, since timers are not registered.
    return found == m_controls.end() ? nullptr : found->second;
}

CommonDialog *FormWindow::commonDialog(std::string_view name)
{
    const auto found = m_dialogs.find(name);
    // Returns nullptr for an unknown name; otherwise the stored record itself, so changes made
    // through the pointer are kept.
    return found == m_dialogs.end() ? nullptr : &found->second;
}

QSize FormWindow::wholeSize() const
{
    // Includes the window manager's frame, which stays empty until the window is first framed.
    return m_widget->frameGeometry().size();
}

void FormWindow::setWholeSize(int width, int height)
{
    // The frame is the whole size minus the client size. A whole 1024x768 over a client 1000x720
    // gives a 24x48 frame, so setWholeSize(800, 600) resizes the client to 776x552.
    const QSize frame = m_widget->frameGeometry().size() - m_widget->size();
    m_widget->resize(width - frame.width(), height - frame.height());
}

void FormWindow::applyDefinedSize()
{
    const QSize frame = m_widget->frameGeometry().size() - m_widget->size();
    // The definition's width and height are the whole size, so the frame is taken off. The result
    // is kept so frameChanged can tell whether the window has been resized since.
    m_definedClientSize = QSize(m_definition.width, m_definition.height) - frame;
    // A fixed border pins the size so the window cannot be resized.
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
    // A dialog form has no menu bar and gets nullptr.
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
    // Only the window's own bindings are searched; an unbound event, or a handler missing from the
    // plain handlers, does nothing.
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
    // An unbound event, or a handler missing from the queries, answers true.
    return true;
}

void openModalWindow(const forms::WindowDef &definition, Handlers handlers, FormWindow **opened, QWidget *over)
{
    // The window lives in this stack frame and is destroyed when the function returns.
    FormWindow window(definition, std::move(handlers));
    // *opened points at the window only while it exists and is cleared before the window is
    // destroyed.
    if (opened)
        *opened = &window;
    if (over) {
        QWidget *widget = window.widget();
        // Passing the current flags keeps it a separate dialog window instead of a child embedded
        // in over; setParent with a parent alone resets the flags.
        widget->setParent(over, widget->windowFlags());
        const QRect whole(QPoint(0, 0), QSize(definition.width, definition.height));
        // Centres the defined whole size on the owner's frame. With the owner's centre at (500,
        // 400) and a 300x200 definition, whole.center() is (149, 99), so the window moves to (351,
        // 301).
        widget->move(over->frameGeometry().center() - whole.center());
    }
    // created fires after parenting and positioning, before the dialog runs.
    window.fire("created");
    if (auto *dialog = qobject_cast<QDialog *>(window.widget()))
        dialog->exec();
    if (opened)
        *opened = nullptr;
}

bool showFileDialog(CommonDialog &dialog)
{
    // Any kind other than OpenFile shows a save dialog.
    const auto kind = dialog.kind == forms::DialogKind::OpenFile ? FileDialogKind::Open : FileDialogKind::Save;
    const std::optional<QString> chosen = userDialogs().fileDialog({kind, dialog.title, dialog.filter});
    // A cancelled dialog leaves the stored file name as it was.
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
