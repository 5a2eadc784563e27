#pragma once
// TVtanaFileInitF: the data reset dialog. Eight check boxes in four groups say what to clear;
// "実行" ends it with the marks, the return button ends it without.
#include "base/Interaction.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;
class TCuteButton;

class TVtanaFileInitF : public QDialog {
    Q_OBJECT
public:
    explicit TVtanaFileInitF(QWidget* parent = nullptr);

    QLabel* HeadLb;
    QGroupBox* KihonGb;      // 基本情報
    QGroupBox* MasGb;        // 品目マスタ－
    QGroupBox* TanaGb;       // 棚卸
    QGroupBox* HachuuGb;     // 発注
    QList<QCheckBox*> boxes; // in the order of DataResetCaptions
    TCuteButton* ExecBtn;    // 実行
    TCuteButton* RetBtn;     // 中止
    QToolButton* HelpBtn;
    QLabel* StatusLb;

    void setMarks(const QString& marks);
    QString marks() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activated_ = false;
};

// The real driver's handler for "DataReset".
Answer RunDataResetDialog(const Question& question);
