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

TEST(SingleCopy, SecondCopyEndsAtOnceAndTheFirstRunsOn)
{
    if (!QFile::exists(ProgramPath()))
        GTEST_SKIP() << "program not built";
    // A runtime folder of our own keeps the guard away from any copy the user is running.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // A copy of the program in a folder of its own: the first start writes its settings beside it.
    QTemporaryDir programDir;
    const QString program = programDir.path() + QStringLiteral("/stockle");
    ASSERT_TRUE(QFile::copy(ProgramPath(), program));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // Wait until the first copy holds the guard.
    const QString lock = runtime.path() + QStringLiteral("/EX_Mutex.lock");
    for (int i = 0; i < 100 && !QFile::exists(lock); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(lock));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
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
    const QString relauncher = qEnvironmentVariable("STOCKLE_BIN_DIR") + QStringLiteral("/relauncher");
    if (!QFile::exists(ProgramPath()) || !QFile::exists(relauncher))
        GTEST_SKIP() << "programs not built";
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QTemporaryDir programDir;
    const QString program = programDir.path() + QStringLiteral("/stockle");
    ASSERT_TRUE(QFile::copy(ProgramPath(), program));
    ASSERT_TRUE(QFile::copy(relauncher, programDir.path() + QStringLiteral("/relauncher")));
    const QString lock = runtime.path() + QStringLiteral("/EX_Mutex.lock");

    // The old copy runs.
    QProcess old;
    old.setProcessEnvironment(env);
    old.start(program, {});
    ASSERT_TRUE(old.waitForStarted());
    for (int i = 0; i < 100 && LockOwner(lock) != old.processId(); ++i)
        QThread::msleep(50);
    ASSERT_EQ(LockOwner(lock), old.processId());

    // It asks for a restart and ends a little later, still holding its guard meanwhile.
    QProcess relaunch;
    relaunch.setProcessEnvironment(env);
    relaunch.start(programDir.path() + QStringLiteral("/relauncher"), {QStringLiteral("stockle"), QStringLiteral("restart")});
    ASSERT_TRUE(relaunch.waitForStarted());
    QThread::msleep(600);
    EXPECT_EQ(LockOwner(lock), old.processId()) << "a new copy started while the old one ran";
    old.terminate();
    ASSERT_TRUE(old.waitForFinished(5000));
    ASSERT_TRUE(relaunch.waitForFinished(15000));

    // Exactly one new copy runs and holds the guard.
    qint64 fresh = 0;
    for (int i = 0; i < 100; ++i) {
        const qint64 owner = LockOwner(lock);
        if (owner != old.processId() && Alive(owner)) {
            fresh = owner;
            break;
        }
        QThread::msleep(50);
    }
    ASSERT_NE(fresh, 0) << "the program was not started again";
    QProcess third;
    third.setProcessEnvironment(env);
    third.start(program, {});
    ASSERT_TRUE(third.waitForFinished(5000));
    EXPECT_EQ(LockOwner(lock), fresh);
    EXPECT_TRUE(Alive(fresh));
    ::kill(pid_t(fresh), SIGKILL);
}

} // namespace
