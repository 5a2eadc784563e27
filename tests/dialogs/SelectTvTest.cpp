/*
 * Tests the tree-selection dialog and the calls that feed it. SelectCategories, SelectTreeMarks
 * and TableChoiceOver build a copy of a TreeModel and send it to the ScriptedDriver as a Question,
 * with lines, levels, marks and flags in extra. They then turn the scripted Answer back into a
 * category text or a marks string, and the caller's tree is left as it was. The TPselectTvF tests
 * drive the dialog by mouse, keys and tool buttons. They also run it modally, with WhenModal
 * acting inside its event loop. Each test first creates a ScriptedDriver, which returns the answer
 * queued by answer or answerButton and records questions, sounds and pointer moves.
 */
#include "dialogs/PselectTvF.h"
#include "dialogs/SelectTv.h"

#include "controls/CuteButton.h"
#include "controls/TrView.h"
#include "support/ScriptedDriver.h"
#include "support/WhenModal.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// 全体 ─ 野菜 (葉物, 根菜), 果物, 乾物 (野菜): a second 野菜 deeper down, for the first-match rule.
TreeModel SampleTree()
{
    // The nodes are 全体, 野菜, 葉物, 根菜, 果物, 乾物 and 野菜, at indices 0 to 6, and the mark strings below
    // use these positions.
    TreeModel t;
    t.append(QStringLiteral(u"全体"), 0);
    t.append(QStringLiteral(u"野菜"), 1);
    t.append(QStringLiteral(u"葉物"), 2);
    t.append(QStringLiteral(u"根菜"), 2);
    t.append(QStringLiteral(u"果物"), 1);
    t.append(QStringLiteral(u"乾物"), 1);
    t.append(QStringLiteral(u"野菜"), 2);
    return t;
}

// A missing "levels" key yields an empty list, because an empty QVariant converts to an empty
// list.
QList<int> LevelsOf(const Question& q)
{
    QList<int> out;
    for (const QVariant& v : q.extra.value(QStringLiteral("levels")).toList())
        out << v.toInt();
    return out;
}

// The mark string that was sent to the dialog, with one '0' or '1' per line.
QString MarksAsked(const Question& q) { return q.extra.value(QStringLiteral("marks")).toString(); }

// The count is checked with ASSERT, so a size mismatch returns before the loop can index past the
// shorter tree.
void ExpectSameTree(const TreeModel& a, const TreeModel& b)
{
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        EXPECT_EQ(a.text(i), b.text(i)) << i;
        EXPECT_EQ(a.level(i), b.level(i)) << i;
        EXPECT_EQ(a.isMarked(i), b.isMarked(i)) << i;
    }
}

