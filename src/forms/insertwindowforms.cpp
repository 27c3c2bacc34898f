/*
 * Defines the two insert windows, code and template, as static data that is built on the first
 * call and returned by reference after that. A control's events pair an event name with a handler
 * name. The code window's names onSnippetTreeSelected, onInsertCodeOk and onInsertCodeCancel are
 * the keys that onMenuInsertCode registers, so both sides must change together. The code window's
 * tree is filled from snippetTable, so its items come in that table's row order.
 */
#include "windowdefinitions.h"

#include "snippettable.h"

namespace parvix::forms {

namespace {

// Used only by the code window's preview box; the template window's box gives no font.
constexpr Font kSongPreview{"宋体", 14, 400};

// The snippet tree shows the rows of the snippet table; its categories open expanded.
std::vector<TreeItem> snippetTreeItems()
{
    std::vector<TreeItem> items;
    for (size_t i = 0; i < snippetTable.size(); ++i) {
        const SnippetRow &row = snippetTable[i];
        // A row has children when the next row is deeper. 排序 (level 1) before 插入排序 (level 2) gives
        // true, 字符串匹配 (level 1) before 计算几何 (level 1) gives false, and the last row, 网络流, gives
        // false through the bound check.
        const bool hasChildren = i + 1 < snippetTable.size() && snippetTable[i + 1].level > row.level;
        items.push_back({row.level, row.itemText, hasChildren});
    }
    return items;
}

} // namespace

const WindowDef &insertCodeWindowDefinition()
{
    // Built once, on the first call, so snippetTable is read into the tree items at that point and
    // not again.
    static const WindowDef definition{
        .role = "InsertCodeWindow",
        .title = "插入代码",
        .left = 50,
        .top = 50,
        .width = 719,
        .height = 506,
        .border = Border::Fixed,
        .controls = {
            {.name = "树型框1", .kind = ControlKind::TreeView, .left = 0, .top = 0, .width = 144, .height = 480,
             .events = {{"selected", "onSnippetTreeSelected"}}, .items = snippetTreeItems()},
            {.name = "编辑框1", .kind = ControlKind::EditBox, .left = 147, .top = 0, .width = 568, .height = 435,
             .text = "不要沉迷快速插入，自己动手写才能真正学习到知识。\r\n\r\n！！！", .font = kSongPreview,
             .edit = {.exactText = true}},
            {.name = "按钮1", .kind = ControlKind::Button, .left = 301, .top = 440, .width = 104, .height = 24,
             .text = "确定", .events = {{"clicked", "onInsertCodeOk"}}},
            {.name = "按钮4", .kind = ControlKind::Button, .left = 445, .top = 440, .width = 104, .height = 24,
             .text = "取消", .events = {{"clicked", "onInsertCodeCancel"}}},
        },
    };
    return definition;
}

// A picker with nothing in it yet: the window opens and closes, and 确定 has no command.
const WindowDef &insertTemplateWindowDefinition()
{
    static const WindowDef definition{
        .role = "InsertTemplateWindow",
        .title = "插入模板",
        .left = 50,
        .top = 50,
        .width = 688,
        .height = 512,
        .border = Border::Fixed,
        .controls = {
            {.name = "树型框1", .kind = ControlKind::TreeView, .left = 0, .top = 0, .width = 144, .height = 479},
            {.name = "编辑框1", .kind = ControlKind::EditBox, .left = 147, .top = 0, .width = 536, .height = 435,
             .text = ""},
            {.name = "按钮1", .kind = ControlKind::Button, .left = 320, .top = 440, .width = 112, .height = 24,
             .text = "确定"},
            {.name = "按钮2", .kind = ControlKind::Button, .left = 480, .top = 440, .width = 112, .height = 24,
             .text = "取消", .events = {{"clicked", "onInsertTemplateCancel"}}},
        },
    };
    return definition;
}

} // namespace parvix::forms
