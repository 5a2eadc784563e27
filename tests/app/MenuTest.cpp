// The main menu: its settings across runs, its entries, its tool buttons and its sounds.
#include "AppTestSupport.h"

#include "app/AppInfo.h"
#include "app/Picture.h"
#include "base/DataFiles.h"
#include "base/FontChoice.h"
#include "controls/VLabel3d.h"
#include "controls/VMenu2.h"
#include "dialogs/Outside.h"

#include "support/RealDriverScope.h"
#include "support/WhenModal.h"
#include "dialogs/RealDriver.h"

#include <QBuffer>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QToolButton>
#include <QUrl>

namespace {

class Menu : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // With this version text, the menu shows "V 1.2.0" and the mail query carries the same
        // three-part number.
        VersionText = MakeVersionText(u"1.2.0.136"_s);
    }
    std::unique_ptr<TVtMenuF> makeMenu() { return std::make_unique<TVtMenuF>(); }
    // Writes a 40×30 red JPEG into the test folder. TheStoredBackgroundPicture checks this size
    // after loading.
    QString jpegFile(const QString& name) const
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(200, 40, 40));
        const QString path = dir->path() + u'/' + name;
        EXPECT_TRUE(img.save(path, "JPG"));
        return path;
    }
    // Writes the bytes shown, followed by plain text. The tests expect this file to fail as a
    // picture: a Notice when it is chosen and a null background when it is stored.
    QString brokenFile(const QString& name) const
    {
        const QString path = dir->path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF\xE0 this is not a picture");
        return path;
    }
};

// A new installation starts with style 0 (frameless) and sound off. Toggling both and then
// destroying the menu must store the settings in one write, which the next menu reads back.
TEST_F(Menu, AFreshInstallationIsFramelessAndSilentAndItsChoicesSurviveTheRun)
{
    int writes = 0;
    {
        auto menu = makeMenu();
        EXPECT_EQ(menu->windowStyle(), 0);
        EXPECT_TRUE(menu->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(SoundOn);
        menu->SoundButtonClick();
        menu->TBarBtnClick();
        EXPECT_TRUE(SoundOn);
        EXPECT_EQ(menu->windowStyle(), 1);
        // The toggle sound is heard only because sound was switched on first.
        EXPECT_EQ(driver.sounds.last(), Sound::Ding);  // heard now that sounds are on
        // The watcher is set after the clicks, so it counts only the writes made when the menu is
        // destroyed.
        SetSettingsWriteWatcher([&](const QString&) { ++writes; });
    }
    SetSettingsWriteWatcher({});
    EXPECT_EQ(writes, 1); // the menu's keys in one write at the end
    EXPECT_EQ(ReadSettingText(u"MainMenu"_s, u"SoundOnFlg"_s), u"1"_s);
    EXPECT_EQ(ReadSettingInt(u"MainMenu"_s, u"TBarBtn"_s, -1), 1);
    // Reset so the next menu has to take the flag from the settings file.
    SoundOn = false;
    auto next = makeMenu();
    EXPECT_TRUE(SoundOn);
    EXPECT_EQ(next->windowStyle(), 1);
    EXPECT_FALSE(next->windowFlags() & Qt::FramelessWindowHint);
}

// Where the window system has put the menu's outer frame, once it is shown.
QRect ShownFrame(QWidget* w)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return w->frameGeometry();
}

// Style 1, with a frame, is stored beforehand. The frame's top left where the user left it must
// come back on three later runs, at the designed size of 510×357.
TEST_F(Menu, TheFramedMenuComesBackWhereItWasRunAfterRun)
{
    WriteSettingInt(u"MainMenu"_s, u"TBarBtn"_s, 1);
    const QPoint placed(300, 200);
    QRect first;
    {
        auto menu = makeMenu();
        menu->show();
        // Waits for the window to be exposed before it is moved.
        ShownFrame(menu.get());
        menu->move(placed);  // the frame's top left, as the user dragged it
        first = ShownFrame(menu.get());
        ASSERT_EQ(first.topLeft(), placed);
        menu->MMen(MenuEntry::Exit);
    }
    for (int run = 1; run <= 3; ++run) {
        auto menu = makeMenu();
        menu->show();
        EXPECT_EQ(ShownFrame(menu.get()), first) << "run " << run;
        EXPECT_EQ(menu->size(), QSize(510, 357)) << "run " << run;
        menu->MMen(MenuEntry::Exit);
    }
}

