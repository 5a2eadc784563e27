#pragma once
// TPCalenderFm: the calendar frame of the main menu: today's date, a clock, the shown month with
// its buttons, and the month grid.
#include "base/Dates.h"

#include <QFrame>

class QTimer;
class QToolButton;
class TCalendarEx;

class TPCalenderFm : public QFrame {
    Q_OBJECT

public:
    explicit TPCalenderFm(QWidget* parent = nullptr);

    // Called by the main menu when it is created: today's month, today's date in the date box and
    // the clock.
    void FrameInit();
    // Today becomes the remembered today and the shown date.
    void MCalenderNewSet();
    // Normalises the shown month and passes the shown date to the calendar.
    void MCalenderSet();
    void MCalenderMonDwnd();
    void MCalenderMonUp();
    // Back to today (a click on the date box does it).
    void MNowDayVboxClick();
    void MonDwndBtnClick() { MCalenderMonDwnd(); }
    void MonUpBtnClick() { MCalenderMonUp(); }
    // One tick of Timer1: the clock box changes when the minute changed.
    void Timer1Timer();
    // Gives the calendar the holidays of its shown year when that year changed (automatic list).
    void HolidayListSet();

    // The settings section of the frame: the one of the screen that hosts it (the main menu's by
    // default). Set before FrameInit, which reads the frame's keys from it.
    void SetSettingsSection(const QString& section) { settingsSection_ = section; }
    const QString& SettingsSection() const { return settingsSection_; }
    // Whether the holiday list is made from the holiday table of Japan (the "AutoHoliday" key).
    // Off, the list is the user's own: keys "Holiday1", "Holiday2" … of the section, each a line of
    // month, day and name, read up to the first missing key. Special days ("SpecialDay1" …) are
    // read either way.
    bool AutoHoliday() const { return autoHoliday_; }

    TCalendarEx* CalendarEx1() const { return calendar_; }
    QWidget* NowDayVbox() const { return nowDayVbox_; }
    QWidget* NowTimeVbox() const { return nowTimeVbox_; }
    QToolButton* MonDwndBtn() const { return monDwndBtn_; }
    QToolButton* MonUpBtn() const { return monUpBtn_; }
    QTimer* Timer1() const { return timer_; }
    // The texts the boxes and the label show.
    QString NowDayText() const;
    QString NowTimeText() const;
    QString NowDateLabText() const;
    // How often the clock box has changed its text (it does so at most once a minute).
    int ClockChanges() const { return clockChanges_; }

    const CalendarDay& RememberedToday() const { return today_; }
    const CalendarDay& ShownDate() const { return shown_; }

private:
    CalendarDay today_;
    CalendarDay shown_;
    int lastMinute_ = -1;
    int clockChanges_ = 0;
    QString settingsSection_;
    bool autoHoliday_ = true;
    int holidayYear_ = 0;  // the year the automatic list was made for, 0 for none

    QWidget* nowDayVbox_ = nullptr;
    QWidget* nowTimeVbox_ = nullptr;
    QWidget* vbox1_ = nullptr;
    QWidget* nowDateLab_ = nullptr;
    QToolButton* monDwndBtn_ = nullptr;
    QToolButton* monUpBtn_ = nullptr;
    TCalendarEx* calendar_ = nullptr;
    QTimer* timer_ = nullptr;
};
