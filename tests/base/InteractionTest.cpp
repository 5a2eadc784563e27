/*
 * Checks the message boxes, sounds, pointer helpers and InstanceGuard. Boxes and pointer calls go
 * through ScriptedDriver, which answers with the scripted button, or with none, and records each
 * Question, the sounds played, pointer moves and help topics. The InstanceGuard tests cover one
 * holder per name, taking over a lock file whose recorded process is gone, and a killed holder
 * leaving the guard free.
 */
#include "base/Interaction.h"

#include "base/InstanceGuard.h"
#include "support/ScriptedDriver.h"

#include <QFile>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

TEST(Messages, ConfirmBoxLinesFocusAndResultSound)
{
    ScriptedDriver driver;
    driver.answerButton(0);
    // Commas split the text into lines, and an empty piece gives a blank line; with no comma, the
    // space splits it. The third argument picks the default button: true gives 0, false gives 1.
    EXPECT_TRUE(ConfirmBox(QStringLiteral("T"), QStringLiteral("A,,B"), true));
    EXPECT_EQ(driver.last().lines, (QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")}));
    EXPECT_EQ(driver.last().defaultButton, 0);
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Ok});

    driver.answerButton(1);
    EXPECT_FALSE(ConfirmBox(QString(), S(u"登録 しますか？"), false));
    EXPECT_EQ(driver.last().lines, (QStringList{S(u"登録"), S(u"しますか？")}));
    EXPECT_EQ(driver.last().defaultButton, 1);
    EXPECT_EQ(driver.sounds, (QList<Sound>{Sound::Ok, Sound::Cancelled}));

    // Closed without a button counts as "not OK".
    EXPECT_FALSE(NoticeBox(QStringLiteral("T"), QStringLiteral("x")));
    EXPECT_EQ(driver.last().buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(driver.sounds.last(), Sound::Cancelled);
}

TEST(Messages, InfoAndYesNo)
{
    ScriptedDriver driver;
    InfoBox(S(u"残念！、ﾌﾟﾛﾊﾞｲﾀﾞ-に接続してから試してみてね。"));
    EXPECT_EQ(driver.last().kind, Kind::Info);
    driver.answerButton(0);
    EXPECT_TRUE(AskYesNo(QStringLiteral("?")));
    driver.answerButton(1);
    EXPECT_FALSE(AskYesNo(QStringLiteral("?")));
}

TEST(Sounds, TableAndSwitch)
{
    ScriptedDriver driver;
    // The table is indexed by the Sound value 0 to 8; values 0 and 2 share a file.
    const char16_t* files[] = {u"wNO.wav", u"wOK.wav", u"wNO.wav", u"wquest.wav", u"wArara.wav",
                               u"wclik.wav", u"wStart.wav", u"wDING.wav", u"wSubStart.WAV"};
    for (int n = 0; n <= 8; ++n)
        EXPECT_EQ(SoundFile(static_cast<Sound>(n)), S(files[n]));
    // The names keep the numbers of the table.
    EXPECT_EQ(static_cast<int>(Sound::Cancelled), 0);
    EXPECT_EQ(static_cast<int>(Sound::PointerMoved), 3);
    EXPECT_EQ(static_cast<int>(Sound::ScreenOpened), 8);
    // Values outside the table give an empty name, and playing one records no sound.
    EXPECT_EQ(SoundFile(static_cast<Sound>(9)), QString());
    EXPECT_EQ(SoundFile(static_cast<Sound>(-1)), QString());
    PlaySound(static_cast<Sound>(9));
    EXPECT_TRUE(driver.sounds.isEmpty());

    // With SoundOn false, direct plays, result sounds and the sound a box plays are all silent.
    SoundOn = false;
    PlaySound(Sound::Ok);
    PlayResult(true);
    driver.answerButton(0);
    ConfirmBox(QStringLiteral("T"), QStringLiteral("x"), true);
    EXPECT_TRUE(driver.sounds.isEmpty());
}

TEST(Pointer, TargetsAndHelp)
{
    const QRect r(100, 200, 80, 40);
    // Rect x 100, y 200, 80 by 40: modes 0 to 2 use centre x 140 with y 215, 220 and 225; mode 3
    // gives x 190, ten past the right edge, at the middle height.
    EXPECT_EQ(PointAtTarget(r, 0), QPoint(140, 215));
    EXPECT_EQ(PointAtTarget(r, 1), QPoint(140, 220));
    EXPECT_EQ(PointAtTarget(r, 2), QPoint(140, 225));
    EXPECT_EQ(PointAtTarget(r, 3), QPoint(190, 220));

    ScriptedDriver driver;
    PointAtRect(r, 2, QStringLiteral("OkBtn"));
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::PointerMoved});
    ASSERT_EQ(driver.pointerMoves.size(), 1);
    EXPECT_EQ(driver.pointerMoves[0].second, QStringLiteral("OkBtn"));
    PointAtXY(QPoint(10, 10));
    // The reported position is the point moved to plus 20 and 8.
    EXPECT_EQ(PointerPos(), QPoint(30, 18));

    ShowHelpTopic(QStringLiteral("HLP000001"));
    EXPECT_EQ(driver.helpTopics, QStringList{QStringLiteral("HLP000001")});
    EXPECT_EQ(driver.sounds.last(), Sound::Click);
    // Showing help plays Click and leaves the pointer where it was.
    EXPECT_EQ(PointerPos(), QPoint(30, 18));
}

