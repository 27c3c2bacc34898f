#pragma once

#include "process.h"
#include "text.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;
class QTimer;

namespace parvix {

// One build run: the build line started directly, without the interpreter, as the leader of
// a process group of its own (a compiler run of ownedprocesses.h). What the compiler says is
// not shown, but its last few kilobytes are kept to tell why a build made no program.
class BuildRun : public QObject {
public:
    BuildRun(const Text &commandLine, const ChildSettings &settings);
    // A run still going is ended with its group.
    ~BuildRun() override;

    bool started() const { return m_started; }
    bool running() const { return m_started && !m_ended; }
    // Sleeps in the event loop, window events running, until the run has ended.
    void waitForEnd();
    // Told once, from the event loop, when the run ends; it may delete the run.
    void setOnEnd(std::function<void()> onEnd) { m_onEnd = std::move(onEnd); }
    // Ends the run's whole group at once (SIGKILL).
    void end();

    // Once ended: its exit status (128 + the signal for a signal's end), whether the compile
    // stop (endCompilesInProgress) ended it, and the tail of its messages.
    unsigned exitStatus() const { return m_exitStatus; }
    bool wasStopped() const { return m_stopped; }
    const std::string &messages() const { return m_messages; }

private:
    void readOutput();
    void lookForEnd();

    ChildProcess m_child;
    int m_output = -1;
    std::unique_ptr<QSocketNotifier> m_outputWatch;
    std::unique_ptr<QObject> m_endWatch;
    std::function<void()> m_onEnd;
    std::string m_messages;
    unsigned m_stopsAtStart = 0;
    unsigned m_exitStatus = 127;
    bool m_started = false;
    bool m_ended = false;
    bool m_stopped = false;
};

} // namespace parvix
