#pragma once
// TPselCalendarF: the delivery (use) date picker. Made once and reused, so it keeps its place on
// the screen between uses (and between runs, through the window placement store).
#include "base/Dates.h"
#include "base/Interaction.h"

#include <QDialog>

class QLabel;
class QToolButton;
class TCalendarEx;
class TCuteButton;
class TWinPlace;

class TPselCalendarF : public QDialog {
    Q_OBJECT
public:
    explicit TPselCalendarF(QWidget* parent = nullptr);

    // The caption (empty: the designed one) and the date shown (0: today).
    void FormInit(const QString& caption, DateValue date);
    // The day the calendar shows.
    DateValue CalendarDate() const;
    void setCalendarDate(const QDate& d);

    void MonthCalendar1DblClick() { done(ResultYes); }
    void MonthDown();
    void MonthUp();

    // The three results: はい, 指定しない, 中止.
    static constexpr int ResultYes = 6, ResultNoDate = 1, ResultCancel = 2;

    QWidget* Panel1;
    QLabel* Label1;
    QLabel* MonthLabel;
    QToolButton* MonDwndBtn;
    QToolButton* MonUpBtn;
    TCalendarEx* MonthCalendar1;
    TCuteButton* YesBtn;
    TCuteButton* NoDateBtn;
    TCuteButton* AbortBtn;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void showMonth();
    TWinPlace* winPlace_;
};

// The one picker of the program, made on first use.
TPselCalendarF& DeliveryDatePicker();
// The real driver's handler for "DeliveryDatePick".
Answer RunDeliveryDatePicker(const Question& question);
