// Start-up: the first-start sample offer and what the screens find loaded afterwards.
#include "AppTestSupport.h"

#include "app/Startup.h"
#include "base/Choices.h"
#include "base/DataFiles.h"
#include "master/VtMasF.h"
#include "sheet/GridUtils.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

using Startup = AppTest;

TEST_F(Startup, TheSamplesAreOfferedOnceWithTwoChoices)
{
    driver.answerButton(-1);  // closed without a choice
    EXPECT_TRUE(IsFirstStart());
    EXPECT_TRUE(OfferSamplesOnFirstStart());
    EXPECT_FALSE(IsFirstStart());
    EXPECT_FALSE(OfferSamplesOnFirstStart());
    ASSERT_EQ(driver.askedCount(Kind::WorkMode), 1);
    EXPECT_EQ(driver.last().lines, (QStringList{u"食材サンプル"_s, u"医材サンプル"_s}));
    EXPECT_EQ(ReadSettingText(u"Start"_s, u"SampleOffered"_s), u"1"_s);
}

TEST_F(Startup, DataAlreadyInTheDataFolderIsNeverOfferedAway)
{
    // A settings file lost or deleted must not make the sample offer, which has no cancel and
    // clears the data folder, come back over the user's own data.
    ResolveDataFiles();
    ASSERT_TRUE(QDir().mkpath(DataDir));
    QFile basic(BasicInfoFile);
    ASSERT_TRUE(basic.open(QIODevice::WriteOnly));
    basic.write("own data\r\n");
    basic.close();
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
    EXPECT_FALSE(TanaBase.Company.Name.isEmpty());
    EXPECT_GT(CategoryTree.count(), 1);
    EXPECT_GT(MasterList.size(), 10);
    EXPECT_EQ(MasterNameIndex.size(), MasterList.size());
}

TEST_F(Startup, MissingDataFilesAreReportedAndStartUpGoesOn)
{
    LoadStartupData();
    EXPECT_GE(driver.askedCount(Kind::Notice), 1);
    EXPECT_TRUE(MasterList.isEmpty());
}

TEST_F(Startup, ScreensAreCreatedWithTheMenuFirst)
{
    auto screens = CreateScreens(nullptr);
    ASSERT_TRUE(screens->menu);
    ASSERT_TRUE(screens->calc);
    EXPECT_EQ(DataDir, QDir(dir->path()).filePath(u"text"_s));
}

TEST_F(Startup, TheItemMasterEntryShowsTheMasterOfTheSampleModally)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    OfferSamplesOnFirstStart();
    auto screens = CreateScreens(nullptr);
    ASSERT_TRUE(screens->master);
    TVtMasF* master = screens->master.get();
    const QStringList before = MasterList;
    bool wasModal = false;
    int shownRows = 0;
    QTimer::singleShot(0, master, [&] {
        wasModal = QApplication::activeModalWidget() == master;
        shownRows = LastUsedRow(master->TInpSgFm1->SGridEx1->grid());
        master->TInpSgFm1->FormAbortBtn->click();
    });
    screens->menu->MMen(2);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(shownRows, before.size());
    EXPECT_FALSE(master->isVisible());
    EXPECT_EQ(MasterList.size(), before.size());
    EXPECT_EQ(driver.askedCount(Kind::Notice), 0) << driver.last().lines.join(u' ').toStdString();
}

} // namespace