TEST_F(Menu, ChangingTheWindowStyleKeepsTheOuterCornerInPlace)
{
    auto menu = makeMenu();
    menu->show();
    menu->move(120, 90);
    ASSERT_EQ(ShownFrame(menu.get()).topLeft(), QPoint(120, 90));
    // Starting from style 0, three clicks give 1, 0 and 1. The frame corner stays at 120,90 and
    // the size at 510×357 each time.
    for (const int style : {1, 0, 1}) {
        menu->TBarBtnClick();
        ASSERT_EQ(menu->windowStyle(), style);
        // A title bar gained above the old corner could lie off the screen.
        EXPECT_EQ(ShownFrame(menu.get()).topLeft(), QPoint(120, 90)) << "style " << style;
        EXPECT_EQ(menu->size(), QSize(510, 357)) << "style " << style;
    }
}

TEST_F(Menu, ToolButtonHintsStayTheSameInBothWindowStyles)
{
    auto menu = makeMenu();
    const struct {
        QToolButton* button;
        QString hint;
    } cases[] = {
        {menu->SpeedButton2, u"画面をコピ－印刷します。"_s},
        {menu->SpeedButton3, u"メニュ－のフォントを変えます。"_s},
        {menu->SpeedButton4, u"メニュ－のバックイメ－ジを変えます。"_s},
        {menu->SpeedButton5, u"ヘルプです。お役にたてますかどうか？"_s},
        {menu->SpeedButton7, u"古い棚卸・発注表を整理します。"_s},
        {menu->Image2, u"Ｇｏ　ホ－ムペ-ジ"_s},
        {menu->TBarBtn, u"タスクバ－を表示します。"_s},
        {menu->SpeedButton6, u"サウンド　ＯＮ/ＯＦＦ"_s},
    };
    for (int style : {0, 1, 0}) {
        // The style is applied directly, without the button, and the hints are checked after each
        // change.
        menu->applyWindowStyle(style);
        for (const auto& c : cases)
            EXPECT_EQ(c.button->toolTip(), c.hint) << c.button->objectName().toStdString() << " style " << style;
    }
}

TEST_F(Menu, ActivationSoundsAndTheFirstActivationSetUp)
{
    WriteSettingBool(u"MainMenu"_s, u"SoundOnFlg"_s, true);
    auto menu = makeMenu();
    // Cleared after construction so only the activation's pointer moves and sounds are counted.
    driver.clear();
    menu->FormActivate();
    EXPECT_EQ(menu->VersionLb->text(), u"V 1.2.0"_s);
    EXPECT_EQ(HelpFile, QDir(ProgramDir).filePath(u"TANAPJHP.HLP"_s));
    ASSERT_EQ(driver.pointerMoves.size(), 1);
    EXPECT_EQ(driver.pointerMoves[0].second, u"VMenu21"_s);
    EXPECT_EQ(driver.sounds, (QList<Sound>{Sound::PointerMoved, Sound::Ding, Sound::MenuActivated}));
    driver.clear();
    // A later activation plays only the sounds and does not move the pointer.
    menu->FormActivate();  // again after a screen closed: only the sounds
    EXPECT_EQ(driver.sounds, (QList<Sound>{Sound::Ding, Sound::MenuActivated}));
    EXPECT_TRUE(driver.pointerMoves.isEmpty());
    EXPECT_TRUE(menu->SpeedButton6->autoRaise());  // flat while sounds are on
}

TEST_F(Menu, TheStoredBackgroundPicture)
{
    struct Case {
        const char* what;
        QString stored;
        bool designed;  // the designed picture stays
        bool empty;     // no picture at all
    };
    // readable: the 40×30 picture replaces the designed one. gone: the designed picture stays.
    // damaged: no picture at all. The stored path is kept in every case.
    const Case cases[] = {
        {"readable", jpegFile(u"ok.jpg"_s), false, false},
        {"gone", dir->path() + u"/gone.jpg"_s, true, false},
        {"damaged", brokenFile(u"bad.jpg"_s), false, true},
    };
    for (const Case& c : cases) {
        WriteSettingText(u"MainMenu"_s, u"BackGrp"_s, c.stored);
        auto menu = makeMenu();
        // Taken before activation, which is when the stored picture is loaded.
        const QImage designed = menu->background();
        menu->FormActivate();
        EXPECT_EQ(menu->background().isNull(), c.empty) << c.what;
        EXPECT_EQ(menu->background() == designed, c.designed) << c.what;
        if (!c.empty && !c.designed) {
            EXPECT_EQ(menu->background().size(), QSize(40, 30)) << c.what;
        }
        // The settings file keeps the path whatever happened.
        EXPECT_EQ(ReadSettingText(u"MainMenu"_s, u"BackGrp"_s), c.stored) << c.what;
    }
}

