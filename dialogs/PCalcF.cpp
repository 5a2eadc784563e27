/*
 * Runs the kitchen calculator, a modal dialog built once and reused. Keypad left clicks, right
 * clicks, the Enter button and typed keys all end in DenKey. DenKey feeds one character to the
 * CalcEngine, refreshes the display and closes the dialog when the engine's outcome asks for it.
 * Execute calls Prepare for the labels and the start text, then exec. The show event then runs
 * FormActivate, which restarts the engine from the start text. Every close goes through done,
 * which calls engine_.closed() and saves the placement, before Execute builds the Answer from
 * CalcOk, aborted_ and CalcText.
 */
#include "dialogs/PCalcF.h"

#include "base/TextConv.h"
#include "controls/CuteButton.h"
#include "controls/EditEx.h"
#include "controls/Fonts.h"
#include "controls/ManyBtn.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

TPCalcF::TPCalcF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PCalcF"));
    setWindowTitle(QStringLiteral(u"厨房電卓"));
    setFixedSize(340, 318);
    winPlace_ = new TWinPlace(this);
    winPlace_->setObjectName(QStringLiteral("WinPlace1"));

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("DentakuTaitle"));
    title_->setGeometry(10, 6, 320, 24);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(SizedFont(font(), 12, true));

    // The display (right-aligned, white on blue) is changed only by the key handler, so it takes
    // no focus and no typing.
    edit1_ = new TEditEx(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setGeometry(10, 34, 223, 36);
    edit1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit1_->setReadOnly(true);
    edit1_->setFocusPolicy(Qt::NoFocus);
    edit1_->setFont(SizedFont(font(), 16, true));
    edit1_->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: blue; border: 2px inset #404080; }"));

    taniLb1_ = new QLabel(this);
    taniLb1_->setObjectName(QStringLiteral("TaniLb1"));
    taniLb1_->setGeometry(240, 34, 92, 18);
    taniLb1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    taniLb2_ = new QLabel(QStringLiteral(u"個"), this);
    taniLb2_->setObjectName(QStringLiteral("TaniLb2"));
    taniLb2_->setGeometry(240, 52, 92, 18);
    taniLb2_->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {taniLb1_, taniLb2_}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(64, 0, 128));
        l->setPalette(pal);
        l->setFont(SizedFont(font(), 10, true));
    }

    denBtn_ = new TManyBtn(this);
    denBtn_->setObjectName(QStringLiteral("DenBtn"));
    denBtn_->setGeometry(10, 80, 223, 220);
    // 20 cells in 4 columns give 5 rows, so each key is about 55 × 44 pixels of the 223 × 220 pad.
    denBtn_->setCells(20);
    denBtn_->setCols(4);
    denBtn_->setIsAutoCaption(TAutoCaption::acCalcSho);
    denBtn_->setTrnsparent(true);
    denBtn_->setFont(SizedFont(font(), 15, true));
    // A left click sends the first character of the caption TManyBtn reports, and nothing when
    // that caption is empty. A right click sends 'R', the same as Enter.
    connect(denBtn_, &TManyBtn::OnMouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&) {
        if (button == Qt::LeftButton && !denBtn_->Caption().isEmpty())
            DenKey(denBtn_->Caption().at(0));
        else if (button == Qt::RightButton)
            DenKey(u'R');
    });

    enterBtn_ = new TCuteButton(QStringLiteral("Enter"), this);
    enterBtn_->setColor(QColor(164, 255, 187));
    enterBtn_->setHotColor(QColor(0, 255, 0));
    enterBtn_->setObjectName(QStringLiteral("CuteButton1"));
    enterBtn_->setGeometry(243, 168, 87, 76);
    enterBtn_->setFont(SizedFont(font(), 13, true));
    enterBtn_->setFocusPolicy(Qt::NoFocus);
    // The Enter button and the Return key send the same key, so both go through the engine's R
    // handling.
    connect(enterBtn_, &TCuteButton::clicked, this, [this] { DenKey(u'R'); });

    abortBtn_ = new TCuteButton(QStringLiteral(u"中止"), this);
    abortBtn_->setColor(QColor(236, 233, 216));
    abortBtn_->setObjectName(QStringLiteral("AbortBtn"));
    abortBtn_->setGeometry(243, 256, 87, 44);
    abortBtn_->setFocusPolicy(Qt::NoFocus);
    // The abort button closes without passing a key to the engine, but done still runs, so the
    // display is taken and the placement saved as with any other close.
    connect(abortBtn_, &TCuteButton::clicked, this, [this] {
        aborted_ = true;
        done(QDialog::Rejected);
    });

    // Typed characters reach the handler before any control sees them.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The display and the buttons take no focus, so the dialog itself holds it and key presses
    // reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    // Creation: the placement of the last run, the display empty, CalcText and the start text
    // cleared.
    winPlace_->RestorePlacement();
    edit1_->clear();
    CalcText.clear();
    startText_.clear();
}

