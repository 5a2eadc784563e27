/*
 * Tests the file helpers: listing files with or without recursion, making folders, copying files,
 * clearing the data folder, deleting data text files, and reading a file's day. make() builds
 * files inside the test folder and names() compares file names without regard to order. The
 * ClearFolder fixture covers RecycleFolder: the contents go to the home trash when one is usable,
 * otherwise into a sibling folder named with the fixed clock's date and time. The data folder
 * itself and its lock file stay in place.
 */
#include "DataTestSupport.h"

#include "base/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

class FileOpsTest : public DataTest {
protected:
    QString make(const QString& relative, const QByteArray& content = QByteArray("x"))
    {
        const QString path = dir->path() + u'/' + relative;
        // Parent folders are created first, so relative paths may be nested.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    static QStringList names(const QStringList& paths)
    {
        QStringList out;
        for (const QString& p : paths)
            out << QFileInfo(p).fileName();
        out.sort();
        return out;
    }
};

TEST_F(FileOpsTest, ListFilesDeep)
{
    make(u"src/a.txt"_s);
    make(u"src/b.TXT"_s);
    make(u"src/c.zik"_s);
    make(u"src/sub/d.txt"_s);
    make(u"src/sub/deeper/e.ord"_s);
    // ListFilesDeep appends, so an existing entry stays at the front.
    QStringList all{u"keep"_s};
    ListFilesDeep(dir->path() + u"/src"_s, QString(), all);
    EXPECT_EQ(all.first(), u"keep"_s);
    all.removeFirst();
    EXPECT_EQ(names(all), (QStringList{u"a.txt"_s, u"b.TXT"_s, u"c.zik"_s, u"d.txt"_s, u"e.ord"_s}));
    QStringList txt;
    // The extension filter includes the dot, ignores case and also applies in subfolders. Results
    // are absolute paths.
    ListFilesDeep(dir->path() + u"/src"_s, u".txt"_s, txt);
    EXPECT_EQ(names(txt), (QStringList{u"a.txt"_s, u"b.TXT"_s, u"d.txt"_s}));
    EXPECT_TRUE(QFileInfo(txt.first()).isAbsolute());
}

TEST_F(FileOpsTest, ListFiles)
{
    for (const QString& n : {u"061214.zik"_s, u"061214001.zik"_s, u"a.zik.bak"_s, u"棚卸12月.zik"_s, u"棚卸x.ZIK"_s,
                             u"061214.ord"_s})
        make(u"d/"_s + n);
    make(u"d/sub/061215.zik"_s);
    const QString d = dir->path() + u"/d"_s;
    QStringList list;
    // The extension is given without a dot and ignores case. Only the exact extension counts, so
    // a.zik.bak does not, and subfolders are not searched.
    EXPECT_EQ(ListFiles(d, u"zik"_s, QString(), false, list), 4);
    list.sort();
    EXPECT_EQ(list, (QStringList{u"061214.zik"_s, u"061214001.zik"_s, u"棚卸12月.zik"_s, u"棚卸x.ZIK"_s}));
    list.clear();
    EXPECT_EQ(ListFiles(d, u"zik"_s, u"棚卸"_s, false, list), 2);
    list.clear();
    // In these cases the flag keeps only names with a digit right after the prefix: 棚卸12月 counts
    // but 棚卸x does not. With no prefix only the two digit names count.
    EXPECT_EQ(ListFiles(d, u"zik"_s, u"棚卸"_s, true, list), 1);
    EXPECT_EQ(list, QStringList{u"棚卸12月.zik"_s});
    list.clear();
    EXPECT_EQ(ListFiles(d, u"zik"_s, QString(), true, list), 2);
    list.clear();
    EXPECT_EQ(ListFiles(d, u"zik"_s, u"0612"_s, true, list), 2);
}

TEST_F(FileOpsTest, FoldersAndCopies)
{
    const QString deep = dir->path() + u"/a/b/c"_s;
    EXPECT_EQ(ForceFolder(deep), QString());
    EXPECT_TRUE(QFileInfo(deep).isDir());
    // Calling it again on an existing folder also succeeds.
    EXPECT_EQ(ForceFolder(deep), QString());
    const QString file = make(u"plain"_s);
    // A plain file in the path makes creation fail, and the message gives the native path.
    EXPECT_EQ(ForceFolder(file + u"/x"_s), u"Cannot create "_s + QDir::toNativeSeparators(file + u"/x"_s));

    const QString src = make(u"s.txt"_s, "new");
    const QString dst = make(u"t.txt"_s, "old");
    // The copy overwrites an existing destination.
    EXPECT_TRUE(CopyIfExists(src, dst));
    EXPECT_EQ(fileBytes(dst), QByteArray("new"));
    // With no source it returns false and leaves the destination as it was.
    EXPECT_FALSE(CopyIfExists(dir->path() + u"/none"_s, dst));
    EXPECT_EQ(fileBytes(dst), QByteArray("new"));

    EXPECT_TRUE(RecycleFolder(dir->path() + u"/a"_s));
    EXPECT_FALSE(QFileInfo::exists(dir->path() + u"/a"_s));
    EXPECT_TRUE(RecycleFolder(dir->path() + u"/never"_s)); // made first, then removed
    EXPECT_FALSE(QFileInfo::exists(dir->path() + u"/never"_s));
}

TEST_F(FileOpsTest, CopyFolderFilesFlattensAndClears)
{
    make(u"sample/Prg基本.txt"_s, "basic");
    make(u"sample/sub/品目Mas.txt"_s, "master");
    make(u"text/old.zik"_s, "old");
    make(u"text/品目Mas.txt"_s, "previous");
    // Files from subfolders land flat in the data folder. Without clearing, existing files stay
    // and same-named ones are overwritten.
    EXPECT_EQ(CopyFolderFiles(dir->path() + u"/sample"_s, DataDir, false), QString());
    EXPECT_EQ(fileBytes(DataPath(u"品目Mas.txt"_s)), QByteArray("master"));
    EXPECT_TRUE(QFileInfo::exists(DataPath(u"old.zik"_s)));
    EXPECT_FALSE(QFileInfo::exists(DataPath(u"sub"_s)));

    // With clearing, only the copied files are left.
    EXPECT_EQ(CopyFolderFiles(dir->path() + u"/sample"_s, DataDir, true), QString());
    QStringList now;
    ListFilesDeep(DataDir, QString(), now);
    EXPECT_EQ(names(now), (QStringList{u"Prg基本.txt"_s, u"品目Mas.txt"_s}));

    // A missing sample leaves an empty data folder.
    EXPECT_EQ(CopyFolderFiles(dir->path() + u"/none"_s, DataDir, true), QString());
    EXPECT_TRUE(QFileInfo(DataDir).isDir());
    now.clear();
    ListFilesDeep(DataDir, QString(), now);
    EXPECT_TRUE(now.isEmpty());
}

TEST_F(FileOpsTest, DeleteDataTextFiles)
{
    for (const QString& n : {u"zik作業.txt"_s, u"作業zik.TXT"_s, u"061214.zik"_s, u"ord作業.txt"_s, u"品目Mas.txt"_s})
        make(u"text/"_s + n);
    // Deletes .txt files (in any case) whose names contain the text. The .zik file and the other
    // .txt files stay. Running it again deletes nothing and returns 0.
    EXPECT_EQ(DeleteDataTextFiles(u"zik"_s), 2);
    EXPECT_TRUE(QFileInfo::exists(DataPath(u"061214.zik"_s)));
    EXPECT_TRUE(QFileInfo::exists(DataPath(u"ord作業.txt"_s)));
    EXPECT_FALSE(QFileInfo::exists(DataPath(u"zik作業.txt"_s)));
    EXPECT_EQ(DeleteDataTextFiles(u"zik"_s), 0);
}

TEST_F(FileOpsTest, FileDayAndNames)
{
    const QString p = make(u"day.txt"_s);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2006, 12, 14), QTime(11, 0)), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(FileDay(p), DateFromYmd(2006, 12, 14));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2006, 12, 14), QTime(13, 0)), QFileDevice::FileModificationTime));
    f.close();
    // The time is rounded to the nearest day: 11:00 stays on the same day and 13:00 moves to the
    // next.
    EXPECT_EQ(FileDay(p), DateFromYmd(2006, 12, 15)); // rounded to the nearest day
    EXPECT_TRUE(DeleteFileByName(p));
    // A file that is already gone gives false.
    EXPECT_FALSE(DeleteFileByName(p));
    EXPECT_EQ(ProgramBaseName(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_FALSE(ProgramBaseName().contains(u'/'));
}

// Clearing a folder never deletes for good: without a clean home trash the contents are renamed
// into a dated folder beside it, and the trash attempt leaves nothing in the current folder.
class ClearFolder : public FileOpsTest {
protected:
    // Clearing is tested with the program folder as the current folder, and HOME is saved because
    // some tests point it at a temporary home.
    void SetUp() override
    {
        FileOpsTest::SetUp();
        oldCwd = QDir::currentPath();
        // The program is often started from its own folder.
        QDir::setCurrent(dir->path());
        // Tests run with the standard paths in test mode: the trash is HOME/.qttest/share/Trash.
        oldHome = qgetenv("HOME");
    }
    void TearDown() override
    {
        QDir::setCurrent(oldCwd);
        qputenv("HOME", oldHome);
        // Other tests expect the recycle bin to be off.
        SetUseRecycleBin(false);
        FileOpsTest::TearDown();
    }
    QStringList programFolder() const
    {
        // Hidden entries are listed too, so leftover trash folders or lock files would show up.
        QStringList names = QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        return names;
    }
    QString oldCwd;
    QByteArray oldHome;
};

TEST_F(ClearFolder, WithoutATrashTheDataIsRenamedBesideAndNamed)
{
    make(u"text/品目Mas.txt"_s, "master");
    make(u"text/sub/old.zik"_s, "sheet");
    QString keptAt;
    // With the recycle bin off the folder is renamed aside, and keptAt gets the new path.
    EXPECT_TRUE(RecycleFolder(DataDir, &keptAt));
    // The suffix is the fixed clock's date and time.
    const QString aside = DataDir + u".20261214-100000"_s;
    EXPECT_EQ(keptAt, aside);
    EXPECT_EQ(fileBytes(aside + u"/品目Mas.txt"_s), QByteArray("master"));
    EXPECT_EQ(fileBytes(aside + u"/sub/old.zik"_s), QByteArray("sheet"));

    // A second clearing in the same second gets a name of its own.
    make(u"text/品目Mas.txt"_s, "second");
    // Clearing through CopyFolderFiles with a missing source takes the same path, and the name
    // collision adds -1.
    EXPECT_EQ(CopyFolderFiles(dir->path() + u"/none"_s, DataDir, true, &keptAt), QString());
    EXPECT_EQ(keptAt, aside + u"-1"_s);
    EXPECT_EQ(fileBytes(keptAt + u"/品目Mas.txt"_s), QByteArray("second"));
    EXPECT_TRUE(QDir(DataDir).isEmpty());
    // The program folder holds only the recreated data folder and the two kept folders.
    EXPECT_EQ(programFolder(), (QStringList{u"text"_s, aside.section(u'/', -1), aside.section(u'/', -1) + u"-1"_s}));
}

TEST_F(ClearFolder, TheDataFolderLockStaysInPlace)
{
    make(u"text/.stockle.lock"_s, "lock");
    make(u"text/品目Mas.txt"_s, "master");
    QString keptAt;
    EXPECT_TRUE(RecycleFolder(DataDir, &keptAt));
    // Only the hidden lock file remains in the data folder; everything else is moved.
    EXPECT_EQ(QDir(DataDir).entryList(QDir::Files | QDir::Hidden), QStringList{u".stockle.lock"_s});
    EXPECT_EQ(fileBytes(DataPath(u".stockle.lock"_s)), QByteArray("lock"));
    EXPECT_EQ(fileBytes(keptAt + u"/品目Mas.txt"_s), QByteArray("master"));
}

TEST_F(ClearFolder, ATrashThatCannotBeMadeLeavesNoFoldersBehind)
{
    // The data home is a plain file: no trash can be made under it.
    QTemporaryDir home;
    // A plain file where the test-mode data home would be means no trash folder can be created
    // under it.
    QFile blocker(home.path() + u"/.qttest"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("HOME", QFile::encodeName(home.path()));
    SetUseRecycleBin(true);
    make(u"text/品目Mas.txt"_s, "master");
    QString keptAt;
    EXPECT_TRUE(RecycleFolder(DataDir, &keptAt));
    // The failed trash attempt falls back to renaming beside the data folder.
    EXPECT_EQ(keptAt, DataDir + u".20261214-100000"_s);
    EXPECT_EQ(fileBytes(keptAt + u"/品目Mas.txt"_s), QByteArray("master"));
    EXPECT_EQ(programFolder(), QStringList{u"text.20261214-100000"_s});
    // The failed attempt leaves nothing new in the home folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u".qttest"_s});
}

TEST_F(ClearFolder, AHomeTrashOnTheSameDeviceTakesIt)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    // UsableHomeTrash gives an empty path when the folder is on another device than home, so the
    // test cannot run there.
    if (UsableHomeTrash(dir->path()).isEmpty())
        GTEST_SKIP() << "the temporary folders are not on the home folder's device";
    const QString trash = home.path() + u"/.qttest/share/Trash"_s;
    EXPECT_EQ(UsableHomeTrash(dir->path()), trash);
    SetUseRecycleBin(true);
    make(u"text/品目Mas.txt"_s, "master");
    // keptAt starts non-empty to show that a successful trash move clears it.
    QString keptAt = u"x"_s;
    EXPECT_TRUE(RecycleFolder(DataDir, &keptAt));
    EXPECT_EQ(keptAt, QString());
    EXPECT_EQ(programFolder(), QStringList{});
    // The folder lands under files/ in the trash, with the same dated name.
    EXPECT_EQ(fileBytes(trash + u"/files/text.20261214-100000/品目Mas.txt"_s), QByteArray("master"));
}

} // namespace
