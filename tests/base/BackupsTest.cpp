// Every data file written over is first kept in the backup folder; versions can be put back.
#include "base/Backups.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "base/Settings.h"
#include "base/ShiftJis.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Contents(const QList<BackupInfo>& list)
{
    QStringList out;
    for (const BackupInfo& b : list)
        out << QString::fromLatin1(Bytes(b.path));
    return out;
}

class BackupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFileReadStates();
        SetClockForTests(QDateTime(QDate(2026, 12, 16), QTime(10, 15, 2, 123)));
    }
    void TearDown() override
    {
        ResetFileReadStates();
        SetClockForTests({});
    }
    // Registers the file with one line of text.
    QString save(const QString& name, const QString& text)
    {
        return WriteDataFile(dir.dataPath(name), {text});
    }
    TestProgramDir dir;
    ScriptedDriver driver;
};

TEST_F(BackupsTest, EveryWriteKeepsOneVersionWithTheOldBytes)
{
    const QString master = u"品目Mas.txt"_s;
    ASSERT_EQ(save(master, u"v1"_s), QString());
    // A new file replaces nothing: nothing to keep.
    EXPECT_TRUE(ListBackups(master).isEmpty());
    ASSERT_EQ(save(master, u"v2"_s), QString());
    ASSERT_EQ(save(master, u"v3"_s), QString());
    const QList<BackupInfo> kept = ListBackups(master);
    EXPECT_EQ(Contents(kept), (QStringList{u"v2\r\n"_s, u"v1\r\n"_s})); // newest first
    EXPECT_EQ(Bytes(dir.dataPath(master)), QByteArray("v3\r\n"));
    for (const BackupInfo& b : kept) {
        EXPECT_EQ(QFileInfo(b.path).absolutePath(), QFileInfo(BackupFolder()).absoluteFilePath());
        EXPECT_EQ(b.fileName, master);
        EXPECT_EQ(b.size, 4);
        EXPECT_TRUE(b.label.isEmpty());
    }
    // The old bytes are copied as they are, also those that are no text.
    dir.writeBytes(u"棚卸分類.txt"_s, QByteArray("\x81\x20 broken\r\n", 10));
    ASSERT_EQ(save(u"棚卸分類.txt"_s, u"tree"_s), QString());
    EXPECT_EQ(Bytes(ListBackups(u"棚卸分類.txt"_s).value(0).path), QByteArray("\x81\x20 broken\r\n", 10));
    EXPECT_EQ(BackedUpFileNames(), (QStringList{u"品目Mas.txt"_s, u"棚卸分類.txt"_s}));
}

TEST_F(BackupsTest, AVersionIsAFileOfItsOwn)
{
    // Whatever later happens to the data file in place (an editor writing into it, say), the
    // versions keep their bytes: a replaced file may hand its bytes over, a file that stays is
    // copied, and so is one behind a link.
    const auto links = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_nlink) : -1;
    };
    const auto writeInPlace = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("ZZ");
    };
    const QString master = dir.dataPath(u"品目Mas.txt"_s);
    ASSERT_EQ(save(u"品目Mas.txt"_s, u"v1"_s), QString());
    ASSERT_EQ(save(u"品目Mas.txt"_s, u"v2"_s), QString());
    const QString kept = ListBackups(u"品目Mas.txt"_s).value(0).path;
    EXPECT_EQ(links(kept), 1);
    EXPECT_EQ(links(master), 1);
    writeInPlace(master);
    EXPECT_EQ(Bytes(kept), QByteArray("v1\r\n"));

    // Kept without being replaced (before a sample set, a restore).
    ASSERT_EQ(KeepDataFolderVersions(u"test"_s), QString());
    const QString copied = ListBackups(u"品目Mas.txt"_s).value(0).path;
    EXPECT_EQ(links(master), 1);
    writeInPlace(master);
    EXPECT_EQ(Bytes(copied), QByteArray("ZZ\r\n"));

    // A data file that is a link to a file elsewhere.
    const QString elsewhere = dir.dataPath(u"../elsewhere.ord"_s);
    { QFile f(elsewhere); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("old\r\n"); }
    const QString linked = dir.dataPath(u"a.ord"_s);
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    ASSERT_EQ(save(u"a.ord"_s, u"new"_s), QString());
    const QString keptLinked = ListBackups(u"a.ord"_s).value(0).path;
    EXPECT_EQ(Bytes(keptLinked), QByteArray("old\r\n"));
    EXPECT_FALSE(QFileInfo(keptLinked).isSymLink());
    EXPECT_EQ(Bytes(linked), QByteArray("new\r\n"));
    writeInPlace(elsewhere);
    EXPECT_EQ(Bytes(keptLinked), QByteArray("old\r\n"));

    // A data file whose bytes have a second name elsewhere already.
    const QString shared = dir.dataPath(u"b.ord"_s);
    { QFile f(shared); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("old\r\n"); }
    const QString otherName = dir.dataPath(u"../other.ord"_s);
    ASSERT_EQ(::link(QFile::encodeName(shared).constData(), QFile::encodeName(otherName).constData()), 0);
    ASSERT_EQ(save(u"b.ord"_s, u"new"_s), QString());
    const QString keptShared = ListBackups(u"b.ord"_s).value(0).path;
    writeInPlace(otherName);
    EXPECT_EQ(Bytes(keptShared), QByteArray("old\r\n"));
}

