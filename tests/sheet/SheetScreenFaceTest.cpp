// What every sheet screen's face gets from its base: the window colour and place kept under the
// screen's own section, the frame's print, screen copy, colour, help and 戻る buttons, one
// activation per opening, a refused opening closing the screen, and Escape left to the grid.
#include "SheetFixture.h"

#include "base/Choices.h"
#include "base/Settings.h"
#include "controls/VColor.h"
#include "controls/WinPlace.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"
#include "sheet/SheetKind.h"
#include "sheet/SheetScreenFace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Checks what a minimal screen built on SheetScreenFace gets from its base: the window name,
// title, modality and 12-row grid, a colour kept in settings under its own section, print and
// screen-copy buttons that follow hooks, its help topic, one activation per showing, and closing
// when activation is refused. LittleScreen's static flags and copy hook are shared by every
// instance, so ScreenFace resets them in SetUp before building each screen and clears the hook
// again in TearDown. Window places go to a file in the test's temporary directory.
const QString Section = u"LittleF"_s;
const QColor Designed(200, 210, 220);

// Handed to createSheet to shape the grid; only the column count is set here.
void SetUpLittleGrid(GridModel& grid)
{
    grid.setColCount(8);
}

// The smallest screen on the base: one header field, hooks it is told about, counters for what the
// base calls back.
class LittleScreen : public SheetScreenFace {
public:
    // A function-local static, so the base is given the address of one object whose contents the
    // tests can reassign at any time; TheScreenCopyHookIsReadAtTheClick relies on this.
    static std::function<void(QWidget*)>& ScreenCopyHook()
    {
        static std::function<void(QWidget*)> hook;
        return hook;
    }
    // Shared by every LittleScreen and read by updateHookButtons and FormActivate, which is why
    // the fixture resets them before each screen is built.
    static inline bool canPrint = false;
    static inline bool canChoose = false;
    static inline bool activates = true;

    // The header field exists before makeFrame and layOut place it above the frame, and
    // updateHookButtons runs only after createSheet has built the 12-row grid.
    LittleScreen() : SheetScreenFace(nullptr, {Section, u"小さな表"_s, Designed, u"HLP000099"_s, &ScreenCopyHook()})
    {
        Field = new QLineEdit(this);
        makeFrame();
        auto* row = new QHBoxLayout;
        row->addWidget(Field);
        layOut({row});
        createSheet(SetUpLittleGrid, 12, SheetKind::Stocktake, 3);
        updateHookButtons();
    }
    ~LittleScreen() override
    {
        // saveLook writes the colour that the next screen reads back in
        // TheColourStartsAsDesignedAndIsKeptUnderTheScreensSection.
        SettingsBatch batch;
        TInpSgFm1->FmDestroy();
        saveLook();
    }

    void DenPrin1Click() override { ++printedShown; }
    void DenPrin2Click() override { ++printedChosen; }
    void updateHookButtons() override { offerFrameHooks(canPrint, canChoose); }
    // The activation is counted before deciding, so a refused opening still counts once.
    void FormActivate() override
    {
        ++activations;
        closeUnless(activates);
    }

    QLineEdit* Field = nullptr;
    int printedShown = 0;
    int printedChosen = 0;
    int activations = 0;
};

class ScreenFace : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        TWinPlace::SetStoreFileForTests(dir->path() + u"/placements.ini"_s);
        LittleScreen::canPrint = LittleScreen::canChoose = false;
        LittleScreen::activates = true;
        // Cleared before construction, so the new screen starts with no screen-copy hook.
        LittleScreen::ScreenCopyHook() = nullptr;
        screen = std::make_unique<LittleScreen>();
    }
    void TearDown() override
    {
        // The screen is destroyed first, so its destructor's saving runs before the fixture's own
        // teardown.
        screen.reset();
        LittleScreen::ScreenCopyHook() = nullptr;
        SheetFixture::TearDown();
    }

    std::unique_ptr<LittleScreen> screen;
};

TEST_F(ScreenFace, TheWindowIsTheScreensAndHoldsTheHeaderAboveTheFrame)
{
    EXPECT_EQ(screen->objectName(), Section);
    EXPECT_EQ(screen->windowTitle(), u"小さな表"_s);
    EXPECT_TRUE(screen->isModal());
    EXPECT_EQ(screen->TInpSgFm1->SGridEx1->grid().RowCount(), 12);
    screen->show();
    EXPECT_LT(screen->Field->geometry().bottom(), screen->TInpSgFm1->geometry().top());
}

