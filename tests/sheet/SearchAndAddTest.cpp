/*
 * Tests the search-and-add picker at three levels: the pure rules (tab membership of a reading,
 * quantity and stock texts, and SeleCodeRules listing and basket order), the SearchAndAdd call
 * answered through a ScriptedDriver, and the TPSeleCodeF dialog shown offscreen. Every level works
 * on the same four-node category tree and the same fourteen item lines, so item and node indices
 * agree across tests. The driver takes its answers before the action that asks, and it records
 * each question, sound and pointer move for the test to read. Dialog tests reset the calculator's
 * shared state first.
 */
#include "sheet/PSeleCodeF.h"
#include "sheet/SeleCodeRules.h"

#include "base/Settings.h"
#include "controls/CuteButton.h"
#include "controls/TrView.h"
#include "data/CategoryTree.h"
#include "dialogs/CalcEngine.h"
#include "dialogs/FormChFm.h"
#include "sheet/SelvList0Fm.h"
#include "sheet/TreeVFm.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
#include "support/WhenModal.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// 全体 ─ 野菜 (葉物), 果物
TreeModel Tree()
{
    // Nodes get indices in append order, so 0 is 全体, 1 野菜, 2 葉物 and 3 果物; the second argument is
    // the depth, which puts 葉物 under 野菜.
    TreeModel t;
    t.append(QStringLiteral(u"全体"), 0);
    t.append(QStringLiteral(u"野菜"), 1);
    t.append(QStringLiteral(u"葉物"), 2);
    t.append(QStringLiteral(u"果物"), 1);
    return t;
}

// Builds one thirteen-field line. Every item gets pack size "L" and price "150", which the dialog
// test reads back in Le2 and Le3; only the stock argument differs per line.
QString Line(const QString& name, const QString& reading, const QString& category, const QString& unit = QStringLiteral(u"個"),
             const QString& stock = QString())
{
    // Check, name, reading, category, unit, pack size, price, reorder point, order qty, stock, suppliers, remark
    return QStringList{QString(), name, reading, category, unit, QStringLiteral("L"), QStringLiteral("150"),
                       QString(), QString(), stock, QString(), QString(), QString()}
        .join(u',');
}

QStringList Items()
{
    // The trailing numbers are the line indices that listed() returns and that result lines end
    // with.
    return {
        Line(QStringLiteral(u"大根"), QStringLiteral(u"ﾀﾞｲｺﾝ"), QStringLiteral(u"野菜"), QStringLiteral(u"本"), QStringLiteral("3")), // 0
        Line(QStringLiteral(u"キャベツ"), QStringLiteral(u"キャベツ"), QStringLiteral(u"葉物")),      // 1 full-width katakana
        Line(QStringLiteral(u"小松菜"), QStringLiteral(u"こまつな"), QStringLiteral(u"葉物")),        // 2 hiragana
        Line(QStringLiteral(u"ごぼう"), QStringLiteral(u"ｺﾞﾎﾞｳ"), QStringLiteral(u"野菜")),           // 3 voiced, half-width
        Line(QStringLiteral(u"りんご"), QStringLiteral(u"ﾘﾝｺﾞ"), QStringLiteral(u"果物")),            // 4
        Line(QString(), QStringLiteral(u"ｱ"), QStringLiteral(u"果物")),                               // 5 no name
        Line(QStringLiteral(u"やまいも"), QStringLiteral(u"ﾔﾏｲﾓ"), QStringLiteral(u"野菜")),          // 6
        Line(QStringLiteral(u"ラー油"), QStringLiteral(u"ﾗｰﾕ"), QStringLiteral(u"乾物")),             // 7 unknown category
        Line(QStringLiteral(u"7UP"), QStringLiteral("7UP"), QStringLiteral(u"果物")),                 // 8
        Line(QStringLiteral(u"アスパラ"), QStringLiteral(u"  ｱｽﾊﾟﾗ"), QStringLiteral(u"野菜")),        // 9 leading blanks
        Line(QStringLiteral(u"塩"), QString(), QStringLiteral(u"野菜")),                               // 10 no reading
        Line(QStringLiteral(u"ガム"), QStringLiteral(u"ガム"), QStringLiteral(u"果物")),              // 11 full-width voiced
        Line(QStringLiteral(u"わさび"), QStringLiteral(u"ﾜｻﾋﾞ"), QStringLiteral(u"野菜")),            // 12
        Line(QStringLiteral(u"Apple"), QStringLiteral(u"Ａｐｐｌｅ"), QStringLiteral(u"果物")),        // 13 full-width letters
    };
}

