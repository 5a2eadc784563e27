#pragma once
// The choice dialog: a prompt and a combo box whose list offers the allowed answers; free text is
// accepted too.
#include "base/Interaction.h"

#include <QDialog>

class QLabel;
class TComboBoxKw;
class TCuteButton;

class TPselCboxF : public QDialog {
    Q_OBJECT
public:
    explicit TPselCboxF(QWidget* parent = nullptr);

    void setup(const QString& prompt, const QString& preset, bool closeOnChoice, const QStringList& choices);
    QString answerText() const;

    QLabel* Label1;
    TComboBoxKw* ComboBox1;
    TCuteButton* YesBtn;
    TCuteButton* NoBtn;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void chosen();

    bool closeOnChoice_ = false;
    bool activated_ = false;
};

// The real driver's handler for "ChooseFromList". Answer: button 0 and the text on "はい".
Answer RunChoiceDialog(const Question& question);
