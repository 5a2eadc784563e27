#pragma once
// A stand-in for TComboBoxKw (the combo box in which F10 closes and F11 opens the drop-down list),
// used by the grid's tests and demo until the controls layer provides the real one; swap it then.
#include <QComboBox>
#include <QKeyEvent>

class StandInComboBoxKw : public QComboBox {
    Q_OBJECT
public:
    explicit StandInComboBoxKw(QWidget* parent = nullptr) : QComboBox(parent)
    {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_F11) {
            showPopup();
            return;
        }
        if (e->key() == Qt::Key_F10) {
            hidePopup();
            return;
        }
        QComboBox::keyPressEvent(e);
    }
};