TEST(SearchTabs, ReadingKeyAndTabs)
{
    // The tab order is 全, then the kana rows, then 1 for digits and symbols and A for Latin
    // letters, so ｱ is tab index 1 and ｶ is index 2.
    EXPECT_EQ(SearchTabs().join(QString()), QStringLiteral(u"全ｱｶｻﾀﾅﾊﾏﾔﾗﾜ1A"));
    struct Case {
        QString reading;
        QString tab;
        bool in;
    };
    const QList<Case> cases = {
        {QStringLiteral(u"ｶﾚｰ"), QStringLiteral(u"ｶ"), true},
        {QStringLiteral(u"ｺﾞﾎﾞｳ"), QStringLiteral(u"ｶ"), true},   // voiced mark after the kana
        {QStringLiteral(u"ゴボウ"), QStringLiteral(u"ｶ"), true},   // full-width voiced katakana
        {QStringLiteral(u"ごぼう"), QStringLiteral(u"ｶ"), true},   // hiragana
        {QStringLiteral(u"ﾊﾟﾝ"), QStringLiteral(u"ﾊ"), true},
        {QStringLiteral(u"ヴィシソワーズ"), QStringLiteral(u"ｱ"), true},
        {QStringLiteral(u"ｻｹ"), QStringLiteral(u"ｶ"), false},
        {QStringLiteral(u"ﾗｰﾕ"), QStringLiteral(u"ﾔ"), false},    // the ﾔ row is not followed by ﾗ and ﾘ
        {QStringLiteral(u"ﾘﾝｺﾞ"), QStringLiteral(u"ﾗ"), true},
        {QStringLiteral(u"ｮｰｸﾞﾙﾄ"), QStringLiteral(u"ﾔ"), true},
        {QStringLiteral(u"ｦ"), QStringLiteral(u"ﾜ"), true},
        {QStringLiteral(u"ﾝ"), QStringLiteral(u"ﾜ"), true},
        {QStringLiteral("  "), QStringLiteral(u"ｱ"), false},
        {QString(), QStringLiteral(u"全"), true},
        {QStringLiteral("7UP"), QStringLiteral("1"), true},
        {QStringLiteral(u"１０"), QStringLiteral("1"), true},       // full-width digit
        {QStringLiteral("-"), QStringLiteral("1"), true},
        {QStringLiteral("*"), QStringLiteral("1"), true},
        {QStringLiteral("abc"), QStringLiteral("A"), true},
        {QStringLiteral(u"Ａｐｐｌｅ"), QStringLiteral("A"), true},
        {QStringLiteral("abc"), QStringLiteral("1"), false},
        {QStringLiteral(u"大根"), QStringLiteral(u"ﾀ"), false},     // a reading in kanji is under no kana tab
        {QStringLiteral(u"　ﾀﾞｲｺﾝ"), QStringLiteral(u"ﾀ"), true},   // full-width blank in front
    };
    // Some cases traced: ｺﾞﾎﾞｳ, ゴボウ and ごぼう all fall under ｶ whatever the width or script; ｻｹ does
    // not; small ｮ counts under ﾔ; a reading of two blanks is under no kana tab; an empty reading
    // is only under 全.
    for (const Case& c : cases)
        EXPECT_EQ(ReadingInTab(c.reading, c.tab), c.in) << c.reading.toStdString() << " / " << c.tab.toStdString();
}

TEST(SearchTabs, QuantityAndStockTexts)
{
    // The format is printf-like. "%4.1f" pads 2.5 to " 2.5", and "5.0f" without a percent sign
    // still gives a width of five, so 3 becomes "    3".
    EXPECT_EQ(QuantityText(QStringLiteral("%4.1f"), 2.5), QStringLiteral(" 2.5"));
    EXPECT_EQ(QuantityText(QStringLiteral("%4.1f"), 12), QStringLiteral("12.0"));
    EXPECT_EQ(QuantityText(QStringLiteral("%6.2f"), 0.125), QStringLiteral("  0.13"));
    EXPECT_EQ(QuantityText(QStringLiteral("5.0f"), 3), QStringLiteral("    3"));
    // A stock of "0" prints like no stock: only blanks come before the unit, and the unit still
    // ends the field.
    EXPECT_EQ(StockFieldText(QStringLiteral("3"), QStringLiteral(u"本")), QStringLiteral(u" 3 本"));
    EXPECT_EQ(StockFieldText(QStringLiteral("0"), QStringLiteral(u"本")), QStringLiteral(u"              本"));
    EXPECT_EQ(StockFieldText(QString(), QStringLiteral(u"個")), u' ' + QString(12, u' ') + QStringLiteral(u" 個"));
}

