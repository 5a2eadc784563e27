/*
 * Exercises two dialog frames against the scripted driver and the settings store. TFormChFm keeps
 * a background colour: FrameInit reads it from the settings under a section name, and FrameClose
 * writes it back. It asks for a new colour through a ChooseColor question and lets its buttons run
 * the host's handler before ending the host's modal loop. TCompJFm shows a name, phone and fax
 * either read-only or editable, with a different palette and input-method setting for each mode.
 */
#include "base/Choices.h"
#include "base/Settings.h"
#include "dialogs/CompJFm.h"
#include "dialogs/FormChFm.h"

#include "support/WhenModal.h"
#include "controls/CuteButton.h"
#include "controls/VColor.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(TFormChFm, BackgroundColourThroughTheSettings)
{
    TestProgramDir dir;
    QWidget host;
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(10, 20, 30));
    host.setPalette(pal);
    auto* frame = new TFormChFm(&host);
    // FrameInit returns -1 when the section holds no BkColor, which needs the fresh program folder
    // that TestProgramDir sets up.
    EXPECT_EQ(frame->FrameInit(QStringLiteral("VtSysF")), -1);
    // Without a stored colour the frame follows its host.
    EXPECT_EQ(frame->color(), QColorToTColor(QColor(10, 20, 30)));
    frame->FrameClose(QStringLiteral("VtSysF"));
    // The colour is stored with red in the low byte: 10 + 256·20 + 65536·30 = 1971210.
    EXPECT_EQ(ReadSettingInt(QStringLiteral("VtSysF"), QStringLiteral("BkColor"), -1), 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(frame->FrameInit(QStringLiteral("VtSysF")), 10 + 256 * 20 + 65536 * 30);
}

TEST(TFormChFm, ColourChoice)
{
    ScriptedDriver driver;
    QWidget host;
    auto* frame = new TFormChFm(&host);
    frame->setColor(0x123456);
    // Scripts the next answer: button 0, with 0x00FF00 as the chosen colour.
    driver.answer(Answer{0, {}, 0x00FF00});
    EXPECT_EQ(frame->BkColorChnge(), 0x00FF00);
    EXPECT_EQ(driver.last().kind, Kind::ChooseColor);
    // The question offers the frame's current colour as its starting point.
    EXPECT_EQ(driver.last().extra.value(QStringLiteral("color")).toInt(), 0x123456);
    driver.answerButton(-1);
    // A cancelled choice returns the colour the frame already had, here the one chosen just
    // before.
    EXPECT_EQ(frame->BkColorChnge(), 0x00FF00);  // cancelled: unchanged
}

TEST(TFormChFm, ButtonsRunTheHostsHandlerBeforeClosing)
{
    ScriptedDriver driver;
    QDialog host;
    auto* box = new QVBoxLayout(&host);
    auto* frame = new TFormChFm(&host);
    box->addWidget(frame);
    frame->setHelpTopic(QStringLiteral("HLP000012"));
    bool visibleInHandler = false;
    // The handler records whether the host is still shown, which proves the click handler runs
    // before the host closes.
    QObject::connect(frame, &TFormChFm::saveClicked, &host, [&] { visibleInHandler = host.isVisible(); });
    WhenModal([&](QWidget*) {
        frame->HelpBtn->click();
        frame->SaveBtn->click();
    });
    // With no save result set, Save ends the host's loop with ModalAbort.
    EXPECT_EQ(host.exec(), ModalAbort);
    EXPECT_TRUE(visibleInHandler);
    EXPECT_EQ(driver.helpTopics, QStringList{QStringLiteral("HLP000012")});

    // After setSaveResult, Save ends the loop with that result.
    frame->setSaveResult(ModalOk);
    WhenModal([&](QWidget*) { frame->SaveBtn->click(); });
    EXPECT_EQ(host.exec(), ModalOk);
    WhenModal([&](QWidget*) { frame->FormAbortBtn->click(); });
    EXPECT_EQ(host.exec(), ModalAbort);
    EXPECT_EQ(frame->SaveBtn->text(), QStringLiteral(u"登録"));
    EXPECT_EQ(frame->FormAbortBtn->text(), QStringLiteral(u"戻る"));
    EXPECT_EQ(frame->FormAbortBtn->toolTip(), QStringLiteral(u"中止"));
}

TEST(TFormChFm, RegisterAndBackStayAtTheRightEdge)
{
    QWidget host;
    auto* frame = new TFormChFm(&host);
    host.resize(800, 100);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (int w : {400, 700}) {
        frame->setGeometry(0, 0, w, 30);
        // Lets the resize reach the frame's layout before the geometry is read.
        QCoreApplication::processEvents();
        // The back button keeps 3 pixels from the right edge: right() is 397 at width 400 and 697
        // at width 700.
        EXPECT_EQ(frame->FormAbortBtn->geometry().right(), w - 3) << w;
    }
}

// Has the three fields that the object form of FrameInit puts into MeCName, MeCTel and MeCFax.
struct Entity {
    QString Name, Tel, Fax;
};

TEST(TCompJFm, ReadOnlyOrEditable)
{
    QWidget host;
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(200, 100, 50));
    host.setPalette(pal);
    auto* frame = new TCompJFm(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    frame->FrameInit(Entity{QStringLiteral(u"山田食品"), QStringLiteral("03-1111-2222"), QStringLiteral("03-1111-3333")}, false);
    EXPECT_EQ(frame->MeCName->text(), QStringLiteral(u"山田食品"));
    EXPECT_EQ(frame->MeCFax->text(), QStringLiteral("03-1111-3333"));
    // In read-only mode typed keys leave the phone text as it was, and the name field takes the
    // host's window colour as its base.
    QTest::keyClicks(frame->MeCTel, QStringLiteral("999"));
    EXPECT_EQ(frame->MeCTel->text(), QStringLiteral("03-1111-2222"));
    EXPECT_EQ(frame->MeCName->palette().color(QPalette::Base), QColor(200, 100, 50));

    // The string form with true makes the fields editable, with a yellow base, and turns the input
    // method off only for the phone field.
    frame->FrameInit(QStringLiteral("A"), QString(), QString(), true);
    frame->MeCTel->setFocus();
    QTest::keyClicks(frame->MeCTel, QStringLiteral("12"));
    EXPECT_EQ(frame->MeCTel->text(), QStringLiteral("12"));
    EXPECT_EQ(frame->MeCName->palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_FALSE(frame->MeCTel->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(frame->MeCName->testAttribute(Qt::WA_InputMethodEnabled));
    frame->AllTextClear();
    EXPECT_TRUE(frame->MeCName->text().isEmpty());
    EXPECT_TRUE(frame->MeCTel->text().isEmpty());
}

} // namespace
