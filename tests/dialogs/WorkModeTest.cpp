/*
 * Tests the work-mode command dialog. WorkModeAsk splits a comma list of commands and sends them
 * as a WorkMode question, with the marker colour and help topic in extra. It returns the chosen
 * index and plays the cancel sound for the last command or for -1, and the OK sound otherwise. The
 * TPselCmdF tests check its design-time state, FormInit and setHelpTopic. They also run it modally
 * through RunWorkModeDialog, with WhenModal acting inside its event loop.
 */
#include "base/Choices.h"
#include "dialogs/PselCmdF.h"

#include "support/WhenModal.h"
#include "controls/VColor.h"
#include "controls/VMenu2.h"
#include "support/ScriptedDriver.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

const QString SheetCommands = QStringLiteral(u"新規作成,前回作業内容で,ﾌｧｲﾙから選択,中　止");

TEST(WorkModeAsk, TheLastCommandSoundsAsCancel)
{
    ScriptedDriver driver;
    // Answer 3 is the last of the four commands.
    driver.answerButton(3);
    EXPECT_EQ(WorkModeAsk(QStringLiteral(u"棚卸表作成モ－ド"), SheetCommands, 0xA00000, QStringLiteral("HLP000013")), 3);
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Cancelled});
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::WorkMode);
    EXPECT_EQ(q.title, QStringLiteral(u"棚卸表作成モ－ド"));
    // The full-width blank does not split "中　止".
    EXPECT_EQ(q.lines.size(), 4);
    EXPECT_EQ(q.lines[3], QStringLiteral(u"中　止"));
    EXPECT_EQ(q.extra.value(QStringLiteral("markerColor")).toInt(), 0xA00000);
    EXPECT_EQ(q.extra.value(QStringLiteral("helpTopic")).toString(), QStringLiteral("HLP000013"));

    // Clearing drops the recorded sounds, so the next EXPECT sees only the sound from this call.
    driver.clear();
    driver.answerButton(1);
    // Index 1 is not the last command, so it sounds as OK.
    EXPECT_EQ(WorkModeAsk(QStringLiteral(u"発注書作成モ－ド"), SheetCommands, 0xA00000, QStringLiteral("HLP000020")), 1);
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Ok});

    // The sample-data choice without a cancel entry: its last command still sounds as one.
    driver.clear();
    driver.answerButton(1);
    EXPECT_EQ(WorkModeAsk(QStringLiteral(u"サンプルデ－タの選択"), QStringLiteral(u"食材サンプル,医材サンプル"), 0x0000FF,
                          QString()),
              1);
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Cancelled});
}

