// Work not registered: a stocktake killed mid-count is offered back at the next start and restored
// exactly; a damaged or stale recovery file is never brought back or written over; and quitting asks
// each screen that holds unregistered changes (and only those) its own registration question.
#include "AppTestSupport.h"

#include "app/Startup.h"
#include "app/VtMenuF.h"
#include "base/Choices.h"
#include "base/DataFiles.h"
#include "base/RowLine.h"
#include "base/ShiftJis.h"
#include "baseinfo/VtSysF.h"
#include "master/VtMasF.h"
#include "order/VtOrdaF.h"
#include "sheet/GridModel.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"
#include "sheet/SheetRecovery.h"
#include "stocktake/StocktakeFile.h"
#include "stocktake/VtOrosiF.h"
#include "support/WhenModal.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString RegisterStocktake = u"棚卸表を登録しますか。？"_s;
const QString RegisterOrder = u"発注表を登録しますか。？"_s;
const QString RegisterMaster = u"品目マスタ－を登録しますか。？"_s;
const QString RegisterBasicInfo = u"基本情報を登録しますか。？"_s;
const QString RecoveryOffer = u"登録されていない棚卸表の"_s;

class Recovery : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        copySample(u"食材T"_s);
        driver.answerButton(0);
        OfferSamplesOnFirstStart();
        driver.clear();
        // Unless a test says otherwise: questions are answered by `answer`, new sheets are made
        // without the master's stock, save choosers take the proposed name.
        driver.answerKind(Kind::Confirm, [this](const Question& q) {
            if (q.lines.contains(u"品目マスタ－の"_s))
                return Answer{1, {}, {}};
            return Answer{answer, {}, {}};
        });
        driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{0, {}, {}}; });
        driver.answerKind(Kind::SaveFile, [](const Question& q) {
            return Answer{0, q.extra.value(u"fileName"_s).toString(), {}};
        });
        RecoveryKeeper::IntervalMs() = 30000;
    }
    void TearDown() override
    {
        screens.reset();
        RecoveryKeeper::IntervalMs() = 30000;
        AppTest::TearDown();
    }
    void start()
    {
        screens.reset();
        LoadStartupData();
        screens = CreateScreens(nullptr);
    }
    int confirmsWith(const QString& line) const
    {
        int n = 0;
        for (const Question& q : driver.asked)
            if (q.kind == Kind::Confirm && q.lines.contains(line))
                ++n;
        return n;
    }
    GridModel& stocktakeGrid() { return screens->stocktake->TInpSgFm1->SGridEx1->grid(); }
    void count(int row, const QString& quantity)
    {
        const int col = StocktakeColumn(StocktakeField::Quantity);
        stocktakeGrid().setCells(col, row, quantity);
        screens->stocktake->rules().EnterKey(col, row);
    }
    QByteArray bytesOf(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<Screens> screens;
    int answer = 0;
};

TEST_F(Recovery, CountsOfAKilledStocktakeAreOfferedBackAndRestoredExactly)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(RECOVERY_CHILD), {dir->path()});
    ASSERT_TRUE(child.waitForStarted(10000));
    QStringList counted;
    bool late = false;
    const QDeadlineTimer deadline(30000);
    while (!late && !deadline.hasExpired()) {
        if (!child.canReadLine() && !child.waitForReadyRead(200)) {
            ASSERT_EQ(child.state(), QProcess::Running) << "exit code " << child.exitCode();
            continue;
        }
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).chopped(1);
            if (line.startsWith(u"row:"_s))
                counted << line.mid(4);
            late = late || line == u"late"_s;
        }
    }
    ASSERT_TRUE(late);
    child.kill(); // SIGKILL: no destructor, no end-of-program write
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(StocktakeRecoveryFile()));
    ASSERT_GE(counted.size(), 3);
    // The three counts are in the rows the child kept.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RowLineField(counted.at(i), StocktakeField::Check), u"1"_s) << counted.at(i).toStdString();

    // The next start offers the work back; the sheet opens with it, without the work-mode question.
    start();
    ASSERT_FALSE(screens->stocktake.isBuilt());
    const QList<int> opened = OfferRecoveredWork(*screens);
    ASSERT_EQ(opened, QList<int>{int(MenuEntry::Stocktake)});
    EXPECT_EQ(confirmsWith(RecoveryOffer), 1);
    // The sheet was built for the work brought back; the menu opens it as the start-up does.
    ASSERT_TRUE(screens->stocktake.isBuilt());
    QStringList shown;
    bool wasModal = false;
    WhenModal([&](QWidget* w) {
        wasModal = w == screens->stocktake.built();
        shown = screens->stocktake->rules().flushedRows();
        screens->stocktake->reject();
    });
    screens->menu->MMen(MenuEntry(opened.first()));
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 0);
    // Exactly what was kept: the count typed after the last write is the one thing lost.
    EXPECT_EQ(shown, counted);
    EXPECT_EQ(screens->stocktake->rules().flushedRows(), counted);

    // Registering removes the recovery file.
    EXPECT_TRUE(screens->stocktake->rules().OrosiSave_Check());
    EXPECT_FALSE(QFileInfo::exists(StocktakeRecoveryFile()));
    EXPECT_EQ(ReadTextFile(CurrentStocktakeFile).lines, counted);
}

