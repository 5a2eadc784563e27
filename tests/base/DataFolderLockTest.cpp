// The data-folder lock: one holder at a time, who holds it is recorded, a dead holder's lock is
// taken over; and the leftovers of interrupted saves beside the data files.
#include "base/DataFolderLock.h"

#include "base/DataFiles.h"
#include "support/TestProgramDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Writes raw bytes; the ASSERT ends only this helper, not the calling test.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The id of a process that has ended.
qint64 DeadPid()
{
    QProcess p;
    p.start(u"true"_s, {});
    p.waitForFinished();
    // When Qt reports no id for the finished process, a large fixed id is used instead.
    return p.processId() ? p.processId() : 999999;
}

TEST(DataFolderLock, ASecondHolderIsToldWhoHoldsItAndTheFirstKeepsIt)
{
    TestProgramDir dir;
    // The lock is taken on the data folder; path() is the lock file that records the holder.
    DataFolderLock first(DataDir);
    ASSERT_EQ(first.tryAcquire(), DataFolderLock::Result::Acquired);
    // The lock file is read back with Parse, the counterpart of Format, to check that the pid,
    // user and host of this process were recorded.
    const DataLockHolder recorded = DataFolderLock::Parse([&] {
        QFile f(first.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    EXPECT_EQ(recorded.pid, DataFolderLock::Me().pid);
    EXPECT_FALSE(recorded.user.isEmpty());
    EXPECT_EQ(recorded.host, QSysInfo::machineHostName());

    // A second lock on the same folder is refused and exposes the first holder's user and host,
    // which can then be shown to the user.
    DataFolderLock second(DataDir);
    EXPECT_EQ(second.tryAcquire(), DataFolderLock::Result::HeldByOther);
    EXPECT_EQ(second.holder().user, recorded.user);
    EXPECT_EQ(second.holder().host, recorded.host);
    // Releasing a lock that was never acquired must not delete the other holder's file.
    second.release();
    EXPECT_TRUE(QFile::exists(first.path()));

    // Only the holder's release deletes the file, and after that the second lock can be acquired.
    first.release();
    EXPECT_FALSE(QFile::exists(first.path()));
    EXPECT_EQ(second.tryAcquire(), DataFolderLock::Result::Acquired);
}

TEST(DataFolderLock, WhichLocksAreTakenOver)
{
    struct Case {
        const char* name;
        DataLockHolder holder;
        DataFolderLock::Result result;
    };
    const QString host = QSysInfo::machineHostName();
    const DataLockHolder me = DataFolderLock::Me();
    // A holder on this machine whose process has ended is taken over. A living pid recorded under
    // the same program name is respected, while a living pid recorded under another program counts
    // as reused and is taken over. A holder on another machine cannot be checked, so it is kept
    // even when its pid is dead.
    const Case cases[] = {
        {"dead process here", {DeadPid(), u"hanako"_s, host, u"stockle"_s}, DataFolderLock::Result::Acquired},
        {"living process here", {me.pid, u"hanako"_s, host, me.program}, DataFolderLock::Result::HeldByOther},
        {"id reused by another program", {me.pid, u"hanako"_s, host, u"other-prog"_s}, DataFolderLock::Result::Acquired},
        {"another machine", {DeadPid(), u"taro"_s, u"far-away-pc"_s, u"stockle"_s}, DataFolderLock::Result::HeldByOther},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh program folder, so one case's lock file does not carry into the
        // next.
        TestProgramDir dir;
        const QString path = DataDir + u'/' + DataFolderLock::FileName();
        Write(path, DataFolderLock::Format(c.holder));
        DataFolderLock lock(DataDir);
        EXPECT_EQ(lock.tryAcquire(), c.result) << c.name;
        if (c.result == DataFolderLock::Result::HeldByOther) {
            EXPECT_EQ(lock.holder().user, c.holder.user) << c.name;
            EXPECT_EQ(lock.holder().host, c.holder.host) << c.name;
        }
        // In every case exactly the lock file remains: taking a lock over replaces it in place and
        // leaves no other file behind.
        EXPECT_EQ(QDir(DataDir).entryList(QDir::Files | QDir::Hidden), QStringList{DataFolderLock::FileName()}) << c.name;
    }
}

TEST(DataFolderLock, AHolderThatEndedButWasNotYetReapedIsDead)
{
    // A copy killed by its parent stays a zombie until the parent waits for it; the restarted
    // copy must not take it for a living holder.
    const pid_t child = ::fork();
    // The child ends at once; _exit skips the parent's exit handlers and stdio buffers it
    // inherited.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
    bool zombie = false;
    // Polls the child's /proc stat line for state Z for up to about a second, so the lock file
    // below is written only after the child is a zombie.
    for (int i = 0; i < 1000 && !zombie; ++i) {
        ::usleep(1000);
        stat.close();
        zombie = stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
    }
    TestProgramDir dir;
    Write(DataDir + u'/' + DataFolderLock::FileName(),
          DataFolderLock::Format({child, u"hanako"_s, QSysInfo::machineHostName(), DataFolderLock::Me().program}));
    DataFolderLock lock(DataDir);
    // The child is reaped only after the check, so it stays a zombie while tryAcquire looks at it.
    EXPECT_EQ(lock.tryAcquire(), DataFolderLock::Result::Acquired);
    ::waitpid(child, nullptr, 0);
}

TEST(SaveLeftovers, OnlyTemporaryCopiesOfTheProgramsOwnFilesAreRemoved)
{
    TestProgramDir dir;
    // The test expects removal only for a program file or data-file name followed by a dot and
    // exactly six letters or digits. Five or seven characters, a hyphen, an unknown base name, a
    // dated keep name, a plain name and the lock file all stay.
    const QStringList leftovers{u"品目Mas.txt.a1B2c3"_s, u"Prg基本.txt.QwErTy"_s, u"棚卸分類.txt.0a00Z0"_s,
                                u"061214.zik.Xy12Zz"_s, u"061214.ord.abcDef"_s, u"分類AB.tvt.Ab3dE9"_s};
    const QStringList kept{u"品目Mas.txt"_s, u"品目Mas.txt.a1B2c"_s, u"品目Mas.txt.a1B2c3d"_s, u"品目Mas.txt.a1-2c3"_s,
                           u"memo.txt.a1B2c3"_s, u"品目Mas.txt.20261215-134501"_s, u"061214.zik"_s,
                           u"品目Mas.txt.backup"_s, u"品目Mas.txt.202612"_s, DataFolderLock::FileName()};
    for (const QString& name : leftovers + kept)
        Write(dir.dataPath(name), "x");
    // The order of the returned names is not fixed, so both lists are sorted before they are
    // compared.
    QStringList removed = RemoveSaveLeftovers(DataDir);
    removed.sort();
    QStringList expected = leftovers;
    expected.sort();
    EXPECT_EQ(removed, expected);
    QStringList left = QDir(DataDir).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList keptSorted = kept;
    keptSorted.sort();
    EXPECT_EQ(left, keptSorted);
    // Nothing beside the program is looked at.
    Write(dir.path() + u"/品目Mas.txt.a1B2c3"_s, "x");
    RemoveSaveLeftovers(DataDir);
    EXPECT_TRUE(QFile::exists(dir.path() + u"/品目Mas.txt.a1B2c3"_s));
}

TEST(SaveLeftovers, OnlyTheLockIsNoDataOfTheUsers)
{
    TestProgramDir dir;
    // An empty folder, a folder holding only the lock, and a missing folder all count as holding
    // no data.
    EXPECT_FALSE(FolderHoldsData(DataDir));
    Write(dir.dataPath(DataFolderLock::FileName()), "1\n");
    EXPECT_FALSE(FolderHoldsData(DataDir));
    Write(dir.dataPath(u"061214.zik"_s), "x");
    EXPECT_TRUE(FolderHoldsData(DataDir));
    EXPECT_FALSE(FolderHoldsData(dir.path() + u"/missing"_s));
}

} // namespace
