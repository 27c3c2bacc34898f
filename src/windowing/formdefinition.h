#pragma once

#include <optional>
#include <vector>

// What a window definition says, for the window builder (FormWindow) to make it; the
// definitions themselves are data in the forms. Every text is a GBK literal (the sources
// compile with a GBK execution character set). Sizes and places are pixels; a window's width
// and height are the whole window, frame included; a control's place is relative to its
// container.
namespace parvix::forms {

enum class ControlKind {
    Toolbar,
    TabControl,
    CodeEditor,
    EditBox,
    CommonDialog,
    ImageButton,
    PictureBox,
    TreeView,
    SplitterBar,
    HtmlView,
    Timer,
    GroupBox,
    Label,
    Button,
};

enum class Border { Sizable, Fixed, None };
enum class DialogKind { OpenFile, SaveFile };

struct Font {
    const char *face;
    int pixelHeight;
    int weight;
};

struct EventBinding {
    const char *event;   // "clicked", "doubleClicked", "tick", "buttonClicked", "selected"
    const char *handler;
};

// One item of a tree view, in display order: level 1 is a root, a child has its parent's
// level + 1 and follows it. An expanded item shows its children when the window opens.
struct TreeItem {
    int level;
    const char *text;
    bool expanded = false;
};

// The settings of a multi-line edit box.
struct EditSettings {
    // The box gives back exactly the bytes it was given, line ends included, and Enter puts
    // CR LF, as in the code editor; a box without it keeps the toolkit's own line ends.
    bool exactText = false;
    bool readOnly = false;
    bool wrap = false;
    bool hideSelection = true;
    unsigned textColour = 0x000000;   // 0x00BBGGRR
    unsigned backColour = 0xFFFFFF;
};

struct ControlDef {
    const char *name;
    ControlKind kind;
    const char *container = nullptr;   // nullptr: the window's client area
    int page = -1;                     // the page of a tab control container
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char *text = nullptr;        // caption, title or text at start
    std::optional<Font> font = {};
    std::vector<const char *> pictures = {};   // picture resources, in the control's order
    int pictureWidth = 0;                       // the pictures' own size
    int pictureHeight = 0;
    std::vector<EventBinding> events = {};
    std::vector<const char *> pages = {};       // a tab control's page captions
    int interval = 0;                           // a timer's period in ms
    unsigned colour = 0;                        // a splitter bar's colour, 0x00BBGGRR
    DialogKind dialogKind = DialogKind::OpenFile;
    EditSettings edit = {};
    std::vector<TreeItem> items = {};           // a tree view's items
};

struct ToolbarEntry {
    bool separator;
    int image = -1;             // index into the window's image list
    const char *tooltip = nullptr;
};

struct MenuEntry {
    int level;                  // 0 on the menu bar, 1 in the drop-down of the bar entry above
    const char *caption;        // "-" for a separator; '&' marks the access letter
    const char *hotKey = nullptr;   // as QKeySequence reads it, e.g. "Ctrl+N"
    const char *handler = nullptr;  // nullptr: the entry runs no command
};

struct WindowDef {
    const char *role;
    const char *title;
    int left;
    int top;
    int width;
    int height;
    Border border;
    const char *icon = nullptr;
    const char *background = nullptr;   // picture resource filling the client area
    std::vector<ControlDef> controls = {};
    std::vector<MenuEntry> menu = {};
    std::vector<ToolbarEntry> toolbar = {};
    std::vector<const char *> imageList = {};
    std::vector<EventBinding> events = {};   // "created", "sizeChanged", "closeQuery"
};

} // namespace parvix::forms
