// The clipboard data assignment dialog: its lists, the assignment buttons and its answer.
#include "dialogs/PselDataSetF.h"

#include "support/WhenModal.h"
#include "support/ScriptedDriver.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Four targets for the rows of SgTo; each answer list has one slot per target, so four items.
const QStringList Targets{u"No"_s, u"品目名"_s, u"読み"_s, u"単位"_s};
// Three sources for the rows of SgFrom, so a run of assignments can fill at most three of the four
// targets.
const QStringList Sources{u"000･白菜"_s, u"001･ﾊｸｻｲ"_s, u"002･個"_s};

TEST(TPselDataSetF, ShowsBothLists)
{
    TPselDataSetF d;
    // Count 12 reaches LabeledEdit1 right-aligned in four characters, as two spaces before "12";
    // the OK test shows 5 as three spaces before "5".
    d.setup(u"品目マスタ－"_s, Targets, Sources, 12);
    EXPECT_EQ(d.windowTitle(), u"デ－タの代入セット"_s);
    EXPECT_EQ(d.SgTo->rowCount(), 4);
    EXPECT_EQ(d.SgTo->horizontalHeaderItem(0)->text(), u"No"_s);
    EXPECT_EQ(d.SgTo->horizontalHeaderItem(1)->text(), u"品目マスタ－"_s);
    EXPECT_EQ(d.SgTo->horizontalHeaderItem(2)->text(), u"転送先項目"_s);
    // Row 2 shows "3" in the number column: numbering starts at 1, not at the row index.
    EXPECT_EQ(d.SgTo->item(2, 0)->text(), u"3"_s);
    EXPECT_EQ(d.SgTo->item(2, 1)->text(), u"読み"_s);
    EXPECT_EQ(d.SgTo->columnWidth(0), 40);
    EXPECT_EQ(d.SgTo->columnWidth(1), 107);
    EXPECT_EQ(d.SgFrom->horizontalHeaderItem(0)->text(), u"転送元項目"_s);
    EXPECT_EQ(d.SgFrom->rowCount(), 3);
    EXPECT_EQ(d.SgFrom->item(1, 0)->text(), u"001･ﾊｸｻｲ"_s);
    EXPECT_EQ(d.SgFrom->rowHeight(0), 24);
    EXPECT_EQ(d.LabeledEdit1->text(), u"  12"_s);
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(169, 211, 211));
    EXPECT_EQ(d.BitBtn1->toolTip(), u"選択中の項目ﾃﾞ-ﾀを、品目マスタ－項目に"_s);
    EXPECT_EQ(d.SpeedButton1->toolTip(), u"こんな事は、無いけれど"_s);
    EXPECT_EQ(d.AllClearBtn->toolTip(), u"やり直し"_s);
    const auto* status = d.StatusBar1->findChild<QLabel*>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), u"　　ｸﾘｯﾎﾞ-ﾄﾞのデ－タと、貼り付け先項目を合わせます。（ｸﾘｯﾌﾟﾎﾞ-ﾄﾞデ－タ項目のﾀﾞﾌﾞﾙｸﾘｯｸ）"_s);
    EXPECT_EQ(d.SgTo->currentRow(), 0);
    EXPECT_EQ(d.SgFrom->currentRow(), 0);
    // QStringList(4) is four empty strings: no target has a source before any button is pressed.
    EXPECT_EQ(d.Assignments(), QStringList(4));
}