void TPCalcF::Prepare(const Question& question)
{
    title_->setText(TrimBlanks(question.title));
    // An "upperLabel" in extra overrides the first question line, and "unitText" the second. A
    // missing line gives an empty label, because value() returns an empty QString when the index
    // is out of range.
    const QString upper = question.extra.value(QStringLiteral("upperLabel"), question.lines.value(0)).toString();
    const QString unit = question.extra.value(QStringLiteral("unitText"), question.lines.value(1)).toString();
    taniLb1_->setText(TrimBlanks(upper));
    taniLb2_->setText(TrimBlanks(unit));
    // Without a "startText" entry this is empty. FormActivate reads it on every showing.
    startText_ = question.extra.value(QStringLiteral("startText")).toString();
}

Answer TPCalcF::Execute(const Question& question)
{
    Prepare(question);
    // Cleared here so that an abort in an earlier run cannot turn this run's answer into 1.
    aborted_ = false;
    exec();
    Answer a;
    // CalcOk is checked first. Otherwise an abort gives 1 and any other close, such as the window
    // manager closing the dialog, gives -1.
    a.button = CalcOk ? 0 : (aborted_ ? 1 : -1);
    a.text = CalcText;
    return a;
}

std::function<Answer(const Question&)> TPCalcF::Handler()
{
    // The handler captures this, so the dialog must outlive every call made through it.
    return [this](const Question& q) { return Execute(q); };
}

void TPCalcF::FormActivate()
{
    aborted_ = false;
    // Every showing restarts the engine from the start text, so a reused dialog never shows the
    // previous run's value.
    engine_.activate(startText_);
    showDisplay();
    setFocus();
    // The pointer goes to Enter once the window has its final place on the screen (the platform
    // may still move it right after showing it).
    QTimer::singleShot(0, this, [this] {
        // If the dialog closed before the timer fired, the pointer is left alone.
        if (isVisible())
            PointAt(enterBtn_, 1);
    });
}

void TPCalcF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base class has handled the show, on every showing, including the one started
    // by exec.
    FormActivate();
}

void TPCalcF::showDisplay()
{
    edit1_->setText(engine_.display());
}

void TPCalcF::DenKey(QChar c)
{
    const CalcEngine::Outcome outcome = engine_.key(c);
    // The display is refreshed before any close, so it holds the final value when done takes it.
    showDisplay();
    if (outcome == CalcEngine::Outcome::CloseOk)
        done(QDialog::Accepted);
    else if (outcome == CalcEngine::Outcome::CloseAbort) {
        aborted_ = true;
        done(QDialog::Rejected);
    }
}

void TPCalcF::done(int result)
{
    // Every close, whatever the way: CalcText takes the display and the placement is kept.
    engine_.closed();
    // Saving on every close keeps the last position, which the next construction restores.
    winPlace_->SavePlacement();
    QDialog::done(result);
}

bool TPCalcF::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        DenKey(u'D');
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DenKey(u'R');
        return true;
    case Qt::Key_Escape:
        DenKey(u'E');  // the handler ignores it; Esc does not close the calculator
        return true;
    default:
        break;
    }
    // Printable characters, such as digits and operators, go to the engine as typed. Others, such
    // as arrows and function keys, are dropped but still consumed.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        DenKey(text.at(0));
    return true;  // every key is consumed
}

void TPCalcF::keyPressEvent(QKeyEvent* event)
{
    handleKey(event);
    // Accepted so that the key does not travel on to the parent widget.
    event->accept();
}

bool TPCalcF::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on every child, so a key press aimed at any of them is handled here and
    // returning true keeps it from that child.
    if (event->type() == QEvent::KeyPress) {
        handleKey(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();  // no shortcut takes a key from the calculator
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPCalcF::paintEvent(QPaintEvent*)
{
    // The form's own background picture; the keypad is transparent over it.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(214, 228, 255));
    g.setColorAt(1, QColor(150, 170, 220));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 90));
    // The lines start at -height so that the 45° strokes, each from (x, height) to (x + height,
    // 0), also cover the lower-left corner. With the fixed 340 × 318 size, x runs from -318 to 340
    // in steps of 14.
    for (int x = -height(); x < width(); x += 14)
        p.drawLine(x, height(), x + height(), 0);
}
