// Start-up: the first-start sample offer and what the screens find loaded afterwards.
#include "AppTestSupport.h"

#include "app/Startup.h"
#include "base/Choices.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/DataFolderLock.h"
#include "baseinfo/VtSysF.h"
#include "controls/CuteButton.h"
#include "data/BasicInfo.h"
#include "dialogs/CompJFm.h"
#include "dialogs/FormChFm.h"
#include "master/VtMasF.h"
#include "print/PrintCanvas.h"
#include "print/PrintSettings.h"
#include "order/VtOrdaF.h"
#include "stocktake/VtOrosiF.h"
#include "dialogs/PCalcF.h"
#include "support/WhenModal.h"
#include "sheet/GridUtils.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using Startup = AppTest;

// The sample offer is a WorkMode question whose two lines name the samples. A result of true means
// the offer was made, not that a sample went in: answerButton(-1) closes it unanswered, so
// IsFirstStart stays true and the next start asks again.
TEST_F(Startup, TheSamplesAreOfferedUntilTheDataFolderHoldsData)
{
    copySample(u"食材T"_s);
    driver.answerButton(-1);  // closed without a choice
    EXPECT_TRUE(IsFirstStart());
    EXPECT_TRUE(OfferSamplesOnFirstStart());
    ASSERT_EQ(driver.askedCount(Kind::WorkMode), 1);
    EXPECT_EQ(driver.last().lines, (QStringList{u"食材サンプル"_s, u"医材サンプル"_s}));
    // Nothing was installed: the next start offers them again, and this time one is taken.
    EXPECT_TRUE(IsFirstStart());
    driver.answerButton(0);
    EXPECT_TRUE(OfferSamplesOnFirstStart());
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 2);
    EXPECT_FALSE(IsFirstStart());
    // Once a sample is in place, the offer returns false without asking, which is why the WorkMode
    // count stays at 2.
    EXPECT_FALSE(OfferSamplesOnFirstStart());
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 2);
}

TEST_F(Startup, ClosingTheFirstChoiceLeavesAWorkingEmptyDataFolder)
{
    // No data folder at all, as on a fresh installation.
    ASSERT_TRUE(QDir(DataDir).removeRecursively());
    // PrepareDataFolder makes the missing folder and returns a lock that is held for the rest of
    // the test. An empty result would mean the folder could not be claimed, as in the test for
    // another user below.
    std::unique_ptr<DataFolderLock> lock = PrepareDataFolder();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(QFileInfo(DataDir).isDir());
    driver.answerButton(-1);
    OfferSamplesOnFirstStart();
    LoadStartupData();
    // A folder with no files at all counts as new data rather than lost files, so nothing is
    // reported; the "none" case below checks the same rule.
    EXPECT_EQ(driver.askedCount(Kind::Notice), 0) << driver.last().lines.join(u' ').toStdString();
    // Registering the first items works.
    MasterList = QStringList{u"1,塩,ｼｵ,調味料,袋,,90,1,2,3,,,"_s};
    // SaveMasterList returns an empty string on success; a non-empty string is the error text, as
    // the broken-master test relies on.
    EXPECT_EQ(SaveMasterList(), QString());
}

