// The tidy-up of old sheet files: what is listed, what is proposed, what is deleted.
#include "DataTestSupport.h"

#include "base/DataFiles.h"
#include "data/TidyUp.h"
#include "support/ScriptedDriver.h"

#include <QDir>

namespace {

class TidyUp : public DataTest {
protected:
    // A file in the data folder whose last write was `daysAgo` days before the test's today, early
    // in the morning so that rounding to the day keeps that day.
    QString sheet(const QString& name, int daysAgo)
    {
        const QString path = dir->writeData(name, {u"x"_s});
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        const QDateTime when(QDate(2026, 12, 14).addDays(-daysAgo), QTime(6, 0));
        EXPECT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
        return path;
    }
    QString folder() const { return DataDir + u'/'; }
    ScriptedDriver driver;
};

TEST_F(TidyUp, OrderSheetsFirstThenStocktakeSheetsEachSortedAndOnlyOldDatedOnesMarked)
{
    sheet(u"061214.zik"_s, 32);
    sheet(u"061215.zik"_s, 31);
    sheet(u"棚卸12月.zik"_s, 400);
    sheet(u"061201.ord"_s, 100);
    sheet(u"061130.ord"_s, 0);
    sheet(u"a.zik.bak"_s, 100);
    sheet(u"品目Mas.txt"_s, 100);

    const TidyUpList list = TidyUpCandidates(folder(), u"ord,zik"_s);
    EXPECT_EQ(list.names, (QStringList{u"061130.ord"_s, u"061201.ord"_s, u"061214.zik"_s, u"061215.zik"_s,
                                       u"棚卸12月.zik"_s}));
    EXPECT_EQ(list.marks, u"01100"_s);
}

TEST_F(TidyUp, TheDialogGetsTheListAndOnlyTheFilesLeftMarkedAreDeleted)
{
    sheet(u"061201.ord"_s, 100);
    sheet(u"061214.zik"_s, 40);
    sheet(u"棚卸12月.zik"_s, 400);
    // The user unmarks the first proposal and marks the named sheet instead.
    driver.answer(Answer{0, u"011"_s, {}});
    EXPECT_TRUE(TidyUpSheets(folder(), u"ord,zik"_s, u" 削除するﾌｧｲﾙを選択します。"_s));

    ASSERT_EQ(driver.askedCount(u"SelectListMarks"_s), 1);
    const Question q = driver.last();
    EXPECT_EQ(q.lines, (QStringList{u"061201.ord"_s, u"061214.zik"_s, u"棚卸12月.zik"_s}));
    EXPECT_EQ(q.extra.value(u"marks"_s).toString(), u"110"_s);
    EXPECT_EQ(q.extra.value(u"prompt"_s).toString(), u" 削除するﾌｧｲﾙを選択します。"_s);
    EXPECT_EQ(QDir(DataDir).entryList(QDir::Files), QStringList{u"061201.ord"_s});
    EXPECT_EQ(driver.sounds.last(), Sound::Ok);
}

TEST_F(TidyUp, CancelDeletesNothing)
{
    sheet(u"061201.ord"_s, 100);
    driver.answer(Answer{1, u"1"_s, {}});
    EXPECT_FALSE(TidyUpSheets(folder(), u"ord,zik"_s, u"x"_s));
    EXPECT_TRUE(QFile::exists(DataPath(u"061201.ord"_s)));
    EXPECT_EQ(driver.sounds.last(), Sound::Cancelled);
}

} // namespace
