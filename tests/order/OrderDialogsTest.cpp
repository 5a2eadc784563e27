// The order dialogs on screen (offscreen): what they show, what their controls allow and what they
// answer. STOCKLE_GRAB_DIR, when set, receives a picture of each dialog.
#include "order/OrderDialogs.h"
#include "order/OrderQuestions.h"
#include "order/PmDayChengeF.h"
#include "order/PmKIkannF.h"
#include "order/PselCalendarF.h"
#include "order/VtOrdaPalF.h"

#include "support/RealDriverScope.h"
#include "support/ScriptedDriver.h"
#include "support/WhenModal.h"
#include "controls/CalendarEx.h"
#include "controls/CuteButton.h"
#include "controls/VColor.h"
#include "controls/WinPlace.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include "controls/Vbox.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Requires a non-null picture every time, so the check still runs without STOCKLE_GRAB_DIR; the
// file name.png is written only when that variable is non-empty.
void Grab(QWidget* w, const QString& name)
{
    const QPixmap shot = w->grab();
    EXPECT_FALSE(shot.isNull());
    const QString dir = qEnvironmentVariable("STOCKLE_GRAB_DIR");
    if (!dir.isEmpty())
        shot.save(dir + u'/' + name + u".png"_s);
}

// Each test runs against a fixed clock, so Today() gives the same day in every test. Window
// placements are kept in a file inside a temporary directory that goes away with the fixture.
class OrderDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClockForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        TWinPlace::SetStoreFileForTests(tmp.path() + u"/placements.ini"_s);
    }
    // Clears the clock set in SetUp by passing a null QDateTime.
    void TearDown() override { SetClockForTests(QDateTime()); }
    // Holds placements.ini, which SetUp points TWinPlace at, so the directory must outlive every
    // dialog the test shows.
    QTemporaryDir tmp;
};

// The three flags go to CheckBox1, CheckBox2 and CheckBox3 in that order. With (false, false,
// true), the first box starts unchecked and the third starts checked. The order file name is the
// only line.
Question OrderChangeQuestion(bool a, bool b, bool c)
{
    Question q;
    q.kind = Kind::OrderChange;
    q.lines = {u"20261201.ord"_s};
    q.extra.insert(u"flags"_s, QVariantList{a, b, c});
    return q;
}

TEST_F(OrderDialogs, OrderChangeShowsTheFileAndFlagsAndPointsAtDontChange)
{
    ScriptedDriver driver;
    bool looked = false;
    // The callback runs while the dialog is modal. The processEvents call lets queued events run
    // before anything is read from the dialog.
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TVtOrdaPalF*>(w);
        ASSERT_NE(d, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(d->windowTitle(), u"発注内容の変更"_s);
        EXPECT_EQ(d->Label3->text(), u"20261201.ord"_s);
        EXPECT_FALSE(d->CheckBox1->isChecked());
        EXPECT_TRUE(d->CheckBox3->isChecked());
        EXPECT_EQ(d->CheckBox1->text(), u"発注外在庫割れ品目の追加"_s);
        EXPECT_EQ(d->BtnAbort->text(), u"変更しない"_s);
        ASSERT_FALSE(driver.pointerMoves.isEmpty());
        // Only the last pointer move is checked, since the driver records every move the dialog
        // asks for.
        EXPECT_EQ(driver.pointerMoves.last().second, u"BtnAbort"_s);
        // The option boxes stand out in their own colour on the dialog's colour.
        const QImage shot = d->grab().toImage();
        // 20 pixels left of CheckBox2's top-right corner and 5 below it falls inside the box. The
        // point is scaled by devicePixelRatio because the grabbed image is in device pixels.
        const QPoint inBox = d->CheckBox2->geometry().topRight() - QPoint(20, -5);
        EXPECT_EQ(shot.pixelColor(inBox * shot.devicePixelRatio()), TColorToQColor(0xCEFFFF));
        EXPECT_EQ(shot.pixelColor(QPoint(3, 3) * shot.devicePixelRatio()), TColorToQColor(0xFFD9D9));
        Grab(d, u"VtOrdaPalF"_s);
        // The boxes are changed before 変更しない is clicked, so the answer shows that changes made
        // before cancelling are dropped.
        d->CheckBox1->setChecked(true);
        d->CheckBox2->setChecked(true);
        looked = true;
        QTest::mouseClick(d->BtnAbort, Qt::LeftButton);
    });
    const Answer cancelled = RunOrderChangeDialog(OrderChangeQuestion(false, false, true));
    EXPECT_TRUE(looked);
    EXPECT_FALSE(cancelled.accepted());

    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TVtOrdaPalF*>(w);
        ASSERT_NE(d, nullptr);
        d->CheckBox2->setChecked(true);
        d->CheckBox3->setChecked(false);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    // A second run starts again from the question's flags, not from the boxes left by the first
    // run.
    const Answer changed = RunOrderChangeDialog(OrderChangeQuestion(false, false, true));
    EXPECT_TRUE(changed.accepted());
    // CheckBox1 is left false, CheckBox2 is set and CheckBox3 is cleared, so OK answers {false,
    // true, false} in box order.
    EXPECT_EQ(changed.value.toList(), (QVariantList{false, true, false}));
}