TEST_F(BackupsTest, OnlyTheNewestVersionsAreKept)
{
    // 31 registrations over an existing file keep the 30 newest versions.
    dir.writeData(u"Prg基本.txt"_s, {u"r0"_s});
    for (int i = 1; i <= 31; ++i) {
        SetClockForTests(QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)).addSecs(i));
        ASSERT_EQ(save(u"Prg基本.txt"_s, u"r%1"_s.arg(i)), QString());
    }
    QList<BackupInfo> kept = ListBackups(u"Prg基本.txt"_s);
    ASSERT_EQ(kept.size(), 30);
    EXPECT_EQ(Bytes(kept.first().path), QByteArray("r30\r\n"));
    EXPECT_EQ(Bytes(kept.last().path), QByteArray("r1\r\n")); // r0 was dropped

    // The number is a setting; other files keep their own versions.
    WriteSettingInt(u"Backup"_s, u"KeepVersions"_s, 3);
    EXPECT_EQ(BackupKeepCount(), 3);
    ASSERT_EQ(save(u"Prg基本.txt"_s, u"r32"_s), QString());
    kept = ListBackups(u"Prg基本.txt"_s);
    EXPECT_EQ(Contents(kept), (QStringList{u"r31\r\n"_s, u"r30\r\n"_s, u"r29\r\n"_s}));
    // A setting that would keep nothing still keeps one.
    WriteSettingInt(u"Backup"_s, u"KeepVersions"_s, 0);
    EXPECT_EQ(BackupKeepCount(), 1);
}

TEST_F(BackupsTest, VersionsInOneMillisecondOrUnderAClockSetBackStayInOrder)
{
    dir.writeData(u"a.zik"_s, {u"0"_s});
    for (int i = 1; i <= 12; ++i)
        ASSERT_EQ(save(u"a.zik"_s, QString::number(i)), QString()); // the clock stands still
    SetClockForTests(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));    // set back
    ASSERT_EQ(save(u"a.zik"_s, u"13"_s), QString());
    const QList<BackupInfo> kept = ListBackups(u"a.zik"_s);
    ASSERT_EQ(kept.size(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(Bytes(kept[i].path), QByteArray::number(12 - i) + "\r\n") << i;
    QStringList names;
    for (const BackupInfo& b : kept)
        names << b.path;
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 13);
}

TEST_F(BackupsTest, OnlyFilesDirectlyInTheDataFolderAreKept)
{
    const QString outside = dir.path() + u"/stockle.INI"_s;
    QDir().mkpath(dir.dataPath(u"sub"_s));
    const QString below = dir.dataPath(u"sub/x.txt"_s);
    for (const QString& path : {outside, below}) {
        ASSERT_EQ(WriteDataFile(path, {u"a"_s}), QString());
        ASSERT_EQ(WriteDataFile(path, {u"b"_s}), QString());
        EXPECT_FALSE(IsDataFolderFile(path));
    }
    EXPECT_TRUE(ListBackups().isEmpty());
    EXPECT_TRUE(IsDataFolderFile(dir.dataPath(u"x.ord"_s)));
    EXPECT_TRUE(IsDataFolderFile(DataDir + u"/../text/x.ord"_s));
}

