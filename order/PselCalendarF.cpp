/*
 * Shows a fixed-size modal dialog for picking a delivery date. It has a coloured caption bar, a
 * month header with previous and next arrow buttons, a TCalendarEx grid and three answer buttons,
 * each of which closes the dialog with its own result code. FormInit sets the caption and the date
 * before each exec. Every date change made here goes through setCalendarDate, which also refreshes
 * the month header. showEvent restores the saved window placement and done saves it, so the dialog
 * reopens where it was left. DeliveryDatePicker keeps one instance for reuse, and
 * RunDeliveryDatePicker turns its result into an Answer whose button is 0, 1 or 2.
 */
#include "order/PselCalendarF.h"

#include "controls/CalendarEx.h"
#include "controls/CuteButton.h"
#include "controls/Fonts.h"
#include "controls/VColor.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

TPselCalendarF::TPselCalendarF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PselCalendarF"));
    // Every child is placed at absolute coordinates inside 300 by 330, so the fixed size keeps the
    // layout from being stretched or clipped.
    setFixedSize(300, 330);
    // The placement helper is a child of the dialog; showEvent restores through it and done saves
    // through it.
    winPlace_ = new TWinPlace(this);
    winPlace_->setObjectName(QStringLiteral("WinPlace1"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 300, 40);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, TColorToQColor(0xFF8080));
    pal.setColor(QPalette::WindowText, Qt::yellow);
    Panel1->setPalette(pal);
    Panel1->setAutoFillBackground(true);
    Label1 = new QLabel(QStringLiteral(u"納品日を指定します。"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 8, 280, 24);
    QFont f = SizedFont(font(), 12, true);
    f.setItalic(true);
    Label1->setFont(f);

    MonDwndBtn = new QToolButton(this);
    MonDwndBtn->setObjectName(QStringLiteral("MonDwndBtn"));
    MonDwndBtn->setArrowType(Qt::LeftArrow);
    MonDwndBtn->setGeometry(10, 46, 28, 24);
    MonthLabel = new QLabel(this);
    MonthLabel->setObjectName(QStringLiteral("MonthLabel"));
    MonthLabel->setAlignment(Qt::AlignCenter);
    MonthLabel->setGeometry(44, 46, 212, 24);
    MonthLabel->setFont(SizedFont(font(), 11, true));
    MonUpBtn = new QToolButton(this);
    MonUpBtn->setObjectName(QStringLiteral("MonUpBtn"));
    MonUpBtn->setArrowType(Qt::RightArrow);
    MonUpBtn->setGeometry(262, 46, 28, 24);
    connect(MonDwndBtn, &QToolButton::clicked, this, &TPselCalendarF::MonthDown);
    connect(MonUpBtn, &QToolButton::clicked, this, &TPselCalendarF::MonthUp);

    MonthCalendar1 = new TCalendarEx(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setGeometry(10, 74, 280, 200);
    // OnChange keeps the month header in step when the calendar changes its own date, not only
    // when the arrow buttons do.
    connect(MonthCalendar1, &TCalendarEx::OnChange, this, &TPselCalendarF::showMonth);
    connect(MonthCalendar1, &TCalendarEx::OnDblClick, this, &TPselCalendarF::MonthCalendar1DblClick);

    // Each button calls done with its result directly, so every answer passes through the
    // overridden done and saves the placement. The buttons sit at x 10, 107 and 204 and are 86
    // wide, which leaves 11-pixel gaps.
    const auto button = [this](const char* name, const QString& text, int x, int result) {
        auto* b = new TCuteButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 288, 86, 30);
        b->setHotColor(TColorToQColor(0x4080FF), true);
        connect(b, &QAbstractButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    YesBtn = button("YesBtn", QStringLiteral(u"はい"), 10, ResultYes);
    NoDateBtn = button("NoDateBtn", QStringLiteral(u"指定しない"), 107, ResultNoDate);
    AbortBtn = button("AbortBtn", QStringLiteral(u"中止"), 204, ResultCancel);
    // The header is filled once here so it is not empty before the first FormInit.
    showMonth();
}

void TPselCalendarF::FormInit(const QString& caption, DateValue date)
{
    // The picker is reused: a caller without a text gets the designed one, not the last caller's.
    Label1->setText(caption.isEmpty() ? QStringLiteral(u"納品日を指定します。") : caption);
    setWindowTitle(Label1->text());
    // A date below 1 (the 0 that a missing "date" entry gives) falls back to Today(), and
    // QDateFromDate turns the value into a QDate.
    setCalendarDate(QDateFromDate(date >= 1 ? date : Today()));
}

void TPselCalendarF::setCalendarDate(const QDate& d)
{
    // An invalid date leaves the calendar and the header exactly as they were.
    if (!d.isValid())
        return;
    // Day 1 first, so that a month shorter than the old day does not refuse the change.
    MonthCalendar1->setDay(1);
    MonthCalendar1->setYear(d.year());
    MonthCalendar1->setMonth(d.month());
    MonthCalendar1->setDay(d.day());
    showMonth();
}

DateValue TPselCalendarF::CalendarDate() const
{
    // The result is put together from the calendar's year, month and day as they stand, with no
    // check of its own.
    return DateFromYmd(MonthCalendar1->Year(), MonthCalendar1->Month(), MonthCalendar1->Day());
}

void TPselCalendarF::MonthDown()
{
    const QDate d(MonthCalendar1->Year(), MonthCalendar1->Month(), MonthCalendar1->Day());
    // QDate::addMonths keeps the day inside the target month: 31 March minus one month gives the
    // last day of February, so no invalid date reaches setCalendarDate from here.
    setCalendarDate(d.addMonths(-1));
}

void TPselCalendarF::MonthUp()
{
    const QDate d(MonthCalendar1->Year(), MonthCalendar1->Month(), MonthCalendar1->Day());
    setCalendarDate(d.addMonths(1));
}

void TPselCalendarF::showMonth()
{
    // The month is shown unpadded, so month 3 appears as 3 and not 03.
    MonthLabel->setText(QStringLiteral(u"%1年 %2月").arg(MonthCalendar1->Year()).arg(MonthCalendar1->Month()));
}

void TPselCalendarF::showEvent(QShowEvent* e)
{
    // The placement is restored on every show, because the same instance is reused between runs.
    winPlace_->RestorePlacement();
    QDialog::showEvent(e);
    YesBtn->setFocus();
    // PointAt runs only after control returns to the event loop, so the dialog is already shown.
    // The isVisible test skips it if the dialog has closed in the meantime.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            PointAt(YesBtn, 1);
    });
}

