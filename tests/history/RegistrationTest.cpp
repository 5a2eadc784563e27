// Every way the program registers a data file keeps the file as it was, once per registration.
#include "HistoryFixture.h"

#include "base/ShiftJis.h"
#include "data/TreeModel.h"
#include "order/OrderFile.h"

#include <functional>

namespace {

// Builds a two-node tree, a root at level 0 and the given text at level 1, so that each
// registration with a different text saves different bytes.
TreeModel Tree(const QString& child)
{
    TreeModel t;
    t.append(u"全体"_s, 0);
    t.append(child, 1);
    return t;
}

TEST_F(HistoryTest, EachRegistrationPathKeepsOneVersionWithTheOldBytes)
{
    // One registration route: `what` names it in failure messages, `fileName` is the data-folder
    // name that `versions()` looks up, and `save` writes the n-th content and returns an error
    // text, empty on success.
    struct Path {
        const char* what;
        QString fileName;
        std::function<QString(int)> save; // registers the n-th content
    };
    const QList<Path> paths = {
        {"item master", u"品目Mas.txt"_s, [](int n) {
             MasterList = {u"1,品%1,ﾋﾝ,野菜,個,,100,,,%1,,,"_s.arg(n)};
             return SaveMasterList();
         }},
        {"basic information", u"Prg基本.txt"_s, [](int n) {
             TanaBase.Company.Name = u"会社%1"_s.arg(n);
             return WriteBasicInfo();
         }},
        {"category file", u"棚卸分類.txt"_s, [](int n) { return SaveTree(Tree(u"分類%1"_s.arg(n)), CategoryFile); }},
        {"tree file", u"分類AB.tvt"_s, [](int n) { return SaveTree(Tree(u"枝%1"_s.arg(n)), DataPath(u"分類AB.tvt"_s)); }},
        {"order sheet", u"061214.ord"_s, [](int n) {
             OrderSheetData data;
             data.reset(1);
             data.PartnerRows[0] = {u"1,12/14,品%1,1,個,1,,"_s.arg(n)};
             return ORD_SaveSGrid(DataPath(u"061214.ord"_s), {u"八百屋"_s}, data);
         }},
        {"stocktake sheet", u"061214.zik"_s, [](int n) {
             return WriteDataFile(DataPath(u"061214.zik"_s), {u"1,品%1,野菜,%1,個,100,,"_s.arg(n)});
         }},
    };
    // Each route is saved three times, with a tick between saves. The first save creates the file
    // and keeps nothing. The second save keeps the first bytes. The third puts the second bytes on
    // top, newest first.
    for (const Path& p : paths) {
        const QString path = DataPath(p.fileName);
        ASSERT_EQ(p.save(1), QString()) << p.what;
        EXPECT_TRUE(versions(p.fileName).isEmpty()) << p.what << ": a new file replaces nothing";
        const QByteArray first = bytes(path);
        tick();
        ASSERT_EQ(p.save(2), QString()) << p.what;
        const QByteArray second = bytes(path);
        // The contents must differ, or a kept version could not be told from the current file.
        ASSERT_NE(first, second) << p.what;
        EXPECT_EQ(versions(p.fileName), QList<QByteArray>{first}) << p.what;
        tick();
        ASSERT_EQ(p.save(3), QString()) << p.what;
        EXPECT_EQ(versions(p.fileName), (QList<QByteArray>{second, first})) << p.what;
    }
}

TEST_F(HistoryTest, ThirtyOneRegistrationsKeepThirtyVersions)
{
    QList<QByteArray> written;
    // Thirty-two saves run from n = 0 to 31. `written` is built newest first, so written[0] is the
    // current file and written[1..30] hold n = 30 down to 1. The n = 0 bytes are the 31st version
    // and are not kept.
    for (int n = 0; n <= 31; ++n) {
        MasterList = {u"1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,,198,5,10,%1,,,"_s.arg(n)};
        ASSERT_EQ(SaveMasterList(), QString());
        written.prepend(bytes(MasterFile));
        // Two registrations within one second stay apart and in order too.
        if (n % 2)
            tick();
    }
    // The first save made the file; the 31 after it each kept the one before.
    const QList<QByteArray> kept = versions(u"品目Mas.txt"_s);
    // Thirty-one versions were made, but only thirty remain.
    ASSERT_EQ(kept.size(), 30);
    EXPECT_EQ(kept, written.mid(1, 30));
}

TEST_F(HistoryTest, ARegistrationWhoseVersionCannotBeKeptWritesNothing)
{
    MasterList = {u"1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,,198,5,10,3,,,"_s};
    ASSERT_EQ(SaveMasterList(), QString());
    const QByteArray before = bytes(MasterFile);
    // A plain file takes the place of the history folder, so no version can be kept there.
    dir->writeBytes(BackupFolderName(), "not a folder");
    // Cleared first, so the check below shows the failed save did not set it.
    MasterReloadPending = false;
    MasterList = {u"1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,,198,5,10,9,,,"_s};
    const QString error = SaveMasterList();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(BackupFolder()))) << error.toStdString();
    EXPECT_EQ(bytes(MasterFile), before);
    EXPECT_FALSE(MasterReloadPending);
}

} // namespace
