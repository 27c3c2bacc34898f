#pragma once

// Tells the benchmark that starts this process when the first window and the main window have
// been painted: one line each on standard output, "first NS" and "painted NS", with the
// monotonic clock's nanoseconds just after the paint has been flushed. The starting process
// reads the same clock before it starts the program, so the difference is exec to painted.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace parvix::bench {

inline long long monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

class PaintProbe : public QObject {
public:
    PaintProbe() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const bool mainWindow = qobject_cast<QMainWindow *>(static_cast<QWidget *>(watched)->window());
        // A paint is flushed to the screen before control returns to the event loop, so a
        // zero timer started during it fires once the picture is out.
        if (!m_first) {
            m_first = true;
            QTimer::singleShot(0, this, [] { report("first"); });
        }
        if (mainWindow && !m_main) {
            m_main = true;
            QTimer::singleShot(0, this, [] { report("painted"); });
        }
        return false;
    }

private:
    static void report(const char *what)
    {
        std::printf("%s %lld\n", what, monotonicNanoseconds());
        std::fflush(stdout);
    }

    bool m_first = false;
    bool m_main = false;
};

} // namespace parvix::bench
