#pragma once

// How a console program's end shows in its console window; shared by the console launcher
// (parvix-console) and the workbench. Plain C++: the launcher links nothing else.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace parvix {

// The name that the console launcher has in the run folder.
inline constexpr std::string_view consoleLauncherName = "parvix-console";

// An end from outside closes the window at once: the stop button's SIGKILL, Ctrl+C in the
// console, the window's hang-up, a request to end. Every other signal is a crash, and its
// window stays open with its line, as it does after an ordinary end.
inline bool endKeepsConsoleOpen(int signal)
{
    return signal != SIGKILL && signal != SIGINT && signal != SIGHUP && signal != SIGTERM;
}

struct SignalName {
    int signal;
    std::string_view name;
};
inline constexpr SignalName signalNames[] = {
    {SIGSEGV, "段错误"},
    {SIGFPE, "浮点异常"},
    {SIGABRT, "已放弃"},
    {SIGBUS, "总线错误"},
    {SIGILL, "非法指令"},
};

// The line shown under a crashed program's output (GBK): the signal's Chinese name where it
// has one, else its number.
inline std::string abnormalEndLine(int signal)
{
    std::string what;
    for (const SignalName &row : signalNames)
        if (row.signal == signal)
            what = row.name;
    if (what.empty())
        what = "信号 " + std::to_string(signal);
    return "程序异常结束（" + what + "），按回车键关闭窗口。";
}

// The line shown under the output of a program that ended by itself (GBK): the status its
// main returned (0..255) and the time it ran, in seconds with three decimals.
inline std::string ordinaryEndLine(int status, std::chrono::steady_clock::duration ran)
{
    const long long ms = std::chrono::round<std::chrono::milliseconds>(ran).count();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%lld.%03lld", ms / 1000, ms % 1000);
    return "程序已结束（返回值 " + std::to_string(status) + "，用时 " + seconds + " 秒），按回车键关闭窗口。";
}

} // namespace parvix