TEST_F(Recovery, ADamagedRecoveryFileIsReportedKeptAndNeverBroughtBack)
{
    start();
    const QString sheetFile = dir->writeData(u"棚卸表.zik"_s, {u"0,塩,調味料,,袋,90,,"_s});
    const QByteArray sheetBytes = bytesOf(sheetFile);
    const struct {
        const char* what;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"not a recovery file", "0,salt,,,,,,\r\n", 1},
        {"a header line without a value", EncodeCp932(u"ストックル 登録前の作業内容\r\nsheet\r\n"_s), 2},
        {"another sheet's work",
         EncodeCp932(u"ストックル 登録前の作業内容\r\nsheet=発注表\r\nfile=a.ord\r\nsaved=2026-12-01T10:00:00.000\r\n*****\r\n"_s), 2},
        {"a file name leading out of the data folder",
         EncodeCp932(u"ストックル 登録前の作業内容\r\nsheet=棚卸表\r\nfile=../棚卸表.zik\r\n"_s), 3},
        {"a time that is none",
         EncodeCp932(u"ストックル 登録前の作業内容\r\nsheet=棚卸表\r\nfile=棚卸表.zik\r\nsaved=きのう\r\n"_s), 4},
        {"no separator", EncodeCp932(u"ストックル 登録前の作業内容\r\nsheet=棚卸表\r\nfile=棚卸表.zik\r\n"_s), 3},
        {"bytes that are not Shift-JIS",
         EncodeCp932(u"ストックル 登録前の作業内容\r\nsheet=棚卸表\r\nfile=棚卸表.zik\r\nsaved=2026-12-01T10:00:00.000\r\n*****\r\n"_s)
             + "0,\x81\x20,,,,,,\r\n",
         6},
        {"a row with more separators than a row holds",
         EncodeCp932(u"ストックル 登録前の作業内容\r\nsheet=棚卸表\r\nfile=棚卸表.zik\r\nsaved=2026-12-01T10:00:00.000\r\n*****\r\n0,a,,,,,,\r\n"_s)
             + QByteArray(120, ',') + "\r\n",
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver.clear();
        dir->writeBytes(u"棚卸表.rcv"_s, c.bytes);
        const QStringList before = QDir(DataDir).entryList(QDir::Files);
        EXPECT_TRUE(OfferRecoveredWork(*screens).isEmpty());
        // Reported with the file and the line; no offer.
        ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
        const QString text = driver.last().lines.join(u' ');
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(StocktakeRecoveryFile()))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"%1 行目"_s.arg(c.line))) << text.toStdString();
        EXPECT_EQ(confirmsWith(RecoveryOffer), 0);
        EXPECT_FALSE(screens->stocktake->rules().hasPendingRecovery());
        // Kept as it is beside the data, under a name of its own; the sheet file is untouched.
        EXPECT_FALSE(QFileInfo::exists(StocktakeRecoveryFile()));
        const QStringList after = QDir(DataDir).entryList(QDir::Files);
        QStringList added;
        for (const QString& name : after)
            if (!before.contains(name))
                added << name;
        ASSERT_EQ(added.size(), 1);
        EXPECT_TRUE(added.first().startsWith(u"棚卸表.rcv.damaged"_s)) << added.first().toStdString();
        EXPECT_EQ(bytesOf(DataPath(added.first())), c.bytes);
        EXPECT_EQ(bytesOf(sheetFile), sheetBytes);
    }
}

