#pragma once
// TPmKIkannF: the period dialog. Two date pickers and a month calendar in which a range of days
// (at most 31) is chosen: a click picks a day, Shift and a click stretch the range to that day.
#include "base/Dates.h"
#include "base/Interaction.h"
#include "order/DayRange.h"

#include <QDialog>

class QCalendarWidget;
class QDateEdit;
class TCuteButton;

class TPmKIkannF : public QDialog {
    Q_OBJECT
public:
    explicit TPmKIkannF(QWidget* parent = nullptr);

    // Pickers and the calendar's range from start to end; with limit only those days can be chosen.
    void FormInit(DateValue start, DateValue end, bool limit);
    DateValue StartDate() const;
    DateValue EndDate() const;

    // A click on a day of the calendar (extend: Shift held); the pickers take the range's ends.
    void MonthCalendar1Click(const QDate& day, bool extend);
    const DayRange& range() const { return range_; }

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCalendarWidget* MonthCalendar1;
    TCuteButton* OkBtn;
    TCuteButton* AbortBtn;

private:
    void showRange();

    DayRange range_;
    QDate marked1_, marked2_;
};

// The real driver's handler for "PeriodAsk".
Answer RunPeriodDialog(const Question& question);
