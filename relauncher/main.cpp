// relauncher PROGRAM ARGUMENT: starts PROGRAM with ARGUMENT once the running copy has ended.
#include "relauncher/Relauncher.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before anything may print: the starter's pipes may be closed by now.
    DetachOutput();
    QApplication app(argc, argv);
    RelauncherWindow window(PlanRelaunch(QApplication::arguments().mid(1)));
    window.show();
    return app.exec();
}
