/*
 * Tests the WidgetRoutines helpers: pointer placement, combo drop-down, input-method modes, bulk
 * check-state changes, row insert and delete with renumbering, and the single/double-click timer.
 * ScriptedDriver records pointer moves and sounds instead of performing them; the routines reach
 * it without being passed it, and each PointAt case clears it first. The input-mode checks send a
 * real QInputMethodQueryEvent, so they see the same answer an input method would.
 */
#include "controls/WidgetRoutines.h"

#include "support/ScriptedDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(PointAt, GoesToTheControlWithTheSound)
{
    ScriptedDriver driver;
    QWidget host;
    host.resize(300, 200);
    auto* control = new QWidget(&host);
    control->setObjectName(QStringLiteral("OkBtn"));
    control->setGeometry(20, 30, 80, 40);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    struct Case { int where; QPoint offset; };
    // On the 80x40 control, positions 0 to 2 place the pointer at x 40 and y 15, 20 and 25.
    // Position 3 places it at (90,20), 10 pixels past the right edge. Each move carries the
    // control's object name and one PointerMoved sound.
    for (Case c : {Case{0, {40, 15}}, Case{1, {40, 20}}, Case{2, {40, 25}}, Case{3, {90, 20}}}) {
        driver.clear();
        PointAt(control, c.where);
        ASSERT_EQ(driver.pointerMoves.size(), 1) << c.where;
        EXPECT_EQ(driver.pointerMoves[0].first, origin + c.offset) << c.where;
        EXPECT_EQ(driver.pointerMoves[0].second, QStringLiteral("OkBtn"));
        EXPECT_EQ(driver.sounds, QList<Sound>{Sound::PointerMoved});
    }
    driver.clear();
    // A null control produces no pointer move.
    PointAt(nullptr, 1);
    EXPECT_TRUE(driver.pointerMoves.isEmpty());
}

TEST(DropDown, FocusesOpensAndPoints)
{
    ScriptedDriver driver;
    QWidget host;
    auto* combo = new QComboBox(&host);
    combo->addItems({QStringLiteral("x"), QStringLiteral("y")});
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Activating the window lets the combo take focus before DropDown opens it. DropDown also
    // moves the pointer exactly once, and hidePopup closes the popup before the widgets are
    // destroyed.
    host.activateWindow();
    DropDown(combo);
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(driver.pointerMoves.size(), 1);
    combo->hidePopup();
}

// What the input method learns when it asks the focused field whether it takes Japanese.
bool AnswersImEnabled(QWidget* w)
{
    // The cursor rectangle and hints are requested together with ImEnabled, as an input method
    // asks for them.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints | Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(w, &query);
    return query.value(Qt::ImEnabled).toBool();
}

TEST(InputMode, ModesSwitchTheInputMethod)
{
    // A line edit answers the query itself, whatever its attribute says: the answer is what counts.
    QLineEdit w;
    struct Case { int mode; bool on; bool latin; };
    // Mode 0 switches the input method off. Modes 1, 4 and 5 switch it on with Latin hints, and 2,
    // 6, 7 and 8 switch it on without them. The final 0 checks that it can be switched off again
    // after 8.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {4, true, true},
                          {5, true, true}, {6, true, false}, {7, true, false}, {8, true, false},
                          {0, false, false}};
    for (Case c : cases) {
        SetInputMode(&w, c.mode);
        EXPECT_EQ(AnswersImEnabled(&w), c.on) << c.mode;
        EXPECT_EQ(w.testAttribute(Qt::WA_InputMethodEnabled), c.on) << c.mode;
        EXPECT_EQ(bool(w.inputMethodHints() & (Qt::ImhLatinOnly | Qt::ImhPreferLatin)), c.latin) << c.mode;
        EXPECT_EQ(InputModeOf(&w), c.mode);
    }
    // Other queries are still answered by the field while it refuses the input method.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(&w, &query);
    // The field still reports a valid cursor rectangle while it refuses the input method.
    EXPECT_TRUE(query.value(Qt::ImCursorRectangle).isValid());
    SetInputMode(&w, 4);
    EXPECT_TRUE(w.inputMethodHints() & Qt::ImhLatinOnly);
    // Mode 3 leaves everything as it is.
    SetInputMode(&w, 0);
    // Mode 3 changes nothing, so the field stays off as mode 0 left it.
    SetInputMode(&w, 3);
    EXPECT_FALSE(AnswersImEnabled(&w));
    MenuInputMode(&w, true);
    EXPECT_TRUE(AnswersImEnabled(&w));
    EXPECT_FALSE(w.inputMethodHints() & Qt::ImhPreferLatin);
    // Off for the menu is mode 1: usable, not composing.
    MenuInputMode(&w, false);
    EXPECT_TRUE(AnswersImEnabled(&w));
    EXPECT_TRUE(w.inputMethodHints() & Qt::ImhPreferLatin);
    QLineEdit untouched;
    // A field that was never set reports mode 3 and still accepts the input method.
    EXPECT_EQ(InputModeOf(&untouched), 3);
    EXPECT_TRUE(AnswersImEnabled(&untouched));
}

