#pragma once
// TVtOrdaPalF: the order content change dialog shown after an order sheet was read. Three options
// (add items now below their reorder point, check the ordered items against the stock, move the
// use dates) and the two answers 変更する / 変更しない.
#include "base/Interaction.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QToolButton;
class TCuteButton;

class TVtOrdaPalF : public QDialog {
    Q_OBJECT
public:
    explicit TVtOrdaPalF(QWidget* parent = nullptr);

    QLabel* Label3;        // the file name
    QCheckBox* CheckBox1;  // 発注外在庫割れ品目の追加
    QCheckBox* CheckBox2;  // 発注品の在庫参照
    QCheckBox* CheckBox3;  // 発注日の変更
    QLabel* Label4;        // the note under the options
    TCuteButton* BtnOK;    // 変更する
    TCuteButton* BtnAbort; // 変更しない
    QToolButton* HelpBtn;

    void BtnOKClick() { done(QDialog::Accepted); }
    void BtnAbortClick() { done(QDialog::Rejected); }
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activated_ = false;
};

// The real driver's handler for "OrderChangeAsk".
Answer RunOrderChangeDialog(const Question& question);