TEST_F(OrderDialogs, OrderChangeThroughTheRealDriverLeavesFlagsOnDontChange)
{
    RealDriverScope scope;
    // RegisterOrderDialogs ties the dialogs to their kinds on the real driver, so OrderChangeAsk
    // opens TVtOrdaPalF.
    RegisterOrderDialogs(InstallRealDriver());
    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TVtOrdaPalF*>(w);
        ASSERT_NE(d, nullptr);
        d->CheckBox1->setChecked(true);
        d->CheckBox2->setChecked(true);
        d->CheckBox3->setChecked(true);
        // The handler is called directly, with no mouse click, after every box has been checked.
        d->BtnAbortClick();
    });
    OrderChangeFlags flags;
    EXPECT_FALSE(OrderChangeAsk(u"x.ord"_s, flags));
    // Cancelling returns false and leaves the flags equal to a default OrderChangeFlags, whatever
    // the boxes showed.
    EXPECT_EQ(flags, OrderChangeFlags{});
}

TEST_F(OrderDialogs, DateChangeOldCalendarStaysOnTheOldDate)
{
    ScriptedDriver driver;
    TPmDayChengeF d;
    // The new date is Today(), the fixed day, which Vbox2 shows below.
    d.FormInit(DateFromYmd(2026, 11, 28), Today());
    // Minimum and maximum are both the old date, so setting a date or moving with the keys keeps
    // MCal1 on that day.
    EXPECT_EQ(d.MCal1->minimumDate(), QDate(2026, 11, 28));
    EXPECT_EQ(d.MCal1->maximumDate(), QDate(2026, 11, 28));
    d.MCal1->setSelectedDate(QDate(2026, 12, 3));
    EXPECT_EQ(d.MCal1->selectedDate(), QDate(2026, 11, 28));
    // Focus is needed for the key clicks to reach the calendar.
    d.MCal1->setFocus();
    QTest::keyClick(d.MCal1, Qt::Key_PageDown);
    QTest::keyClick(d.MCal1, Qt::Key_Right);
    EXPECT_EQ(d.MCal1->selectedDate(), QDate(2026, 11, 28));

    EXPECT_EQ(d.Vbox1->Caption(), u"26年11月28日"_s);
    EXPECT_EQ(d.Vbox2->Caption(), u"26年12月14日"_s);
    EXPECT_EQ(d.StatusBar1->currentMessage(), u"　26年11月28日をに26年12月14日変更します。"_s);
    d.show();
    Grab(&d, u"PmDayChengeF"_s);
}

TEST_F(OrderDialogs, DateChangeShowsANewDateOnlyAfterTheDoubleClickTime)
{
    ScriptedDriver driver;
    TPmDayChengeF d;
    d.FormInit(DateFromYmd(2026, 11, 28), Today());
    d.show();
    // The wait adds 100 ms to the double-click interval, so a delayed update of the box has surely
    // run before the caption is read.
    const int wait = QApplication::doubleClickInterval() + 100;

    // A single click: shown once the double-click time has passed.
    d.MCal2->setSelectedDate(QDate(2026, 12, 20));
    // A click only schedules the caption change, so right after it the box still shows the
    // previous day.
    d.MCal2Click();
    EXPECT_EQ(d.Vbox2->Caption(), u"26年12月14日"_s);
    QTest::qWait(wait);
    EXPECT_EQ(d.Vbox2->Caption(), u"26年12月20日"_s);

    // A double-click: the pointer goes to OK and the display stays.
    driver.pointerMoves.clear();
    d.MCal2->setSelectedDate(QDate(2026, 12, 22));
    d.MCal2Click();
    // A double-click inside the interval drops the pending change and moves the pointer to OkBtn.
    d.MCal2DblClick();
    QTest::qWait(wait);
    EXPECT_EQ(d.Vbox2->Caption(), u"26年12月20日"_s);
    ASSERT_FALSE(driver.pointerMoves.isEmpty());
    EXPECT_EQ(driver.pointerMoves.last().second, u"OkBtn"_s);
    // OK takes the calendar's day whatever the box shows.
    EXPECT_EQ(d.NewDate(), DateFromYmd(2026, 12, 22));
}