TEST(CheckAll, MarkUnmarkInvert)
{
    QListWidget list;
    for (int i = 0; i < 4; ++i) {
        auto* item = new QListWidgetItem(QString::number(i), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i % 2 ? Qt::Checked : Qt::Unchecked);
    }
    auto states = [&] {
        QList<bool> s;
        for (int i = 0; i < list.count(); ++i)
            s << (list.item(i)->checkState() == Qt::Checked);
        return s;
    };
    // The states start unchecked, checked, unchecked, checked. Action 3 inverts them, 1 checks
    // all, 2 clears all, and the unknown 7 changes nothing.
    CheckAll(&list, 3);
    EXPECT_EQ(states(), (QList<bool>{true, false, true, false}));
    CheckAll(&list, 1);
    EXPECT_EQ(states(), (QList<bool>{true, true, true, true}));
    CheckAll(&list, 2);
    EXPECT_EQ(states(), (QList<bool>{false, false, false, false}));
    CheckAll(&list, 7);
    EXPECT_EQ(states(), (QList<bool>{false, false, false, false}));
}

QStringList column(const QTreeWidget& view, int c)
{
    QStringList out;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        out << view.topLevelItem(i)->text(c);
    return out;
}

int selected(const QTreeWidget& view)
{
    const auto sel = view.selectedItems();
    return sel.isEmpty() ? -1 : view.indexOfTopLevelItem(sel.first());
}

TEST(ListRows, InsertAfterTheSelectedRowAndRenumber)
{
    QTreeWidget view;
    view.setColumnCount(5);
    // With nothing selected, each new row is appended and selected. Column 0 holds the row number,
    // 1 the first text, 2 the second, and 4 the number.
    InsertListRow(&view, QStringLiteral(u"人参"), QStringLiteral("2"), QStringLiteral("kg"), 7);
    InsertListRow(&view, QStringLiteral(u"玉葱"), QStringLiteral("3"), QStringLiteral(u"個"), 9);
    EXPECT_EQ(column(view, 1), (QStringList{QStringLiteral(u"人参"), QStringLiteral(u"玉葱")}));
    EXPECT_EQ(selected(view), 1);
    view.clearSelection();
    view.topLevelItem(0)->setSelected(true);
    // With row 0 selected, the new row goes in at index 1 and takes the selection, and every row's
    // number is rewritten.
    InsertListRow(&view, QStringLiteral(u"牛乳"), QStringLiteral("1"), QStringLiteral("L"), 3);
    EXPECT_EQ(column(view, 1), (QStringList{QStringLiteral(u"人参"), QStringLiteral(u"牛乳"), QStringLiteral(u"玉葱")}));
    EXPECT_EQ(column(view, 0), (QStringList{QStringLiteral("    0"), QStringLiteral("    1"), QStringLiteral("    2")}));
    EXPECT_EQ(column(view, 4), (QStringList{QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("9")}));
    EXPECT_EQ(selected(view), 1);
    // Update mode replaces only the second text of the selected row.
    InsertListRow(&view, QStringLiteral("x"), QStringLiteral("5"), QStringLiteral("y"), 0, true);
    EXPECT_EQ(view.topLevelItemCount(), 3);
    EXPECT_EQ(view.topLevelItem(1)->text(1), QStringLiteral(u"牛乳"));
    EXPECT_EQ(view.topLevelItem(1)->text(2), QStringLiteral("5"));
}

TEST(ListRows, DeleteSelectsTheRowNowInItsPlace)
{
    QTreeWidget view;
    view.setColumnCount(5);
    for (int i = 0; i < 3; ++i)
        InsertListRow(&view, QString::number(i), QString(), QString(), i);
    view.clearSelection();
    view.topLevelItem(1)->setSelected(true);
    // Deleting row 1 moves "2" up into its place, renumbers it "    1" and selects it.
    DeleteListRow(&view);
    EXPECT_EQ(column(view, 1), (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    EXPECT_EQ(column(view, 0), (QStringList{QStringLiteral("    0"), QStringLiteral("    1")}));
    EXPECT_EQ(selected(view), 1);
    DeleteListRow(&view);  // the last row: the new last row is selected
    EXPECT_EQ(selected(view), 0);
    DeleteListRow(&view);
    EXPECT_EQ(view.topLevelItemCount(), 0);
    DeleteListRow(&view);  // nothing left: nothing happens
    // Row numbers are right-aligned to five characters, so "12345" needs no padding.
    EXPECT_EQ(RowNumberText(12345), QStringLiteral("12345"));
}

TEST(ClickTimer, SingleClickRunsOutDoubleClickTakesIt)
{
    QWidget host;
    auto* calendar = new QWidget(&host);
    auto* other = new QWidget(&host);
    int timeouts = 0;
    // The callback runs once the click timer runs out; the wait allows the double-click interval
    // plus 2 seconds of slack.
    StartClickTimer(calendar, [&] { ++timeouts; });
    QTRY_COMPARE_WITH_TIMEOUT(timeouts, 1, QApplication::doubleClickInterval() + 2000);
    // Once it ran out the click is no longer pending.
    EXPECT_FALSE(TakeClickTimer(calendar));

    StartClickTimer(calendar, [&] { ++timeouts; });
    // Taking another widget's timer fails and leaves the calendar's click pending.
    EXPECT_FALSE(TakeClickTimer(other));
    // Starting again while a click is pending replaces it. After the take below, neither of the
    // two starts ever fires, so timeouts stays at 1.
    StartClickTimer(calendar, [&] { ++timeouts; });
    EXPECT_TRUE(TakeClickTimer(calendar));
    EXPECT_FALSE(TakeClickTimer(calendar));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(timeouts, 1);  // a taken click never runs out
}

} // namespace