TEST_F(Menu, ChoosingABackgroundStoresItAtOnceUnlessItCannotBeRead)
{
    auto menu = makeMenu();
    const QString good = jpegFile(u"good.jpeg"_s);
    driver.answerText(good);
    menu->SpeedButtonClick(MenuTool::Background);
    // The chooser is asked first and opens in the default picture folder.
    EXPECT_EQ(driver.last().kind, Kind::OpenFile);
    EXPECT_EQ(driver.last().extra.value(u"folder"_s).toString(), ScrJpgDir);
    EXPECT_EQ(ReadSettingText(u"MainMenu"_s, u"BackGrp"_s), good);
    EXPECT_EQ(menu->backgroundPath(), good);

    // The next chooser starts in the picture's folder; a broken picture is reported and not stored.
    driver.answerText(brokenFile(u"broken.jpg"_s));
    menu->SpeedButtonClick(MenuTool::Background);
    // The second-to-last question is the chooser, which now starts in the folder of the picture
    // stored earlier; the last question is the Notice.
    EXPECT_EQ(driver.asked[driver.asked.size() - 2].extra.value(u"folder"_s).toString(), dir->path());
    EXPECT_EQ(driver.last().kind, Kind::Notice);
    EXPECT_EQ(ReadSettingText(u"MainMenu"_s, u"BackGrp"_s), good);
    EXPECT_EQ(menu->backgroundPath(), good);
}

TEST_F(Menu, APictureThatCannotBeReadIsReportedWithItsFileAndReasonWhole)
{
    auto menu = makeMenu();
    const QString broken = brokenFile(u"not a picture.jpg"_s);
    driver.answerText(broken);
    menu->SpeedButtonClick(MenuTool::Background);
    ASSERT_EQ(driver.last().kind, Kind::Notice);
    const QStringList lines = driver.last().lines;
    // One line carries the file and the platform's reason; nothing is split at its blanks.
    bool whole = false;
    for (const QString& line : lines)
        whole = whole || (line.contains(QDir::toNativeSeparators(broken)) && line.size() > broken.size() + 3);
    EXPECT_TRUE(whole) << lines.join(u'|').toStdString();
    EXPECT_LE(lines.size(), 2) << lines.join(u'|').toStdString();
}

TEST_F(Menu, ActivationFromAnotherProgramIsQuiet)
{
    WriteSettingBool(u"MainMenu"_s, u"SoundOnFlg"_s, true);
    auto menu = makeMenu();
    menu->show();
    // This first activation event sets up the menu and plays its greeting.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(menu.get(), &activate);
    ASSERT_TRUE(menu->firstActivationDone());
    // The user went to another program and comes back: no sounds.
    driver.clear();
    // The application going inactive and active again marks the next activation as coming from
    // another program.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    QCoreApplication::sendEvent(menu.get(), &activate);
    EXPECT_TRUE(driver.sounds.isEmpty()) << driver.sounds.size();
    // A screen of the program closed: the menu greets again.
    QCoreApplication::sendEvent(menu.get(), &activate);
    EXPECT_EQ(driver.sounds, (QList<Sound>{Sound::Ding, Sound::MenuActivated}));
}