TEST_F(OrderDialogs, DatePickerIsMadeOnceAndKeepsItsPlace)
{
    ScriptedDriver driver;
    // The picker is taken before any run. Both callbacks compare the modal widget with this
    // pointer.
    TPselCalendarF* first = &DeliveryDatePicker();
    QPoint placed;
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TPselCalendarF*>(w);
        ASSERT_EQ(d, first);
        QApplication::processEvents();
        EXPECT_EQ(d->Label1->text(), u"納品日を指定します。"_s);
        EXPECT_EQ(d->CalendarDate(), Today());
        ASSERT_FALSE(driver.pointerMoves.isEmpty());
        EXPECT_EQ(driver.pointerMoves.last().second, u"YesBtn"_s);
        Grab(d, u"PselCalendarF"_s);
        // The position is read back after events have run. The second run then expects exactly
        // this position.
        d->move(d->pos() + QPoint(37, 21));
        QApplication::processEvents();
        placed = d->pos();
        // MonthUp moves the calendar one month on from the fixed day, which is the date Yes
        // answers below.
        d->MonthUp();
        QTest::mouseClick(d->YesBtn, Qt::LeftButton);
    });
    Question q;
    q.kind = Kind::DeliveryDate;
    // A date of 0 makes the picker start at Today(), as the first callback checks.
    q.extra.insert(u"date"_s, 0.0);
    Answer a = RunDeliveryDatePicker(q);
    EXPECT_EQ(a.button, 0);
    EXPECT_EQ(a.value.toDouble(), DateFromYmd(2027, 1, 14));

    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TPselCalendarF*>(w);
        ASSERT_EQ(d, first);
        EXPECT_EQ(d->pos(), placed);
        EXPECT_EQ(d->Label1->text(), u"使用日の指定"_s);
        EXPECT_EQ(d->CalendarDate(), DateFromYmd(2026, 3, 31));
        // A double-click accepts the shown day just as Yes does, so the answer again has button 0.
        d->MonthCalendar1DblClick();
    });
    q.extra.insert(u"date"_s, DateFromYmd(2026, 3, 31));
    q.extra.insert(u"caption"_s, u"使用日の指定"_s);
    a = RunDeliveryDatePicker(q);
    EXPECT_EQ(a.button, 0);
    EXPECT_EQ(a.value.toDouble(), DateFromYmd(2026, 3, 31));
    EXPECT_EQ(&DeliveryDatePicker(), first);
}

TEST_F(OrderDialogs, DatePickerButtonsThroughTheRealDriver)
{
    RealDriverScope scope;
    RegisterOrderDialogs(InstallRealDriver());
    struct Case {
        const char* button;
        bool result;
        DateValue after;
    };
    const DateValue before = DateFromYmd(2026, 12, 24);
    // NoDateBtn returns true and sets the date to 0. AbortBtn returns false and leaves the date as
    // it was. YesBtn returns true with the calendar's day, which starts at the date passed in, so
    // the date is unchanged.
    for (const Case& c : {Case{"NoDateBtn", true, 0}, Case{"AbortBtn", false, before}, Case{"YesBtn", true, before}}) {
        SCOPED_TRACE(c.button);
        WhenModal([&c](QWidget* w) {
            // Buttons are found by object name, so the dialog must keep these names.
            auto* b = w->findChild<TCuteButton*>(QString::fromLatin1(c.button));
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        });
        DateValue date = before;
        EXPECT_EQ(DeliveryDatePick(date), c.result);
        EXPECT_EQ(date, c.after);
    }
}

