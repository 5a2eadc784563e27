// A stock update says how many items changed and can be taken back at once, or later from the
// history: either way the item master comes back byte for byte.
#include "HistoryFixture.h"

#include "base/ShiftJis.h"
#include "data/StockUpdateUndo.h"
#include "history/RestoreRules.h"
#include "sheet/PSelListVF.h"
#include "stocktake/StockUpdate.h"

namespace {

class StockUndo : public HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        TanaBase.OrderQtyFormat = u".1f"_s;
        MasterList = {
            u"1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,,198,5,10,3,,,"_s,
            u"1,白菜,ﾊｸｻｲ,野菜,個,,250,5,10,2,,,"_s,
            u"1,Pepper,ﾍﾟｯﾊﾟｰ,肉,本,,300,,,2,,,"_s,
        };
        ASSERT_EQ(SaveMasterList(), QString());
        ASSERT_TRUE(LoadMasterList());
        before = bytes(MasterFile);
        linesBefore = MasterList;
        tick();
        // The confirmation list comes back as it was shown.
        driver.answerKind(Kind::ConfirmStockList, [](const Question& q) { return Answer{0, {}, q.lines}; });
    }
    // The surveyed rows: two of them change the stock, one leaves it as it is.
    const QStringList rows = {u"1,キャベツ,野菜,7,個,198,,"_s, u"1,白菜,野菜,2,個,250,,"_s, u"1,PEPPER,肉,5,本,300,,"_s};
    QByteArray before;
    QStringList linesBefore;
};

TEST_F(StockUndo, TakenBackAtOnceTheMasterIsAsBefore)
{
    driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{0, {}, {}}; });
    EXPECT_EQ(StocktakeToMaster(rows), StockUpdateResult::Undone);
    const Question offer = driver.asked.value(driver.asked.size() - 2);
    EXPECT_EQ(offer.kind, Kind::Confirm);
    EXPECT_EQ(offer.defaultButton, 1); // NO has the focus: undoing is a choice
    EXPECT_TRUE(offer.lines.contains(u"在庫が変わった品目は 2 件です。"_s)) << offer.lines.join(u'|').toStdString();
    EXPECT_EQ(bytes(MasterFile), before);
    EXPECT_EQ(MasterList, linesBefore);
    EXPECT_TRUE(MasterReloadPending);
    // The updated master is kept in turn: the undo can be undone from the history.
    const QList<BackupInfo> kept = ListBackups(u"品目Mas.txt"_s);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].label, RestoreLabel());
    EXPECT_EQ(kept[1].label, StockUpdateLabel());
    EXPECT_TRUE(ReadTextFile(kept[0].path).lines.value(0).contains(u",7.0,"_s));
}

TEST_F(StockUndo, KeptTheUpdateCanBeTakenBackLaterFromTheHistory)
{
    driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{1, {}, {}}; });
    EXPECT_EQ(StocktakeToMaster(rows), StockUpdateResult::Written);
    EXPECT_NE(bytes(MasterFile), before);
    EXPECT_EQ(MasterList[0], u"1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,,198,5,10,7.0,,,"_s);

    // Registered again later, then the version labelled as the stock update's is restored.
    tick();
    ASSERT_EQ(SaveMasterList(), QString());
    driver.clear();
    driver.answerKind(Kind::RestoreBackup, [](const Question& q) {
        for (const QVariant& row : q.extra.value(u"rows"_s).toList().value(0).toList())
            if (row.toMap().value(u"columns"_s).toStringList().value(3) == StockUpdateLabel())
                return Answer{0, row.toMap().value(u"path"_s).toString(), {}};
        return Answer{};
    });
    driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{0, {}, {}}; });
    EXPECT_EQ(RunRestore(), RestoreOutcome::Restored);
    EXPECT_EQ(bytes(MasterFile), before);
}

TEST_F(StockUndo, TheOrderSheetsAdditionIsTakenBackToo)
{
    driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{0, {}, {}}; });
    const StockWriteResult r = RowsToMasterStockUndoable(2, {u"1,12/14,白菜,4,個"_s}, u"発注"_s);
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(r.changed, 1);
    EXPECT_TRUE(r.undone);
    EXPECT_EQ(bytes(MasterFile), before);
    EXPECT_EQ(MasterList, linesBefore);
}

TEST_F(StockUndo, NothingChangedOrNoEarlierFileOffersNoUndo)
{
    // The same stock written again: the user is told, nothing to take back.
    const StockWriteResult same = RowsToMasterStockUndoable(1, {u"1,1,白菜,2.0,個"_s}, u"確認"_s);
    EXPECT_EQ(same.changed, 0);
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);
    EXPECT_EQ(driver.last().kind, Kind::Notice);

    // A master file made by the update itself has no earlier version to go back to.
    QFile::remove(MasterFile);
    ResetFileReadStates();
    driver.clear();
    const StockWriteResult made = RowsToMasterStockUndoable(1, {u"1,1,白菜,9,個"_s}, u"確認"_s);
    EXPECT_EQ(made.changed, 1);
    EXPECT_FALSE(made.undone);
    EXPECT_TRUE(driver.asked.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(MasterFile));
}

TEST(ChangedStocks, CountsItemsWhoseStockDiffersInValue)
{
    const QString a = u"1,A,,,,,,,,2,,,"_s;
    struct Case {
        QStringList before, after;
        int changed;
    };
    const Case cases[] = {
        {{}, {}, 0},
        {{a}, {a}, 0},
        {{a}, {u"1,A,,,,,,,,2.0,,,"_s}, 0},        // only the format
        {{a}, {u"1,A,,,,,,,,2.5,,,"_s}, 1},
        {{a, a}, {a, u"1,A,,,,,,,,,,,"_s}, 1},      // empty is 0
        {{a}, {a, a}, 1},
        {{a, a}, {u"1,A,,,,,,,,7,,,"_s}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangedStockCount(c.before, c.after), c.changed) << c.before.join(u'|').toStdString();
}

} // namespace