TEST_F(Recovery, OnlyWorkNewerThanItsRegistrationIsOffered)
{
    const QString zik = dir->writeData(u"261201.zik"_s, {u"1,塩,調味料,4,袋,90,360,"_s});
    const QFileInfo registered(zik);
    SheetRecovery work;
    work.sheet = StocktakeRecoverySheet();
    work.file = u"261201.zik"_s;
    work.rows = {u"1,塩,調味料,5,袋,90,450,"_s};
    const struct {
        const char* what;
        qint64 secondsAfterRegistration;
        bool offered;
    } cases[] = {{"kept after the registration", 60, true}, {"kept before the registration", -60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        driver.clear();
        work.saved = registered.lastModified().addSecs(c.secondsAfterRegistration);
        ASSERT_EQ(WriteTextFile(StocktakeRecoveryFile(), RecoveryFileLines(work)), QString());
        EXPECT_EQ(OfferRecoveredWork(*screens).size(), c.offered ? 1 : 0);
        EXPECT_EQ(confirmsWith(RecoveryOffer), c.offered ? 1 : 0);
        EXPECT_EQ(screens->stocktake->rules().hasPendingRecovery(), c.offered);
        QFile::remove(StocktakeRecoveryFile());
    }
    // Declined: not offered again, but kept beside the data.
    start();
    driver.clear();
    work.saved = registered.lastModified().addSecs(60);
    ASSERT_EQ(WriteTextFile(StocktakeRecoveryFile(), RecoveryFileLines(work)), QString());
    answer = 1;
    EXPECT_TRUE(OfferRecoveredWork(*screens).isEmpty());
    EXPECT_FALSE(screens->stocktake->rules().hasPendingRecovery());
    EXPECT_FALSE(QFileInfo::exists(StocktakeRecoveryFile()));
    EXPECT_TRUE(QFileInfo::exists(StocktakeRecoveryFile() + u".old"_s));
    EXPECT_TRUE(OfferRecoveredWork(*screens).isEmpty());
    EXPECT_EQ(confirmsWith(RecoveryOffer), 1);
}

TEST_F(Recovery, QuittingAsksOnlyTheScreensWithUnregisteredChanges)
{
    start();
    // Nothing opened, nothing changed: nothing is asked, and asking builds no screen.
    EXPECT_TRUE(RegisterBeforeQuit(*screens));
    EXPECT_TRUE(RegisterBeforeRestart(*screens));
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);
    EXPECT_FALSE(screens->master.isBuilt());
    EXPECT_FALSE(screens->stocktake.isBuilt());
    EXPECT_FALSE(screens->order.isBuilt());
    EXPECT_FALSE(screens->sys.isBuilt());

    // Opened and left as they were: still nothing.
    TVtMasF* master = screens->master.get();
    master->FormActivate();
    master->rules().close();
    screens->sys->rules().ShowBasicInfo();
    EXPECT_TRUE(RegisterBeforeQuit(*screens));
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);

    // A master row changed and handed over without registering, a counted stocktake, a changed
    // company name: each asks its own question, in that order; NO quits without writing.
    const QByteArray masterBytes = bytesOf(MasterFile);
    const QByteArray basicBytes = bytesOf(BasicInfoFile);
    const QStringList sheets = QDir(DataDir).entryList({u"*.zik"_s});
    master->FormActivate();
    GridModel& mg = master->TInpSgFm1->SGridEx1->grid();
    mg.setCells(13, 1, u"棚の奥"_s);
    master->rules().close();
    screens->stocktake->FormActivate();
    count(1, u"7"_s);
    screens->sys->rules().Company.Name = u"海の家食堂"_s;
    driver.clear();
    answer = 1;
    EXPECT_TRUE(RegisterBeforeQuit(*screens));
    QStringList asked;
    for (const Question& q : driver.asked)
        if (q.kind == Kind::Confirm)
            for (const QString& line : {RegisterMaster, RegisterStocktake, RegisterOrder, RegisterBasicInfo})
                if (q.lines.contains(line))
                    asked << line;
    EXPECT_EQ(asked, (QStringList{RegisterMaster, RegisterStocktake, RegisterBasicInfo}));
    EXPECT_EQ(bytesOf(MasterFile), masterBytes);
    EXPECT_EQ(bytesOf(BasicInfoFile), basicBytes);
    EXPECT_EQ(QDir(DataDir).entryList({u"*.zik"_s}), sheets);
    // The count not registered is kept for the next start.
    const RecoveryReadResult kept = ReadStocktakeRecovery(StocktakeRecoveryFile());
    ASSERT_TRUE(kept.ok()) << kept.error.toStdString();
    EXPECT_EQ(kept.content.rows, screens->stocktake->rules().flushedRows());

    // OK registers each; afterwards nothing is left to ask.
    driver.clear();
    answer = 0;
    EXPECT_TRUE(RegisterBeforeQuit(*screens));
    EXPECT_NE(bytesOf(MasterFile), masterBytes);
    EXPECT_TRUE(ReadTextFile(MasterFile).lines.join(u'\n').contains(u"棚の奥"_s));
    EXPECT_EQ(QDir(DataDir).entryList({u"*.zik"_s}).size(), sheets.size() + 1);
    EXPECT_FALSE(QFileInfo::exists(StocktakeRecoveryFile()));
    EXPECT_TRUE(ReadTextFile(BasicInfoFile).lines.join(u'\n').contains(u"海の家食堂"_s));
    driver.clear();
    EXPECT_TRUE(RegisterBeforeQuit(*screens));
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);
}

