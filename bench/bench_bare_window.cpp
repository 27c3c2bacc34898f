// The limit for the shell's start-up and memory: a bare Qt 6 main window with a menu bar, the
// size of Parvix's MainWindow, started and measured the way bench_shell starts Parvix.
#include "paintprobe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    parvix::bench::PaintProbe probe;
    QMainWindow window;
    for (const char *title : {"File", "Edit", "View", "Insert", "Run", "Tools", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    window.resize(849, 583);
    window.show();
    return app.exec();
}
