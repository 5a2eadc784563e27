// The floor of a cold start: a bare Qt program that opens one empty main window and, with
// STOCKLE_QUIT_AFTER_PAINT set, ends after its first paint, as the program does with that switch.
#include "app/QuitAfterFirstPaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    QuitAfterFirstPaint quit(window);
    window.show();
    return app.exec();
}
