#pragma once
// The kitchen calculator without a window: its state between key presses and the one key handler
// that every key source ends in. TPCalcF shows it; KitchenCalc asks for it through the seam.
#include <QChar>
#include <QString>

// The values the caller reads after the calculator closed (the search-and-add dialog does).
// CalcText: the display when the calculator last closed, also updated after every operator key.
// CalcOk: true when it last closed with R.
extern QString CalcText;
extern bool CalcOk;
void ResetCalcShared();

class CalcEngine {
public:
    enum class Outcome {
        Ignored,     // a character the calculator has no key for
        Changed,     // the state changed; the calculator stays open
        CloseOk,     // R: CalcText is the display, CalcOk is true
        CloseAbort,  // "O", "a": CalcText is the display, CalcOk is false
    };

    // What every activation does: accumulator 0, pending "+", not entering, the start text shown,
    // CalcText cleared, CalcOk false.
    void activate(const QString& startText);

    // The key handler. Digits and ".", the operators "+-*/=", "C" (clear), "D" (delete the last
    // character), "R" (take the display and close), "O" and "a" (abort). Anything else is ignored.
    Outcome key(QChar c);

    // The close that comes with every way of closing: CalcText takes the display.
    void closed() { CalcText = display_; }

    const QString& display() const { return display_; }
    void setDisplay(const QString& text) { display_ = text; }
    double accumulator() const { return accumulator_; }
    QChar pendingOperator() const { return pending_; }
    bool entering() const { return entering_; }
    // True while the display shows "E" after a division by zero (or a result out of range).
    bool error() const { return error_; }

private:
    void operate(QChar op);

    double accumulator_ = 0;
    QChar pending_ = u'+';
    bool entering_ = false;
    bool error_ = false;
    QString display_;
};

// The display of a result: fixed-point with up to 15 significant digits and never an exponent, so
// that ParseFloat reads back the number shown. Results from 1e90 on are not shown (CalcShowable is
// false); those below 1e-80 show as 0.
bool CalcShowable(double value);
QString CalcDisplayText(double value);

// The text the display shows after a division by zero.
inline QString CalcErrorText() { return QStringLiteral("E"); }

// --- The seam ---------------------------------------------------------------------------------
// The question kind the kitchen calculator is asked with; TPCalcF is its real handler.
inline QString KitchenCalcKind() { return QStringLiteral("KitchenCalc"); }

// Opens the kitchen calculator through the interaction seam. The question carries:
//   title    the title (blanks at both ends removed)
//   lines    the upper label text and the lower label (unit) text, both trimmed
//   buttons  "Enter" (0) and the abort button (1)
//   extra    "startText", "upperLabel", "unitText", "further", "flag"
// The answer: button 0 when the calculator closed with R, text = the display at the close.
// KitchenCalc sets CalcText and CalcOk from it and returns ParseFloat of CalcText when CalcOk is
// true, otherwise the start value. `further` and `flag` are passed on but not used.
double KitchenCalc(const QString& title, const QString& unitText, const QString& further, bool flag,
                   const QString& startText, const QString& upperLabel);
