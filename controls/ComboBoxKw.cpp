/*
 * Adds F10 and F11 to a QComboBox, both while the box has focus and while its list is open, by
 * handling the keys in keyPressEvent and in a filter on the list view.
 */
#include "controls/ComboBoxKw.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TComboBoxKw::TComboBoxKw(QWidget* parent)
    : QComboBox(parent)
{
    // While the list is open its view gets the keys.
    view()->installEventFilter(this);
}

bool TComboBoxKw::handleKey(int key)
{
    // True means the key was used and must not reach the base class.
    if (key == Qt::Key_F10) {
        hidePopup();
        return true;
    }
    if (key == Qt::Key_F11) {
        showPopup();
        return true;
    }
    return false;
}

void TComboBoxKw::keyPressEvent(QKeyEvent* e)
{
    if (handleKey(e->key())) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

bool TComboBoxKw::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true keeps F10 and F11 from the open list view; other events pass on.
    if (watched == view() && e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e)->key()))
        return true;
    return QComboBox::eventFilter(watched, e);
}
