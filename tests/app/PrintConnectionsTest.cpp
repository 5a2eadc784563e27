// The screens' print buttons reach the printer: the item master's table shown and its chosen
// tables come out of one PDF each, with the heading texts and the rows of the sample.
#include "AppTestSupport.h"

#include "app/Startup.h"
#include "data/ItemMaster.h"
#include "master/VtMasF.h"
#include "print/PdfSupport.h"
#include "print/PrintSettings.h"

#include <QTimer>

namespace {

using PrintConnections = AppTest;

// Opens the item master modally, runs `act` on it, then closes it with 戻る.
void WithMasterOpen(Screens& screens, const std::function<void(TVtMasF&)>& act)
{
    TVtMasF* master = screens.master.get();
    QTimer::singleShot(0, master, [master, act] {
        act(*master);
        master->reject();
    });
    screens.menu->MMen(MenuEntry::ItemMaster);
}

TEST_F(PrintConnections, TheItemMasterPrintsItsTableShownAndItsChosenTablesAsOneDocumentEach)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    OfferSamplesOnFirstStart();
    auto screens = CreateScreens(nullptr);
    ASSERT_TRUE(screens->master);
    ASSERT_FALSE(MasterList.isEmpty());

    {
        const PdfOutput pdf;
        driver.answer(Answer{0, {}, 0});  // the printer dialog: OK, portrait
        WithMasterOpen(*screens, [](TVtMasF& m) { m.DenPrin1Click(); });
        EXPECT_EQ(driver.askedCount(Kind::PrintSetup), 1);
        ASSERT_GE(pdf.pageCount(), 1);
        const QString text = pdf.text(1);
        EXPECT_TRUE(text.contains(MasterScreenCaption())) << text.toStdString();
        EXPECT_TRUE(text.contains(u"分類："_s)) << text.toStdString();
        // The first item of the sample is on the first page.
        const QString firstName = MasterList.first().split(u',').value(1);
        EXPECT_TRUE(text.contains(firstName)) << firstName.toStdString();
    }

    {
        const PdfOutput pdf;
        // Two tables chosen: both print, one after the other, in one file.
        TVtMasF::SelectTablesHook() = [](const QString&, const QStringList& items, const QList<int>&, QString& marks) {
            marks = QString(items.size(), u'0');
            marks[0] = u'1';
            marks[1] = u'1';
            return true;
        };
        screens->master->updateHookButtons();
        driver.answer(Answer{0, {}, 0});
        WithMasterOpen(*screens, [](TVtMasF& m) { m.DenPrin2Click(); });
        TVtMasF::SelectTablesHook() = nullptr;
        const QString text = pdf.text();
        EXPECT_GE(pdf.pageCount(), 2);
        // Each table numbers its pages from 1.
        EXPECT_GE(text.count(QRegularExpression(u"p\\.\\s+1\\b"_s)), 2) << text.toStdString();
    }
}

TEST_F(PrintConnections, ScreenCopiesAreOfferedOnTheMenu)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    OfferSamplesOnFirstStart();
    auto screens = CreateScreens(nullptr);
    EXPECT_TRUE(bool(TVtMenuF::ScreenCopyHook()));
    const PdfOutput pdf;
    driver.answer(Answer{0, {}, 0});
    TVtMenuF::ScreenCopyHook()(screens->menu.get());
    EXPECT_EQ(pdf.pageCount(), 1);
}

} // namespace