TEST_F(OrderDialogs, PeriodDaysOutsideTheLimitCannotBeChosen)
{
    TPmKIkannF d;
    // With the limit on, both date pickers and the calendar are confined to the given start and
    // end. Dates set outside that range are pulled back inside it.
    d.FormInit(DateFromYmd(2026, 12, 3), DateFromYmd(2026, 12, 12), true);
    EXPECT_EQ(d.DateTimePicker1->date(), QDate(2026, 12, 3));
    EXPECT_EQ(d.DateTimePicker2->date(), QDate(2026, 12, 12));
    EXPECT_EQ(d.MonthCalendar1->minimumDate(), QDate(2026, 12, 3));
    EXPECT_EQ(d.MonthCalendar1->maximumDate(), QDate(2026, 12, 12));
    d.MonthCalendar1->setSelectedDate(QDate(2026, 12, 20));
    // The test only requires that the selection stays within the end, not which day it lands on.
    EXPECT_LE(d.MonthCalendar1->selectedDate(), QDate(2026, 12, 12));
    d.DateTimePicker2->setDate(QDate(2026, 12, 25));
    EXPECT_EQ(d.DateTimePicker2->date(), QDate(2026, 12, 12));

    // A plain click sets the start. A click with the second argument true sets the end, which is
    // cut to the upper limit.
    d.MonthCalendar1Click(QDate(2026, 12, 5), false);
    d.MonthCalendar1Click(QDate(2026, 12, 30), true);
    EXPECT_EQ(d.StartDate(), DateFromYmd(2026, 12, 5));
    EXPECT_EQ(d.EndDate(), DateFromYmd(2026, 12, 12));
    d.show();
    Grab(&d, u"PmKIkannF"_s);
}

TEST_F(OrderDialogs, PeriodWithoutLimitSelectsAtMost31Days)
{
    ScriptedDriver driver;
    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TPmKIkannF*>(w);
        ASSERT_NE(d, nullptr);
        d->MonthCalendar1Click(QDate(2026, 11, 1), false);
        // Without a limit, an end three months after the start is cut so that range() covers
        // PeriodMaxDays days.
        d->MonthCalendar1Click(QDate(2027, 2, 1), true);
        EXPECT_EQ(d->range().dayCount(), PeriodMaxDays);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    Question q;
    q.kind = Kind::Period;
    q.extra.insert(u"start"_s, DateFromYmd(2026, 12, 3));
    q.extra.insert(u"end"_s, DateFromYmd(2026, 12, 12));
    q.extra.insert(u"limit"_s, false);
    const Answer a = RunPeriodDialog(q);
    ASSERT_TRUE(a.accepted());
    // The answer lists start, then end. The end lies 30 days after the start, so both ends count
    // toward the days.
    EXPECT_EQ(a.value.toList(), (QVariantList{DateFromYmd(2026, 11, 1), DateFromYmd(2026, 12, 1)}));
}

} // namespace

namespace {

TEST_F(OrderDialogs, EveryOrderQuestionHasItsRealDialog)
{
    RealDriverScope scope;
    RealDriver& driver = InstallRealDriver();
    RegisterOrderDialogs(driver);
    // Each of the four order kinds must have a dialog registered on the real driver.
    for (const QString& kind : {Kind::OrderChange, Kind::DateChange, Kind::DeliveryDate, Kind::Period})
        EXPECT_TRUE(driver.hasDialog(kind)) << kind.toStdString();

    // The date change from question to answer: OK takes the new calendar's day.
    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TPmDayChengeF*>(w);
        ASSERT_NE(d, nullptr);
        d->MCal2->setSelectedDate(QDate(2027, 1, 4));
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    // The starting value does not matter, because OK overwrites it with MCal2's day.
    DateValue chosen = Today();
    EXPECT_TRUE(DateChangeAsk(chosen, DateFromYmd(2026, 12, 1)));
    EXPECT_EQ(chosen, DateFromYmd(2027, 1, 4));

    // The period: 中止 leaves both ends.
    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TPmKIkannF*>(w);
        ASSERT_NE(d, nullptr);
        // The click changes the start inside the dialog, which shows that 中止 throws away what the
        // dialog holds.
        d->MonthCalendar1Click(QDate(2026, 12, 5), false);
        QTest::mouseClick(d->AbortBtn, Qt::LeftButton);
    });
    DateValue s = DateFromYmd(2026, 12, 1), e = DateFromYmd(2026, 12, 10);
    EXPECT_FALSE(PeriodAsk(s, e, true));
    EXPECT_EQ(s, DateFromYmd(2026, 12, 1));
    EXPECT_EQ(e, DateFromYmd(2026, 12, 10));
}

} // namespace
