// The screens' print buttons reach the printer: the item master's table shown and its chosen
// tables come out of one PDF each, with the heading texts and the rows of the sample; the order
// sheet's partners are chosen over its partner tree and print their own forms.
#include "AppTestSupport.h"

#include "app/Startup.h"
#include "base/Choices.h"
#include "base/RowLine.h"
#include "data/BasicInfo.h"
#include "data/ItemMaster.h"
#include "dialogs/SelectTv.h"
#include "master/VtMasF.h"
#include "order/OrderRules.h"
#include "order/VtOrdaF.h"
#include "print/PdfSupport.h"
#include "print/PrintSettings.h"

#include <QTimer>
#include <algorithm>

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
    ASSERT_FALSE(screens->master.isBuilt()) << "built when first opened";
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

// Opens the order sheet modally, runs `act` on it, then closes it.
void WithOrderOpen(Screens& screens, const std::function<void(TVtOrdaF&)>& act)
{
    TVtOrdaF* order = screens.order.get();
    QTimer::singleShot(0, order, [order, act] {
        act(*order);
        order->reject();
    });
    screens.menu->MMen(MenuEntry::Order);
}

TEST_F(PrintConnections, TheOrderSheetChoosesItsPartnersOverThePartnerTreeAndPrintsEachChosenForm)
{
    copySample(u"食材T"_s);
    driver.answerButton(0);
    OfferSamplesOnFirstStart();
    auto screens = CreateScreens(nullptr);
    ASSERT_FALSE(screens->order.isBuilt()) << "built when first opened";
    // A new sheet derived from the master; every question answered OK.
    driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{OrderRules::NewSheet, {}, {}}; });
    driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{0, {}, {}}; });
    // Items below their reorder point, counted from the master itself.
    int below = 0;
    for (const QString& line : std::as_const(MasterList)) {
        const double reorder = ParseFloat(RowLineField(line, MasterField::ReorderPoint).toString());
        below += reorder > 0 && ParseFloat(RowLineField(line, MasterField::Stock).toString()) < reorder;
    }
    ASSERT_GT(below, 0) << "the sample orders nothing";

    Question choice;
    int chosen = -1;
    QString chosenName;
    QStringList otherNames;
    driver.answerKind(Kind::SelectTreeMarks, [&](const Question& q) {
        choice = q;
        // The last partner with rows (not the one shown first) is chosen alone.
        for (int i = 0; i < q.lines.size(); ++i)
            if (q.lines.at(i).contains(u" /"_s))
                chosen = i;
        QString marks(q.lines.size(), u'0');
        if (chosen >= 0)
            marks[chosen] = u'1';
        return Answer{0, marks, {}};
    });
    // The printer dialog: OK, portrait.
    driver.answerKind(Kind::PrintSetup, [](const Question&) { return Answer{0, {}, 0}; });
    const PdfOutput pdf;
    QList<qsizetype> rowCounts;
    WithOrderOpen(*screens, [&](TVtOrdaF& o) {
        o.DenPrin2Click();
        for (const QStringList& rows : o.rules().data().PartnerRows)
            rowCounts << rows.size();
    });
    ASSERT_EQ(driver.askedCount(Kind::SelectTreeMarks), 1);

    // Every node of the partner tree, unused partners below the used one above them, each with
    // its row count when it has rows.
    const QStringList names = OrderPartnerNames();
    ASSERT_EQ(names.size(), 8);
    ASSERT_EQ(choice.lines.size(), names.size());
    QList<int> levels;
    for (const QVariant& v : choice.extra.value(u"levels"_s).toList())
        levels << v.toInt();
    EXPECT_EQ(levels, (QList<int>{0, 0, 0, 0, 1, 0, 0, 1})); // 北斗乳業 and 山田商店 are not used
    ASSERT_EQ(rowCounts.size(), names.size());
    qsizetype total = 0;
    for (int i = 0; i < names.size(); ++i) {
        const QString expected = rowCounts.at(i) > 0 ? u"%1 /%2"_s.arg(names.at(i)).arg(rowCounts.at(i)) : names.at(i);
        EXPECT_EQ(choice.lines.at(i), expected);
        total += rowCounts.at(i);
        if (i != chosen)
            otherNames << names.at(i);
    }
    EXPECT_EQ(total, below) << "every item below its reorder point is on the sheet once";
    EXPECT_EQ(choice.extra.value(u"marks"_s).toString().count(u'1'), std::count_if(rowCounts.cbegin(), rowCounts.cend(), [](qsizetype n) { return n > 0; }));

    // Only the chosen partner's form comes out.
    ASSERT_GT(chosen, 0);
    chosenName = names.at(chosen);
    ASSERT_GE(pdf.pageCount(), 1);
    EXPECT_TRUE(InOrder(pdf.text(1), {u"発注書"_s, chosenName, u"様"_s})) << pdf.text(1).toStdString();
    EXPECT_EQ(PrintedPageNumber(pdf.text(1)), 1);
    const QString all = pdf.text();
    for (const QString& other : std::as_const(otherNames))
        EXPECT_FALSE(all.contains(other)) << other.toStdString();
    EXPECT_EQ(screens->order->rules().shownPartner(), chosen) << "the printed partner stays shown";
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