void TPselCalendarF::done(int r)
{
    // The placement is saved before QDialog::done hides the window.
    winPlace_->SavePlacement();
    QDialog::done(r);
}

TPselCalendarF& DeliveryDatePicker()
{
    // QPointer turns null if the dialog is deleted, so the next call builds a new one instead of
    // returning a dangling reference. The dialog is made without a parent.
    static QPointer<TPselCalendarF> picker;
    if (!picker)
        picker = new TPselCalendarF;
    return *picker;
}

Answer RunDeliveryDatePicker(const Question& q)
{
    TPselCalendarF& picker = DeliveryDatePicker();
    // A missing "caption" gives an empty text, which means the designed caption; a missing "date"
    // gives 0, which means today.
    picker.FormInit(q.extra.value(QStringLiteral("caption")).toString(), q.extra.value(QStringLiteral("date")).toDouble());
    Answer a;
    // ResultYes (6) maps to button 0 with the chosen date, ResultNoDate to button 1 with no value,
    // and any other result, such as the Rejected from pressing Escape, to button 2.
    switch (picker.exec()) {
    case TPselCalendarF::ResultYes:
        a.button = 0;
        a.value = picker.CalendarDate();
        break;
    case TPselCalendarF::ResultNoDate:
        a.button = 1;
        break;
    default:
        a.button = 2;
        break;
    }
    return a;
}
