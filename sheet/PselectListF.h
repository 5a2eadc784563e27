#pragma once
// The check-list dialog "項目の選択" and the registration of this layer's dialogs with the real
// driver of the interaction seam.
#include "base/Interaction.h"

#include <QDialog>

class QLabel;
class QListWidget;
class RealDriver;
class TCuteButton;

class TPselectListF : public QDialog {
    Q_OBJECT
public:
    explicit TPselectListF(QWidget* parent = nullptr);

    QListWidget* CheckListBox1;
    QLabel* CountLb;
    TCuteButton* BtnOK;
    TCuteButton* BtnAbort;
    TCuteButton* SpeedButton1; // All On
    TCuteButton* SpeedButton2; // All Off
    TCuteButton* SpeedButton3; // 反転
    QLabel* StatusBar1;

    void setup(const QStringList& entries, const QString& marks, const QString& prompt);
    QString marks() const;
    void showCount();

protected:
    void showEvent(QShowEvent* e) override;
};

// The real driver's handler for "SelectListMarks".
Answer RunSelectListDialog(const Question& question);
// Registers the dialogs of the sheet layer with the real driver (called once at start-up).
void RegisterSheetDialogs(RealDriver& driver);
