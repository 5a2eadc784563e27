/*
 * Builds and runs the period dialog. A DayRange holds the chosen span and the month calendar feeds
 * clicks into it; after each change the two pickers take its ends and showRange repaints the
 * marked days. FormInit must run first to seed the range and the marks. The answer is read from
 * the pickers, not from the range, so a date typed there counts even though nothing passes it back
 * into the range or the marks.
 */
#include "order/PmKIkannF.h"

#include "order/OrderQuestions.h"

#include "controls/CuteButton.h"
#include "controls/Fonts.h"
#include "controls/VColor.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QTextCharFormat>
#include <QVariantList>

TPmKIkannF::TPmKIkannF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , range_(PeriodMaxDays)
{
    setObjectName(QStringLiteral("PmKIkannF"));
    setWindowTitle(QStringLiteral(u"出力期間の指定"));
    setFixedSize(300, 340);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TColorToQColor(0xFFDDDD));
    setPalette(pal);
    setAutoFillBackground(true);

    const auto picker = [this](const char* name, int x) {
        auto* p = new QDateEdit(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(x, 10, 130, 28);
        p->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        p->setCalendarPopup(true);
        p->setFont(SizedFont(font(), 10, true));
        return p;
    };
    DateTimePicker1 = picker("DateTimePicker1", 12);
    DateTimePicker2 = picker("DateTimePicker2", 158);

    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setGeometry(12, 46, 276, 232);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPalette cal = MonthCalendar1->palette();
    cal.setColor(QPalette::Base, TColorToQColor(0xFFDDDD));
    cal.setColor(QPalette::Window, TColorToQColor(0xFFDDDD));
    MonthCalendar1->setPalette(cal);
    QTextCharFormat header;
    header.setForeground(TColorToQColor(0xFFE1E1));
    header.setBackground(TColorToQColor(0x800000));
    MonthCalendar1->setHeaderTextFormat(header);
    // Shift is read at the moment of the click, because the clicked signal carries only the day.
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        MonthCalendar1Click(d, QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });

    OkBtn = new TCuteButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(40, 294, 100, 30);
    OkBtn->setHotColor(TColorToQColor(0x4080FF), true);
    AbortBtn = new TCuteButton(QStringLiteral(u"中止"), this);
    AbortBtn->setObjectName(QStringLiteral("AbortBtn"));
    AbortBtn->setGeometry(160, 294, 100, 30);
    AbortBtn->setHotColor(TColorToQColor(0x4080FF), true);
    connect(OkBtn, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(AbortBtn, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TPmKIkannF::FormInit(DateValue start, DateValue end, bool limit)
{
    // A start or end below 1 (0 means none) falls back to today.
    const QDate s = QDateFromDate(start >= 1 ? start : Today());
    const QDate e = QDateFromDate(end >= 1 ? end : Today());
    if (limit) {
        // With limit, the calendar and the pickers are bounded by the limits as the range reports
        // them back.
        range_.setLimits(s, e);
        MonthCalendar1->setDateRange(range_.lowest(), range_.highest());
        // The pickers keep to the period as well.
        for (QDateEdit* p : {DateTimePicker1, DateTimePicker2})
            p->setDateRange(range_.lowest(), range_.highest());
    } else {
        // Without limit, default QDates go in as the limits and the widgets keep their own date
        // ranges.
        range_.setLimits({}, {});
    }
    // The pickers and the calendar read the ends back from range_, so they show the span it
    // settled on.
    range_.select(s, e);
    DateTimePicker1->setDate(range_.first());
    DateTimePicker2->setDate(range_.last());
    MonthCalendar1->setSelectedDate(range_.first());
    showRange();
}

DateValue TPmKIkannF::StartDate() const
{
    return DateFromQDate(DateTimePicker1->date());
}

DateValue TPmKIkannF::EndDate() const
{
    return DateFromQDate(DateTimePicker2->date());
}

void TPmKIkannF::MonthCalendar1Click(const QDate& day, bool extend)
{
    range_.click(day, extend);
    DateTimePicker1->setDate(range_.first());
    DateTimePicker2->setDate(range_.last());
    showRange();
}

void TPmKIkannF::showRange()
{
    // Unmark the old range, mark the new one.
    if (marked1_.isValid())
        for (QDate d = marked1_; d <= marked2_; d = d.addDays(1))
            MonthCalendar1->setDateTextFormat(d, QTextCharFormat());
    QTextCharFormat mark;
    mark.setBackground(TColorToQColor(0xFF8080));
    mark.setForeground(Qt::white);
    // The validity check skips the loop when the range has no first day, which leaves nothing
    // marked.
    for (QDate d = range_.first(); d.isValid() && d <= range_.last(); d = d.addDays(1))
        MonthCalendar1->setDateTextFormat(d, mark);
    // The ends are remembered so that the next call clears exactly these days. On the first call
    // marked1_ is a default invalid date, so nothing is cleared. A range of the 3rd–5th followed
    // by one of the 4th–10th clears 3, 4 and 5, then marks 4 through 10.
    marked1_ = range_.first();
    marked2_ = range_.last();
}

Answer RunPeriodDialog(const Question& q)
{
    TPmKIkannF dialog(q.parent);
    // Keys missing from extra read as 0 and false, so the period falls back to today and has no
    // limit.
    dialog.FormInit(q.extra.value(QStringLiteral("start")).toDouble(), q.extra.value(QStringLiteral("end")).toDouble(),
                    q.extra.value(QStringLiteral("limit")).toBool());
    Answer a;
    if (dialog.exec() == QDialog::Accepted) {
        a.button = 0;
        // OK answers button 0 with the start and end as a two-item list; anything else answers
        // button 1 with no value.
        a.value = QVariantList{dialog.StartDate(), dialog.EndDate()};
    } else {
        a.button = 1;
    }
    return a;
}