TEST(SelectCategories, MarksTheNamedItemsAndReturnsTheMarkedNames)
{
    ScriptedDriver driver;
    TreeModel source = SampleTree();
    source.SetMark(5, 1); // the caller's marks are not the dialog's
    // The snapshot is taken after the extra mark, so each case proves that the caller's marks and
    // nodes come back untouched.
    const TreeModel before = source;

    // Mode 0 shows the whole tree and mode 1 leaves out the root. expectAskedMarks is the mark
    // string the dialog must receive, and textAfter is the caller's text after the call.
    struct Case {
        const char* what;
        QString text;
        int mode;
        QString expectAskedMarks;
        Answer answer;
        bool ok;
        QString textAfter;
    };
    const QString trailing = QStringLiteral(u"野菜,果物,");
    // Take "野菜,果物,". 野菜 marks index 1 but not 6, and 果物 marks 4, which gives "0100100". An answer
    // of "0011001" returns 葉物, 根菜 and the second 野菜, each followed by a comma. In mode 1, 根菜 is at
    // copy index 2 and 全体 matches nothing, so the copy's 野菜 and 根菜 come back for "101". Unknown
    // names mark nothing, and the one-digit answer "1" still maps to item 0.
    const QList<Case> cases = {
        // The empty last name marks nothing; only the first 野菜 is marked; OK unchanged gives the text back.
        {"trailing comma", trailing, 0, QStringLiteral("0100100"), Answer{0, QStringLiteral("0100100"), {}}, true, trailing},
        {"other marks", trailing, 0, QStringLiteral("0100100"), Answer{0, QStringLiteral("0011001"), {}}, true,
         QStringLiteral(u"葉物,根菜,野菜,")},
        {"nothing marked", trailing, 0, QStringLiteral("0100100"), Answer{0, QStringLiteral("0000000"), {}}, true, QString()},
        {"cancel keeps the text", trailing, 0, QStringLiteral("0100100"), Answer{1, QStringLiteral("1111111"), {}}, false, trailing},
        {"closed keeps the text", trailing, 0, QStringLiteral("0100100"), Answer{-1, {}, {}}, false, trailing},
        // Mode 1: the root is left out, positions move by one.
        {"mode 1", QStringLiteral(u"根菜,全体"), 1, QStringLiteral("001000"), Answer{0, QStringLiteral("101"), {}}, true,
         QStringLiteral(u"野菜,根菜,")},
        {"unknown names", QStringLiteral(u"肉,魚"), 0, QStringLiteral("0000000"), Answer{0, QStringLiteral("1"), {}}, true,
         QStringLiteral(u"全体,")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = c.text;
        driver.answer(c.answer);
        // The arguments are title, source tree, text in and out, font size and mode. The font size
        // 9 must come back as extra["fontSize"].
        EXPECT_EQ(SelectCategories(QStringLiteral(u"発注分類"), source, text, 9, c.mode), c.ok);
        EXPECT_EQ(text, c.textAfter);
        const Question q = driver.last();
        EXPECT_EQ(q.kind, Kind::SelectCategories);
        EXPECT_EQ(q.title, QStringLiteral(u"発注分類"));
        EXPECT_EQ(MarksAsked(q), c.expectAskedMarks);
        // The category choice sends oyaMark false, while SelectTreeMarks sends true.
        EXPECT_FALSE(q.extra.value(QStringLiteral("oyaMark")).toBool());
        EXPECT_EQ(q.extra.value(QStringLiteral("fontSize")).toInt(), 9);
        ExpectSameTree(source, before);
    }
}

TEST(SelectCategories, ModeOneLeavesOutTheRootOneLevelUp)
{
    ScriptedDriver driver;
    const TreeModel source = SampleTree();
    QString text;
    // Button 1 cancels, so only the question that was sent is examined.
    driver.answerButton(1);
    SelectCategories(QString(), source, text, 0, 1);
    const Question q = driver.last();
    EXPECT_EQ(q.lines, (QStringList{QStringLiteral(u"野菜"), QStringLiteral(u"葉物"), QStringLiteral(u"根菜"),
                                    QStringLiteral(u"果物"), QStringLiteral(u"乾物"), QStringLiteral(u"野菜")}));
    // The root is dropped and each level moves up one, so the source levels 1,2,2,1,1,2 become
    // 0,1,1,0,0,1.
    EXPECT_EQ(LevelsOf(q), (QList<int>{0, 1, 1, 0, 0, 1}));

    driver.answerButton(1);
    // Mode 0 sends all seven nodes with their own levels.
    SelectCategories(QString(), source, text, 0, 0);
    EXPECT_EQ(driver.last().lines.size(), 7);
    EXPECT_EQ(LevelsOf(driver.last()), (QList<int>{0, 1, 2, 2, 1, 1, 2}));
}

TEST(SelectTreeMarks, CountsInTheTextsMarksInAndOut)
{
    ScriptedDriver driver;
    const TreeModel source = SampleTree();
    const TreeModel before = source;

    // Mode 1 with counts indexed by the source: the copy's first item is the source's second.
    QString marks;
    // The answer "01" is shorter than the six items in the copy.
    driver.answer(Answer{0, QStringLiteral("01"), {}});
    EXPECT_TRUE(SelectTreeMarks(QStringLiteral(u"印刷する表の選択"), source, marks, 0, 1, {0, 5, 0, 0, 12}));
    Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::SelectTreeMarks);
    EXPECT_TRUE(q.extra.value(QStringLiteral("oyaMark")).toBool());
    EXPECT_EQ(q.lines.at(0), QStringLiteral(u"野菜 /5"));
    EXPECT_EQ(q.lines.at(1), QStringLiteral(u"葉物"));
    EXPECT_EQ(q.lines.at(3), QStringLiteral(u"果物 /12"));
    EXPECT_EQ(q.lines.at(5), QStringLiteral(u"野菜")); // counts shorter than the tree count as 0
    // An empty marks string starts with nothing marked; a short answer still gives one mark per item.
    EXPECT_EQ(MarksAsked(q), QStringLiteral("000000"));
    // The short answer "01" is padded with '0' to the six items.
    EXPECT_EQ(marks, QStringLiteral("010000"));
    // Accepting plays the OK sound.
    EXPECT_EQ(driver.sounds.last(), Sound::Ok);
    ExpectSameTree(source, before);

    // Mode 0: counts[i] belongs to item i; marks longer than the tree are cut.
    marks = QStringLiteral("1000001111");
    driver.answer(Answer{0, QStringLiteral("10000011"), {}});
    // In mode 0 the counts line up with the nodes. Node 2's count of -2 adds no suffix, just as 0
    // does.
    EXPECT_TRUE(SelectTreeMarks(QString(), source, marks, 0, 0, {3, 0, -2}));
    q = driver.last();
    EXPECT_EQ(q.lines.at(0), QStringLiteral(u"全体 /3"));
    EXPECT_EQ(q.lines.at(2), QStringLiteral(u"葉物"));
    EXPECT_EQ(MarksAsked(q), QStringLiteral("1000001"));
    // The eight-character answer is also cut to seven marks.
    EXPECT_EQ(marks, QStringLiteral("1000001"));

    // Cancel leaves the marks and plays the cancel sound.
    marks = QStringLiteral("01");
    // Cancelling with button 1 returns false and leaves the marks string as "01".
    driver.answerButton(1);
    EXPECT_FALSE(SelectTreeMarks(QString(), source, marks, 0, 1, {}));
    EXPECT_EQ(marks, QStringLiteral("01"));
    EXPECT_EQ(driver.sounds.last(), Sound::Cancelled);
    ExpectSameTree(source, before);
}