TEST_F(BackupsTest, AFailedBackupStopsTheWriteAndNamesTheFolder)
{
    const QString path = dir.writeData(u"品目Mas.txt"_s, {u"old"_s});
    // A file where the folder should be: the folder cannot be made.
    dir.writeBytes(BackupFolderName(), "x");
    const QString error = save(u"品目Mas.txt"_s, u"new"_s);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(BackupFolder()))) << error.toStdString();
    EXPECT_TRUE(error.contains(u"書き込みませんでした"_s));
    EXPECT_EQ(Bytes(path), QByteArray("old\r\n"));
    QFile::remove(BackupFolder());

    // A folder nobody may write into (the superuser may: nothing to show then).
    QDir().mkpath(BackupFolder());
    QFile::setPermissions(BackupFolder(), QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() != 0) {
        const QString refused = save(u"品目Mas.txt"_s, u"new"_s);
        EXPECT_TRUE(refused.contains(QDir::toNativeSeparators(BackupFolder()))) << refused.toStdString();
        EXPECT_EQ(Bytes(path), QByteArray("old\r\n"));
    }
    QFile::setPermissions(BackupFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(BackupsTest, AWriteThatCannotBeDoneKeepsNoVersion)
{
    dir.writeData(u"a.ord"_s, {u"old"_s});
    // A character Shift-JIS cannot hold is refused before anything is kept.
    EXPECT_FALSE(save(u"a.ord"_s, u"x\U0001F600"_s).isEmpty());
    EXPECT_TRUE(ListBackups(u"a.ord"_s).isEmpty());
    // Also when it comes after megabytes of lines already on their way to the disk: the file, its
    // versions and the folder are as they were.
    QStringList lines(200000, u"品目,ﾋﾝﾓｸ,野菜,個,120"_s);
    lines.last() += u"\U0001F600"_s;
    const QString error = WriteDataFile(dir.dataPath(u"a.ord"_s), lines);
    EXPECT_TRUE(error.contains(u"200000 行目"_s)) << error.toStdString();
    EXPECT_EQ(Bytes(dir.dataPath(u"a.ord"_s)), QByteArray("old\r\n"));
    EXPECT_TRUE(ListBackups(u"a.ord"_s).isEmpty());
    EXPECT_EQ(QDir(DataDir).entryList(QDir::Files), QStringList{u"a.ord"_s});
    // A file whose reading failed is refused as before, also without a version.
    dir.writeBytes(u"b.ord"_s, QByteArray("\x81\x20\r\n", 4));
    ReadDataFile(dir.dataPath(u"b.ord"_s));
    EXPECT_FALSE(save(u"b.ord"_s, u"x"_s).isEmpty());
    EXPECT_TRUE(ListBackups(u"b.ord"_s).isEmpty());
}

TEST_F(BackupsTest, ARestorePutsTheBytesBackAndKeepsWhatItReplaces)
{
    const QString path = dir.writeData(u"品目Mas.txt"_s, {u"before"_s});
    ASSERT_EQ(save(u"品目Mas.txt"_s, u"after"_s), QString());
    const BackupInfo old = ListBackups(u"品目Mas.txt"_s).value(0);
    ASSERT_FALSE(old.isNull());

    // The file on disk was broken when read; the restore replaces it and its reading is forgotten.
    ReadDataFile(path);
    dir.writeBytes(u"品目Mas.txt"_s, QByteArray("\x81\x20\r\n", 4));
    ReadDataFile(path);
    ASSERT_EQ(FileReadStatus(path).state, FileReadState::Failed);

    SetClockForTests(QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    QString keptAs;
    ASSERT_EQ(RestoreBackup(old, &keptAs), QString());
    EXPECT_EQ(Bytes(path), QByteArray("before\r\n"));
    EXPECT_EQ(FileReadStatus(path).state, FileReadState::NotRead);
    const QList<BackupInfo> kept = ListBackups(u"品目Mas.txt"_s);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].path, keptAs);
    EXPECT_EQ(kept[0].label, RestoreLabel());
    EXPECT_EQ(Bytes(kept[0].path), QByteArray("\x81\x20\r\n", 4));

    // And back again: the restore is undone by restoring what it kept.
    ASSERT_EQ(RestoreBackup(kept[0]), QString());
    EXPECT_EQ(Bytes(path), QByteArray("\x81\x20\r\n", 4));

    // A file deleted since comes back; nothing was there to keep.
    QFile::remove(path);
    ASSERT_EQ(RestoreBackup(old, &keptAs), QString());
    EXPECT_TRUE(keptAs.isEmpty());
    EXPECT_EQ(Bytes(path), QByteArray("before\r\n"));

    // A backup that is gone is reported and changes nothing.
    BackupInfo gone = old;
    gone.path = BackupFolder() + u"/gone.bak"_s;
    EXPECT_FALSE(RestoreBackup(gone).isEmpty());
    EXPECT_EQ(Bytes(path), QByteArray("before\r\n"));
}

