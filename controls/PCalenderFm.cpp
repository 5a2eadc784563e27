/*
 * Builds the calendar frame of the main menu at fixed positions: a clickable box that returns to
 * today, a clock box, a month label between two arrow buttons, and a TCalendarEx grid. The shown
 * month lives in shown_. Every move goes through MCalenderSet, which normalises the month, updates
 * the label and passes year, month and day to the calendar. The holiday list is either rebuilt
 * from the Japan holiday table only when the calendar's year changes, or read once from numbered
 * settings keys in FrameInit. A one-second timer rewrites the clock box only when the minute has
 * changed.
 */
#include "controls/PCalenderFm.h"

#include "base/Settings.h"
#include "controls/CalendarEx.h"
#include "controls/Fonts.h"
#include "controls/JapanHolidays.h"
#include "controls/VLabel4d.h"
#include "controls/Vbox.h"

#include <QTimer>
#include <QToolButton>

namespace {

// The boxes are kept as plain QWidget pointers; each one passed here was created as a TVbox in the
// constructor.
TVbox* box(QWidget* w)
{
    return static_cast<TVbox*>(w);
}

// A missing key reads as true, so the automatic Japan list is the default.
const SettingKey<bool> AutoHolidayKey{QStringLiteral("AutoHoliday"), true};

// The lines kept under numbered keys (prefix + 1, prefix + 2 …) up to the first missing one.
QStringList numberedLines(const QString& section, const QString& prefix)
{
    QStringList lines;
    // Reading stops at the first blank or whitespace-only line, as it does for a missing key, and
    // never goes past 1000 keys.
    for (int i = 1; i <= 1000; ++i) {
        const QString line = ReadSettingText(section, prefix + QString::number(i));
        if (line.trimmed().isEmpty())
            break;
        lines << line;
    }
    return lines;
}

}  // namespace

TPCalenderFm::TPCalenderFm(QWidget* parent) : QFrame(parent), settingsSection_(QStringLiteral("MainMenu"))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 255));
    setPalette(pal);
    resize(232, 252);

    auto* dayBox = new TVbox(this);
    dayBox->setObjectName(QStringLiteral("NowDayVbox"));
    dayBox->setGeometry(4, 4, 130, 28);
    dayBox->setBColor(QColor(0, 0, 255));
    dayBox->setBoxPushPop(TVboxType::Push);
    dayBox->setCapPos(12, 5);
    dayBox->setFontColor(Qt::white);
    dayBox->setFont(SizedFont(font(), 11, true));
    dayBox->setToolTip(QStringLiteral(u"ｶﾚﾝﾀﾞ-を今日の日付に戻します。"));
    dayBox->setCursor(Qt::PointingHandCursor);
    connect(dayBox, &TVbox::OnClick, this, [this] { MNowDayVboxClick(); });
    nowDayVbox_ = dayBox;

    auto* timeBox = new TVbox(this);
    timeBox->setObjectName(QStringLiteral("NowTimeVbox"));
    timeBox->setGeometry(138, 4, 90, 28);
    timeBox->setBColor(QColor(0, 0, 128));
    timeBox->setCapPos(9, 5);
    timeBox->setFontColor(QColor(255, 255, 128));
    timeBox->setFont(SizedFont(font(), 11, true));
    nowTimeVbox_ = timeBox;

    auto* back = new TVbox(this);
    back->setObjectName(QStringLiteral("Vbox1"));
    back->setGeometry(4, 36, 224, 212);
    back->setBColor(QColor(128, 128, 192));
    back->setBrush(Qt::VerPattern);
    back->setBoxHenWid(1);
    vbox1_ = back;

    monDwndBtn_ = new QToolButton(this);
    monDwndBtn_->setObjectName(QStringLiteral("MonDwndBtn"));
    monDwndBtn_->setArrowType(Qt::LeftArrow);
    monDwndBtn_->setGeometry(12, 42, 26, 22);
    connect(monDwndBtn_, &QToolButton::clicked, this, [this] { MonDwndBtnClick(); });

    monUpBtn_ = new QToolButton(this);
    monUpBtn_->setObjectName(QStringLiteral("MonUpBtn"));
    monUpBtn_->setArrowType(Qt::RightArrow);
    monUpBtn_->setGeometry(194, 42, 26, 22);
    connect(monUpBtn_, &QToolButton::clicked, this, [this] { MonUpBtnClick(); });

    auto* label = new TVLabel4d(this);
    label->setObjectName(QStringLiteral("NowDateLab"));
    label->setGeometry(42, 40, 148, 26);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(SizedFont(font(), 12, true));
    label->setFontColor(QColor(255, 255, 0));
    nowDateLab_ = label;

    calendar_ = new TCalendarEx(this);
    calendar_->setObjectName(QStringLiteral("CalendarEx1"));
    calendar_->setGeometry(11, 70, 212, 172);  // the grid trims itself to 210 × 168
    calendar_->setWeekdayColor(QColor(0, 0, 64));
    calendar_->setSaturdayColor(QColor(128, 0, 255));
    calendar_->setNeighborDayColor(QColor(0, 128, 0));
    calendar_->setFont(SizedFont(font(), 10, true));
    // Whoever moves the calendar to another year, the holidays follow.
    connect(calendar_, &TCalendarEx::OnChange, this, [this] { HolidayListSet(); });
    // This first call uses the defaults (automatic list, no year yet), so the calendar has its
    // current year's holidays before FrameInit reads the settings.
    HolidayListSet();

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The clock starts here, so ticks can come before FrameInit.
    timer_->start();
}

