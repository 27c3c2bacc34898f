/*
 * Defines the splash and about windows, each as a static definition built on its first call and
 * returned by reference after that.
 */
#include "windowdefinitions.h"

namespace parvix::forms {

const WindowDef &splashWindowDefinition()
{
    // No border and an empty title, over a background picture. Its only control is the timer 时钟1,
    // which has no geometry and an interval of 1000 and sends tick to onSplashTimer. The created
    // event goes to onSplashWindowCreated.
    static const WindowDef definition{
        .role = "SplashWindow",
        .title = "",
        .left = 50,
        .top = 50,
        .width = 590,
        .height = 336,
        .border = Border::None,
        .background = ":/pictures/splash.svg",
        .controls = {{.name = "时钟1", .kind = ControlKind::Timer, .events = {{"tick", "onSplashTimer"}},
                      .interval = 1000}},
        .events = {{"created", "onSplashWindowCreated"}},
    };
    return definition;
}

const WindowDef &aboutWindowDefinition()
{
    // The labels 标签2 and 标签3 name the group box 分组框1 as their container. 标签4 and 标签1 name none. A
    // "\r\n" in a text breaks its line.
    static const WindowDef definition{
        .role = "AboutWindow",
        .title = "关于   Parvix  2.0",
        .left = 50,
        .top = 50,
        .width = 333,
        .height = 391,
        .border = Border::Fixed,
        .controls = {
            {.name = "分组框1", .kind = ControlKind::GroupBox, .left = 16, .top = 8, .width = 296, .height = 280,
             .text = "版本更新"},
            {.name = "标签2", .kind = ControlKind::Label, .container = "分组框1", .left = 16, .top = 24,
             .width = 272, .height = 32, .text = "1.0    完成编译、输出功能"},
            {.name = "标签3", .kind = ControlKind::Label, .container = "分组框1", .left = 16, .top = 56,
             .width = 184, .height = 16, .text = "2.0    完成染色，加入资料问题 "},
            {.name = "标签4", .kind = ControlKind::Label, .left = 136, .top = 288, .width = 168, .height = 40,
             .text = "问题反馈：Parvix 项目主页\r\n\r\n欢迎大家提建议"},
            {.name = "标签1", .kind = ControlKind::Label, .left = 120, .top = 320, .width = 208, .height = 40,
             .text = "Parvix 2.0  由 Parvix 开发组制作"},
        },
        .events = {{"created", "onAboutWindowCreated"}},
    };
    return definition;
}

} // namespace parvix::forms