TEST_F(Startup, ADataFolderInUseByAnotherUserEndsTheProgramUntouched)
{
    dir->writeData(u"品目Mas.txt"_s, {u"1,塩"_s});
    // This leftover is named like a save's temporary copy. It must survive too, because nothing in
    // the folder is touched while another user holds it.
    dir->writeBytes(u"品目Mas.txt.a1B2c3"_s, "half a save of another user");
    DataLockHolder other = DataFolderLock::Me();
    other.user = u"hanako"_s;
    other.host = u"front-desk-pc"_s;
    // The lock file is written in the program's own format, naming another user and host, as if
    // that user's program were running.
    dir->writeBytes(DataFolderLock::FileName(), DataFolderLock::Format(other));
    const QStringList before = QDir(DataDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    // The start is refused, and the notice names who holds the folder. The listing, hidden files
    // included, is unchanged, so neither the leftover nor the other user's lock file was removed
    // or rewritten.
    EXPECT_FALSE(PrepareDataFolder());
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    const QString text = driver.last().lines.join(u' ');
    EXPECT_TRUE(text.contains(u"hanako"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"front-desk-pc"_s)) << text.toStdString();
    EXPECT_EQ(QDir(DataDir).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
}

TEST_F(Startup, PreparingTheDataFolderRemovesLeftoversOfInterruptedSaves)
{
    dir->writeData(u"品目Mas.txt"_s, {u"1,塩"_s});
    // A leftover is recognised by its name, the master's name with a suffix, not by its size; even
    // a full-size copy is removed.
    dir->writeBytes(u"品目Mas.txt.a1B2c3"_s, "a full-size copy");
    std::unique_ptr<DataFolderLock> lock = PrepareDataFolder();
    ASSERT_TRUE(lock);
    // While the lock is held, its own file sits in the folder, listed by name beside the master.
    EXPECT_EQ(QDir(DataDir).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{DataFolderLock::FileName(), u"品目Mas.txt"_s}));
    lock->release();
    // Releasing the lock removes its file and leaves only the data.
    EXPECT_EQ(QDir(DataDir).entryList(QDir::Files | QDir::Hidden), QStringList{u"品目Mas.txt"_s});
}

TEST_F(Startup, DataAlreadyInTheDataFolderIsNeverOfferedAway)
{
    // A settings file lost or deleted must not make the sample offer, which has no cancel and
    // clears the data folder, come back over the user's own data.
    ResolveDataFiles();
    // The folder is made by hand so that the basic information file can be written into it before
    // any start-up step runs.
    ASSERT_TRUE(QDir().mkpath(DataDir));
    QFile basic(BasicInfoFile);
    ASSERT_TRUE(basic.open(QIODevice::WriteOnly));
    basic.write("own data\r\n");
    basic.close();
    // answerButton(0) would take the first sample if the offer were made. The WorkMode count of 0
    // and the unchanged bytes show that it was not.
    driver.answerButton(0);
    EXPECT_FALSE(IsFirstStart());
    EXPECT_FALSE(OfferSamplesOnFirstStart());
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 0);
    ASSERT_TRUE(basic.open(QIODevice::ReadOnly));
    EXPECT_EQ(basic.readAll(), QByteArray("own data\r\n"));
}

TEST_F(Startup, AChosenSampleIsLoadedAsTheBasicInformationScreenWould)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    EXPECT_TRUE(OfferSamplesOnFirstStart());
    LoadStartupData();
    EXPECT_EQ(driver.askedCount(Kind::Notice), 0) << driver.last().lines.join(u' ').toStdString();
    // These are the globals the basic information screen relies on: a company name, a category
    // tree with more than one node, and a master whose name index has one entry per row.
    EXPECT_FALSE(TanaBase.Company.Name.isEmpty());
    EXPECT_GT(CategoryTree.count(), 1);
    EXPECT_GT(MasterList.size(), 10);
    EXPECT_EQ(MasterNameIndex.size(), MasterList.size());
}

TEST_F(Startup, OnlyADataFolderThatLostSomeFilesReportsThem)
{
    struct Case {
        const char* name;
        QStringList present;
        int notices;
    };
    // An empty folder is new data and reports nothing. Once the master is present, the missing
    // files are reported: adding the tree file takes the notices from 2 down to 1.
    const Case cases[] = {
        {"none: new empty data", {}, 0},
        {"master only", {u"品目Mas.txt"_s}, 2},
        {"master and tree", {u"品目Mas.txt"_s, u"棚卸分類.txt"_s}, 1},
    };
    for (const Case& c : cases) {
        driver.clear();
        // The master globals are cleared for each case, so a master loaded by an earlier case
        // cannot stand in for a missing one.
        ResetItemMaster();
        QDir(DataDir).removeRecursively();
        QDir().mkpath(DataDir);
        for (const QString& name : c.present)
            dir->writeData(name, name == u"棚卸分類.txt"_s ? QStringList{u"全体"_s} : QStringList{u"1,塩"_s});
        LoadStartupData();
        EXPECT_EQ(driver.askedCount(Kind::Notice), c.notices) << c.name;
    }
}

