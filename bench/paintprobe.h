#pragma once

// Tells the benchmark that starts this process when the first window and the main window have
// been painted: one line each on standard output, "first NS" and "painted NS", with the
// monotonic clock's nanoseconds just after the paint has been flushed. The starting process
// reads the same clock before it starts the program, so the difference is exec to painted.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>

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
        // A paint is flushed to the screen before control returns to the event loop, so an
        // event posted during it arrives once the picture is out. It is posted ahead of
        // other posted work (such as what the program builds behind its first window), which
        // would otherwise be counted as the time to paint.
        if (!m_first) {
            m_first = true;
            QCoreApplication::postEvent(this, new Report("first"), Qt::HighEventPriority);
        }
        if (mainWindow && !m_main) {
            m_main = true;
            QCoreApplication::postEvent(this, new Report("painted"), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != Report::kind)
            return QObject::event(event);
        report(static_cast<Report *>(event)->what);
        return true;
    }

private:
    struct Report : QEvent {
        static constexpr Type kind = Type(QEvent::User + 1);
        explicit Report(const char *w) : QEvent(kind), what(w) {}
        const char *what;
    };

    static void report(const char *what)
    {
        std::printf("%s %lld\n", what, monotonicNanoseconds());
        std::fflush(stdout);
    }

    bool m_first = false;
    bool m_main = false;
};

} // namespace parvix::bench