TEST_F(ScreenFace, TheColourStartsAsDesignedAndIsKeptUnderTheScreensSection)
{
    EXPECT_EQ(screen->windowColor(), Designed);
    // The colour button: the frame's colour question, then window and frame wear the answer.
    driver->answerKind(Kind::ChooseColor, [](const Question&) { return Answer{0, {}, 0x123456}; });
    screen->TInpSgFm1->BkColorCgBtn->click();
    const QColor chosen(0x56, 0x34, 0x12);
    EXPECT_EQ(screen->windowColor(), chosen);
    EXPECT_EQ(screen->TInpSgFm1->palette().color(QPalette::Window), chosen);

    // Destroying the screen saves its colour, and a fresh screen must come back with the chosen
    // colour, not the designed one.
    screen.reset();
    EXPECT_EQ(ReadSettingInt(Section, u"BkColor"_s, -1), 0x123456);
    screen = std::make_unique<LittleScreen>();
    EXPECT_EQ(screen->windowColor(), chosen);
}

TEST_F(ScreenFace, TheFrameButtonsFollowTheHooks)
{
    struct Case {
        bool canPrint, canChoose, copy;
        bool printShown, printChosen, screenCopy;
    };
    // Choosing a print is enabled only when both canPrint and canChoose are set, as the {false,
    // true} case shows; screen copy follows only whether a hook is present.
    for (const Case c : {Case{false, false, false, false, false, false}, Case{true, false, false, true, false, false},
                         Case{false, true, false, false, false, false}, Case{true, true, true, true, true, true},
                         Case{false, false, true, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.canPrint << c.canChoose << c.copy);
        LittleScreen::canPrint = c.canPrint;
        LittleScreen::canChoose = c.canChoose;
        QList<QWidget*> copied;
        LittleScreen::ScreenCopyHook() = c.copy ? std::function<void(QWidget*)>([&](QWidget* w) { copied << w; })
                                                : nullptr;
        screen->updateHookButtons();
        TInpSgFm& fm = *screen->TInpSgFm1;
        EXPECT_EQ(fm.DenPrin1->isEnabled(), c.printShown);
        EXPECT_EQ(fm.DenPrin2->isEnabled(), c.printChosen);
        EXPECT_EQ(fm.ScCopyBtn->isEnabled(), c.screenCopy);

        // Clicks on disabled buttons do nothing, so each counter rises only when its button is
        // enabled.
        const int shown = screen->printedShown, chosen = screen->printedChosen;
        fm.DenPrin1->click();
        fm.DenPrin2->click();
        fm.ScCopyBtn->click();
        EXPECT_EQ(screen->printedShown - shown, c.printShown ? 1 : 0);
        EXPECT_EQ(screen->printedChosen - chosen, c.printChosen ? 1 : 0);
        EXPECT_EQ(copied, c.screenCopy ? QList<QWidget*>{screen.get()} : QList<QWidget*>{});
        // Cleared so the lambda, which captures this iteration's copied list, is not kept past the
        // iteration.
        LittleScreen::ScreenCopyHook() = nullptr;
    }
}

TEST_F(ScreenFace, TheScreenCopyHookIsReadAtTheClick)
{
    QList<QWidget*> copied;
    // The first hook would record the screen twice; getting it once proves the click calls the
    // hook that is current at that moment.
    LittleScreen::ScreenCopyHook() = [&](QWidget* w) { copied << w << w; };
    screen->updateHookButtons();
    // Another piece connects later: the button reaches the hook as it is now.
    LittleScreen::ScreenCopyHook() = [&](QWidget* w) { copied << w; };
    screen->TInpSgFm1->ScCopyBtn->click();
    EXPECT_EQ(copied, QList<QWidget*>{screen.get()});
}

TEST_F(ScreenFace, HelpOpensTheScreensTopic)
{
    screen->TInpSgFm1->HelpBtn->click();
    EXPECT_EQ(driver->helpTopics, QStringList{u"HLP000099"_s});
}

TEST_F(ScreenFace, EachOpeningIsOneActivationAndOnlyTheFrameCloses)
{
    screen->show();
    EXPECT_EQ(screen->activations, 1);
    screen->activateWindow();
    // Escape on the window and on the grid both leave the screen open and add no activation.
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    QTest::keyClick(screen->TInpSgFm1->SGridEx1, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->activations, 1);

    // 戻る closes without a question.
    screen->TInpSgFm1->FormAbortBtn->click();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_TRUE(driver->asked.isEmpty());

    screen->show();
    EXPECT_EQ(screen->activations, 2);
}

TEST_F(ScreenFace, ARefusedOpeningClosesTheScreenOnceShown)
{
    LittleScreen::activates = false;
    screen->show();
    // A refused activation does not close the screen inside show; the close happens once queued
    // events run.
    EXPECT_TRUE(screen->isVisible()); // not from inside its own showing
    QApplication::processEvents();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Rejected);
}

} // namespace
