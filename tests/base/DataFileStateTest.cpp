// A data file that could not be read is never written over until it was read again or the user
// chose to start it anew.
#include "base/DataFileState.h"

#include "base/Dates.h"
#include "base/Interaction.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Returns the file's bytes, or an empty array when it cannot be opened, so a missing file compares
// as empty instead of failing the test early.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Five lines, the fourth with a lead byte followed by a byte no character uses.
const QByteArray Broken = "a\r\nb\r\nc\r\n\x81\x20x\r\ne\r\n";

// Recorded read states outlive a single test unless reset, so they are cleared before and after
// each one; TearDown also drops the fixed clock that some tests set.
class DataFileStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFileReadStates(); }
    void TearDown() override
    {
        ResetFileReadStates();
        SetClockForTests({});
    }
    // Each test gets its own program folder, and a driver that gives scripted answers to questions
    // and records what was asked.
    TestProgramDir dir;
    ScriptedDriver driver;
};

TEST_F(DataFileStateTest, WhatTheLastReadingAllowsToWrite)
{
    // An empty content means the file is not created at all, so the "missing" case needs no extra
    // flag.
    struct Case {
        const char* name;
        QByteArray content;   // empty: no file
        bool mayWrite;
        FileReadState state;
    };
    const Case cases[] = {
        {"read whole", "a\r\nb\r\n", true, FileReadState::Loaded},
        {"missing", {}, true, FileReadState::Missing},
        {"broken", Broken, false, FileReadState::Failed},
    };
    // Each case uses a file named after the case, so states recorded for one case cannot affect
    // another.
    for (const Case& c : cases) {
        const QString path = dir.dataPath(QString::fromLatin1(c.name) + u".txt"_s);
        if (!c.content.isEmpty())
            dir.writeBytes(QString::fromLatin1(c.name) + u".txt"_s, c.content);
        // The read result is ignored here: only the state recorded for the path matters, and that
        // state decides whether the write that follows goes through.
        ReadDataFile(path);
        EXPECT_EQ(FileReadStatus(path).state, c.state) << c.name;
        const QString error = WriteDataFile(path, {u"new"_s});
        EXPECT_EQ(error.isEmpty(), c.mayWrite) << c.name;
        // A refused write must leave the broken bytes exactly as they were on disk.
        EXPECT_EQ(Bytes(path), c.mayWrite ? QByteArray("new\r\n") : c.content) << c.name;
    }
}

TEST_F(DataFileStateTest, TheRefusalNamesTheFileAndTheLine)
{
    const QString path = dir.writeBytes(u"品目Mas.txt"_s, Broken);
    EXPECT_FALSE(ReadDataFile(path).ok());
    // The bad byte pair in Broken sits on the fourth line, so the recorded line is 4.
    EXPECT_EQ(FileReadStatus(path).line, 4);
    const QString refusal = WriteOverRefusal(path);
    // The refusal names the file with native separators, followed by the line in Japanese wording,
    // so the user knows where to repair.
    EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(path) + u" の 4 行目"_s)) << refusal.toStdString();
    // The same file named another way is the same file.
    EXPECT_FALSE(WriteOverRefusal(dir.path() + u"/text/./品目Mas.txt"_s).isEmpty());
}

TEST_F(DataFileStateTest, ARepairedFileReadAgainOrOneThatIsGoneMayBeWritten)
{
    const QString path = dir.writeBytes(u"m.txt"_s, Broken);
    ReadDataFile(path);
    ASSERT_FALSE(WriteOverRefusal(path).isEmpty());
    dir.writeBytes(u"m.txt"_s, "fixed\r\n");
    // Repaired but not read again: still refused, the screen does not hold its data.
    EXPECT_FALSE(WriteOverRefusal(path).isEmpty());
    EXPECT_TRUE(ReadDataFile(path).ok());
    EXPECT_TRUE(WriteOverRefusal(path).isEmpty());

    // Second half: a broken file that was read and then deleted no longer blocks writing, because
    // nothing is left on disk to lose.
    dir.writeBytes(u"m.txt"_s, Broken);
    ReadDataFile(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(WriteOverRefusal(path).isEmpty());
}

TEST_F(DataFileStateTest, StartingAnewAsksNamingFileAndLineAndKeepsTheOldFile)
{
    // The clock is fixed so the keep name, which is the path plus a date-and-time suffix, is known
    // in advance.
    SetClockForTests(QDateTime(QDate(2026, 12, 15), QTime(13, 45, 1)));
    const QString path = dir.writeBytes(u"品目Mas.txt"_s, Broken);
    ReadDataFile(path);

    // Button 1 is NO: declining keeps the refusal and must not create the kept copy.
    driver.answerButton(1); // NO
    EXPECT_FALSE(AskStartFileAnew(u"品目マスタ－の登録"_s, path));
    ASSERT_EQ(driver.asked.size(), 1);
    const Question q = driver.asked[0];
    EXPECT_EQ(q.kind, Kind::Confirm);
    EXPECT_EQ(q.title, u"品目マスタ－の登録"_s);
    const QString text = q.lines.join(u'\n');
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"4 行目"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"品目Mas.txt.20261215-134501"_s)) << text.toStdString();
    EXPECT_FALSE(WriteOverRefusal(path).isEmpty());
    EXPECT_FALSE(QFile::exists(path + u".20261215-134501"_s));

    // Button 0 is OK: the old bytes are moved to the dated name and the state becomes StartedAnew,
    // which lets the next write through.
    driver.answerButton(0); // OK
    EXPECT_TRUE(AskStartFileAnew(u"品目マスタ－の登録"_s, path));
    EXPECT_EQ(FileReadStatus(path).state, FileReadState::StartedAnew);
    EXPECT_EQ(Bytes(path + u".20261215-134501"_s), Broken);
    EXPECT_EQ(WriteDataFile(path, {u"new"_s}), QString());
    EXPECT_EQ(Bytes(path), QByteArray("new\r\n"));
}

TEST_F(DataFileStateTest, AKeepNameThatIsTakenGetsACounter)
{
    SetClockForTests(QDateTime(QDate(2026, 12, 15), QTime(13, 45, 1)));
    const QString path = dir.dataPath(u"a.txt"_s);
    // With no file of that name, the keep name is the bare timestamp; once that name is taken,
    // "-1" is appended.
    EXPECT_EQ(DatedKeepName(path), path + u".20261215-134501"_s);
    dir.writeBytes(u"a.txt.20261215-134501"_s, "x");
    EXPECT_EQ(DatedKeepName(path), path + u".20261215-134501-1"_s);
}

} // namespace