TEST_F(Menu, EntriesOpenTheirScreensAndClearTheSelection)
{
    auto menu = makeMenu();
    int masterShown = 0;
    // setScreen replaces the item master screen with a counter, so no real screen is opened.
    menu->setScreen(MenuEntry::ItemMaster, [&] { ++masterShown; return 0; });
    // A selection is set so the test can see the entry clear it to -1.
    menu->VMenu21->setMenuN(2);
    menu->MMen(MenuEntry::ItemMaster);
    EXPECT_EQ(masterShown, 1);
    EXPECT_EQ(menu->VMenu21->MenuN(), -1);

    // Screens that are not there yet say so.
    for (MenuEntry entry : {MenuEntry::Stocktake, MenuEntry::Order, MenuEntry::BasicInformation}) {
        driver.clear();
        menu->MMen(entry);
        ASSERT_EQ(driver.askedCount(Kind::Notice), 1) << int(entry);
        EXPECT_EQ(menu->VMenu21->MenuN(), -1);
    }
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(Menu, BasicInformationRegisteredRestartsThroughTheRelauncher)
{
    auto menu = makeMenu();
    menu->show();
    int result = 0;
    // A result of 0 means the screen closed without registering; 1 starts the relauncher and hides
    // the menu.
    menu->setScreen(MenuEntry::BasicInformation, [&] { return result; });
    menu->MMen(MenuEntry::BasicInformation);  // closed with its return button: no restart
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(menu->isVisible());
    result = 1;
    menu->MMen(MenuEntry::BasicInformation);
    // The start carries the relauncher's path, the program's base name and a non-empty third
    // argument.
    ASSERT_EQ(started.size(), 3);
    EXPECT_EQ(started[0], QDir(ProgramDir).filePath(u"relauncher"_s));
    EXPECT_EQ(started[1], ProgramBaseName());
    EXPECT_FALSE(started[2].isEmpty());
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(Menu, RestartThatCannotStartTheRelauncherSaysSoAndKeepsRunning)
{
    auto menu = makeMenu();
    menu->show();
    // The start fails, so the menu reports it with a Notice that names the relauncher and stays
    // visible.
    TVtMenuF::StartDetachedHook() = [](const QString&, const QStringList&) { return false; };
    menu->setScreen(MenuEntry::BasicInformation, [] { return 1; });
    driver.clear();
    menu->MMen(MenuEntry::BasicInformation);
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    EXPECT_TRUE(driver.last().lines.join(u' ').contains(u"relauncher"_s));
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(Menu, ExitClosesTheMenu)
{
    auto menu = makeMenu();
    menu->show();
    menu->MMen(MenuEntry::Exit);
    EXPECT_FALSE(menu->isVisible());
}

// The help window, when one is open.
QWidget* OpenHelpWindow()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // Matches a visible top-level window whose object name is HelpWindow.
    for (QWidget* w : windows)
        if (w->objectName() == u"HelpWindow"_s && w->isVisible())
            return w;
    return nullptr;
}

TEST_F(Menu, ExitEndsTheProgramWithTheHelpWindowOpen)
{
    auto menu = makeMenu();
    // Uses the real dialogs, so a real help window opens.
    RealDriverScope real;
    menu->show();
    bool helpWasOpen = false;
    bool gaveUp = false;
    // Queued so the help click and the exit run inside the event loop started below.
    QTimer::singleShot(0, menu.get(), [&] {
        menu->SpeedButtonClick(MenuTool::Help);
        helpWasOpen = OpenHelpWindow() != nullptr;
        menu->MMen(MenuEntry::Exit);
    });
    // Only a safety net: a loop that never ends would hang the run.
    QTimer::singleShot(20000, qApp, [&] {
        gaveUp = true;
        QCoreApplication::exit(1);
    });
    // Returns once the menu's exit ends the event loop.
    QApplication::exec();
    EXPECT_TRUE(helpWasOpen);
    EXPECT_FALSE(gaveUp) << "the event loop ran on after the menu closed";
    EXPECT_EQ(OpenHelpWindow(), nullptr);
}

TEST_F(Menu, F1OpensTheHelpOfTheScreenInFront)
{
    auto menu = makeMenu();
    menu->show();
    QDialog screen(menu.get());
    auto* help = new QToolButton(&screen);
    help->setObjectName(u"HelpBtn"_s);
    QObject::connect(help, &QToolButton::clicked, &screen, [] { ShowHelpTopic(u"HLP000030"_s); });
    auto* edit = new QLineEdit(&screen);
    bool pressed = false;
    // Runs once the screen is modal. It presses F1 in the edit and then closes the screen so exec
    // returns.
    WhenModal([&](QWidget* w) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F1);
        pressed = true;
        w->close();
    });
    screen.exec();
    ASSERT_TRUE(pressed);
    // F1 inside the screen is expected to reach its HelpBtn, whose click shows topic HLP000030.
    EXPECT_EQ(driver.helpTopics, QStringList{u"HLP000030"_s});
    // Without a screen of its own the menu's topic opens.
    driver.clear();
    // With no screen in front, F1 on the menu shows the menu's own topic HLP000001.
    QTest::keyClick(menu.get(), Qt::Key_F1);
    EXPECT_EQ(driver.helpTopics, QStringList{u"HLP000001"_s});
}

