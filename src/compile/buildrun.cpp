/*
 * Runs the build line as a child writing into a pipe and follows it from the event loop: notifiers
 * on the pipe and on the child's end (or a 50 ms poll) call readOutput, which keeps a bounded
 * tail, and lookForEnd, which records the end once and calls the callback. running() holds from a
 * successful start until that record.
 */
#include "buildrun.h"

#include "launcher.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>

namespace parvix {

namespace {
// Enough for the linker's last complaint, bounded whatever the compiler writes.
constexpr size_t kKeptMessages = 4096;
} // namespace

BuildRun::BuildRun(const Text &commandLine, const ChildSettings &settings)
{
    ChildSettings compiler = settings;
    compiler.role = ChildRole::Compiler;
    Pipe pipe;
    createPipe(pipe);
    // Taken before the start, so a stop counted after it marks this run as stopped in lookForEnd.
    m_stopsAtStart = compileStopCount();
    m_started = startChild(splitCommandLine(commandLine), compiler, pipe.writeEnd, m_child);
    // Closed here so the pipe reaches end of file once the child's side is gone.
    closeHandle(pipe.writeEnd);
    m_output = pipe.readEnd;
    if (!m_started) {
        closeHandle(m_output);
        m_ended = true;
        return;
    }
    if (m_output >= 0) {
        m_outputWatch = std::make_unique<QSocketNotifier>(m_output, QSocketNotifier::Read);
        connect(m_outputWatch.get(), &QSocketNotifier::activated, this, [this] { readOutput(); });
    }
    if (m_child.pidfd >= 0) {
        auto watch = std::make_unique<QSocketNotifier>(m_child.pidfd, QSocketNotifier::Read);
        connect(watch.get(), &QSocketNotifier::activated, this, [this] { lookForEnd(); });
        m_endWatch = std::move(watch);
    } else {
        auto watch = std::make_unique<QTimer>();
        connect(watch.get(), &QTimer::timeout, this, [this] { lookForEnd(); });
        watch->start(50);
        m_endWatch = std::move(watch);
    }
}

BuildRun::~BuildRun()
{
    if (running())
        end();
    m_outputWatch.reset();
    m_endWatch.reset();
    closeHandle(m_output);
    releaseChild(m_child);
}

void BuildRun::end()
{
    if (running())
        ::kill(-m_child.pid, SIGKILL);
}

void BuildRun::readOutput()
{
    char buffer[4096];
    const int got = bytesWaiting(m_output) > 0 ? readBytes(m_output, buffer, sizeof buffer) : 0;
    if (got <= 0) {
        // End of file: nothing more will come.
        if (m_outputWatch)
            m_outputWatch->setEnabled(false);
        return;
    }
    m_messages.append(buffer, size_t(got));
    // Trimmed only past twice the kept size, down to its last kKeptMessages bytes, so erases stay
    // rare.
    if (m_messages.size() > 2 * kKeptMessages)
        m_messages.erase(0, m_messages.size() - kKeptMessages);
}

void BuildRun::lookForEnd()
{
    unsigned status = kStillActive;
    if (m_ended || (queryExitCode(m_child, status) && status == kStillActive))
        return;
    m_ended = true;
    m_exitStatus = status;
    // A group kill gives 128 + 9 = 137; it counts as the stop only when the stop count has changed
    // since the start.
    m_stopped = compileStopCount() != m_stopsAtStart && status == 128u + SIGKILL;
    while (bytesWaiting(m_output) > 0)
        readOutput();
    if (m_messages.size() > kKeptMessages)
        m_messages.erase(0, m_messages.size() - kKeptMessages);
    // The watches may be the senders that brought us here: they go once the event is over.
    if (m_outputWatch)
        m_outputWatch.release()->deleteLater();
    if (m_endWatch)
        m_endWatch.release()->deleteLater();
    if (m_onEnd) {
        // Moved out first: the callback runs once and may delete this run, so nothing of the
        // member is touched after it.
        const auto onEnd = std::move(m_onEnd);
        onEnd();
    }
}

void BuildRun::waitForEnd()
{
    QEventLoop loop;
    while (running()) {
        lookForEnd();
        if (running())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace parvix
