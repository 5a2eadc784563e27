// The basic information screen's face: what it shows after creation, Enter through the company
// and department edits, edits kept between two showings, the print colours reaching the print
// engine at once, and registering closing with OK.
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include "base/Choices.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "baseinfo/VtSysF.h"
#include "controls/ModalResult.h"
#include "controls/WinPlace.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "dialogs/CompJFm.h"
#include "dialogs/FormChFm.h"
#include "print/PrintCanvas.h"
#include "sheet/GridModel.h"
#include "sheet/SGridEx.h"
#include "controls/CuteButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fills the global basic information, writes it and a two-line tree, reads both back and then
// creates the screen. The screen starts from what was read, and window placements are stored
// inside the test directory.
class SysScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetFileReadStates();
        dir = std::make_unique<TestProgramDir>();
        TWinPlace::SetStoreFileForTests(dir->path() + u"/placements.ini"_s);
        ResolveDataFiles();
        TanaBase.Company = {false, u"山の上食堂"_s, u"03-1"_s, u"03-2"_s, {}, {}};
        TanaBase.Department = {false, u"厨房"_s, u"03-3"_s, u"03-4"_s, {}, {}};
        TanaBase.Managers = u"田中,鈴木"_s;
        PartnerLines = {u"\"1\",\"1\",\"八百屋\",\"\",\"\",\"\",\"\""_s};
        // WriteBasicInfo returns empty text when the write succeeded.
        ASSERT_TRUE(WriteBasicInfo().isEmpty());
        dir->writeData(QFileInfo(CategoryFile).fileName(), {u"全体"_s, u"\t野菜"_s});
        ReadBasicInfo();
        LoadCategoryTree(CategoryTree);
        // The screen is created only after the globals are loaded, because
        // ShowsTheBasicInformation... checks its widgets straight after creation.
        screen = std::make_unique<TVtSysF>();
    }
    void TearDown() override
    {
        // The screen goes before the directory that holds its files and placement store.
        screen.reset();
        dir.reset();
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetFileReadStates();
    }
    // Shows the screen modally and runs `inside` while it is open; returns the result.
    int exec(const std::function<void()>& inside)
    {
        // The flag is shared so the queued lambda can see whether `inside` already closed the
        // dialog.
        auto closed = std::make_shared<bool>(false);
        const auto c = QObject::connect(screen.get(), &QDialog::finished, [closed] { *closed = true; });
        // The zero timer runs `inside` once exec has started its event loop. If `inside` left the
        // dialog open, ModalAbort ends it so exec always returns.
        QTimer::singleShot(0, screen.get(), [this, inside, closed] {
            inside();
            if (!*closed)
                screen->done(ModalAbort);
        });
        const int result = screen->exec();
        // The connection is dropped so a later exec in the same test does not set a stale flag.
        QObject::disconnect(c);
        return result;
    }
    ScriptedDriver driver;
    std::unique_ptr<TestProgramDir> dir;
    std::unique_ptr<TVtSysF> screen;
};

TEST_F(SysScreen, ShowsTheBasicInformationAfterCreation)
{
    EXPECT_EQ(screen->windowTitle(), u"棚卸基本情報"_s);
    EXPECT_EQ(screen->CompJFm1->MeCName->text(), u"山の上食堂"_s);
    EXPECT_EQ(screen->CompJFm2->MeCFax->text(), u"03-4"_s);
    EXPECT_EQ(screen->Memo3->toPlainText(), u"田中\n鈴木"_s);
    EXPECT_EQ(screen->SGridEx1->grid().Cells(2, 1), u"八百屋"_s);
    // The partner grid gets the same 38 rows, one header and 37 numbered rows, as in the rules
    // tests.
    EXPECT_EQ(screen->SGridEx1->grid().RowCount(), 38);
    EXPECT_EQ(screen->SGridEx2->grid().Cells(0, 2), u"棚卸表"_s);
}

TEST_F(SysScreen, EnterWalksThroughTheEditsToTheManagersMemo)
{
    exec([this] {
        QLineEdit* chain[] = {screen->CompJFm1->MeCName, screen->CompJFm1->MeCTel, screen->CompJFm1->MeCFax,
                              screen->CompJFm2->MeCName, screen->CompJFm2->MeCTel, screen->CompJFm2->MeCFax};
        QWidget* expected[] = {screen->CompJFm1->MeCTel, screen->CompJFm1->MeCFax, screen->CompJFm2->MeCName,
                               screen->CompJFm2->MeCTel, screen->CompJFm2->MeCFax, screen->Memo3};
        // Return moves focus along company name, TEL and Fax, then the department's three edits,
        // and the department Fax hands on to the managers memo.
        for (int i = 0; i < 6; ++i) {
            chain[i]->setFocus();
            QTest::keyClick(chain[i], Qt::Key_Return);
            EXPECT_EQ(screen->focusWidget(), expected[i]) << i;
        }
        // Other keys stay with the edit.
        screen->CompJFm2->MeCFax->setFocus();
        QTest::keyClick(screen->CompJFm2->MeCFax, Qt::Key_A);
        EXPECT_EQ(screen->CompJFm2->MeCFax->text(), u"03-4a"_s);
    });
}

TEST_F(SysScreen, ReturnKeepsEditsForTheNextShowingAndRegisterClosesWithOk)
{
    // The abort button closes with ModalAbort but leaves the typed name in the rules. The second
    // showing displays it again, and Save with OK closes with ModalOk and writes it to the file.
    EXPECT_EQ(exec([this] {
                  screen->CompJFm1->MeCName->setFocus();
                  screen->CompJFm1->MeCName->selectAll();
                  QTest::keyClicks(screen->CompJFm1->MeCName, u"Umi no ie"_s);
                  QTest::mouseClick(screen->TFormChFm1->FormAbortBtn, Qt::LeftButton);
              }),
              ModalAbort);
    EXPECT_EQ(screen->rules().Company.Name, u"Umi no ie"_s);
    driver.answerButton(0);
    EXPECT_EQ(exec([this] {
                  EXPECT_EQ(screen->CompJFm1->MeCName->text(), u"Umi no ie"_s);
                  QTest::mouseClick(screen->TFormChFm1->SaveBtn, Qt::LeftButton);
              }),
              ModalOk) << driver.asked.size() << driver.last().kind.toStdString() ;
    ReadBasicInfo();
    EXPECT_EQ(TanaBase.Company.Name, u"Umi no ie"_s);
}

TEST_F(SysScreen, PrintColoursReachThePrintEngineAtOnce)
{
    // The chosen colour reaches CurrentPrintColours straight after the click, and the check box's
    // state is mirrored the same way. A cancelled choice leaves the earlier colour.
    driver.answerKind(Kind::ChooseColor, [](const Question&) { return Answer{0, {}, 0x123456}; });
    QTest::mouseClick(screen->CBtn2, Qt::LeftButton);
    EXPECT_EQ(CurrentPrintColours().mkgColor, 0x123456);
    screen->PCkBox3->setChecked(!screen->PCkBox3->isChecked());
    EXPECT_EQ(CurrentPrintColours().stpPrn, screen->PCkBox3->isChecked());
    // Cancelled: nothing changes.
    driver.answerKind(Kind::ChooseColor, [](const Question&) { return Answer{1, {}, 0x654321}; });
    QTest::mouseClick(screen->CBtn2, Qt::LeftButton);
    EXPECT_EQ(CurrentPrintColours().mkgColor, 0x123456);
}

} // namespace
