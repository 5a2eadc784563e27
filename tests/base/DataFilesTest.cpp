/*
 * Checks the names derived from the program folder and the clock: the fixed folders and files, the
 * current stocktake (.zik) and order (.ord) names, and the three-digit counter that dated names
 * get when a name is taken. Also checks the offer to switch a hand-chosen name to the dated one,
 * and the save and open choosers, which always return a path inside the data folder. FixedDay pins
 * the day so that dated names are predictable. ScriptedDriver stands in for the user: it answers
 * each question with the scripted button or text and records the question for inspection.
 */
#include "base/DataFiles.h"

#include "base/Dates.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a QString from a UTF-16 literal so Japanese names compare exactly.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

// Pins the clock for the lifetime of a test and restores it in the destructor, so an early return
// from a failed assertion still cleans up.
struct FixedDay {
    FixedDay() { SetClockForTests(QDateTime(QDate(2006, 12, 14), QTime(9, 0))); }
    ~FixedDay() { SetClockForTests({}); }
};

// Creates an empty file; the ASSERT only leaves this helper, so the calling test keeps running
// after a failure.
void Touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(DataFiles, NamesFollowTheProgramFolder)
{
    FixedDay day;
    TestProgramDir dir;
    // The global names are read after TestProgramDir is built: they follow the folder it sets up,
    // not a fixed location.
    EXPECT_EQ(ProgramDir, dir.path());
    EXPECT_EQ(DataDir, dir.path() + QStringLiteral("/text"));
    EXPECT_EQ(ScrJpgDir, dir.path() + QStringLiteral("/ScrJpg"));
    EXPECT_EQ(BasicInfoFile, DataDir + S(u"/Prg基本.txt"));
    EXPECT_EQ(CategoryFile, DataDir + S(u"/棚卸分類.txt"));
    EXPECT_EQ(MasterFile, DataDir + S(u"/品目Mas.txt"));
    EXPECT_EQ(StocktakeExt, QStringLiteral("zik"));
    EXPECT_EQ(OrderExt, QStringLiteral("ord"));
    // The current files are named by the day as two-digit year, month and day, so the fixed day
    // gives 061214.
    EXPECT_EQ(CurrentStocktakeFile, DataDir + QStringLiteral("/061214.zik"));
    EXPECT_EQ(CurrentOrderFile, DataDir + QStringLiteral("/061214.ord"));
    EXPECT_EQ(DataPath(QStringLiteral("a.zik")), DataDir + QStringLiteral("/a.zik"));
}

TEST(DataFiles, DatedNamesCountUpWhenTaken)
{
    FixedDay day;
    TestProgramDir dir;
    const QString folder = DataDir + u'/';
    // The first free name is the bare date; once it is taken, 001 and then 002 follow. The lines
    // below show that the extension is accepted with or without a leading dot, and the folder with
    // or without a trailing slash.
    EXPECT_EQ(DatedFileName(folder, QStringLiteral("zik")), folder + QStringLiteral("061214.zik"));
    Touch(folder + QStringLiteral("061214.zik"));
    EXPECT_EQ(DatedFileName(folder, QStringLiteral(".zik")), folder + QStringLiteral("061214001.zik"));
    Touch(folder + QStringLiteral("061214001.zik"));
    EXPECT_EQ(DatedFileName(DataDir, QStringLiteral("zik")), folder + QStringLiteral("061214002.zik"));
    // Another extension is free.
    EXPECT_EQ(DatedFileName(folder, QStringLiteral("ord")), folder + QStringLiteral("061214.ord"));
    // Re-resolving recomputes the current names.
    ResolveDataFiles();
    // After both names are taken, resolving again moves the current stocktake file to counter 002.
    EXPECT_EQ(CurrentStocktakeFile, folder + QStringLiteral("061214002.zik"));
}

TEST(DataFiles, AllCountersTakenGivesTheLast)
{
    FixedDay day;
    TestProgramDir dir;
    const QString folder = DataDir + u'/';
    Touch(folder + QStringLiteral("061214.ord"));
    // The bare name and all 999 counters exist, and the result is the last counter, 999, rather
    // than an empty name or a four-digit counter.
    for (int n = 1; n <= 999; ++n)
        Touch(folder + QStringLiteral("061214%1.ord").arg(n, 3, 10, QChar(u'0')));
    EXPECT_EQ(DatedFileName(folder, QStringLiteral("ord")), folder + QStringLiteral("061214999.ord"));
}