TEST(TPselCmdF, DesignAndInitialisation)
{
    TPselCmdF d;
    EXPECT_EQ(d.size(), QSize(241, 253));
    EXPECT_EQ(d.VMenu21->Items(), WorkModeDesignCommands());
    EXPECT_EQ(d.Label1->text(), QStringLiteral(u"発注書作成モ－ド"));
    // MenuN is -1 while no command has been chosen.
    EXPECT_EQ(d.MenuN(), -1);
    // An empty title keeps the design-time label.
    d.FormInit(0x0000FF, QString(), {});
    EXPECT_EQ(d.Label1->text(), QStringLiteral(u"発注書作成モ－ド"));
    // The colour integer is read with red in its low byte. So 0x0000FF gives red 255, and 0xA00000
    // below gives blue 0xA0.
    EXPECT_EQ(d.VMenu21->ColorMrkT(), QColor(255, 0, 0));
    d.FormInit(0xA00000, QStringLiteral(u"棚卸表作成モ－ド"), {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(d.Label1->text(), QStringLiteral(u"棚卸表作成モ－ド"));
    EXPECT_EQ(d.VMenu21->Items(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(d.VMenu21->ColorMrkT(), QColor(0, 0, 0xA0));
    // An empty help topic hides the help button. isVisibleTo is used because the dialog has not
    // been shown.
    d.setHelpTopic(QString());
    EXPECT_FALSE(d.SpeedButton5->isVisibleTo(&d));
    d.setHelpTopic(QStringLiteral("HLP000013"));
    EXPECT_TRUE(d.SpeedButton5->isVisibleTo(&d));
}

// Builds the question the way WorkModeAsk sends it, so RunWorkModeDialog can be driven directly.
Question sheetQuestion(const QString& help)
{
    Question q;
    q.kind = Kind::WorkMode;
    q.title = QStringLiteral(u"棚卸表作成モ－ド");
    q.lines = SheetCommands.split(u',');
    q.extra.insert(QStringLiteral("markerColor"), 0xA00000);
    q.extra.insert(QStringLiteral("helpTopic"), help);
    return q;
}

TEST(TPselCmdF, ClickingACommandAnswersItsIndex)
{
    ScriptedDriver driver;
    // helpShown starts true and openAfterBorderClick starts false, so both EXPECTs fail if the
    // callback never runs.
    bool helpShown = true;
    bool openAfterBorderClick = false;
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TPselCmdF*>(w);
        ASSERT_NE(d, nullptr);
        helpShown = d->SpeedButton5->isVisible();
        // The pointer went to the middle of the menu.
        EXPECT_EQ(driver.pointerMoves.value(0).second, QStringLiteral("VMenu21"));
        // Point (1, 1) is on the menu's border, outside every cell, so the click must not close
        // the dialog.
        QTest::mouseClick(d->VMenu21, Qt::LeftButton, {}, QPoint(1, 1));
        openAfterBorderClick = d->isVisible();
        // A click in the middle of cell 3 answers with that command's index.
        QTest::mouseClick(d->VMenu21, Qt::LeftButton, {}, d->VMenu21->layout().cell(3).center());
    });
    const Answer a = RunWorkModeDialog(sheetQuestion(QString()));
    EXPECT_EQ(a.button, 3);
    EXPECT_FALSE(helpShown);
    EXPECT_TRUE(openAfterBorderClick);
}

TEST(TPselCmdF, ClosedWithoutACommandAnswersNone)
{
    // A press on an entry slid off before the release chooses nothing; Esc or the close box then
    // closes the dialog without a command.
    ScriptedDriver driver;
    struct Case { const char* what; std::function<void(TPselCmdF*)> close; };
    const Case cases[] = {
        {"Esc", [](TPselCmdF* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"close box", [](TPselCmdF* d) { d->close(); }},
    };
    for (const Case& c : cases) {
        WhenModal([&](QWidget* w) {
            auto* d = qobject_cast<TPselCmdF*>(w);
            ASSERT_NE(d, nullptr);
            QTest::mousePress(d->VMenu21, Qt::LeftButton, {}, d->VMenu21->layout().cell(1).center());
            // The release at (-5, -5) falls outside the menu, so no command is chosen.
            QTest::mouseRelease(d->VMenu21, Qt::LeftButton, {}, QPoint(-5, -5));
            ASSERT_TRUE(d->isVisible()) << c.what;
            c.close(d);
        });
        EXPECT_EQ(RunWorkModeDialog(sheetQuestion(QString())).button, -1) << c.what;
    }

    // Whoever asks hears the cancel sound and gets -1.
    driver.clear();
    // The driver answers -1, as a dialog closed without a command would.
    driver.answerButton(-1);
    EXPECT_EQ(WorkModeAsk(QStringLiteral(u"棚卸表作成モ－ド"), SheetCommands, 0xA00000, QString()), -1);
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Cancelled});
}

TEST(TPselCmdF, HelpButtonOpensTheTopic)
{
    ScriptedDriver driver;
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TPselCmdF*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->SpeedButton5->isVisible());
        // The help button passes its topic to the driver's helpTopics and plays the click sound.
        // reject then closes the dialog with -1.
        d->SpeedButton5->click();
        d->reject();
    });
    EXPECT_EQ(RunWorkModeDialog(sheetQuestion(QStringLiteral("HLP000013"))).button, -1);
    EXPECT_EQ(driver.helpTopics, QStringList{QStringLiteral("HLP000013")});
    EXPECT_TRUE(driver.sounds.contains(Sound::Click));
}

} // namespace