TEST(InstanceGuard, OneHolderAtATime)
{
    const QString name = QStringLiteral("stockle-test-guard");
    InstanceGuard first(name);
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(InstanceGuard::isTaken(name));
    // Another process would fail; within one process a second guard is refused as well.
    InstanceGuard second(name);
    EXPECT_FALSE(second.tryAcquire());
    first.release();
    EXPECT_FALSE(InstanceGuard::isTaken(name));
    EXPECT_TRUE(second.tryAcquire());
}

TEST(InstanceGuard, LockOfADeadProcessIsTakenOver)
{
    const QString name = QStringLiteral("stockle-test-stale");
    QProcess p;
    p.start(QStringLiteral("true"), {});
    ASSERT_TRUE(p.waitForFinished());
    const qint64 deadPid = p.processId() ? p.processId() : 999999;
    QFile lock(InstanceGuard::lockPath(name));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock file lists the pid, a program name and this host on separate lines.
    lock.write(QByteArray::number(deadPid > 0 ? deadPid : 999999) + "\nstockle\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    InstanceGuard guard(name);
    EXPECT_TRUE(guard.tryAcquire());
}

TEST(InstanceGuard, AHolderThatIsKilledLeavesTheGuardFree)
{
    // Another process holds the guard's file locked, then dies without any clean-up.
    const QString name = QStringLiteral("stockle-test-killed");
    const QString path = InstanceGuard::lockPath(name);
    QProcess holder;
    // One process that locks the file and then waits on its input: killing it is the lock's only
    // end (a holder that forked a child for the waiting would share the lock with that child for
    // a moment after the fork).
    holder.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>\"$0\" && flock -n 9 && exec cat"), path});
    ASSERT_TRUE(holder.waitForStarted());
    // Waits up to ten seconds for the holder to take the lock before going on.
    const QDeadlineTimer deadline(10000);
    while (!InstanceGuard::isTaken(name) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(InstanceGuard::isTaken(name));
    InstanceGuard guard(name);
    EXPECT_FALSE(guard.tryAcquire());
    holder.kill();
    // The kernel drops a flock when the last descriptor holding it closes, so the kill alone frees
    // the guard.
    ASSERT_TRUE(holder.waitForFinished());
    // Its end released the lock: nothing left over to judge or take over.
    EXPECT_FALSE(InstanceGuard::isTaken(name));
    EXPECT_TRUE(guard.tryAcquire());
}

} // namespace
