// The sample choice: what it offers, what it installs, and that a cancel touches nothing.
#include "DataTestSupport.h"

#include "base/Choices.h"
#include "base/DataFiles.h"
#include "data/SampleData.h"
#include "support/ScriptedDriver.h"

#include <QDir>

namespace {

// Each test gets two sample folders beside the program in dir->path() and a data file old.zik that
// stands for data already in place; an install must remove it, and a cancel must leave it.
class SampleChoice : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Two small sample folders beside the program; the clinic one has a sub-folder.
        QDir program(dir->path());
        // mkpath also makes any missing parent folders, so the clinic set's tree sub-folder needs
        // only the one call.
        program.mkpath(u"食材T"_s);
        program.mkpath(u"医材T/tree"_s);
        write(program.filePath(u"食材T/品目Mas.txt"_s), "kitchen");
        write(program.filePath(u"医材T/品目Mas.txt"_s), "clinic");
        write(program.filePath(u"医材T/tree/分類AB.tvt"_s), "tree");
        dir->writeData(u"old.zik"_s, {u"1,2"_s});
    }
    // A failed open ends only this helper through ASSERT_TRUE, because a void function returns
    // there; SetUp still goes on.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Lists files only, sorted by name, so sub-folders never show up and callers compare against a
    // sorted list.
    QStringList dataFiles() const
    {
        QStringList names = QDir(DataDir).entryList(QDir::Files, QDir::Name);
        return names;
    }
    ScriptedDriver driver;
};

// Answer -1 closes the dialog both times. The two-set form and the form with 中止 as a third line
// both return false, and each call asks exactly one question.
TEST_F(SampleChoice, OffersTheTwoSetsOrThreeWithCancel)
{
    driver.answerButton(-1);
    driver.answerButton(-1);
    EXPECT_FALSE(ChooseSampleData(false));
    EXPECT_FALSE(ChooseSampleData(true));
    ASSERT_EQ(driver.asked.size(), 2);
    for (const Question& q : driver.asked) {
        EXPECT_EQ(q.kind, Kind::WorkMode);
        EXPECT_EQ(q.title, u"サンプルデ－タの選択"_s);
        EXPECT_EQ(q.extra.value(u"markerColor"_s).toInt(), 0x0000FF);
        EXPECT_EQ(q.extra.value(u"helpTopic"_s).toString(), QString());
    }
    EXPECT_EQ(driver.asked[0].lines, (QStringList{u"食材サンプル"_s, u"医材サンプル"_s}));
    EXPECT_EQ(driver.asked[1].lines, (QStringList{u"食材サンプル"_s, u"医材サンプル"_s, u"中止"_s}));
}

TEST_F(SampleChoice, TheChosenSetReplacesTheDataFolder)
{
    struct Case {
        int choice;
        QStringList files;
        QByteArray master;
    };
    // Choice 1's files come from two folder levels, and both end up as one flat, name-sorted list.
    const Case cases[] = {
        {0, {u"品目Mas.txt"_s}, "kitchen"},
        // Files of sub-folders land directly in the data folder.
        {1, {u"分類AB.tvt"_s, u"品目Mas.txt"_s}, "clinic"},
    };
    for (const Case& c : cases) {
        // old.zik is written anew each round, so each install must remove it again rather than
        // pass on the last round's result.
        dir->writeData(u"old.zik"_s, {u"1,2"_s});
        driver.answerButton(c.choice);
        EXPECT_TRUE(ChooseSampleData(false)) << c.choice;
        QStringList expected = c.files;
        expected.sort();
        EXPECT_EQ(dataFiles(), expected) << c.choice;
        EXPECT_EQ(fileBytes(DataPath(u"品目Mas.txt"_s)), c.master);
    }
}

TEST_F(SampleChoice, CancelOrClosingInstallsNothing)
{
    // Answer 2 picks the third line, 中止, and -1 closes the dialog; neither may change the data
    // folder.
    for (int answer : {2, -1}) {
        driver.answerButton(answer);
        EXPECT_FALSE(ChooseSampleData(true)) << answer;
        EXPECT_EQ(dataFiles(), QStringList{u"old.zik"_s}) << answer;
    }
}

} // namespace
