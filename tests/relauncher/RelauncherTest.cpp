/*
 * Tests the relauncher both through its functions and as the built program run in a child process.
 * PlanRelaunch and ResolveProgram are checked directly: a plan needs a program and one argument,
 * each kept whole even with blanks, and a bare name is looked up beside the relauncher before the
 * search path. The RealRelauncher fixture starts the binary from STOCKLE_BIN_DIR with its own
 * runtime folder and the offscreen platform, and hands it a shell helper. The helper writes its
 * argument count, its first argument and a nanosecond start time to a side file, which the fixture
 * polls. A lock file in the runtime folder plays the old copy still running, so the tests can
 * check that the helper starts only after the lock is released and that the waiting relauncher's
 * output and error lead to /dev/null.
 */
#include "relauncher/Relauncher.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(PlanRelaunch, NeedsTwoArgumentsAndKeepsThemWhole)
{
    // With zero or one argument the plan starts nothing.
    EXPECT_FALSE(PlanRelaunch({}).start);
    EXPECT_FALSE(PlanRelaunch({QStringLiteral("stockle")}).start);
    const RelaunchPlan p = PlanRelaunch({QStringLiteral("my prog"), QStringLiteral("a b")});
    EXPECT_TRUE(p.start);
    EXPECT_EQ(p.program, QStringLiteral("my prog"));
    EXPECT_EQ(p.argument, QStringLiteral("a b"));
}

TEST(ResolveProgram, BesideTheRelauncherFirst)
{
    QTemporaryDir dir;
    const QString beside = dir.filePath(QStringLiteral("stockle"));
    QFile f(beside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Only the owner execute bit is added; the file must count as executable to be found beside
    // the relauncher.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    EXPECT_EQ(ResolveProgram(QStringLiteral("stockle"), dir.path()), beside);
    // With nothing of that name beside the relauncher, the result is whatever the standard
    // executable search finds.
    EXPECT_EQ(ResolveProgram(QStringLiteral("sh"), dir.path()), QStandardPaths::findExecutable(QStringLiteral("sh")));
    // An absolute path comes back as given, even though no such file exists.
    EXPECT_EQ(ResolveProgram(QStringLiteral("/abs/prog"), dir.path()), QStringLiteral("/abs/prog"));
}

// Runs the real relauncher against a helper script that records its argument and start time.
class RealRelauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        binary_ = qEnvironmentVariable("STOCKLE_BIN_DIR") + QStringLiteral("/relauncher");
        // The test is skipped rather than failed when the binary is not in STOCKLE_BIN_DIR.
        if (!QFile::exists(binary_))
            GTEST_SKIP() << "relauncher not built";
        // Limits the runtime folder to its owner, as the XDG base directory rules expect of
        // XDG_RUNTIME_DIR.
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString makeHelper(const QString& name)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The helper writes "count|first argument|" followed by the current time in nanoseconds to
        // a file named after itself plus .out, for example "1|second word|<ns>".
        f.write("#!/bin/sh\nprintf '%s|%s|' \"$#\" \"$1\" > \"$0.out\"\ndate +%s%N >> \"$0.out\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    bool run(const QStringList& args, int timeoutMs = 20000)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Pointing XDG_RUNTIME_DIR at the fixture's folder keeps the relauncher's lock there,
        // where the tests below take it themselves.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(binary_, args);
        // A run succeeds only if the process ends within the timeout and exits with code 0.
        return p.waitForFinished(timeoutMs) && p.exitCode() == 0;
    }

    static QString waitForOutput(const QString& helper, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QFile f(helper + QStringLiteral(".out"));
            if (f.open(QIODevice::ReadOnly)) {
                const QString s = QString::fromUtf8(f.readAll()).trimmed();
                // A finished record has exactly two bars and the time after the second. A file
                // read between the helper's two writes ends in a bar, so it is read again.
                if (s.count(u'|') == 2 && !s.endsWith(u'|'))
                    return s;
            }
            QThread::msleep(20);
        }
        // An empty result means the helper never ran, or never finished writing, within the wait.
        return {};
    }

    QString binary_;
    QTemporaryDir dir_;
    QTemporaryDir runtime_;
};

