#include "uilanguage.h"
#include "workbench.h"

#include <QApplication>

int main(int, char **argv)
{
    // The program reads no command line: Qt is handed the program's name only.
    static int argumentCount = 1;
    QApplication application(argumentCount, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Parvix"));
    parvix::installChineseTranslations();
    parvix::startProgram();
}
