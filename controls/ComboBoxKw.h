#pragma once
// A combo box whose drop-down list closes with F10 and opens with F11.
#include <QComboBox>

class TComboBoxKw : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxKw(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool handleKey(int key);
};
