// The menu's history button: a restore of a file read only at start asks for the restart and
// restarts through the relauncher after the sheets were offered their registration.
#include "AppTestSupport.h"

#include "app/AppInfo.h"
#include "base/Backups.h"
#include "base/DataFiles.h"
#include "base/ShiftJis.h"
#include "history/RestoreRules.h"

#include <QToolButton>

namespace {

class HistoryButton : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        VersionText = MakeVersionText(u"1.2.0.136"_s);
        TVtMenuF::BeforeRestartHook() = [this] {
            ++beforeRestart;
            return allowRestart;
        };
        for (const QString& name : {u"品目Mas.txt"_s, u"061214.zik"_s}) {
            ASSERT_EQ(WriteDataFile(DataPath(name), {u"old"_s}), QString());
            ASSERT_EQ(WriteDataFile(DataPath(name), {u"new"_s}), QString());
        }
    }
    void TearDown() override
    {
        TVtMenuF::BeforeRestartHook() = nullptr;
        AppTest::TearDown();
    }
    // The list answered with the newest version of the file; every question after it with button.
    void restore(const QString& fileName, int button)
    {
        driver.answerKind(Kind::RestoreBackup, [fileName](const Question&) {
            return Answer{0, ListBackups(fileName).value(0).path, {}};
        });
        driver.answerKind(Kind::Confirm, [button](const Question&) { return Answer{button, {}, {}}; });
    }
    int beforeRestart = 0;
    bool allowRestart = true;
};

TEST_F(HistoryButton, DrawnLikeTheOthersWithItsHint)
{
    TVtMenuF menu;
    ASSERT_NE(menu.SpeedButton8, nullptr);
    EXPECT_EQ(menu.SpeedButton8->toolTip(), u"登録する前のデ－タに戻します。"_s);
    EXPECT_EQ(menu.SpeedButton8->size(), menu.SpeedButton7->size());
    EXPECT_EQ(menu.SpeedButton8->y(), menu.SpeedButton7->y());
    EXPECT_EQ(menu.SpeedButton8->font(), menu.SpeedButton7->font());
    EXPECT_GT(menu.SpeedButton8->x(), menu.SpeedButton7->x());
    EXPECT_GT(menu.TBarBtn->x(), menu.SpeedButton8->x() + menu.SpeedButton8->width());
}

TEST_F(HistoryButton, TheItemMasterRestoredRestartsWhenTheUserAgrees)
{
    TVtMenuF menu;
    menu.show();
    restore(u"品目Mas.txt"_s, 0);
    menu.SpeedButton8->click();
    EXPECT_EQ(ReadTextFile(MasterFile).lines, QStringList{u"old"_s});
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 2); // the restore, then the restart
    EXPECT_EQ(beforeRestart, 1);
    ASSERT_EQ(started.size(), 3);
    EXPECT_EQ(started[0], QDir(ProgramDir).filePath(u"relauncher"_s));
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(HistoryButton, NoRestartWhenDeclinedOrStoppedOrForASheet)
{
    TVtMenuF menu;
    menu.show();
    // The restart declined: the file is back, the program keeps running.
    restore(u"品目Mas.txt"_s, 0);
    driver.answerKind(Kind::Confirm, [](const Question& q) {
        // OK to the restore, NO to the restart.
        return Answer{q.lines.join(u' ').contains(u"再起動しますか"_s) ? 1 : 0, {}, {}};
    });
    menu.SpeedButtonClick(MenuTool::History);
    EXPECT_EQ(ReadTextFile(MasterFile).lines, QStringList{u"old"_s});
    EXPECT_EQ(beforeRestart, 0);
    EXPECT_TRUE(started.isEmpty());

    // A sheet with unregistered work that is not registered stops the restart.
    allowRestart = false;
    restore(u"品目Mas.txt"_s, 0);
    menu.SpeedButtonClick(MenuTool::History);
    EXPECT_EQ(beforeRestart, 1);
    EXPECT_TRUE(started.isEmpty());

    // A sheet is read when it is opened: no restart question.
    driver.clear();
    restore(u"061214.zik"_s, 0);
    menu.SpeedButtonClick(MenuTool::History);
    EXPECT_EQ(ReadTextFile(DataPath(u"061214.zik"_s)).lines, QStringList{u"old"_s});
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 1);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(menu.isVisible());
}

} // namespace