TEST_F(Recovery, ARestartAsksOnlyTheSheetsThatWereOpened)
{
    start();
    ASSERT_TRUE(bool(TVtMenuF::BeforeRestartHook()));
    EXPECT_TRUE(TVtMenuF::BeforeRestartHook()());
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);
    EXPECT_FALSE(screens->master.isBuilt());
    EXPECT_FALSE(screens->stocktake.isBuilt());
    EXPECT_FALSE(screens->order.isBuilt());

    // A counted stocktake asks its question; NO lets the restart go on, the count kept.
    screens->stocktake->FormActivate();
    count(1, u"5"_s);
    driver.clear();
    answer = 1;
    EXPECT_TRUE(TVtMenuF::BeforeRestartHook()());
    EXPECT_EQ(confirmsWith(RegisterStocktake), 1);
    EXPECT_EQ(confirmsWith(RegisterMaster), 0);
    EXPECT_FALSE(screens->master.isBuilt());
    EXPECT_FALSE(screens->order.isBuilt());
    // The basic information screen's own restart asks the same screens.
    driver.clear();
    ASSERT_TRUE(bool(screens->sys->rules().BeforeRestart));
    EXPECT_TRUE(screens->sys->rules().BeforeRestart());
    EXPECT_EQ(confirmsWith(RegisterStocktake), 1);
    EXPECT_FALSE(screens->master.isBuilt());
}

TEST_F(Recovery, TheMenusEndWaitsWhenAWantedRegistrationCannotBeDone)
{
    start();
    screens->stocktake->FormActivate();
    count(1, u"2"_s);
    // OK to register, then the save chooser is cancelled: the program stays.
    driver.answerKind(Kind::SaveFile, [](const Question&) { return Answer{1, {}, {}}; });
    screens->menu->show();
    screens->menu->MMen(MenuEntry::Exit);
    EXPECT_EQ(confirmsWith(RegisterStocktake), 1);
    EXPECT_TRUE(screens->menu->isVisible());
    // NO: the program ends, the count kept for the next start.
    answer = 1;
    screens->menu->MMen(MenuEntry::Exit);
    EXPECT_EQ(confirmsWith(RegisterStocktake), 2);
    EXPECT_FALSE(screens->menu->isVisible());
    EXPECT_TRUE(QFileInfo::exists(StocktakeRecoveryFile()));
}

} // namespace
