#pragma once

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>

#include <array>
#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace parvix {

// The hooks a window's own events reach.
struct WindowHooks {
    std::function<void()> resized;
    std::function<bool()> closeQuery;   // false refuses the close
    // The frame's extents changed: the window manager framed the window, or changed its frame
    // (maximized, restored). The whole size then differs though the client size may not.
    std::function<void()> frameChanged;
};

// A window whose own events reach the hooks: MainWindow (a QMainWindow) or a dialog.
template<typename Base>
class HookedWindow : public Base {
public:
    explicit HookedWindow(WindowHooks hooks) : m_hooks(std::move(hooks)) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        Base::resizeEvent(event);
        if (m_hooks.resized)
            m_hooks.resized();
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (m_hooks.closeQuery && !m_hooks.closeQuery())
            event->ignore();
        else
            Base::closeEvent(event);
    }

    // The frame becomes known only after the window is shown, when the window manager has
    // framed it; it is looked at on each event that comes with a new frame.
    bool event(QEvent *event) override
    {
        const bool result = Base::event(event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            noticeFrame();
            break;
        default:
            break;
        }
        return result;
    }

private:
    void noticeFrame()
    {
        const QSize frame = this->frameGeometry().size() - this->size();
        if (frame == m_frame)
            return;
        m_frame = frame;
        if (m_hooks.frameChanged)
            m_hooks.frameChanged();
    }

    WindowHooks m_hooks;
    QSize m_frame {0, 0};
};

using FormMainWindow = HookedWindow<QMainWindow>;
using FormDialog = HookedWindow<QDialog>;

// The client area: stretches its toolbar across its width, as a toolbar aligned to the
// window's top edge does.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QWidget *topBar = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// An image button paints one of its three pictures: normal, under the pointer, pressed.
class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    ImageButton(std::array<QPixmap, 3> pictures, QWidget *parent);
    QSize sizeHint() const override;
    int shownPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::array<QPixmap, 3> m_pictures;
};

// Makes accessibility clients get an EditBoxAccessible (editboxaccessible.h) for every edit box. Safe to call often.
void installEditBoxAccessibility();

// Runs `change`, a change of an edit box's text, so that the text-change events it sends to
// accessibility clients carry "\n" between lines, as the box's accessible text does, rather
// than the marks the box holds inside (U+2028 between the lines of a block, U+2029 between
// blocks). Offsets stay as they are: each mark is one character, as "\n" is.
void announceWithLineBreaks(const std::function<void()> &change);

// The multi-line edit box; reports a double-click after the box has handled it.
class EditBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditBox(QWidget *parent = nullptr);

    // Replaces the whole text as setPlainText does, with the same text (toPlainText) and the
    // same positions, but holds the lines in blocks of up to linesPerBlock lines each, inner
    // line breaks written as U+2028. A report of a million lines is in place in a fraction of
    // the time that a block per line takes.
    void setText(const QString &text);
    static constexpr int linesPerBlock = 64;

    // The line that holds a position, as the user sees lines: its start and its length,
    // without the break that ends it, whether that is a block's end or a U+2028.
    struct Line {
        int start;
        int length;
    };
    Line lineAt(int position) const;

signals:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void selectLines(const Line &from, const Line &to);

    // A press soon after a double-click, close to it, is a triple-click; it selects the line
    // under the pointer with its break, and a drag that follows extends the selection by
    // lines.
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
    std::optional<Line> m_tripleClickLine;
};

// The tree item index: an item's 0-based position in display order over all levels, each
// parent before its children, counted whether or not a parent is expanded. -1 for none.
int treeItemIndex(const QTreeWidgetItem *item);
// The item at a tree item index, nullptr when there is none.
QTreeWidgetItem *treeItemAt(const QTreeWidget &tree, int index);
// The tree item index of the selected item, -1 when nothing is selected.
int selectedItemIndex(const QTreeWidget &tree);

} // namespace parvix
