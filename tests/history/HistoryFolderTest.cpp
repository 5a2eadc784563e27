// The history folder lives inside the data folder, and whatever works on the data folder's files
// leaves it alone: the tidy-up, the listings, the leftover clean-up, the sample install, the reset.
#include "HistoryFixture.h"

#include "base/Choices.h"
#include "base/SelectList.h"
#include "baseinfo/DataReset.h"
#include "data/SampleData.h"
#include "data/TidyUp.h"
#include "data/TreeModel.h"

#include <QDir>
#include <QFileInfo>

namespace {

class HistoryFolder : public HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        // Sheets and the master, each registered twice so the history holds a version of each.
        for (const QString& name : {u"061101.zik"_s, u"061101.ord"_s, u"品目Mas.txt"_s}) {
            ASSERT_EQ(WriteDataFile(DataPath(name), {u"old"_s}), QString());
            tick();
            ASSERT_EQ(WriteDataFile(DataPath(name), {u"new"_s}), QString());
        }
        ASSERT_EQ(ListBackups().size(), 3);
        historyBefore = QDir(BackupFolder()).entryList(QDir::Files, QDir::Name);
    }
    QStringList historyNow() const { return QDir(BackupFolder()).entryList(QDir::Files, QDir::Name); }
    QStringList historyBefore;
};

TEST_F(HistoryFolder, TidyUpAndListingsSeeOnlyTheDataFolderItself)
{
    // Old enough to be proposed: any file of the history would be too.
    SetClockForTests(QDateTime(QDate(2027, 6, 1), QTime(10, 0)));
    const TidyUpList list = TidyUpCandidates(DataDir + u'/', u"ord,zik"_s);
    EXPECT_EQ(list.names, (QStringList{u"061101.ord"_s, u"061101.zik"_s}));
    for (const QString& ext : {u"zik"_s, u"ord"_s, u"txt"_s, u"bak"_s}) {
        QStringList names;
        ListFiles(DataDir, ext, QString(), false, names);
        for (const QString& n : names)
            EXPECT_TRUE(QFileInfo::exists(DataPath(n))) << n.toStdString();
    }
    // What looks like an interrupted save inside the history is not the clean-up's to remove.
    QFile leftover(BackupFolder() + u"/061101.zik.Ab12Cd"_s);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    RemoveSaveLeftovers(DataDir);
    EXPECT_TRUE(leftover.exists());
    EXPECT_EQ(ListBackups().size(), 3);
}

TEST_F(HistoryFolder, TheTidyUpDeletesSheetsButNoVersionOfThem)
{
    SetClockForTests(QDateTime(QDate(2027, 6, 1), QTime(10, 0)));
    driver.answerKind(Kind::SelectList, [](const Question& q) {
        // Every file listed is marked.
        return Answer{0, QString(q.lines.size(), u'1'), QString(q.lines.size(), u'1')};
    });
    EXPECT_TRUE(TidyUpSheets(DataDir + u'/', u"ord,zik"_s, u" 削除するﾌｧｲﾙを選択します。"_s));
    EXPECT_FALSE(QFileInfo::exists(DataPath(u"061101.zik"_s)));
    EXPECT_EQ(historyNow(), historyBefore);
}

TEST_F(HistoryFolder, TheSampleInstallKeepsTheHistoryAndAddsTheFilesItReplaces)
{
    const QString sample = dir->path() + u"/食材T"_s;
    QDir().mkpath(sample);
    QFile f(sample + u"/品目Mas.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("sample\r\n");
    f.close();
    tick();
    driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{0, {}, {}}; });
    ASSERT_TRUE(ChooseSampleData(true));
    EXPECT_EQ(bytes(MasterFile), QByteArray("sample\r\n"));
    EXPECT_FALSE(QFileInfo::exists(DataPath(u"061101.zik"_s)));
    // The versions kept before are all still there, and each replaced file was kept too.
    for (const QString& name : historyBefore)
        EXPECT_TRUE(historyNow().contains(name)) << name.toStdString();
    for (const QString& name : {u"061101.zik"_s, u"061101.ord"_s, u"品目Mas.txt"_s}) {
        const QList<BackupInfo> kept = ListBackups(name);
        ASSERT_EQ(kept.size(), 2) << name.toStdString();
        EXPECT_EQ(kept[0].label, SampleLabel());
        EXPECT_EQ(bytes(kept[0].path), QByteArray("new\r\n"));
    }
}

TEST_F(HistoryFolder, ASampleInstallWhoseVersionsCannotBeKeptInstallsNothing)
{
    const QString sample = dir->path() + u"/食材T"_s;
    QDir().mkpath(sample);
    QDir(BackupFolder()).removeRecursively();
    dir->writeBytes(BackupFolderName(), "not a folder");
    driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{0, {}, {}}; });
    EXPECT_FALSE(ChooseSampleData(true));
    EXPECT_EQ(bytes(MasterFile), QByteArray("new\r\n"));
    EXPECT_TRUE(driver.last().lines.join(u' ').contains(QDir::toNativeSeparators(BackupFolder())));
}

TEST_F(HistoryFolder, TheDataResetKeepsTheHistoryAndTheMasterItEmpties)
{
    TreeModel tree;
    tree.append(u"全体"_s, 0);
    MasterList = {u"new"_s};
    ASSERT_TRUE(LoadMasterList());
    tick();
    ApplyDataReset(DataResetMarks(), tree);
    EXPECT_EQ(bytes(MasterFile), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(DataPath(u"061101.zik"_s)));
    for (const QString& name : historyBefore)
        EXPECT_TRUE(historyNow().contains(name)) << name.toStdString();
    const QList<BackupInfo> kept = ListBackups(u"品目Mas.txt"_s);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].label, u"クリアの前"_s);
    EXPECT_EQ(bytes(kept[0].path), QByteArray("new\r\n"));
}

} // namespace
