#pragma once
// For start-up measurements only: with STOCKLE_QUIT_AFTER_PAINT set, a program ends after the first
// paint of its window and says "painted" to whoever measures. The program and the bare programs of
// the benches use it alike (Qt only, so a bare program links nothing of the program).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

class QuitAfterFirstPaint : public QObject {
public:
    // Watches `window` when the switch is set.
    explicit QuitAfterFirstPaint(QWidget& window)
    {
        if (qEnvironmentVariableIsSet("STOCKLE_QUIT_AFTER_PAINT"))
            window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            // Once the paint is done: say so, then end.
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
