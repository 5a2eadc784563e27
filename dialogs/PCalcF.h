#pragma once
// TPCalcF, the kitchen calculator ("厨房電卓"): a small modal four-function calculator with a keypad,
// created once and shown again for every KitchenCalc question. It is the real handler of the
// "KitchenCalc" kind of the interaction seam.
#include "base/Interaction.h"
#include "dialogs/CalcEngine.h"

#include <QDialog>
#include <functional>

class QLabel;
class TCuteButton;
class TEditEx;
class TManyBtn;
class TWinPlace;

class TPCalcF : public QDialog {
    Q_OBJECT

public:
    explicit TPCalcF(QWidget* parent = nullptr);

    // Shows the calculator modally for one question (see KitchenCalc) and answers it: button 0
    // when closed with R, 1 when aborted ("a", "O" or the abort button), -1 otherwise; text = the
    // display at the close.
    Answer Execute(const Question& question);
    // The handler to register for KitchenCalcKind() with the real driver.
    std::function<Answer(const Question&)> Handler();

    // Fills the title and the labels and remembers the start text (what Execute does before
    // showing the form).
    void Prepare(const Question& question);
    // Every key source ends here.
    void DenKey(QChar c);

    const CalcEngine& Engine() const { return engine_; }
    QString StartText() const { return startText_; }
    TEditEx* Edit1() const { return edit1_; }
    QLabel* DentakuTaitle() const { return title_; }
    QLabel* TaniLb1() const { return taniLb1_; }
    QLabel* TaniLb2() const { return taniLb2_; }
    TManyBtn* DenBtn() const { return denBtn_; }
    TCuteButton* CuteButton1() const { return enterBtn_; }
    TCuteButton* AbortBtn() const { return abortBtn_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    // What every activation does.
    void FormActivate();
    // Typed characters and key codes; true when the event was the calculator's (all key presses are).
    bool handleKey(QKeyEvent* event);
    void showDisplay();

    CalcEngine engine_;
    QString startText_;
    bool aborted_ = false;

    QLabel* title_ = nullptr;
    TEditEx* edit1_ = nullptr;
    QLabel* taniLb1_ = nullptr;
    QLabel* taniLb2_ = nullptr;
    TManyBtn* denBtn_ = nullptr;
    TCuteButton* enterBtn_ = nullptr;
    TCuteButton* abortBtn_ = nullptr;
    TWinPlace* winPlace_ = nullptr;
};