QString TPCalenderFm::NowDayText() const
{
    return box(nowDayVbox_)->Caption();
}

QString TPCalenderFm::NowTimeText() const
{
    return box(nowTimeVbox_)->Caption();
}

QString TPCalenderFm::NowDateLabText() const
{
    return static_cast<TVLabel4d*>(nowDateLab_)->text();
}

void TPCalenderFm::FrameInit()
{
    autoHoliday_ = AutoHolidayKey.in(settingsSection_).read();
    // Forgetting the year makes the next HolidayListSet rebuild the automatic list even when the
    // year has not changed.
    holidayYear_ = 0;
    if (!autoHoliday_) {
        // With the automatic list off, the user's list is set only here. HolidayListSet returns
        // early and never replaces it.
        calendar_->setSubstituteFromList(false);
        calendar_->setTypeOfDayList(numberedLines(settingsSection_, QStringLiteral("Holiday")));
    }
    calendar_->setSpecialDayList(numberedLines(settingsSection_, QStringLiteral("SpecialDay")));
    MCalenderNewSet();
    // The date box is written only here. The timer refreshes the clock box alone.
    box(nowDayVbox_)->setCaption(DateText(1, DateFromQDate(CurrentDateTime().date())));
    // The clock shows at once rather than after the first tick.
    Timer1Timer();
}

void TPCalenderFm::MCalenderNewSet()
{
    today_ = GetCalendarDay(DateFromQDate(CurrentDateTime().date()));
    shown_ = today_;
    MCalenderSet();
}

void TPCalenderFm::MCalenderSet()
{
    // Each move changes the month by one, so one step of correction is enough. For example, month
    // 0 becomes December of the year before, and 13 becomes January of the next year.
    if (shown_.Month <= 0) {
        shown_.Month = 12;
        --shown_.Year;
    } else if (shown_.Month > 12) {
        shown_.Month = 1;
        ++shown_.Year;
    }
    // The year is padded to four columns and the month to two, with spaces.
    static_cast<TVLabel4d*>(nowDateLab_)->setText(QString::asprintf("%4d年%2d月", shown_.Year, shown_.Month));
    // Year and month first: a day set while the previous month is still shown would be dropped
    // when that month is shorter (31 March after February would become the 29th).
    calendar_->setYear(shown_.Year);
    calendar_->setMonth(shown_.Month);
    calendar_->setDay(shown_.Day);
    // Setting the year also raises OnChange, which calls HolidayListSet. This second call returns
    // at once because holidayYear_ already matches.
    HolidayListSet();
}

void TPCalenderFm::HolidayListSet()
{
    // The lookup runs at most once per shown year, and never when the list comes from the
    // settings.
    if (!autoHoliday_ || calendar_->Year() == holidayYear_)
        return;
    holidayYear_ = calendar_->Year();
    calendar_->setSubstituteFromList(true);
    calendar_->setTypeOfDayList(JapanHolidayLines(holidayYear_));
}

void TPCalenderFm::MCalenderMonDwnd()
{
    --shown_.Month;
    MCalenderSet();
}

void TPCalenderFm::MCalenderMonUp()
{
    ++shown_.Month;
    MCalenderSet();
}

void TPCalenderFm::MNowDayVboxClick()
{
    // This returns to the remembered today_ and does not read the clock again; only
    // MCalenderNewSet refreshes it.
    shown_ = today_;
    MCalenderSet();
}

void TPCalenderFm::Timer1Timer()
{
    const QTime now = CurrentDateTime().time();
    // lastMinute_ starts at -1, so the first tick always writes the clock.
    if (now.minute() == lastMinute_)
        return;
    box(nowTimeVbox_)->setCaption(TimeText(4, now));
    lastMinute_ = now.minute();
    ++clockChanges_;
}