TEST_F(RealRelauncher, StartsTheProgramWithItsOneArgument)
{
    const QString helper = makeHelper(QStringLiteral("helper"));
    // Program and argument are passed as separate arguments, so "second word" must arrive as one
    // argument, blank included.
    ASSERT_TRUE(run({helper, QStringLiteral("second word")}));
    const QString out = waitForOutput(helper);
    EXPECT_TRUE(out.startsWith(QStringLiteral("1|second word|"))) << out.toStdString();
}

TEST_F(RealRelauncher, ProgramNameWithBlankIsOneProgram)
{
    // A blank in the script's own path must not split the program name.
    const QString helper = makeHelper(QStringLiteral("my helper"));
    ASSERT_TRUE(run({helper, QStringLiteral("x")}));
    EXPECT_TRUE(waitForOutput(helper).startsWith(QStringLiteral("1|x|")));
}

TEST_F(RealRelauncher, FewerThanTwoArgumentsStartNothing)
{
    const QString helper = makeHelper(QStringLiteral("helper"));
    ASSERT_TRUE(run({helper}));
    ASSERT_TRUE(run({}));
    // The pause gives a wrongly started helper time to write its file.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(helper + QStringLiteral(".out")));
}

TEST_F(RealRelauncher, WaitsUntilTheOldCopyHasEnded)
{
    const QString helper = makeHelper(QStringLiteral("helper"));
    // Play the old copy: hold the guard for a while, from another process's point of view.
    QLockFile guard(runtime_.path() + QStringLiteral("/EX_Mutex.lock"));
    ASSERT_TRUE(guard.tryLock(0));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(binary_, {helper, QStringLiteral("again")});
    ASSERT_TRUE(p.waitForStarted());
    // After 800 ms the relauncher must still be waiting, so no output file exists yet.
    QThread::msleep(800);
    EXPECT_FALSE(QFile::exists(helper + QStringLiteral(".out"))) << "started while the old copy still ran";
    // Taken just before unlocking and converted to nanoseconds, the unit of the helper's date
    // +%s%N, so the helper's start time may not be earlier.
    const qint64 releasedNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    guard.unlock();
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString out = waitForOutput(helper);
    ASSERT_TRUE(out.startsWith(QStringLiteral("1|again|"))) << out.toStdString();
    // Field 2 after splitting at the bars is the helper's start time.
    EXPECT_GE(out.section(u'|', 2).toLongLong(), releasedNs);
}

} // namespace

namespace {

// The starter ends right after starting the relauncher and may close the pipes it gave: the
// relauncher must not write into them while it waits.
TEST_F(RealRelauncher, OutputIsDetachedFromTheStartersPipes)
{
    const QString helper = makeHelper(QStringLiteral("helper"));
    QLockFile guard(runtime_.path() + QStringLiteral("/EX_Mutex.lock"));
    ASSERT_TRUE(guard.tryLock(0));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Plenty to say while it waits.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
    p.setProcessEnvironment(env);
    p.start(binary_, {helper, QStringLiteral("again")});
    ASSERT_TRUE(p.waitForStarted());
    // Both descriptors lead to the null device while the relauncher still waits.
    const QString fd = QStringLiteral("/proc/%1/fd/").arg(p.processId());
    QElapsedTimer t;
    t.start();
    // Polls for up to 3 seconds, since the redirection happens only after the process has started.
    while (t.elapsed() < 3000 && QFile::symLinkTarget(fd + u'1') != QStringLiteral("/dev/null"))
        QThread::msleep(20);
    EXPECT_EQ(QFile::symLinkTarget(fd + u'1'), QStringLiteral("/dev/null"));
    EXPECT_EQ(QFile::symLinkTarget(fd + u'2'), QStringLiteral("/dev/null"));
    // The starter goes away: its ends of the pipes close.
    p.closeReadChannel(QProcess::StandardOutput);
    p.closeReadChannel(QProcess::StandardError);
    QThread::msleep(300);
    guard.unlock();
    ASSERT_TRUE(p.waitForFinished(10000));
    // A normal exit with code 0 shows that the waiting relauncher was not ended by its logging.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(waitForOutput(helper).startsWith(QStringLiteral("1|again|")));
}

} // namespace