TEST(OfferDatedName, AsksOnlyForNamesWithoutLeadingDigit)
{
    FixedDay day;
    TestProgramDir dir;
    ScriptedDriver driver;
    // A name that already starts with a digit comes back unchanged, and no question is asked.
    const QString dated = DataPath(QStringLiteral("061214.zik"));
    EXPECT_EQ(OfferDatedName(dated), dated);
    EXPECT_TRUE(driver.asked.isEmpty());

    const QString named = DataPath(S(u"棚卸 12月.zik"));
    // OK (button 0) swaps the name for the dated one. The question shows both names with a blank
    // line between, and its default button is NO.
    driver.answerButton(0);
    EXPECT_EQ(OfferDatedName(named), dated);
    ASSERT_EQ(driver.asked.size(), 1);
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::Confirm);
    EXPECT_EQ(q.title, S(u"確認"));
    EXPECT_EQ(q.lines, (QStringList{S(u"現在のﾌｧｲﾙ名は「棚卸 12月.zik」です。"), S(u"日付けﾌｧｲﾙ名に変更する事もできます。"),
                                    QString(), S(u"日付けﾌｧｲﾙ名「061214.zik」に変更しますか？")}));
    EXPECT_EQ(q.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("NO")}));
    EXPECT_EQ(q.defaultButton, 1);

    // NO, and closing without a button (-1), both keep the chosen name.
    driver.answerButton(1);
    EXPECT_EQ(OfferDatedName(named), named);
    driver.answerButton(-1);
    EXPECT_EQ(OfferDatedName(named), named);
}

TEST(FileChoosers, AlwaysPlaceTheChosenNameInTheDataFolder)
{
    TestProgramDir dir;
    ScriptedDriver driver;
    QString path = DataPath(QStringLiteral("old.zik"));
    // The answer points into another folder; only its file name is kept, and it is placed under
    // the data folder.
    driver.answerText(QStringLiteral("/somewhere/else/new.zik"));
    EXPECT_TRUE(ChooseSaveFile(QStringLiteral("zik"), path));
    EXPECT_EQ(path, DataPath(QStringLiteral("new.zik")));
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::SaveFile);
    // The dialog starts in the data folder with a filter and suffix built from the extension,
    // proposes the current file name, and asks before overwriting.
    EXPECT_EQ(q.extra.value(QStringLiteral("folder")).toString(), DataDir);
    EXPECT_EQ(q.extra.value(QStringLiteral("filter")).toString(), QStringLiteral("Text (*.zik)"));
    EXPECT_EQ(q.extra.value(QStringLiteral("defaultSuffix")).toString(), QStringLiteral("zik"));
    EXPECT_EQ(q.extra.value(QStringLiteral("fileName")).toString(), QStringLiteral("old.zik"));
    EXPECT_TRUE(q.extra.value(QStringLiteral("confirmOverwrite")).toBool());

    // Cancelling returns false and leaves the path from the previous choice untouched.
    driver.answerButton(-1);
    EXPECT_FALSE(ChooseSaveFile(QStringLiteral("zik"), path));
    EXPECT_EQ(path, DataPath(QStringLiteral("new.zik")));
}

TEST(FileChoosers, OpenProposesOnlyAnExistingFile)
{
    TestProgramDir dir;
    ScriptedDriver driver;
    QString path = DataPath(QStringLiteral("gone.ord"));
    driver.answerText(DataPath(QStringLiteral("x.ord")));
    EXPECT_TRUE(ChooseOpenFile(QStringLiteral("ord"), path));
    EXPECT_EQ(driver.last().kind, Kind::OpenFile);
    // A proposed file that does not exist is not offered to the open dialog; the existing one
    // below is.
    EXPECT_EQ(driver.last().extra.value(QStringLiteral("fileName")).toString(), QString());
    EXPECT_EQ(path, DataPath(QStringLiteral("x.ord")));

    Touch(DataPath(QStringLiteral("here.ord")));
    path = DataPath(QStringLiteral("here.ord"));
    driver.answerButton(-1);
    EXPECT_FALSE(ChooseOpenFile(QStringLiteral("ord"), path));
    EXPECT_EQ(driver.last().extra.value(QStringLiteral("fileName")).toString(), QStringLiteral("here.ord"));
    EXPECT_EQ(path, DataPath(QStringLiteral("here.ord")));
}

} // namespace
