#pragma once
// Acts on the next modal dialog once it is shown, from inside its event loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void WhenModal(std::function<void(QWidget*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible())
            act(w);
        else if (triesLeft > 0)
            WhenModal(std::move(act), triesLeft - 1);
    });
}
