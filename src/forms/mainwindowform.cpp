/*
 * Describes the main window as data: its frame and icon, a toolbar, a tab control with three pages
 * and the controls on them, the toolbar's pictures and buttons, the menu and the window's own
 * events. makeMainWindow fills the definition step by step, and mainWindowDefinition keeps the
 * result in a static built on the first call, so every later call returns the same object.
 * Controls name their handlers and their container only by string. A child's .container names the
 * tab control and its .page picks one of that control's pages by position. The tutorial tree's
 * items are fixed here and are not read from a table.
 */
#include "windowdefinitions.h"

namespace parvix::forms {

namespace {

// Shared only by the tab control; every other control that has a font gives its own Font inline.
constexpr Font kSongTab{"宋体", 12, 400};

// The tutorial tree, in display order. The texts are as stored: 慨 in two of them, the blank that
// ends item 1, the empty last item. The two sections open expanded, so their topics show.
const std::vector<TreeItem> kTutorialTreeItems = {
    {1, "C语言知识点", true},
    {2, "慨述 "},
    {2, "数据类型"},
    {3, "数据类型(1)"},
    {3, "数据类型(2)"},
    {3, "数据类型(3)"},
    {2, "基础语句"},
    {2, "运算符和表达式"},
    {2, "输入输出"},
    {3, "输入输出(1)"},
    {3, "输入输出(2)"},
    {2, "分支结构"},
    {3, "分支结构(1)"},
    {3, "分支结构(2)"},
    {2, "循环结构"},
    {2, "转移语句"},
    {2, "数组"},
    {3, "数组(1)"},
    {3, "数组(2)"},
    {2, "函数"},
    {3, "函数(1)"},
    {3, "函数(2)"},
    {3, "函数(3)"},
    {3, "函数(4)"},
    {3, "函数(5)"},
    {2, "指针的慨念"},
    {3, "指针的慨念(1)"},
    {3, "指针的慨念(2)"},
    {2, "多维数组的指针变量"},
    {2, "结构"},
    {3, "结构(1)"},
    {3, "结构(2)"},
    {3, "结构(3)"},
    {2, "联合"},
    {2, "枚举与位运算"},
    {3, "枚举与位运算(1)"},
    {3, "枚举与位运算(2)"},
    {2, "预处理"},
    {2, "文件"},
    {3, "文件(1)"},
    {3, "文件(2)"},
    {1, "C++语言知识点", true},
    {2, "在c/c++中利用数组名作为函数参数传递排序和用指针进行排序的例子"},
    {2, "c/c++中指针学习的两个绝好例子"},
    {2, "入门教程:C++中的const限定修饰符"},
    {2, "新手入门：C++下的引用类型"},
    {2, "新手入门：C++中布尔类型"},
    {2, "新手入门：C/C++中枚举类型(enum)"},
    {2, "新手入门：C/C++中数组和指针类型的关系"},
    {2, "新手入门：关于C++中的内联函数(inline)"},
    {2, "新手入门：C++中的函数重载"},
    {2, "新手入门：C++中堆内存(heap)的概念和操作方法"},
    {2, "C/C++中字符串常量的不相等性及字符串的Copy"},
    {2, "C/C++中字符指针数组及指向指针的指针的含义"},
    {2, "对C++中引用的补充说明(实例)"},
    {2, "新手入门：C/C++中的结构体"},
    {2, "C/C++中结构体(struct)知识点强化"},
    {2, "C++面向对象编程入门：类(class)"},
    {2, "C++面向对象编程入门：构造函数与析构函数"},
    {2, "理解C++面向对象程序设计中的抽象理论"},
    {2, "C++类对象的复制－拷贝构造函数"},
    {2, "C++类静态数据成员与类静态成员函数"},
    {2, "入门教程：实例详解C++友元"},
    {2, "图例实解:C++中类的继承特性"},
    {2, "C++中类的多态与虚函数的使用"},
    {2, "图文例解C++类的多重继承与虚拟继承"},
    {2, "类的分解，抽象类与纯虚函数的需要性"},
    {2, "C++类的继承与多重继承的访问控制"},
    {2, "C++运算符重载函数基础及其值返回状态"},
    {2, "C++中利用构造函数与无名对象简化运算符重载函数"},
    {2, "对C++递增(增量)运算符重载的思考"},
    {2, "C++运算符重载转换运算符"},
    {2, "C++运算符重载赋值运算符"},
    {2, "C++的iostream标准库介绍(1)"},
    {2, "C++的iostream标准库介绍(2)"},
    {2, "C++的iostream标准库介绍(3)"},
    {1, "数据结构"},
    {1, ""},
};


// Unlike the other windows, this one is built in steps. The frame comes from designated
// initializers, then the controls, pictures, toolbar, menu and events are assigned one after
// another.
WindowDef makeMainWindow()
{
    // Sizable, where the other windows are Fixed or None. The icon is a Qt resource path, as are
    // all the ":/" pictures below.
    WindowDef w{
        .role = "MainWindow",
        .title = "Parvix   2.0",
        .left = 50,
        .top = 50,
        .width = 849,
        .height = 583,
        .border = Border::Sizable,
        .icon = ":/pictures/mapleleaf.svg",
    };

    // The .page values 0, 1 and 2 are 编译器, 工具 and 资料, in the order of .pages, and each page's
    // controls name 高级选择夹1 as their container. The toolbar and the tab control name no container.
    // The output box 编辑框2 sends doubleClicked to onOutputDoubleClicked, which moves the code
    // editor to the line number in front of the clicked line's first ":". A picture box gives
    // pictureWidth and pictureHeight apart from its own size, and they need not match: 图片框6 is 144
    // by 144 against 171 by 159. Names such as 树型框1 recur in other windows, so a name is unique
    // only within one window.
    w.controls = {
        {.name = "工具条1", .kind = ControlKind::Toolbar, .left = 0, .top = 0, .width = 849, .height = 24,
         .font = Font{"宋体", 10, 400}, .events = {{"buttonClicked", "onToolbarButtonClicked"}}},
        {.name = "高级选择夹1", .kind = ControlKind::TabControl, .left = 0, .top = 32, .width = 843, .height = 552,
         .font = kSongTab, .pages = {"编译器", "工具", "资料"}},

        // Page "编译器"
        {.name = "代码编辑框1", .kind = ControlKind::CodeEditor, .container = "高级选择夹1", .page = 0,
         .left = 0, .top = 24, .width = 840, .height = 384},
        {.name = "编辑框2", .kind = ControlKind::EditBox, .container = "高级选择夹1", .page = 0,
         .left = 0, .top = 424, .width = 842, .height = 80, .text = "欢迎使用Parvix 2.0编辑器。。。",
         .font = Font{"宋体", 14, 700}, .events = {{"doubleClicked", "onOutputDoubleClicked"}}},
        {.name = "通用对话框1", .kind = ControlKind::CommonDialog, .container = "高级选择夹1", .page = 0,
         .left = 528, .top = 8, .width = 40, .height = 24, .text = "", .dialogKind = DialogKind::OpenFile},
        {.name = "通用对话框2", .kind = ControlKind::CommonDialog, .container = "高级选择夹1", .page = 0,
         .left = 632, .top = 0, .width = 48, .height = 32, .text = "保存", .dialogKind = DialogKind::SaveFile},

        // Page "工具"
        {.name = "超级按钮3", .kind = ControlKind::ImageButton, .container = "高级选择夹1", .page = 1,
         .left = 192, .top = 320, .width = 104, .height = 24,
         .pictures = {":/pictures/buttons/cmd-1.svg", ":/pictures/buttons/cmd-2.svg", ":/pictures/buttons/cmd-3.svg"},
         .pictureWidth = 104, .pictureHeight = 24, .events = {{"clicked", "onCommandPromptButtonClicked"}}},
        {.name = "图片框3", .kind = ControlKind::PictureBox, .container = "高级选择夹1", .page = 1,
         .left = 8, .top = 272, .width = 128, .height = 120,
         .pictures = {":/pictures/console.svg"}, .pictureWidth = 128, .pictureHeight = 128},
        {.name = "超级按钮6", .kind = ControlKind::ImageButton, .container = "高级选择夹1", .page = 1,
         .left = 568, .top = 72, .width = 104, .height = 24,
         .pictures = {":/pictures/buttons/calc-1.svg", ":/pictures/buttons/calc-2.svg", ":/pictures/buttons/calc-3.svg"},
         .pictureWidth = 104, .pictureHeight = 24, .events = {{"clicked", "onCalculatorButtonClicked"}}},
        {.name = "图片框6", .kind = ControlKind::PictureBox, .container = "高级选择夹1", .page = 1,
         .left = 360, .top = 32, .width = 144, .height = 144,
         .pictures = {":/pictures/calculator.svg"}, .pictureWidth = 171, .pictureHeight = 159},
        {.name = "超级按钮7", .kind = ControlKind::ImageButton, .container = "高级选择夹1", .page = 1,
         .left = 576, .top = 328, .width = 104, .height = 24,
         .pictures = {":/pictures/buttons/lock-1.svg", ":/pictures/buttons/lock-2.svg", ":/pictures/buttons/lock-3.svg"},
         .pictureWidth = 104, .pictureHeight = 24, .events = {{"clicked", "onLockButtonClicked"}}},
        {.name = "图片框7", .kind = ControlKind::PictureBox, .container = "高级选择夹1", .page = 1,
         .left = 392, .top = 264, .width = 128, .height = 128,
         .pictures = {":/pictures/padlock.svg"}, .pictureWidth = 145, .pictureHeight = 130},

        // Page "资料"
        {.name = "树型框1", .kind = ControlKind::TreeView, .container = "高级选择夹1", .page = 2,
         .left = 0, .top = 24, .width = 168, .height = 496, .font = Font{"宋体", 14, 400},
         .events = {{"selected", "onTutorialTreeSelected"}}, .items = kTutorialTreeItems},
        {.name = "分隔条1", .kind = ControlKind::SplitterBar, .container = "高级选择夹1", .page = 2,
         .left = 168, .top = 24, .width = 4, .height = 495, .colour = 0x0080FF},
        {.name = "超文本浏览框1", .kind = ControlKind::HtmlView, .container = "高级选择夹1", .page = 2,
         .left = 176, .top = 24, .width = 662, .height = 487},
    };

    // Seventeen pictures, 00 to 16 by file name, listed in that order.
    w.imageList = {
        ":/pictures/toolbar/00.svg", ":/pictures/toolbar/01.svg", ":/pictures/toolbar/02.svg",
        ":/pictures/toolbar/03.svg", ":/pictures/toolbar/04.svg", ":/pictures/toolbar/05.svg",
        ":/pictures/toolbar/06.svg", ":/pictures/toolbar/07.svg", ":/pictures/toolbar/08.svg",
        ":/pictures/toolbar/09.svg", ":/pictures/toolbar/10.svg", ":/pictures/toolbar/11.svg",
        ":/pictures/toolbar/12.svg", ":/pictures/toolbar/13.svg", ":/pictures/toolbar/14.svg",
        ":/pictures/toolbar/15.svg", ":/pictures/toolbar/16.svg",
    };

    // Entries given only true carry no number and no caption. The others give a number and a
    // caption, and the numbers do not follow the captions' order: 新建 is 14, 剪切 is 3.
    w.toolbar = {
        {false, 14, "新建"},
        {false, 15, "打开"},
        {false, 11, "保存"},
        {true},
        {false, 3, "剪切"},
        {false, 4, "复制"},
        {false, 5, "粘贴"},
        {false, 10, "撤销"},
        {false, 9, "重复"},
        {true},
        {false, 12, "编译并运行"},
        {false, 13, "终止"},
    };

    // Level 0 rows are the seven titles, and level 1 rows follow each one, with "-" rows among
    // them. A nullptr key gives no shortcut text. The titles and a few items (另存为, 删除, 使用) carry
    // no handler name. Names such as onMenuInsertCode, onMenuInsertTemplate, onMenuCalculator and
    // onMenuCommandPrompt are functions declared under those names elsewhere.
    w.menu = {
        {0, "文件(&F)", "Ctrl+F"},
        {1, "新建(&N)", "Ctrl+N", "onMenuNew"},
        {1, "-"},
        {1, "打开(&O)", "Ctrl+O", "onMenuOpen"},
        {1, "保存(&S)", "Ctrl+S", "onMenuSave"},
        {1, "另存为(&A)", "Ctrl+A"},
        {1, "-"},
        {1, "退出(&X)", "Ctrl+X", "onMenuExit"},
        {0, "编辑(&E)", "Ctrl+E"},
        {1, "撤销(&U)", "Ctrl+Z", "onMenuUndo"},
        {1, "重做(&R)", "Ctrl+R", "onMenuRedo"},
        {1, "-"},
        {1, "剪切(&T)", "Ctrl+T", "onMenuCut"},
        {1, "复制(&C)", "Ctrl+C", "onMenuCopy"},
        {1, "粘贴(&P)", "Ctrl+P", "onMenuPaste"},
        // Its stored key is not a Ctrl-letter key, and the entry has no command.
        {1, "删除(&D)"},
        {1, "-"},
        {1, "全选(&A)", "Ctrl+A", "onMenuSelectAll"},
        {1, "时间/日期(&D)", nullptr, "onMenuInsertDateTime"},
        {0, "查看(&V)"},
        {1, "状态", nullptr, "onMenuStatus"},
        {0, "插入(&I)"},
        {1, "代码(&C)...", nullptr, "onMenuInsertCode"},
        {1, "模板(&E)...", nullptr, "onMenuInsertTemplate"},
        {0, "运行(&R)"},
        {1, "编译", nullptr, "onMenuCompile"},
        {1, "执行", nullptr, "onMenuRun"},
        {1, "编译并执行", nullptr, "onMenuCompileAndRun"},
        {0, "工具(&T)"},
        {1, "计算器(&C)", nullptr, "onMenuCalculator"},
        {1, "CMD(&C)", nullptr, "onMenuCommandPrompt"},
        {0, "帮助(&H)"},
        {1, "使用(&U)"},
        {1, "关于(&A)", nullptr, "onMenuAbout"},
    };

    // The window's own events, given like the control events: creation, a change of size and the
    // query before closing.
    w.events = {
        {"created", "onMainWindowCreated"},
        {"sizeChanged", "onMainWindowResized"},
        {"closeQuery", "onMainWindowClosing"},
    };
    return w;
}

} // namespace

// Returns the one definition; a caller may keep the reference, since the static lives for the
// whole run.
const WindowDef &mainWindowDefinition()
{
    // Initialized once, on the first call, as the language guarantees for a function-local static
    // even under concurrent calls; later calls skip makeMainWindow.
    static const WindowDef definition = makeMainWindow();
    return definition;
}

} // namespace parvix::forms
