// The recovery file of a sheet: its lines read back exactly, whatever the rows look like; a keeper
// whose writes fail says so once; and reading the grid for it leaves a cell being typed into open.
#include "base/ShiftJis.h"
#include "sheet/InplaceEditEx.h"
#include "sheet/SGridEx.h"
#include "sheet/SheetRecovery.h"

#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each case is written with RecoveryFileLines and read back, and must equal the written content
// field by field, milliseconds of the saved time included. This holds even for rows that look like
// header lines, key=value text or order blocks.
TEST(SheetRecovery, TheFileReadsBackExactlyWhateverTheRowsHold)
{
    TestProgramDir dir;
    const struct {
        const char* what;
        QStringList rows;
        QMap<QString, QString> values;
    } cases[] = {
        {"no rows", {}, {}},
        {"stocktake rows", {u"1,キャベツ,葉物,4,個,100,400,"_s, u"0,豚肉,肉,,個,380,,奥"_s}, {{u"month"_s, u" ３月"_s}}},
        {"rows that look like the header", {u"*****"_s, u"sheet=発注表"_s, u"ストックル 登録前の作業内容"_s, QString()},
         {{u"note"_s, u"a=b=c"_s}}},
        {"order blocks", {u"取引先=八百屋"_s, u"\"  1\",12/16(水),玉葱,1,,1,個,"_s, u"Memo*****"_s, u"午前中に"_s}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SheetRecovery work;
        work.sheet = StocktakeRecoverySheet();
        work.file = u"261216.zik"_s;
        work.saved = QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15, 250));
        work.values = c.values;
        work.rows = c.rows;
        ASSERT_EQ(WriteTextFile(StocktakeRecoveryFile(), RecoveryFileLines(work)), QString());
        RecoveryReadResult r = ReadRecoveryFile(StocktakeRecoveryFile(), StocktakeRecoverySheet());
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        work.firstRowLine = int(RecoveryFileLines(work).size() - c.rows.size() + 1);
        EXPECT_EQ(r.content, work);
    }
}

TEST(SheetRecovery, AKeeperThatCannotWriteSaysSoOnceUntilItCanAgain)
{
    TestProgramDir dir;
    // The interval is shortened so that each write comes within milliseconds; the old value is
    // restored at the end.
    const int interval = RecoveryKeeper::IntervalMs();
    RecoveryKeeper::IntervalMs() = 10;
    const QString folder = dir.path() + u"/gone"_s;
    SheetRecovery work;
    work.sheet = StocktakeRecoverySheet();
    work.file = u"a.zik"_s;
    work.rows = {u"1,塩,,,,,,"_s};
    // The folder does not exist yet, so each write fails until it is created.
    RecoveryKeeper keeper(folder + u"/棚卸表.rcv"_s, [] { return true; }, [&](QString*) { return work; });
    QStringList reported;
    keeper.OnWriteFailed = [&](const QString& error) { reported << error; };
    const auto fire = [&] {
        keeper.noteChange();
        // Waits up to 2 seconds for the delayed write to run.
        return QTest::qWaitFor([&] { return !keeper.pending(); }, 2000);
    };
    ASSERT_TRUE(fire());
    ASSERT_EQ(reported.size(), 1);
    work.rows << u"1,砂糖,,,,,,"_s;
    ASSERT_TRUE(fire());
    // A second failure in a row, even with changed rows, is not reported again.
    EXPECT_EQ(reported.size(), 1);
    // Written once the folder is back; a later failure is reported again.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(fire());
    EXPECT_TRUE(QFileInfo::exists(keeper.path()));
    // A write that succeeds reports nothing and re-arms the report for the next failure.
    EXPECT_EQ(reported.size(), 1);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    work.rows << u"1,酢,,,,,,"_s;
    ASSERT_TRUE(fire());
    // The folder is gone again, so this next failure is reported.
    EXPECT_EQ(reported.size(), 2);
    RecoveryKeeper::IntervalMs() = interval;
}

TEST(SheetRecovery, ReadingTheGridLeavesTheCellBeingTypedIntoOpen)
{
    ScriptedDriver driver;
    TSGridEx view;
    GridModel& g = view.grid();
    g.setColCount(4);
    g.setRowCount(6);
    g.setCells(1, 1, u"塩"_s);
    g.setCells(2, 1, u"3"_s);
    view.resize(400, 200);
    view.show();
    QApplication::setActiveWindow(&view);
    // The view must be shown and exposed for the in-place editor to exist.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    g.SetEditMode(GridEditMode::InputDown);
    // In InputDown mode, making the cell current opens its in-place editor.
    g.setCurrent(2, 1);
    QApplication::processEvents();
    ASSERT_NE(view.inplaceEditor(), nullptr);
    view.inplaceEditor()->selectAll();
    // Selecting all first makes the typed "12" replace the "3".
    QTest::keyClicks(view.inplaceEditor(), u"12"_s);

    const QStringList rows = GridCommaRowsAsTheyStand(g);
    ASSERT_FALSE(rows.isEmpty());
    // The cell keeps what was last entered; the typing goes on where it was.
    EXPECT_TRUE(rows.first().contains(u",3,"_s)) << rows.first().toStdString();
    ASSERT_NE(view.inplaceEditor(), nullptr);
    EXPECT_TRUE(view.inplaceEditor()->isVisible());
    EXPECT_EQ(view.inplaceEditor()->text(), u"12"_s);
    QTest::keyClick(view.inplaceEditor(), Qt::Key_Return);
    // Return commits the typed text to the cell.
    EXPECT_EQ(g.Cells(2, 1), u"12"_s);
}

} // namespace