TEST_F(BackupsTest, LabelsNameWhyAVersionWasKept)
{
    dir.writeData(u"品目Mas.txt"_s, {u"0"_s});
    dir.writeData(u"a.zik"_s, {u"0"_s});
    {
        BackupLabelScope outer(u"outer"_s);
        {
            BackupLabelScope scope(StockUpdateLabel());
            EXPECT_EQ(CurrentBackupLabel(), StockUpdateLabel());
            ASSERT_EQ(save(u"品目Mas.txt"_s, u"1"_s), QString());
            ASSERT_EQ(save(u"a.zik"_s, u"1"_s), QString());
            EXPECT_EQ(scope.made().size(), 2);
            const BackupInfo made = scope.madeFor(MasterFile);
            EXPECT_EQ(made.fileName, u"品目Mas.txt"_s);
            EXPECT_EQ(made.label, StockUpdateLabel());
            EXPECT_EQ(Bytes(made.path), QByteArray("0\r\n"));
            EXPECT_TRUE(scope.madeFor(dir.dataPath(u"b.zik"_s)).isNull());
        }
        EXPECT_EQ(CurrentBackupLabel(), u"outer"_s);
        EXPECT_EQ(outer.made().size(), 2);
    }
    EXPECT_EQ(CurrentBackupLabel(), QString());
    ASSERT_EQ(save(u"品目Mas.txt"_s, u"2"_s), QString());
    const QList<BackupInfo> kept = ListBackups(u"品目Mas.txt"_s);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].label, QString());
    EXPECT_EQ(kept[1].label, StockUpdateLabel());
}

TEST(BackupNames, WhatCountsAsAVersion)
{
    struct Case {
        QString name;
        QString file;      // empty: no version
        QString label;
        int sequence;
    };
    const Case cases[] = {
        {u"品目Mas.txt.20261216-101502-123.bak"_s, u"品目Mas.txt"_s, {}, 0},
        {u"品目Mas.txt.20261216-101502-123-7.bak"_s, u"品目Mas.txt"_s, {}, 7},
        {u"品目Mas.txt.20261216-101502-123.在庫更新の前.bak"_s, u"品目Mas.txt"_s, u"在庫更新の前"_s, 0},
        {u"061214.zik.20261216-101502-123-2.復元の前.bak"_s, u"061214.zik"_s, u"復元の前"_s, 2},
        {u"品目Mas.txt.20261216-101502-123.bak.Ab12Cd"_s, {}, {}, 0},   // an interrupted save
        {u"品目Mas.txt.20261316-101502-123.bak"_s, {}, {}, 0},          // month 13
        {u"品目Mas.txt.bak"_s, {}, {}, 0},
        {u"notes.txt"_s, {}, {}, 0},
        {u".20261216-101502-123.bak"_s, {}, {}, 0},                     // no file name
    };
    for (const Case& c : cases) {
        const BackupInfo info = ParseBackupName(c.name);
        EXPECT_EQ(info.fileName, c.file) << c.name.toStdString();
        EXPECT_EQ(info.isNull(), c.file.isEmpty()) << c.name.toStdString();
        if (info.isNull())
            continue;
        EXPECT_EQ(info.label, c.label) << c.name.toStdString();
        EXPECT_EQ(info.sequence, c.sequence) << c.name.toStdString();
        EXPECT_EQ(info.time, QDateTime(QDate(2026, 12, 16), QTime(10, 15, 2, 123)));
    }
}

TEST(BackupLines, CountsLinesOfAnyEnding)
{
    QTemporaryDir tmp;
    struct Case {
        QByteArray bytes;
        qint64 lines;
    };
    const Case cases[] = {{"", 0}, {"a\r\n", 1}, {"a\r\nb", 2}, {"a\r\nb\r\n", 2}, {"\r\n\r\n\r\n", 3}};
    int n = 0;
    for (const Case& c : cases) {
        const QString path = tmp.path() + u"/f"_s + QString::number(n++);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(CountFileLines(path), c.lines) << c.bytes.toStdString();
    }
    EXPECT_EQ(CountFileLines(tmp.path() + u"/none"_s), -1);
}

} // namespace
