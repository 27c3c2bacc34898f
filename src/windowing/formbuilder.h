#pragma once

#include "formwindow.h"

#include <QFont>
#include <QObject>

#include <functional>
#include <set>
#include <vector>

class QTreeWidget;

namespace parvix {

// A control's font as defined: its face, pixel height and weight.
QFont makeFont(const forms::Font &font);

// Makes a window's widgets from its definition: the window itself here, its controls in
// formcontrols.cpp, its menu, hot keys and toolbar in formmenus.cpp.
class FormWindow::Builder {
public:
    explicit Builder(FormWindow &window) : m_window(window) {}

    void build();
    // Builds controls that waited, as build() would have; with `pagesWait`, those of a tab
    // page in the back wait on for their page.
    void buildControls(const std::vector<const forms::ControlDef *> &controls, bool pagesWait = true);

private:
    std::function<void()> plainHandler(const char *name) const;

    template<typename Sender, typename Signal>
    void bind(const forms::ControlDef &control, const char *event, Sender *sender, Signal signal)
    {
        if (auto handler = plainHandler(handlerFor(control.events, event)))
            QObject::connect(sender, signal, m_window.m_widget, [handler] { handler(); });
    }

    void buildFrame();
    QWidget *containerOf(const forms::ControlDef &control) const;
    void place(QWidget *widget, const forms::ControlDef &control);

    bool deferred(const forms::ControlDef &control);
    void watchPendingPages();
    void buildAfterNextPaint();

    void buildMenu();
    void guardHotKeys();
    void clearEditorKeys();
    void buildToolbar(const forms::ControlDef &control, QWidget *parent);

    void buildControl(const forms::ControlDef &control);
    void buildEditBox(const forms::ControlDef &control, QWidget *parent);
    static void addTreeItems(QTreeWidget *tree, const std::vector<forms::TreeItem> &items);

    FormWindow &m_window;
    QWidget *m_client = nullptr;
    std::set<int> m_boundKeys;
};

} // namespace parvix
