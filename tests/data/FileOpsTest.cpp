#include "DataTestSupport.h"

#include "base/DataFiles.h"

#include <QCoreApplication>
#include <QDir>

namespace {

class FileOpsTest : public DataTest {
protected:
    QString make(const QString& relative, const QByteArray& content = QByteArray("x"))
    {
        const QString path = dir->path() + u'/' + relative;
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
    QStringList all{u"keep"_s};
    ListFilesDeep(dir->path() + u"/src"_s, QString(), all);
    EXPECT_EQ(all.first(), u"keep"_s);
    all.removeFirst();
    EXPECT_EQ(names(all), (QStringList{u"a.txt"_s, u"b.TXT"_s, u"c.zik"_s, u"d.txt"_s, u"e.ord"_s}));
    QStringList txt;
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
    EXPECT_EQ(ListFiles(d, u"zik"_s, QString(), false, list), 4);
    list.sort();
    EXPECT_EQ(list, (QStringList{u"061214.zik"_s, u"061214001.zik"_s, u"棚卸12月.zik"_s, u"棚卸x.ZIK"_s}));
    list.clear();
    EXPECT_EQ(ListFiles(d, u"zik"_s, u"棚卸"_s, false, list), 2);
    list.clear();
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
    EXPECT_EQ(ForceFolder(deep), QString());
    const QString file = make(u"plain"_s);
    EXPECT_EQ(ForceFolder(file + u"/x"_s), u"Cannot create "_s + QDir::toNativeSeparators(file + u"/x"_s));

    const QString src = make(u"s.txt"_s, "new");
    const QString dst = make(u"t.txt"_s, "old");
    EXPECT_TRUE(CopyIfExists(src, dst));
    EXPECT_EQ(fileBytes(dst), QByteArray("new"));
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
    EXPECT_EQ(CopyFolderFiles(dir->path() + u"/sample"_s, DataDir, false), QString());
    EXPECT_EQ(fileBytes(DataPath(u"品目Mas.txt"_s)), QByteArray("master"));
    EXPECT_TRUE(QFileInfo::exists(DataPath(u"old.zik"_s)));
    EXPECT_FALSE(QFileInfo::exists(DataPath(u"sub"_s)));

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
    EXPECT_EQ(FileDay(p), DateFromYmd(2006, 12, 15)); // rounded to the nearest day
    EXPECT_TRUE(DeleteFileByName(p));
    EXPECT_FALSE(DeleteFileByName(p));
    EXPECT_EQ(ProgramBaseName(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_FALSE(ProgramBaseName().contains(u'/'));
}

} // namespace
