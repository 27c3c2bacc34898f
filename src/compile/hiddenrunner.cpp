#include "hiddenrunner.h"

#include "files.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <memory>

namespace parvix {

std::vector<Text> interpreterCommand(OsFamily family, std::string_view commandLine)
{
    if (family.kind == OsKind::Linux)
        return {"/bin/sh", "-c", Text(commandLine)};
    const std::string_view prefix = family.windowsFamily > 2 ? "cmd.exe /c " : "command.com /c ";
    return {Text(prefix).append(commandLine)};
}

Text runHiddenAndWait(const Text &commandLine, const ChildSettings &settings)
{
    return runCapturedAndWait(interpreterCommand(queryOsFamily(), commandLine), settings);
}

Text runHiddenAndWait(const Text &commandLine, const ChildSettings &settings, unsigned &exitStatus)
{
    return runCapturedAndWait(interpreterCommand(queryOsFamily(), commandLine), settings, &exitStatus);
}

Text runCapturedAndWait(const std::vector<Text> &arguments, const ChildSettings &settings, unsigned *exitStatus)
{
    Pipe pipe;
    createPipe(pipe);
    ChildProcess child;
    const bool started = startChild(arguments, settings, pipe.writeEnd, child);
    if (exitStatus)
        *exitStatus = started ? kStillActive : 127;
    // The child, and whatever it starts, now holds the only writers, so the pipe reports
    // end of file once they are all gone.
    closeHandle(pipe.writeEnd);

    // What wakes the wait: output in the pipe, the child's end, or any window event. A pipe
    // at end of file stays readable, so it is no longer watched once it says so.
    std::unique_ptr<QSocketNotifier> output;
    if (pipe.readEnd >= 0) {
        output = std::make_unique<QSocketNotifier>(pipe.readEnd, QSocketNotifier::Read);
        QObject::connect(output.get(), &QSocketNotifier::activated, output.get(),
                         [notifier = output.get(), fd = pipe.readEnd] {
                             if (bytesWaiting(fd) == 0)
                                 notifier->setEnabled(false);
                         });
    }
    auto ended = std::make_unique<ChildEndWatch>(child);

    QEventLoop loop;
    Text result;
    for (;;) {
        // The pipe first: output that lies there is returned even if the child has ended.
        if (bytesWaiting(pipe.readEnd) != 0) {
            Text buffer(1024, '\0');
            readBytes(pipe.readEnd, buffer.data(), 1023);
            result = extractTextFromBytes(buffer);
            break;
        }
        // A child that could not be started has no exit code to give; the 0 counts as ended.
        unsigned exitCode = 0;
        queryExitCode(child, exitCode);
        if (exitCode != kStillActive) {
            if (exitStatus && started)
                *exitStatus = exitCode;
            break;
        }
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }

    output.reset();
    ended.reset();
    closeHandle(pipe.readEnd);
    releaseChild(child);
    return result;
}

} // namespace parvix
