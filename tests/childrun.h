#pragma once

// Runs a child program to its end for a test: its exit, its output, within a time limit.
// Blocking, so a worker thread runs one child at a time.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace parvix::testing {

struct ChildRun {
    bool finished = false; // started, and ended by itself within the time
    bool timedOut = false; // started, and killed when the time was up
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    // What a failed check prints: the exit and the child's own words.
    QByteArray report() const
    {
        return "exit " + QByteArray::number(exitCode) + (finished ? "" : " (did not end)") + "\n" + out + err;
    }
};

inline ChildRun runToEnd(const QString &program, const QStringList &args,
                         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                         int timeoutMs = 300000, const QString &folder = {},
                         const QByteArray &input = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    ChildRun run;
    if (!process.waitForStarted(timeoutMs))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        run.timedOut = true;
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace parvix::testing