TEST(SelectTreeMarks, TableChoiceOverTheTreeOrAFlatList)
{
    ScriptedDriver driver;
    const TreeModel tree = SampleTree();
    // TableChoiceOver returns a callable that takes title, items, counts and marks, and shows the
    // items over the given tree when they match it.
    const TableChoice choose = TableChoiceOver(&tree);
    // The item master hands the items below the root and their counts (item k − 1 is node k).
    QStringList items = tree.texts().mid(1);
    QString marks = QStringLiteral("1");
    driver.answer(Answer{0, QStringLiteral("001"), {}});
    // The six items equal the tree below the root, so they are shown like a mode 1 copy. Here
    // counts[k] belongs to item k, so item 0 shows /5 and item 3 shows /2. The marks "1" are
    // padded to "100000".
    EXPECT_TRUE(choose(QStringLiteral(u"印刷する表の選択"), items, {5, 0, 0, 2, 0, 0}, marks));
    EXPECT_EQ(marks, QStringLiteral("001000"));
    EXPECT_EQ(LevelsOf(driver.last()), (QList<int>{0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(driver.last().lines.at(0), QStringLiteral(u"野菜 /5"));
    EXPECT_EQ(driver.last().lines.at(3), QStringLiteral(u"果物 /2"));
    EXPECT_EQ(MarksAsked(driver.last()), QStringLiteral("100000"));

    // All of the tree's items (a tree whose every node is a table): the whole tree, each node
    // with its own count.
    items = tree.texts();
    marks = QStringLiteral("0000001");
    driver.answer(Answer{0, QStringLiteral("1000000"), {}});
    EXPECT_TRUE(choose(QString(), items, {3, 0, 0, 0, 0, 0, 1}, marks));
    EXPECT_EQ(LevelsOf(driver.last()), (QList<int>{0, 1, 2, 2, 1, 1, 2}));
    EXPECT_EQ(driver.last().lines.at(0), items.at(0) + QStringLiteral(" /3"));
    EXPECT_EQ(driver.last().lines.at(1), items.at(1));
    EXPECT_EQ(driver.last().lines.at(6), items.at(6) + QStringLiteral(" /1"));
    EXPECT_EQ(MarksAsked(driver.last()), QStringLiteral("0000001"));
    EXPECT_EQ(marks, QStringLiteral("1000000"));

    // Items that are not the tree's are shown as they come.
    items = QStringList{QStringLiteral("A"), QStringLiteral("B")};
    driver.answer(Answer{0, QStringLiteral("11"), {}});
    // With no tree, or with items that do not match it, each item is shown flat at level 0, and
    // the counts are still appended by position.
    EXPECT_TRUE(TableChoiceOver(nullptr)(QString(), items, {0, 4}, marks));
    EXPECT_EQ(driver.last().lines, (QStringList{QStringLiteral("A"), QStringLiteral("B /4")}));
    EXPECT_EQ(LevelsOf(driver.last()), (QList<int>{0, 0}));
    EXPECT_EQ(marks, QStringLiteral("11"));
}

// Checks that MarkCountedTopItems marks a level 0 item only when its text ends in " /n" with n
// above zero. Every other item is cleared, including items 2 and 3, which were marked beforehand.
TEST(SelectTreeMarks, MarkCountedTopItems)
{
    struct Case {
        QString text;
        int level;
        bool marked;
    };
    const QList<Case> cases = {
        {QStringLiteral(u"野菜 /5"), 0, true},
        {QStringLiteral(u"果物 /0"), 0, false},
        {QStringLiteral(u"乾物"), 0, false},
        {QStringLiteral(u"葉物 /3"), 1, false}, // not a top item
        {QStringLiteral(u"肉 /x"), 0, false},
        {QStringLiteral(u"魚 /-2"), 0, false},
    };
    TreeModel t;
    for (const Case& c : cases)
        t.append(c.text, c.level);
    t.SetMark(2, 1);
    t.SetMark(3, 1);
    MarkCountedTopItems(t);
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(t.isMarked(i), cases[i].marked) << cases[i].text.toStdString();
}

// --- The dialog ---------------------------------------------------------------------------------

Question TreeQuestion(const QString& kind, const TreeModel& copy, const QString& marks)
{
    // Builds the Question that the callers would send, so the dialog can be tested without them.
    // oyaMark is true only for the SelectTreeMarks kind.
    Question q;
    q.kind = kind;
    q.title = QStringLiteral(u"項目の選択");
    QVariantList levels;
    for (int i = 0; i < copy.count(); ++i) {
        q.lines << copy.text(i);
        levels << copy.level(i);
    }
    q.extra.insert(QStringLiteral("levels"), levels);
    q.extra.insert(QStringLiteral("marks"), marks);
    q.extra.insert(QStringLiteral("oyaMark"), kind == Kind::SelectTreeMarks);
    return q;
}

TEST(TPselectTvF, MarksByClickEnterRangeAndAll)
{
    ScriptedDriver driver;
    TPselectTvF d;
    // The two-character marks "01" mark only node 1 of the seven, so the count label reads "1 /
    // 7".
    d.setup(TreeQuestion(Kind::SelectTreeMarks, SampleTree(), QStringLiteral("01")));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.CountLb->text(), QStringLiteral("1 / 7"));
    EXPECT_TRUE(d.BtnOK->hasFocus());
    // Activation opens everything and points at "Ok".
    EXPECT_EQ(d.TrV->visibleItems().size(), 7);
    ASSERT_FALSE(driver.pointerMoves.isEmpty());
    EXPECT_EQ(driver.sounds.last(), Sound::PointerMoved);

    // A click on an item's check image toggles its mark; a click beside it only selects.
    QTest::mouseClick(d.TrV->viewport(), Qt::LeftButton, {}, d.TrV->imageRect(4).center());
    // The click lands on node 4 (果物).
    EXPECT_TRUE(d.tree().isMarked(4));
    EXPECT_EQ(d.CountLb->text(), QStringLiteral("2 / 7"));
    // The point is 5 by 3 pixels inside the bottom-right corner of row 5, which is away from its
    // check image.
    QTest::mouseClick(d.TrV->viewport(), Qt::LeftButton, {}, d.TrV->itemRect(5).bottomRight() - QPoint(5, 3));
    EXPECT_FALSE(d.tree().isMarked(5));
    EXPECT_EQ(d.tree().selected(), 5);
    EXPECT_EQ(d.CountLb->text(), QStringLiteral("2 / 7"));

    // Enter toggles the selected item and moves on to the next.
    QTest::keyClick(d.TrV, Qt::Key_Return);
    EXPECT_TRUE(d.tree().isMarked(5));
    // The selection moves on to node 6.
    EXPECT_EQ(d.tree().selected(), 6);
    QTest::keyClick(d.TrV, Qt::Key_Return);
    // Nodes 1, 4, 5 and 6 are now marked, so four of the seven.
    EXPECT_EQ(d.marks(), QStringLiteral("0100111"));
    EXPECT_EQ(d.CountLb->text(), QStringLiteral("4 / 7"));

    // The tool buttons: all off, only the visible items after closing to level 1, all on.
    d.ToolBtn[6]->click();
    EXPECT_EQ(d.CountLb->text(), QStringLiteral("0 / 7"));
    d.ToolBtn[1]->click(); // levels 0 and 1
    d.ToolBtn[5]->click();
    // With levels 0 and 1 open, only nodes 0, 1, 4 and 5 are visible, so only they get marked.
    EXPECT_EQ(d.marks(), QStringLiteral("1100110"));
    EXPECT_EQ(d.CountLb->text(), QStringLiteral("4 / 7"));
    // ToolBtn[0] closes the tree down to the root alone, so marking the visible items then marks
    // only node 0.
    d.ToolBtn[0]->click();
    d.ToolBtn[6]->click();
    d.ToolBtn[5]->click();
    EXPECT_EQ(d.marks(), QStringLiteral("1000000"));
    // ToolBtn[4] marks every node, whether it is visible or hidden.
    d.ToolBtn[4]->click();
    EXPECT_EQ(d.CountLb->text(), QStringLiteral("7 / 7"));
}

TEST(TPselectTvF, ParentMarksOnlyForTheTableChoice)
{
    ScriptedDriver driver;
    TreeModel counted;
    counted.append(QStringLiteral(u"野菜 /5"), 0);
    counted.append(QStringLiteral(u"葉物 /5"), 1);
    counted.append(QStringLiteral(u"果物"), 0);
    counted.append(QStringLiteral(u"乾物 /1"), 0);
    TPselectTvF d;
    // The marks "0110" start with the two middle items marked.
    d.setup(TreeQuestion(Kind::SelectTreeMarks, counted, QStringLiteral("0110")));
    d.show();
    EXPECT_TRUE(d.OyaMarkBtn->isVisible());
    // The parent-mark button marks 野菜 /5 and 乾物 /1, which are top items with positive counts. It
    // clears 葉物, a counted child, and 果物, which has no count.
    d.OyaMarkBtn->click();
    EXPECT_EQ(d.marks(), QStringLiteral("1001"));
    EXPECT_EQ(d.CountLb->text(), QStringLiteral("2 / 4"));

    TPselectTvF c;
    // The category kind hides the parent-mark button, and an empty marks string starts with
    // nothing marked.
    c.setup(TreeQuestion(Kind::SelectCategories, counted, QString()));
    c.show();
    EXPECT_FALSE(c.OyaMarkBtn->isVisible());
    EXPECT_EQ(c.CountLb->text(), QStringLiteral("0 / 4"));
}

TEST(TPselectTvF, RealHandlerAnswersOkWithTheMarksAndAbortWithNothing)
{
    ScriptedDriver driver;
    // The four-character marks "0010" are padded to seven, so only node 2 starts marked.
    const Question q = TreeQuestion(Kind::SelectCategories, SampleTree(), QStringLiteral("0010"));
    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TPselectTvF*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral(u"項目の選択"));
        d->tree().SetMark(0, 1);
        d->BtnOK->click();
    });
    // RunSelectTvDialog blocks in the modal loop, and the WhenModal callback marks node 0 and
    // presses OK from inside that loop.
    Answer a = RunSelectTvDialog(q);
    EXPECT_EQ(a.button, 0);
    // The text holds node 0, which the callback marked, and node 2 from the question.
    EXPECT_EQ(a.text, QStringLiteral("1010000"));

    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TPselectTvF*>(w);
        ASSERT_NE(d, nullptr);
        d->tree().MarkAll();
        d->BtnAbort->click();
    });
    a = RunSelectTvDialog(q);
    EXPECT_EQ(a.button, 1);
    // Abort gives button 1 and an empty text, even though every node was marked.
    EXPECT_TRUE(a.text.isEmpty());
}

// A picture of the dialog for the eye: STOCKLE_SHOTS names the folder it goes to.
TEST(TPselectTvF, Screenshot)
{
    const QString folder = qEnvironmentVariable("STOCKLE_SHOTS");
    // Without the environment variable the test is skipped, so normal runs write no file.
    if (folder.isEmpty())
        GTEST_SKIP() << "STOCKLE_SHOTS not set";
    ScriptedDriver driver;
    TreeModel src = SampleTree();
    TreeModel copy = SelectionCopy(src, 1);
    // The count suffix is added to the first line by hand, so the picture shows a counted item.
    copy.setText(0, copy.text(0) + QStringLiteral(" /5"));
    TPselectTvF d;
    d.setup(TreeQuestion(Kind::SelectTreeMarks, copy, QStringLiteral("1001")));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The grab is saved as a PNG, and the EXPECT fails if the file cannot be written.
    EXPECT_TRUE(d.grab().save(QDir(folder).filePath(QStringLiteral("selecttv.png"))));
}

} // namespace