TEST(SeleCodeRules, ListsByNodeAndTab)
{
    SeleCodeRules r;
    r.begin(Tree(), Items(), QStringLiteral("%4.1f"));
    struct Case {
        int node;
        QString tab;
        QList<int> lines;
    };
    // Items with no name, an unknown category or blanks before the reading are placed in the cases
    // below. Item 5 is in 果物 but has no name, so only the root lists it. Item 9's leading blanks
    // still put it under ｱ, and item 13's full-width letters put it under A.
    const QList<Case> cases = {
        // The root lists everything, also the item without a name.
        {0, QStringLiteral(u"全"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {0, QStringLiteral(u"ｶ"), {1, 2, 3, 11}},
        {0, QStringLiteral(u"ｱ"), {5, 9}},
        {0, QStringLiteral(u"ﾀ"), {0}},
        {0, QStringLiteral(u"ﾔ"), {6}},
        {0, QStringLiteral(u"ﾗ"), {4, 7}},
        {0, QStringLiteral(u"ﾜ"), {12}},
        {0, QStringLiteral("1"), {8}},
        {0, QStringLiteral("A"), {13}},
        // A node lists its subtree; an item of an unknown category counts under the last node.
        {1, QStringLiteral(u"全"), {0, 1, 2, 3, 6, 9, 10, 12}},
        {2, QStringLiteral(u"全"), {1, 2}},
        {3, QStringLiteral(u"全"), {4, 7, 8, 11, 13}},
        {3, QStringLiteral(u"ｱ"), {}},
        {1, QStringLiteral(u"ｶ"), {1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.listed(c.node, c.tab), c.lines) << c.node << " " << c.tab.toStdString();
}

TEST(SeleCodeRules, BasketOrderAndResultLines)
{
    SeleCodeRules r;
    r.begin(Tree(), Items(), QStringLiteral("%4.1f"));
    r.take(0, QStringLiteral("2.5"), false);        // into the empty basket
    EXPECT_EQ(r.selectedLine(), 0);
    r.take(4, QStringLiteral("3"), false);          // after the selected line
    r.selectLine(0);
    r.take(1, QStringLiteral("1"), false);          // directly after line 0
    r.selectLine(-1);
    r.take(2, QStringLiteral("4"), false);          // none selected: at the top
    EXPECT_EQ(r.selectedLine(), 0);
    // A result line is the name, the quantity in the begin() format, the unit and the item index;
    // "2.5" gives " 2.5" under "%4.1f".
    EXPECT_EQ(r.resultLines(), (QStringList{
        QStringLiteral(u"小松菜, 4.0,個,2"),
        QStringLiteral(u"大根, 2.5,本,0"),
        QStringLiteral(u"キャベツ, 1.0,個,1"),
        QStringLiteral(u"りんご, 3.0,個,4"),
    }));
    // From the basket the selected line's quantity changes, nothing is added.
    r.selectLine(3);
    // With the last argument true, take() rewrites the selected basket line's quantity in the
    // current format instead of adding a line.
    r.take(4, QStringLiteral("10.25"), true);
    EXPECT_EQ(r.basket().at(3).quantity, QStringLiteral("10.3"));
    EXPECT_EQ(r.basket().size(), 4);
    // Deleting keeps a line selected; moving puts the dragged line after its target.
    r.selectLine(0);
    r.removeSelected();
    EXPECT_EQ(r.basket().first().name, QStringLiteral(u"大根"));
    r.moveLine(0, 2);
    EXPECT_EQ(r.basket().last().name, QStringLiteral(u"大根"));
    // A new call empties the basket and takes the caller's format.
    r.begin(Tree(), Items(), QStringLiteral("%6.2f"));
    EXPECT_TRUE(r.basket().isEmpty());
    // Under "%6.2f", the quantity 7 becomes "  7.00".
    r.take(6, QStringLiteral("7"), false);
    EXPECT_EQ(r.resultLines(), QStringList{QStringLiteral(u"やまいも,  7.00,個,6")});
}

TEST(SearchAndAdd, AsksThroughTheSeam)
{
    ScriptedDriver driver;
    QStringList result{QStringLiteral("old")};
    const QStringList lines{QStringLiteral(u"大根, 2.5,本,0")};
    // The answer's first field picks the button: 0 accepts, 1 cancels. Its lines become the
    // result, which replaces the caller's "old" list.
    driver.answer(Answer{0, {}, lines});
    EXPECT_TRUE(SearchAndAdd(Tree(), Items(), result, 2, QStringLiteral("%5.2f")));
    EXPECT_EQ(result, lines);
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::SearchAndAdd);
    EXPECT_EQ(q.lines, Items());
    EXPECT_EQ(q.extra.value(QStringLiteral("node")).toInt(), 2);
    EXPECT_EQ(q.extra.value(QStringLiteral("format")).toString(), QStringLiteral("%5.2f"));
    // The question carries every item line plus the start node, the format and the tree as lines,
    // so a dialog can be built from the question alone.
    EXPECT_EQ(q.extra.value(QStringLiteral("tree")).toStringList(), TreeLines(Tree()));
    EXPECT_EQ(driver.sounds.last(), Sound::Ok);

    // "登録" with an empty basket returns false; a cancel returns nothing at all.
    driver.answer(Answer{0, {}, QStringList{}});
    EXPECT_FALSE(SearchAndAdd(Tree(), Items(), result, 0, QString()));
    EXPECT_TRUE(result.isEmpty());
    result = QStringList{QStringLiteral("old")};
    driver.answer(Answer{1, {}, lines});
    EXPECT_FALSE(SearchAndAdd(Tree(), Items(), result, 0, QString()));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(driver.sounds.last(), Sound::Cancelled);
}

// --- The dialog ---------------------------------------------------------------------------------

Question AddQuestion(int node)
{
    // Builds the same question that SearchAndAdd is shown to send, so the dialog tests can call
    // Prepare directly without a modal run.
    Question q;
    q.kind = Kind::SearchAndAdd;
    q.lines = Items();
    q.extra.insert(QStringLiteral("tree"), TreeLines(Tree()));
    q.extra.insert(QStringLiteral("node"), node);
    q.extra.insert(QStringLiteral("format"), QStringLiteral("%4.1f"));
    return q;
}

class SeleCodeDialog : public ::testing::Test {
protected:
    // Resets the calculator's shared state so that no earlier test's calculator run shows through.
    void SetUp() override { ResetCalcShared(); }
    TestProgramDir dir_;
    ScriptedDriver driver_;
};

TEST_F(SeleCodeDialog, TabsNarrowTheListAndTheFieldsFollowTheCursor)
{
    TPSeleCodeF d;
    d.Prepare(AddQuestion(1));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Prepare selects the question's node in the tree; node 1 lists its eight lines, and the count
    // label pads 8 to width four.
    EXPECT_EQ(d.rules().tree().selected(), 1);
    EXPECT_EQ(d.listedLines(), (QList<int>{0, 1, 2, 3, 6, 9, 10, 12}));
    EXPECT_EQ(d.TTreeVFm1->LbKensuu->text(), QStringLiteral("   8"));
    // Activation points at the item list; the basket is empty and hidden.
    ASSERT_FALSE(driver_.pointerMoves.isEmpty());
    EXPECT_FALSE(d.Sel_ShokuP->isVisible());
    // The fields show the current item, here item 0, 大根, whose stock "3" and unit 本 make " 3 本".
    EXPECT_EQ(d.Le1->text(), QStringLiteral(u"大根"));
    EXPECT_EQ(d.Le4->text(), QStringLiteral(u" 3 本"));

    // Tab 2 narrows node 1 to 1, 2 and 3; selecting the root node then adds 11, ガム from 果物, with
    // the ｶ tab kept.
    d.TabC1->setCurrentIndex(2); // ｶ
    EXPECT_EQ(d.listedLines(), (QList<int>{1, 2, 3}));
    d.TTreeVFm1->BunruiTv->selectItem(0);
    EXPECT_EQ(d.listedLines(), (QList<int>{1, 2, 3, 11}));
    EXPECT_EQ(d.TTreeVFm1->LbKensuu->text(), QStringLiteral("   4"));
    // List row 3 is item 11, so the fields follow the list's current row and not the item index.
    d.ListV1->setCurrentRow(3);
    EXPECT_EQ(d.Le1->text(), QStringLiteral(u"ガム"));
    EXPECT_EQ(d.Le2->text(), QStringLiteral("L"));
    EXPECT_EQ(d.Le3->text(), QStringLiteral("150"));
}

TEST_F(SeleCodeDialog, EveryTakenItemPassesTheCalculator)
{
    TPSeleCodeF d;
    d.Prepare(AddQuestion(0));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.ListV1->setFocus();

    // Enter on 大根: the calculator asks with the item's name, unit and price.
    d.ListV1->setCurrentRow(0);
    // The answer is queued before the key because pressing Return raises the calculator question
    // at once.
    driver_.answer(Answer{0, QStringLiteral("2.5"), {}});
    QTest::keyClick(d.ListV1, Qt::Key_Return);
    Question calc = driver_.last();
    EXPECT_EQ(calc.kind, KitchenCalcKind());
    EXPECT_EQ(calc.title, QStringLiteral(u"大根"));
    // The calculator gets the price first and then the unit, with the item's name as its title.
    EXPECT_EQ(calc.lines, (QStringList{QStringLiteral("150"), QStringLiteral(u"本")}));
    EXPECT_EQ(d.rules().resultLines(), QStringList{QStringLiteral(u"大根, 2.5,本,0")});
    EXPECT_TRUE(d.Sel_ShokuP->isVisible());
    // Taking the first item shows the basket, and the splitter's third pane takes the remembered
    // basket width.
    EXPECT_EQ(d.Splitter->sizes().value(2), d.basketWidth());

    // A cancelled calculator adds nothing.
    d.ListV1->setCurrentRow(1);
    driver_.answer(Answer{1, QStringLiteral("9"), {}});
    QTest::keyClick(d.ListV1, Qt::Key_Return);
    EXPECT_EQ(d.rules().basket().size(), 1);

    // A double-click takes too; the new line goes after the selected one.
    d.ListV1->setCurrentRow(4);
    d.ListV1->scrollToItem(d.ListV1->item(4));
    driver_.answer(Answer{0, QStringLiteral("3"), {}});
    const QRect at = d.ListV1->visualItemRect(d.ListV1->item(4));
    // A real double-click: a click, then the second press arriving as a double-click.
    QTest::mouseClick(d.ListV1->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mousePress(d.ListV1->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(d.ListV1->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(d.rules().resultLines(),
              (QStringList{QStringLiteral(u"大根, 2.5,本,0"), QStringLiteral(u"りんご, 3.0,個,4")}));
    // Column 2 of the basket view shows the quantity in the dialog's format.
    EXPECT_EQ(d.SkV_Fm1->Lv->topLevelItem(1)->text(2), QStringLiteral(" 3.0"));

    // A double-click on a basket line asks again with its quantity and replaces it.
    QTreeWidgetItem* first = d.SkV_Fm1->Lv->topLevelItem(0);
    driver_.answer(Answer{0, QStringLiteral("6"), {}});
    const QPoint on = d.SkV_Fm1->Lv->visualItemRect(first).center();
    QTest::mousePress(d.SkV_Fm1->Lv->viewport(), Qt::LeftButton, {}, on);
    QTest::mouseDClick(d.SkV_Fm1->Lv->viewport(), Qt::LeftButton, {}, on);
    // The calculator opens on the line's formatted quantity; the answer 6 becomes " 6.0" in place,
    // so the basket still has two lines.
    EXPECT_EQ(driver_.last().extra.value(QStringLiteral("startText")).toString(), QStringLiteral(" 2.5"));
    EXPECT_EQ(d.rules().resultLines().first(), QStringLiteral(u"大根, 6.0,本,0"));
    EXPECT_EQ(d.rules().basket().size(), 2);

    // Delete in the basket: the rules follow the frame; the last line gone hides the basket.
    d.SkV_Fm1->Lv->setCurrentItem(d.SkV_Fm1->Lv->topLevelItem(0));
    // The first Delete removes 大根 and leaves りんご selected, so the second Delete empties the basket
    // and hides it.
    QTest::keyClick(d.SkV_Fm1->Lv, Qt::Key_Delete);
    EXPECT_EQ(d.rules().resultLines(), QStringList{QStringLiteral(u"りんご, 3.0,個,4")});
    QTest::keyClick(d.SkV_Fm1->Lv, Qt::Key_Delete);
    EXPECT_TRUE(d.rules().basket().isEmpty());
    EXPECT_FALSE(d.Sel_ShokuP->isVisible());
}

TEST_F(SeleCodeDialog, RegisterReturnsTheBasketBackReturnsNothing)
{
    TPSeleCodeF d;
    auto run = [&](bool save, QStringList& result) {
        // The driver hands SearchAndAdd questions to this dialog's handler, so SearchAndAdd runs
        // the dialog modally and WhenModal drives it.
        driver_.answerKind(Kind::SearchAndAdd, d.Handler());
        WhenModal([&d, save, this](QWidget* w) {
            ASSERT_EQ(w, &d);
            // Rows 0 and 1 of node 2 are taken with quantities 1 and 2 before Save or Abort is
            // clicked.
            d.ListV1->setCurrentRow(0);
            driver_.answer(Answer{0, QStringLiteral("1"), {}});
            QTest::keyClick(d.ListV1, Qt::Key_Return);
            d.ListV1->setCurrentRow(1);
            driver_.answer(Answer{0, QStringLiteral("2"), {}});
            QTest::keyClick(d.ListV1, Qt::Key_Return);
            (save ? d.TFormChFm1->SaveBtn : d.TFormChFm1->FormAbortBtn)->click();
        });
        return SearchAndAdd(Tree(), Items(), result, 2, QStringLiteral("%4.1f"));
    };
    QStringList result;
    EXPECT_TRUE(run(true, result));
    // Node 2 lists キャベツ and 小松菜; the second taken goes after the first.
    EXPECT_EQ(result, (QStringList{QStringLiteral(u"キャベツ, 1.0,個,1"), QStringLiteral(u"小松菜, 2.0,個,2")}));
    // Abort returns false and empties a result that held two lines.
    EXPECT_FALSE(run(false, result));
    EXPECT_TRUE(result.isEmpty());
    // Every call starts with an empty basket.
    driver_.answerKind(Kind::SearchAndAdd, d.Handler());
    WhenModal([&d](QWidget*) {
        EXPECT_TRUE(d.rules().basket().isEmpty());
        d.TFormChFm1->SaveBtn->click();
    });
    EXPECT_FALSE(SearchAndAdd(Tree(), Items(), result, 0, QString()));
}

TEST_F(SeleCodeDialog, BasketWidthIsRememberedAcrossRuns)
{
    // A stored width of 5 is below 10, so the dialog falls back to 210.
    WriteSettingInt(QStringLiteral("PSeleCodeF"), QStringLiteral("ShokuPWidth"), 5);
    {
        TPSeleCodeF d;
        d.Prepare(AddQuestion(0));
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.basketWidth(), 210); // a stored width below 10 counts as the default
        d.ListV1->setCurrentRow(0);
        driver_.answer(Answer{0, QStringLiteral("1"), {}});
        QTest::keyClick(d.ListV1, Qt::Key_Return);
        EXPECT_EQ(d.Splitter->sizes().value(2), 210);
        // The user drags the basket wider.
        QList<int> sizes = d.Splitter->sizes();
        // Moving 40 pixels from the item pane to the basket makes 210 into 250. setSizes alone is
        // not a drag by the user, so the moved signal is emitted by hand.
        sizes[1] -= 40;
        sizes[2] += 40;
        d.Splitter->setSizes(sizes);
        Q_EMIT d.Splitter->splitterMoved(0, 2);
        EXPECT_EQ(d.basketWidth(), 250);
    }
    // After the dialog is gone, the setting holds 250, and a new dialog starts from it.
    EXPECT_EQ(ReadSettingInt(QStringLiteral("PSeleCodeF"), QStringLiteral("ShokuPWidth"), 0), 250);
    TPSeleCodeF again;
    again.Prepare(AddQuestion(0));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.basketWidth(), 250);
}

// A picture of the dialog for the eye: STOCKLE_SHOTS names the folder it goes to.
TEST_F(SeleCodeDialog, Screenshot)
{
    // The test is skipped unless the variable names a folder; two items from node 1 are taken so
    // that the picture shows a filled basket.
    const QString folder = qEnvironmentVariable("STOCKLE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "STOCKLE_SHOTS not set";
    TPSeleCodeF d;
    d.Prepare(AddQuestion(1));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.ListV1->setCurrentRow(1);
    driver_.answer(Answer{0, QStringLiteral("2.5"), {}});
    QTest::keyClick(d.ListV1, Qt::Key_Return);
    d.ListV1->setCurrentRow(3);
    driver_.answer(Answer{0, QStringLiteral("12"), {}});
    QTest::keyClick(d.ListV1, Qt::Key_Return);
    EXPECT_TRUE(d.grab().save(QDir(folder).filePath(QStringLiteral("selecode.png"))));
}

} // namespace
