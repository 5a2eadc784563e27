#include "app/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <sys/types.h>
#include <gtest/gtest.h>

namespace {

TEST(VersionText, FirstThreeNumbersOfTheFileVersion)
{
    EXPECT_EQ(MakeVersionText(QStringLiteral("1.2.0.136")), QStringLiteral("V 1.2.0"));
    EXPECT_EQ(MakeVersionText(QStringLiteral("10.0.7.1")), QStringLiteral("V 10.0.7"));
    EXPECT_EQ(FileVersion(), QStringLiteral("1.2.0.136"));
}

QString ProgramPath()
{
    const QString dir = qEnvironmentVariable("STOCKLE_BIN_DIR");
    return dir + QStringLiteral("/stockle");
}

// A copy of the program in a folder of its own (its first start writes its settings beside it),
// with a runtime folder of its own that keeps the guard away from any copy the user is running.
struct IsolatedProgram {
    QTemporaryDir runtime;
    QTemporaryDir folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString program;
    QString lock;

    bool make(bool withRelauncher)
    {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program = folder.path() + QStringLiteral("/stockle");
        lock = runtime.path() + QStringLiteral("/EX_Mutex.lock");
        const QString relauncher = qEnvironmentVariable("STOCKLE_BIN_DIR") + QStringLiteral("/relauncher");
        // Data of the user's (empty files), so that no copy stops at the sample offer or at a
        // report of a missing file: a dialog's warnings on a closed output pipe would end it.
        QDir(folder.path()).mkpath(QStringLiteral("text"));
        for (const char16_t* name : {u"Prg基本.txt", u"棚卸分類.txt", u"品目Mas.txt"}) {
            QFile data(folder.path() + QStringLiteral("/text/") + QString::fromUtf16(name));
            if (!data.open(QIODevice::WriteOnly))
                return false;
        }
        return QFile::copy(ProgramPath(), program)
               && (!withRelauncher || QFile::copy(relauncher, folder.path() + QStringLiteral("/relauncher")));
    }
    void start(QProcess& p, const QString& exe, const QStringList& args = {}) const
    {
        p.setProcessEnvironment(env);
        p.start(exe, args);
    }
};

TEST(SingleCopy, SecondCopyEndsAtOnceAndTheFirstRunsOn)
{
    if (!QFile::exists(ProgramPath()))
        GTEST_SKIP() << "program not built";
    IsolatedProgram iso;
    ASSERT_TRUE(iso.make(false));

    QProcess first;
    iso.start(first, iso.program);
    ASSERT_TRUE(first.waitForStarted());
    // Wait until the first copy holds the guard.
    for (int i = 0; i < 100 && !QFile::exists(iso.lock); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(iso.lock));

    QProcess second;
    iso.start(second, iso.program);
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    first.waitForFinished(5000);
    if (first.state() != QProcess::NotRunning) {
        first.kill();
        first.waitForFinished();
    }
}

// The pid in a lock file (its first line), or 0.
qint64 LockOwner(const QString& lock)
{
    QFile f(lock);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readLine().trimmed().toLongLong();
}

bool Alive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

TEST(Restart, ThroughTheRelauncherEndsWithOneRunningCopy)
{
    if (!QFile::exists(ProgramPath()) || !QFile::exists(qEnvironmentVariable("STOCKLE_BIN_DIR") + QStringLiteral("/relauncher")))
        GTEST_SKIP() << "programs not built";
    IsolatedProgram iso;
    ASSERT_TRUE(iso.make(true));

    // The old copy runs.
    QProcess old;
    iso.start(old, iso.program);
    ASSERT_TRUE(old.waitForStarted());
    for (int i = 0; i < 100 && LockOwner(iso.lock) != old.processId(); ++i)
        QThread::msleep(50);
    ASSERT_EQ(LockOwner(iso.lock), old.processId());

    // It asks for a restart and ends a little later, still holding its guard meanwhile.
    QProcess relaunch;
    iso.start(relaunch, iso.folder.path() + QStringLiteral("/relauncher"), {QStringLiteral("stockle"), QStringLiteral("restart")});
    ASSERT_TRUE(relaunch.waitForStarted());
    QThread::msleep(600);
    EXPECT_EQ(LockOwner(iso.lock), old.processId()) << "a new copy started while the old one ran";
    old.terminate();
    ASSERT_TRUE(old.waitForFinished(5000));
    ASSERT_TRUE(relaunch.waitForFinished(15000));

    // Exactly one new copy runs and holds the guard.
    qint64 fresh = 0;
    for (int i = 0; i < 100; ++i) {
        const qint64 owner = LockOwner(iso.lock);
        if (owner != old.processId() && Alive(owner)) {
            fresh = owner;
            break;
        }
        QThread::msleep(50);
    }
    ASSERT_NE(fresh, 0) << "the program was not started again";
    QProcess third;
    iso.start(third, iso.program);
    ASSERT_TRUE(third.waitForFinished(5000));
    EXPECT_EQ(LockOwner(iso.lock), fresh);
    EXPECT_TRUE(Alive(fresh));
    ::kill(pid_t(fresh), SIGKILL);
}

} // namespace
