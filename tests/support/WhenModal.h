#pragma once
// Acts on the next modal dialog once it is shown, from inside its event loop. It polls for the
// dialog instead of waiting a fixed time, and when an assertion inside `act` fails it closes the
// dialogs still open, so a failing test ends instead of waiting in a modal loop for ever.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

inline void WhenModal(std::function<void(QWidget*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            act(w);
            if (::testing::Test::HasFailure())
                for (int i = 0; i < 10; ++i) {
                    QWidget* open = QApplication::activeModalWidget();
                    if (!open || !open->isVisible())
                        break;
                    open->close();
                }
        } else if (triesLeft > 0) {
            WhenModal(std::move(act), triesLeft - 1);
        }
    });
}
