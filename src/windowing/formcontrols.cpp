/*
 * Turns each control in a window definition into its Qt object, places it through place() and
 * connects its events through bind(). buildControl chooses by kind, while edit boxes and tree
 * items have their own helpers; makeFont and fromColourValue convert defined fonts and colour
 * values into Qt's. Most kinds become widgets under their container. A common dialog only becomes
 * an entry in the window's table. A timer is parented to the window itself, never placed, and
 * started as soon as it is built.
 */
#include "formbuilder.h"

#include "codeeditor.h"
#include "formwidgets.h"
#include "gbkcodec.h"
#include "htmlview.h"
#include "pictures.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace parvix {

using forms::ControlDef;
using forms::ControlKind;

namespace {

QColor fromColourValue(unsigned bgr)
{
    // The value holds red in its low byte and blue in the third byte, and higher bits are ignored:
    // 0x0000FF gives red, 0xFF0000 gives blue.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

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
    // The height is set in pixels, not points, so the same definition measures the same on any
    // screen.
    f.setPixelSize(font.pixelHeight);
    // The weight is cast without conversion, so the definition must already use QFont's weight
    // scale.
    f.setWeight(static_cast<QFont::Weight>(font.weight));
    return f;
}

void FormWindow::Builder::buildControl(const ControlDef &control)
{
    // For a control without a container, the parent is the client area; a control on a tab page
    // gets the tab control itself.
    QWidget *parent = containerOf(control);
    switch (control.kind) {
    case ControlKind::Toolbar: buildToolbar(control, parent); break;
    case ControlKind::TabControl: {
        // Fonts go on before the captions and texts, which are otherwise measured once in
        // the default font first (loading its fallback faces for nothing).
        auto *tabs = new QTabWidget(parent);
        if (control.font)
            tabs->tabBar()->setFont(makeFont(*control.font));
        // Each page is an empty widget; the controls of a page become children of the tab control,
        // and place() shows them only while their page is current.
        for (const char *caption : control.pages)
            tabs->addTab(new QWidget(tabs), toQt(caption));
        place(tabs, control);
        break;
    }
    case ControlKind::CodeEditor: place(new CodeEditor(parent), control); break;
    case ControlKind::EditBox: buildEditBox(control, parent); break;
    case ControlKind::CommonDialog:
        // No widget is made here; the dialog is only recorded by name with its kind, and a null
        // text is stored as an empty string.
        m_window.m_dialogs.emplace(control.name, CommonDialog{control.dialogKind, control.text ? control.text : "", {}, {}});
        break;
    case ControlKind::ImageButton: {
        std::array<QPixmap, 3> pictures;
        const QSize size(control.pictureWidth, control.pictureHeight);
        // The pictures are rendered at the picture size, not the control size. A missing picture
        // leaves a null pixmap, and any picture beyond the third is ignored.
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
        // Only the first picture is used; it is fitted from its own size into the control's size
        // and centred.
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
        // Any change in the selection, including a cleared selection, runs the "selected" handler.
        bind(control, "selected", tree, &QTreeWidget::itemSelectionChanged);
        break;
    }
    case ControlKind::SplitterBar: {
        auto *bar = new QFrame(parent);
        // Without autofill, the Window colour set below would not be painted behind the bar.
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
        // The timer is parented to the window so that it is destroyed with it. An interval of 0
        // fires on every pass of the event loop.
        auto *timer = new QTimer(m_window.m_widget);
        timer->setObjectName(toQt(control.name));
        timer->setInterval(control.interval);
        // A coarse timer may tick up to 5 % late; the splash's second is meant as given.
        timer->setTimerType(Qt::PreciseTimer);
        bind(control, "tick", timer, &QTimer::timeout);
        // The timer starts as soon as it is built, whether or not the window is shown.
        timer->start();
        break;
    }
    case ControlKind::GroupBox: place(new QGroupBox(toQt(control.text ? control.text : ""), parent), control); break;
    case ControlKind::Label: {
        // A defined "\r\n" becomes a single "\n", so each line end makes one break in the label.
        auto *label = new QLabel(toQt(control.text ? control.text : "").replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        place(label, control);
        break;
    }
    }
}

void FormWindow::Builder::addTreeItems(QTreeWidget *tree, const std::vector<forms::TreeItem> &items)
{
    // parents[n] is the last item of level n + 1 so far, the parent of the next deeper one.
    std::vector<QTreeWidgetItem *> parents;
    std::vector<QTreeWidgetItem *> expanded;
    for (const forms::TreeItem &item : items) {
        // Levels start at 1, and any level below 1 counts as 1. Example: levels 1, 2, 2, 1, 3 make
        // A top, B and C children of A, D top, and E a child of D, because a skipped level goes
        // only one deeper than the last item.
        const size_t depth = static_cast<size_t>(std::max(item.level, 1) - 1);
        parents.resize(std::min(depth, parents.size()));
        auto *added = parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
        added->setText(0, toQt(item.text));
        parents.push_back(added);
        if (item.expanded)
            expanded.push_back(added);
    }
    // Items are expanded only once the whole list has been added, so each one already has its
    // children.
    for (QTreeWidgetItem *item : expanded)
        item->setExpanded(true);
}

void FormWindow::Builder::buildEditBox(const ControlDef &control, QWidget *parent)
{
    if (control.edit.exactText) {
        // A plain-text edit turns every line end into its own; the editing control keeps
        // them as they are.
        auto *box = new CodeEditor(parent);
        // The control's font is used if one is defined; otherwise the editor keeps its own font.
        box->configurePlainBox(control.font ? makeFont(*control.font) : box->font());
        box->setText(control.text ? control.text : "");
        place(box, control);
        return;
    }
    auto *box = new EditBox(parent);
    const forms::EditSettings &s = control.edit;
    box->setLineWrapMode(s.wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    box->setReadOnly(s.readOnly);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, fromColourValue(s.textColour));
    palette.setColor(QPalette::Base, fromColourValue(s.backColour));
    // With hideSelection, the inactive highlight takes the box's own background and text colours,
    // so the selection cannot be seen while the box lacks focus.
    if (s.hideSelection) {
        palette.setColor(QPalette::Inactive, QPalette::Highlight, fromColourValue(s.backColour));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, fromColourValue(s.textColour));
    }
    box->setPalette(palette);
    if (control.font)
        box->setFont(makeFont(*control.font));
    // The defined text goes in through setPlainText, one block per line, not through
    // EditBox::setText's grouped blocks.
    if (control.text)
        box->setPlainText(toQt(control.text));
    place(box, control);
    // Connected to EditBox::doubleClicked, which the box emits only after it has handled the
    // double-click itself.
    bind(control, "doubleClicked", box, &EditBox::doubleClicked);
}

} // namespace parvix
