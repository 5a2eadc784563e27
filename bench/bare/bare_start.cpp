// The floor of a cold start: a bare Qt program that opens one empty main window and, with
// STOCKLE_QUIT_AFTER_PAINT set, ends after its first paint, as the program does with that switch.
#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <QMainWindow>
#include <QTimer>

namespace {
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            // Once the paint is done: say so to whoever measures, then end.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool quitting_ = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    QuitAfterFirstPaint quit;
    if (qEnvironmentVariableIsSet("STOCKLE_QUIT_AFTER_PAINT"))
        window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
