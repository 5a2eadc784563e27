/*
 * Tests the step that copies surveyed stocktake counts into the item master. StocktakeConfirmLines
 * turns sheet rows into the comma text shown for confirmation. StocktakeToMaster asks through the
 * scripted driver, rewrites the stock field of matching master lines, saves the master file and
 * returns a StockUpdateResult. The fixture counts master saves through the saved hook and by
 * default answers the list question with the list unchanged; single tests change the answer or
 * block the file.
 */
#include "ReportFixture.h"

#include "base/ShiftJis.h"
#include "sheet/PSelListVF.h"
#include "stocktake/StockUpdate.h"
#include "support/ScriptedDriver.h"

namespace {

class StockUpdateTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        useTree({{0, u"全体"}, {1, u"野菜"}, {1, u"肉"}});
        TanaBase.OrderQtyFormat = u".1f"_s;
        // Field 9 of each line is the stock that stockOf reads, and it starts at 3, 1 and 2. The
        // names differ in letter case from some of the rows the tests send.
        MasterList = {
            u"1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,,198,5,10,3,,,"_s,
            u"1,Green tea,ｸﾞﾘｰﾝﾃｨｰ,野菜,袋,,300,,,1,,,"_s,
            u"1,Pepper,ﾍﾟｯﾊﾟｰ,肉,本,,300,,,2,,,"_s,
        };
        // Each successful master save bumps saves, so the tests can check for exactly one write or
        // none.
        SetMasterSavedHook([this] { ++saves; });
        // The list comes back as it was shown.
        driver.answerKind(Kind::ConfirmStockList, [](const Question& q) { return Answer{0, {}, q.lines}; });
    }
    QString stockOf(int line) const { return MasterList[line].split(u',').value(9); }
    ScriptedDriver driver;
    int saves = 0;
};

TEST(StocktakeConfirmLines, SurveyedRowsOnlyAsCommaText)
{
    const QStringList rows = {
        u"1,キャベツ,野菜,3,個,198,594,メモ"_s,
        u" 1,Green tea,野菜,2.5,袋,300,750,"_s,   // blank before the mark
        u"0,白菜,野菜,2,個,250,500,"_s,
        u",豚ロース,肉,1,㎏,1800,1800,"_s,
        u"11,x,肉,1,個,1,1,"_s,
        QString(),
        u"1,Pepper,肉,,本,300,,"_s,              // no count
    };
    // Only rows whose first field is 1, with a leading blank allowed, are kept; the "0", empty,
    // "11" and null rows drop out. Each kept row becomes "1,1,name,count,unit", so
    // "1,キャベツ,野菜,3,個,198,594,メモ" gives "1,1,キャベツ,3,個". A name with a blank is quoted, and a
    // missing count stays empty.
    EXPECT_EQ(StocktakeConfirmLines(rows), (QStringList{u"1,1,キャベツ,3,個"_s, u"1,1,\"Green tea\",2.5,袋"_s,
                                                        u"1,1,Pepper,,本"_s}));
}

TEST_F(StockUpdateTest, SurveyedCountsReplaceTheMasterStockAndTheFileIsSaved)
{
    const QStringList rows = {
        u" 1,キャベツ,野菜,7,個,198,,"_s,
        u"1,green tea,野菜,2.5,袋,300,,"_s,    // a name with a blank, in another letter case
        u"1,PEPPER,肉,,本,300,,"_s,            // an empty count is stock 0
        u"0,Pepper,肉,9,本,300,,"_s,           // not surveyed
    };
    // Rows match master lines by name whatever the letter case. Counts are written with the
    // fixture's .1f format, so 7 becomes "7.0" and the empty PEPPER count becomes "0.0".
    EXPECT_EQ(StocktakeToMaster(rows), StockUpdateResult::Written);
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::ConfirmStockList);
    EXPECT_EQ(q.extra.value(u"mode"_s).toInt(), 1);
    EXPECT_EQ(q.extra.value(u"status"_s).toString(),
              u"　棚卸・在庫量-＞品目ﾏｽﾀ-・在庫へ。在庫に上書きしないﾃﾞ-ﾀは削除！"_s);
    EXPECT_EQ(q.lines.size(), 3);
    EXPECT_EQ(stockOf(0), u"7.0"_s);
    EXPECT_EQ(stockOf(1), u"2.5"_s);
    EXPECT_EQ(stockOf(2), u"0.0"_s);
    // Only the stock field changes; the master keeps its own spelling of the name.
    EXPECT_EQ(MasterList[1], u"1,Green tea,ｸﾞﾘｰﾝﾃｨｰ,野菜,袋,,300,,,2.5,,,"_s);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ReadTextFile(MasterFile).lines, MasterList);
    EXPECT_EQ(driver.sounds.last(), Sound::Ok);
}

TEST_F(StockUpdateTest, TheLaterOfTwoRowsForOneItemWins)
{
    StocktakeToMaster({u"1,キャベツ,野菜,4,個,198,,"_s, u"1,キャベツ,野菜,6,個,198,,"_s});
    // Both rows name キャベツ: 4 is written first, then 6 overwrites it, giving "6.0".
    EXPECT_EQ(stockOf(0), u"6.0"_s);
}

TEST_F(StockUpdateTest, NothingSurveyedIsToldAndChangesNothing)
{
    const QStringList before = MasterList;
    EXPECT_EQ(StocktakeToMaster({u"0,キャベツ,野菜,4,個,198,,"_s, QString()}), StockUpdateResult::NothingSurveyed);
    EXPECT_EQ(driver.askedCount(Kind::ConfirmStockList), 0);
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    EXPECT_EQ(driver.last().title, u"確認"_s);
    EXPECT_EQ(driver.last().lines,
              (QStringList{u"品目ﾏｽﾀ-・在庫へ上書きするには、"_s, u"、各品目の調査済みﾁｪｯｸﾏ-ｸが必要です。"_s}));
    EXPECT_EQ(MasterList, before);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(QFile::exists(MasterFile));
}

TEST_F(StockUpdateTest, CancelInTheListChangesNothing)
{
    // Button 1 of the list question is cancel. Nothing is written or saved, and the cancel sound
    // plays.
    driver.answer(Answer{1, {}, {}});
    const QStringList before = MasterList;
    EXPECT_EQ(StocktakeToMaster({u"1,キャベツ,野菜,4,個,198,,"_s}), StockUpdateResult::Cancelled);
    EXPECT_EQ(MasterList, before);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(QFile::exists(MasterFile));
    EXPECT_EQ(driver.sounds.last(), Sound::Cancelled);
}

TEST_F(StockUpdateTest, EveryRowDeletedThenOkSavesTheMasterUnchanged)
{
    driver.answer(Answer{0, {}, QStringList{}});
    const QStringList before = MasterList;
    // OK on an emptied list still counts as Written: no master line changes, but the file is saved
    // once.
    EXPECT_EQ(StocktakeToMaster({u"1,キャベツ,野菜,4,個,198,,"_s}), StockUpdateResult::Written);
    EXPECT_EQ(MasterList, before);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ReadTextFile(MasterFile).lines, before);
}

TEST_F(StockUpdateTest, AMasterFileThatCannotBeWrittenIsReported)
{
    // A folder where the file should be: the save fails and says so.
    ASSERT_TRUE(QDir().mkpath(MasterFile));
    EXPECT_EQ(StocktakeToMaster({u"1,キャベツ,野菜,4,個,198,,"_s}), StockUpdateResult::SaveFailed);
    EXPECT_EQ(driver.last().kind, Kind::Notice);
    // The saved hook is not called when the write fails.
    EXPECT_EQ(saves, 0);
}

} // namespace
