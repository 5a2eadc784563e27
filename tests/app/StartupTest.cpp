#include "app/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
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

} // namespace