TEST_F(Startup, ABrokenMasterIsReportedAndNeverWrittenOver)
{
    const QByteArray broken = "1,a\r\n\x81\x20\r\n";
    dir->writeBytes(u"品目Mas.txt"_s, broken);
    // The master cannot be read, so the list stays empty. The later save then refuses with an
    // error instead of writing that empty list over the file, whose bytes stay exactly as written.
    LoadStartupData();
    EXPECT_TRUE(MasterList.isEmpty());
    EXPECT_FALSE(SaveMasterList().isEmpty());
    QFile f(MasterFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), broken);
}

TEST_F(Startup, OnlyTheMenuIsBuiltAtStartTheOtherScreensWhenFirstNeeded)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    OfferSamplesOnFirstStart();
    auto screens = CreateScreens(nullptr);
    ASSERT_TRUE(screens->menu);
    // The data folder is the text folder inside the test directory.
    EXPECT_EQ(DataDir, QDir(dir->path()).filePath(u"text"_s));
    // The start-up data are loaded all the same.
    EXPECT_FALSE(TanaBase.Company.Name.isEmpty());
    EXPECT_GT(MasterList.size(), 10);
    EXPECT_FALSE(screens->sys.isBuilt());
    EXPECT_FALSE(screens->calc.isBuilt());
    EXPECT_FALSE(screens->seleCode.isBuilt());
    EXPECT_FALSE(screens->master.isBuilt());
    EXPECT_FALSE(screens->stocktake.isBuilt());
    EXPECT_FALSE(screens->order.isBuilt());
    // Built once, then the same screen every time.
    TPCalcF* calc = screens->calc.get();
    ASSERT_TRUE(calc);
    EXPECT_EQ(screens->calc.get(), calc);
    EXPECT_EQ(screens->calc.built(), calc);
    EXPECT_FALSE(screens->master.isBuilt());
}

TEST_F(Startup, ThePrintColoursKeptByTheBasicInformationAreReadWithoutItsScreen)
{
    // Every table print uses them, whether or not the basic information screen is ever opened.
    PrintColours kept;
    kept.wakColor = 0x123456;
    kept.stpPrn = false;
    // CurrentPrintColours is a shared global. It is stored under the VtSysF key and then reset, so
    // finding the kept values after CreateScreens shows they were read back from storage, with no
    // screen built.
    CurrentPrintColours() = kept;
    WritePrintColours(u"VtSysF"_s);
    CurrentPrintColours() = PrintColours{};
    auto screens = CreateScreens(nullptr);
    EXPECT_FALSE(screens->sys.isBuilt());
    EXPECT_EQ(CurrentPrintColours(), kept);
    // A screen never opened writes nothing back at the end, so they stay as kept.
    CurrentPrintColours() = PrintColours{};
    // Destroying the screens stands for the end of the program. Reading the colours again
    // afterwards shows that nothing was written back over the stored values.
    screens.reset();
    ReadPrintColours(u"VtSysF"_s);
    EXPECT_EQ(CurrentPrintColours(), kept);
    // The global is reset so that later tests start from the default colours.
    CurrentPrintColours() = PrintColours{};
}

TEST_F(Startup, TheItemMasterEntryBuildsAndShowsTheMasterOfTheSampleModally)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    OfferSamplesOnFirstStart();
    auto screens = CreateScreens(nullptr);
    ASSERT_FALSE(screens->master.isBuilt());
    const QStringList before = MasterList;
    TVtMasF* master = nullptr;
    bool wasModal = false;
    int shownRows = 0;
    // WhenModal runs its callback once the next modal window appears, while MMen is still inside
    // that window's loop. That is why the built master can be inspected there, before MMen
    // returns.
    WhenModal([&](QWidget* w) {
        master = screens->master.built();
        ASSERT_TRUE(master);
        wasModal = w == master;
        shownRows = LastUsedRow(master->TInpSgFm1->SGridEx1->grid());
        // Aborting closes the master without registering, so MasterList keeps its size and no
        // notice is raised.
        master->TInpSgFm1->FormAbortBtn->click();
    });
    screens->menu->MMen(MenuEntry::ItemMaster);
    ASSERT_TRUE(master);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(shownRows, before.size());
    EXPECT_FALSE(master->isVisible());
    EXPECT_EQ(MasterList.size(), before.size());
    EXPECT_EQ(driver.askedCount(Kind::Notice), 0) << driver.last().lines.join(u' ').toStdString();
    // The second visit shows the same screen again.
    TVtMasF* again = nullptr;
    // qobject_cast confirms the second modal window is a TVtMasF, so the comparison checks it is
    // the very object built on the first visit.
    WhenModal([&](QWidget* w) {
        again = qobject_cast<TVtMasF*>(w);
        w->close();
    });
    screens->menu->MMen(MenuEntry::ItemMaster);
    EXPECT_EQ(again, master);
}