TEST_F(Menu, ToolButtons)
{
    WriteSettingBool(u"MainMenu"_s, u"SoundOnFlg"_s, true);
    auto menu = makeMenu();
    QList<QUrl> opened;
    // The URL opener and the online probe are replaced so nothing leaves the machine; both are
    // reset at the end of the test.
    SetUrlOpener([&](const QUrl& u) { opened << u; return true; });
    // The probe always reports offline, so the home page button shows only an Info and opens no
    // URL.
    SetOnlineProbe([] { return false; });

    driver.clear();
    menu->SpeedButtonClick(MenuTool::Help);
    EXPECT_EQ(driver.helpTopics, QStringList{u"HLP000001"_s});
    EXPECT_EQ(driver.sounds.first(), Sound::Click);

    driver.clear();
    menu->SpeedButtonClick(MenuTool::Mail);
    EXPECT_EQ(driver.sounds.first(), Sound::Ok);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), u"mailto"_s);
    EXPECT_TRUE(opened[0].query(QUrl::FullyDecoded).contains(u"ストックルV 1.2.0"_s));
    EXPECT_TRUE(opened[0].query(QUrl::FullyDecoded).contains(u"質問"_s));

    // Offline, the home page button only says so.
    driver.clear();
    menu->SpeedButtonClick(MenuTool::HomePage);
    EXPECT_EQ(driver.sounds.first(), Sound::Ok);
    EXPECT_EQ(driver.last().kind, Kind::Info);
    EXPECT_EQ(opened.size(), 1);

    driver.clear();
    // Answers the tidy-up list with button 1; only the list's question count and prompt are
    // checked.
    driver.answerButton(1);
    menu->SpeedButtonClick(MenuTool::TidyUp);
    EXPECT_EQ(driver.askedCount(u"SelectListMarks"_s), 1);
    EXPECT_EQ(driver.last().extra.value(u"prompt"_s).toString(), u" 削除するﾌｧｲﾙを選択します。"_s);

    // The chosen menu font is used for this run.
    QFont chosen(u"IPAGothic"_s, 20);
    driver.answerText(chosen.toString());
    menu->SpeedButtonClick(MenuTool::MenuFont);
    EXPECT_EQ(driver.last().kind, Kind::ChooseFont);
    // The answered font text sets the menu entries to 20 points.
    EXPECT_EQ(menu->VMenu21->font().pointSize(), 20);

    // Screen copies connect later: the button stays disabled.
    EXPECT_FALSE(menu->SpeedButton2->isEnabled());
    SetUrlOpener(nullptr);
    SetOnlineProbe(nullptr);
}

TEST(Picture, JpegDecodingNeverFailsHard)
{
    QImage img(16, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray good;
    {
        QBuffer buf(&good);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(img.save(&buf, "JPG"));
    }
    QString error;
    const QImage decoded = DecodeJpeg(good, &error);
    ASSERT_FALSE(decoded.isNull()) << error.toStdString();
    EXPECT_EQ(decoded.size(), QSize(16, 8));
    EXPECT_GT(QColor(decoded.pixel(4, 4)).blue(), 200);

    // Empty data, half of the valid file, its first 20 bytes, two bytes, 5000 bytes of one value,
    // and data that is not a JPEG.
    const QByteArray hostile[] = {
        {},
        good.left(good.size() / 2),
        good.left(20),
        QByteArray("\xFF\xD8"),
        QByteArray(5000, '\xFF'),
        QByteArray("BM not a jpeg at all"),
    };
    // A few hundred bytes must not be able to claim a picture of hundreds of megabytes.
    QByteArray huge = good;
    // Finds the first occurrence of the two marker bytes. The test writes the height and width at
    // offsets 5 and 7 after it.
    const qsizetype sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    for (int k : {5, 7})  // height, then width, big-endian
        huge[sof + k] = char(0x4A), huge[sof + k + 1] = char(0x38);  // 19000
    error.clear();
    // A 19000×19000 claim (361 million pixels) must give a null image and an error message.
    EXPECT_TRUE(DecodeJpeg(huge, &error).isNull());
    EXPECT_FALSE(error.isEmpty());

    // None of these may crash. When the result is null, an error message is required.
    for (const QByteArray& bytes : hostile) {
        error.clear();
        const QImage out = DecodeJpeg(bytes, &error);
        // A truncated picture may still decode (libjpeg fills the rest); what matters is no crash
        // and a message whenever nothing came out.
        if (out.isNull()) {
            EXPECT_FALSE(error.isEmpty()) << bytes.size();
        }
    }
}

} // namespace