TEST(TPselDataSetF, AssigningStepsThroughBothLists)
{
    TPselDataSetF d;
    d.setup(u"品目マスタ－"_s, Targets, Sources, 2);
    d.SgTo->setCurrentCell(1, 2);
    // Each press puts the current source into the current target and moves both selections down
    // one row: target 1 gets source 0, then target 2 gets source 1.
    d.BitBtn1->click();
    d.BitBtn1->click();
    EXPECT_EQ(d.Assignments(), (QStringList{QString(), Sources[0], Sources[1], QString()}));
    // Past the last source: the source selection stays on it and it goes to the next target too.
    d.SgFrom->setCurrentCell(2, 0);
    d.BitBtn1->click();
    EXPECT_EQ(d.SgFrom->currentRow(), 2);
    // Called directly rather than through BitBtn1, the assignment leaves target row 3 holding the
    // last source.
    d.SgFrom2SgToDSet();
    EXPECT_EQ(d.Assignments(), (QStringList{QString(), Sources[0], Sources[1], Sources[2]}));
    // The target selection stays on the last row as well.
    EXPECT_EQ(d.SgTo->currentRow(), 3);

    // ClearBtn empties only the selected target, row 3, so row 2 keeps its source.
    d.ClearBtn->click();
    EXPECT_EQ(d.Assignment(3), QString());
    EXPECT_EQ(d.Assignment(2), Sources[1]);
    // AllClearBtn empties every target and sends both selections back to row 0.
    d.AllClearBtn->click();
    EXPECT_EQ(d.Assignments(), QStringList(4));
    EXPECT_EQ(d.SgTo->currentRow(), 0);
    EXPECT_EQ(d.SgFrom->currentRow(), 0);

    // The remaining sources go to the following targets in order.
    d.SgTo->setCurrentCell(1, 2);
    d.SgFrom->setCurrentCell(1, 0);
    // SpeedButton1 runs from the selected target and source onward: target 1 gets source 1, target
    // 2 gets source 2, and target 3 stays empty because the sources have run out.
    d.SpeedButton1->click();
    EXPECT_EQ(d.Assignments(), (QStringList{QString(), Sources[1], Sources[2], QString()}));
}

TEST(TPselDataSetF, DoubleClickAssignsAndPointsAtTheNextSource)
{
    // The scripted driver collects the pointer moves the dialog asks for in pointerMoves.
    ScriptedDriver driver;
    TPselDataSetF d;
    d.setup(u"品目マスタ－"_s, Targets, Sources, 2);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QWidget* vp = d.SgFrom->viewport();
    const QPoint first = d.SgFrom->visualItemRect(d.SgFrom->item(0, 0)).center();
    // The platform's order: press, release, double-click, release.
    QTest::mouseClick(vp, Qt::LeftButton, {}, first);
    // Sent as a single event so it lands between the click and the final release.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(first), vp->mapToGlobal(QPointF(first)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &dbl);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, first);
    // After setup the current target is row 0, so it takes the double-clicked source, and the
    // source selection moves on to row 1.
    EXPECT_EQ(d.Assignment(0), Sources[0]);
    EXPECT_EQ(d.SgFrom->currentRow(), 1);
    ASSERT_FALSE(driver.pointerMoves.isEmpty());
    const QPoint next = vp->mapToGlobal(d.SgFrom->visualItemRect(d.SgFrom->item(1, 0)).center());
    // The pointer goes 20 pixels right of and 8 below the centre of the next source cell, in
    // global coordinates.
    EXPECT_EQ(driver.pointerMoves.last().first, next + QPoint(20, 8));
}

TEST(TPselDataSetF, AnswersTheAssignmentsOnOkOnly)
{
    ScriptedDriver driver;
    // The question carries what RunDataSetDialog reads: the targets as lines, and the sources and
    // count under extra keys.
    Question q;
    q.kind = AssignClipboardKind();
    q.title = u"品目マスタ－"_s;
    q.lines = Targets;
    q.extra.insert(u"sources"_s, Sources);
    q.extra.insert(u"lineCount"_s, 5);
    QString shownCount;
    // Runs once the dialog is modal; the cast fails the test if the modal widget is of another
    // type.
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TPselDataSetF*>(w);
        ASSERT_NE(d, nullptr);
        shownCount = d->LabeledEdit1->text();
        d->SgTo->setCurrentCell(1, 2);
        d->SgFrom->setCurrentCell(2, 0);
        // Target 1 gets source 2, so the answer has that source in slot 1 and empty strings
        // elsewhere.
        d->BitBtn1->click();
        // BitBtn2 closes with button 0, the only case whose value the test reads.
        d->BitBtn2->click();
    });
    Answer a = RunDataSetDialog(q);
    EXPECT_EQ(shownCount, u"   5"_s);
    EXPECT_EQ(a.button, 0);
    EXPECT_EQ(a.value.toStringList(), (QStringList{QString(), Sources[2], QString(), QString()}));

    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TPselDataSetF*>(w);
        ASSERT_NE(d, nullptr);
        d->BitBtn1->click();
        // BitBtn3 closes with a button other than 0, even after an assignment was made.
        d->BitBtn3->click();
    });
    a = RunDataSetDialog(q);
    EXPECT_NE(a.button, 0);
}

}  // namespace