TEST_F(Startup, TheSheetsItemMasterHooksShowAMasterNeverOpened)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    OfferSamplesOnFirstStart();
    auto screens = CreateScreens(nullptr);
    struct Case {
        const char* sheet;
        std::function<void()>* hook;
    };
    // The hooks are static slots on the sheet classes. Keeping pointers to them lets one loop call
    // either hook without building its sheet.
    const Case cases[] = {{"stocktake", &TVtOrosiF::ItemMasterHook()}, {"order", &TVtOrdaF::ItemMasterHook()}};
    for (const Case& c : cases) {
        // Each case starts from a program whose master was never built.
        screens.reset();
        screens = CreateScreens(nullptr);
        ASSERT_FALSE(screens->master.isBuilt()) << c.sheet;
        ASSERT_TRUE(bool(*c.hook)) << c.sheet;
        int shownRows = -1;
        WhenModal([&](QWidget* w) {
            TVtMasF* master = screens->master.built();
            EXPECT_EQ(w, master) << c.sheet;
            if (master)
                shownRows = LastUsedRow(master->TInpSgFm1->SGridEx1->grid());
            w->close();
        });
        (*c.hook)();
        EXPECT_EQ(shownRows, MasterList.size()) << c.sheet;
        // Calling a sheet's hook opens the master without building either sheet.
        EXPECT_FALSE(screens->stocktake.isBuilt()) << c.sheet;
        EXPECT_FALSE(screens->order.isBuilt()) << c.sheet;
    }
    // Gone with the screens: nothing can build a master of screens that no longer exist.
    screens.reset();
    EXPECT_FALSE(bool(TVtOrosiF::ItemMasterHook()));
    EXPECT_FALSE(bool(TVtOrdaF::ItemMasterHook()));
    EXPECT_FALSE(bool(TVtMenuF::BeforeRestartHook()));
}

TEST_F(Startup, TheBasicInformationEntryRestartsOnlyAfterRegistering)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    OfferSamplesOnFirstStart();
    auto screens = CreateScreens(nullptr);
    ASSERT_FALSE(screens->sys.isBuilt());
    QString shown;
    WhenModal([&](QWidget* w) {
        TVtSysF* sys = screens->sys.built();
        ASSERT_EQ(w, sys);
        // The company field is read while the screen is modal; it must match the loaded basic
        // information.
        shown = sys->CompJFm1->MeCName->text();
        sys->TFormChFm1->FormAbortBtn->click();
    });
    screens->menu->MMen(MenuEntry::BasicInformation);
    EXPECT_EQ(shown, TanaBase.Company.Name);
    // started records the program starts that were requested; leaving with abort requests none.
    EXPECT_TRUE(started.isEmpty());
    // The first button answers the question raised by the save that follows.
    driver.answerButton(0);
    WhenModal([&](QWidget*) { screens->sys->TFormChFm1->SaveBtn->click(); });
    screens->menu->MMen(MenuEntry::BasicInformation);
    // Only after this save does started fill up, holding 3 entries.
    EXPECT_EQ(started.size(), 3);
    EXPECT_EQ(driver.askedCount(Kind::Notice), 0) << driver.last().lines.join(u' ').toStdString();
    // Its restart asked no screen that was never opened.
    EXPECT_FALSE(screens->master.isBuilt());
    EXPECT_FALSE(screens->stocktake.isBuilt());
    EXPECT_FALSE(screens->order.isBuilt());
}

} // namespace
