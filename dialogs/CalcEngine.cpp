#include "dialogs/CalcEngine.h"

#include "base/Interaction.h"
#include "base/TextConv.h"

#include <cmath>

QString CalcText;
bool CalcOk = false;

void ResetCalcShared()
{
    CalcText.clear();
    CalcOk = false;
}

void CalcEngine::activate(const QString& startText)
{
    CalcOk = false;
    entering_ = false;
    error_ = false;
    accumulator_ = 0;
    pending_ = u'+';
    display_ = startText;
    CalcText.clear();
}

namespace {

bool isOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'=';
}

bool isEntryChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// Results at or beyond this size are out of range ("E"); below the smallest they show as 0. Both
// keep the fixed-point text within what ParseFloat reads.
constexpr double LargestShown = 1e90;
constexpr double SmallestShown = 1e-80;

}  // namespace

bool CalcShowable(double value)
{
    return std::isfinite(value) && std::fabs(value) < LargestShown;
}

QString CalcDisplayText(double value)
{
    // Never an exponent: ParseFloat, which reads the display back, knows none.
    if (!CalcShowable(value) || std::fabs(value) < SmallestShown)
        return QStringLiteral("0");
    // 15 significant digits, as the general format shows them.
    const QString e = QString::number(value, 'e', 14);   // "-1.23450000000000e+20"
    const qsizetype ePos = e.indexOf(u'e');
    const bool negative = e.startsWith(u'-');
    QString digits = e.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0)).remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString text;
    if (exponent < 0) {
        text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        text = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return negative ? u'-' + text : text;
}

void CalcEngine::operate(QChar op)
{
    const double v = ParseFloat(display_);
    double result = accumulator_;
    switch (pending_.unicode()) {
    case u'+': result = accumulator_ + v; break;
    case u'-': result = accumulator_ - v; break;
    case u'*': result = accumulator_ * v; break;
    case u'/': result = v == 0 ? HUGE_VAL : accumulator_ / v; break;
    default: break;
    }
    entering_ = false;
    if (!CalcShowable(result)) {
        // Division by zero (or a result too large to show): the operation is not carried out. The
        // accumulator and the pending operator stay, so the user can type another divisor; the
        // display shows "E" until the next key.
        error_ = true;
        display_ = CalcErrorText();
        CalcText = display_;
        return;
    }
    accumulator_ = result;
    display_ = CalcDisplayText(accumulator_);
    if (op == u'=') {
        accumulator_ = 0;
        pending_ = u'+';
    } else {
        pending_ = op;
    }
    CalcText = display_;
}

CalcEngine::Outcome CalcEngine::key(QChar c)
{
    const bool known = isEntryChar(c) || isOperator(c) || c == u'C' || c == u'D' || c == u'R' || c == u'O'
                       || c == u'a';
    if (!known)
        return Outcome::Ignored;

    if (error_) {
        // The next key after "E": the display returns to the kept accumulator. An operator right
        // after the error has no new number to work on, so it only takes the operator's place.
        error_ = false;
        display_ = CalcDisplayText(accumulator_);
        if (isOperator(c)) {
            if (c == u'=') {
                accumulator_ = 0;
                pending_ = u'+';
            } else {
                pending_ = c;
            }
            entering_ = false;
            CalcText = display_;
            return Outcome::Changed;
        }
    }

    if (isEntryChar(c)) {
        if (entering_)
            display_ += c;
        else
            display_ = QString(c);
        if (c != u'0')
            entering_ = true;
        return Outcome::Changed;
    }
    if (isOperator(c)) {
        operate(c);
        return Outcome::Changed;
    }
    switch (c.unicode()) {
    case u'C':
        entering_ = false;
        accumulator_ = 0;
        pending_ = u'+';
        display_.clear();
        return Outcome::Changed;
    case u'D':
        if (!display_.isEmpty())
            display_.chop(1);
        return Outcome::Changed;
    case u'R':
        CalcText = display_;
        CalcOk = true;
        return Outcome::CloseOk;
    default:  // "O", "a"
        CalcText = display_;
        CalcOk = false;
        return Outcome::CloseAbort;
    }
}

double KitchenCalc(const QString& title, const QString& unitText, const QString& further, bool flag,
                   const QString& startText, const QString& upperLabel)
{
    const double x = ParseFloat(startText);
    Question q;
    q.kind = KitchenCalcKind();
    q.title = TrimBlanks(title);
    q.lines = QStringList{TrimBlanks(upperLabel), TrimBlanks(unitText)};
    q.buttons = QStringList{QStringLiteral("Enter"), QStringLiteral(u"中止")};
    q.defaultButton = 0;
    q.extra.insert(QStringLiteral("startText"), startText);
    q.extra.insert(QStringLiteral("upperLabel"), TrimBlanks(upperLabel));
    q.extra.insert(QStringLiteral("unitText"), TrimBlanks(unitText));
    q.extra.insert(QStringLiteral("further"), further);
    q.extra.insert(QStringLiteral("flag"), flag);
    const Answer a = Ask(q);
    CalcOk = a.button == 0;
    CalcText = a.text;
    return CalcOk ? ParseFloat(CalcText) : x;
}
