// The phone counting on the real stocktake screen: its tool button opens the QR dialog, a phone's
// count shows in the grid and the totals at once (also under an editor open on that very cell),
// and leaving the screen stops the server.
#include "PhoneFixture.h"

#include "phone/PhoneCountDialog.h"
#include "phone/QrCode.h"
#include "sheet/InpSgFm.h"
#include "sheet/InplaceEditEx.h"
#include "sheet/SGridEx.h"
#include "stocktake/VtOrosiF.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// QrCodeModules gives side × side flags in rows, with true for dark; 21 is the smallest side. The
// three finders sit at the top-left, top-right and bottom-left corners.
TEST(QrCode, HasItsFinderPatternsAndQuietZone)
{
    int side = 0;
    const QList<bool> m = QrCodeModules(u"http://192.168.1.20:41234/c/0123456789abcdef0123456789abcdef"_s, &side);
    ASSERT_GE(side, 21);
    ASSERT_EQ(m.size(), side * side);
    const auto at = [&](int x, int y) { return m.at(y * side + x); };
    // Each corner's finder: a dark 7×7 ring, a light ring, a dark 3×3 centre.
    for (const auto& [ox, oy] : {std::pair{0, 0}, {side - 7, 0}, {0, side - 7}}) {
        for (int i = 0; i < 7; ++i) {
            EXPECT_TRUE(at(ox + i, oy) && at(ox + i, oy + 6) && at(ox, oy + i) && at(ox + 6, oy + i));
        }
        // Only the top and bottom edges of the light ring are checked.
        for (int i = 1; i < 6; ++i)
            EXPECT_FALSE(at(ox + i, oy + 1) || at(ox + i, oy + 5));
        EXPECT_TRUE(at(ox + 3, oy + 3));
    }
    // At four pixels per module, the quiet zone is white, and pixel (16, 16) is the first dark
    // module of the top-left finder, four modules in.
    const QImage image = QrCodeImage(u"http://x"_s, 4);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));      // quiet zone
    EXPECT_EQ(image.pixelColor(4 * 4, 4 * 4), QColor(Qt::black)); // the finder's corner
}

class PhoneScreen : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        ASSERT_TRUE(WriteBasicInfo().isEmpty());
        MasterList = {Item(u"豚肉"_s, u"肉"_s, u"99"_s), Item(u"キャベツ"_s, u"葉物"_s, u"100"_s)};
        RebuildMasterNameIndex();
        driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{0, {}, {}}; });
        driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{1, {}, {}}; });
        // The hook opens the dialog on loopback only, so the tests do not depend on the machine's
        // LAN addresses; TearDown clears it for the tests that follow.
        TVtOrosiF::PhoneCountHook() = [](TVtOrosiF* s) {
            PhoneCountDialog::Open(s, {QHostAddress(QHostAddress::LocalHost)});
        };
    }
    void TearDown() override
    {
        // The screen goes before the hook is cleared and before the master data is torn down.
        screen.reset();
        TVtOrosiF::PhoneCountHook() = nullptr;
        MasterData::TearDown();
    }
    GridModel& grid() { return screen->TInpSgFm1->SGridEx1->grid(); }
    PhoneCountDialog* dialog() { return screen->findChild<PhoneCountDialog*>(); }

    std::unique_ptr<TVtOrosiF> screen;
    QNetworkAccessManager nam;
};

TEST_F(PhoneScreen, TheButtonStartsCountingAndLeavingTheScreenStopsIt)
{
    screen = std::make_unique<TVtOrosiF>();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    ASSERT_TRUE(screen->PhoneBtn->isEnabled());
    EXPECT_EQ(screen->PhoneBtn->toolTip(), u"スマホで数える"_s);
    screen->PhoneBtn->click();
    QPointer<PhoneCountDialog> d = dialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    // The dialog is not modal, so the PC stays usable while phones count.
    EXPECT_FALSE(d->isModal());
    const QString page = d->server().pageUrl();
    EXPECT_EQ(d->AddressLb->text(), page);
    EXPECT_FALSE(d->QrLb->pixmap().isNull());
    // A second click raises the same dialog.
    screen->PhoneBtn->click();
    // A second click finds and raises the dialog already open rather than making another.
    EXPECT_EQ(screen->findChildren<PhoneCountDialog*>().size(), 1);

    // The PC's editor sits open on the count cell of 豚肉 when the phone's count arrives.
    const int qty = StocktakeColumn(StocktakeField::Quantity);
    // 豚肉 is in row 1 or row 2, depending on the order the sheet lists the two items.
    const int row = grid().Cells(2, 2) == u"豚肉"_s ? 2 : 1;
    grid().setCurrent(qty, row);
    // Events are processed so the grid opens its in-place editor on the current cell.
    QApplication::processEvents();
    TInplaceEditEx* editor = screen->TInpSgFm1->SGridEx1->inplaceEditor();
    ASSERT_NE(editor, nullptr);

    QString id;
    for (const QJsonValue& v :
         Send(nam, "GET", QUrl(page + u"/api/items?node=4"_s)).json().value(u"items"_s).toArray())
        id = v[u"name"_s].toString() == u"豚肉"_s ? v[u"id"_s].toString() : id;
    ASSERT_FALSE(id.isEmpty());
    const QByteArray body = QJsonDocument(QJsonObject{{u"id"_s, id}, {u"count"_s, u"2.5"_s}}).toJson();
    ASSERT_EQ(Send(nam, "POST", QUrl(page + u"/api/count"_s), body).status, 200);
    EXPECT_EQ(grid().Cells(qty, row), u"2.5"_s);
    // The amount is 99 × 2.5 = 247.5, shown as 248 right-aligned in eight characters; with the
    // only counted item in view, both totals are ¥248.
    EXPECT_EQ(grid().Cells(StocktakeColumn(StocktakeField::Amount), row), u"     248"_s);
    EXPECT_EQ(grid().Cells(StocktakeColumn(StocktakeField::Check), row), u"1"_s);
    EXPECT_EQ(screen->LbGoukei1->text(), u"¥248"_s);
    EXPECT_EQ(screen->LbGoukei2->text(), u"¥248"_s);
    // The dialog's status line names the item the phone just counted.
    EXPECT_TRUE(d->StatusLb->text().contains(u"豚肉"_s));
    // The editor shows the phone's count, so Enter on the PC keeps it.
    editor = screen->TInpSgFm1->SGridEx1->inplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"2.5"_s);
    // Enter on the editor now keeps 2.5 instead of writing back the value it held before.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid().Cells(qty, row), u"2.5"_s);

    // 戻る: the dialog closes and the server stops.
    screen->TInpSgFm1->FormAbortBtn->click();
    QApplication::processEvents();
    // Deferred deletes are run so the dialog, removed with deleteLater, is actually gone and the
    // QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
    // Status 0 means nothing answers on the old address any more.
    EXPECT_EQ(Send(nam, "GET", QUrl(page + u"/api/tree"_s)).status, 0);
}

TEST_F(PhoneScreen, TheStopButtonStopsTheServer)
{
    screen = std::make_unique<TVtOrosiF>();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    screen->PhoneBtn->click();
    QPointer<PhoneCountDialog> d = dialog();
    ASSERT_TRUE(d);
    const QString page = d->server().pageUrl();
    EXPECT_EQ(Send(nam, "GET", QUrl(page + u"/api/tree"_s)).status, 200);
    d->StopBtn->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
    EXPECT_EQ(Send(nam, "GET", QUrl(page + u"/api/tree"_s)).status, 0);
    // Stopping the server closes only the dialog; the screen stays open.
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(PhoneScreen, WithoutTheHookTheButtonIsOff)
{
    // With no hook set, the screen disables the button.
    TVtOrosiF::PhoneCountHook() = nullptr;
    screen = std::make_unique<TVtOrosiF>();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    EXPECT_FALSE(screen->PhoneBtn->isEnabled());
}

} // namespace

namespace {

TEST_F(PhoneScreen, APublicAddressIsRefusedWithAMessageAndNoDialog)
{
    // Open is called without an address list, so it uses this address. The variable is removed
    // right after the click, so later tests do not see it.
    qputenv("STOCKLE_PHONE_ADDRESS", "8.8.8.8");
    TVtOrosiF::PhoneCountHook() = [](TVtOrosiF* s) { PhoneCountDialog::Open(s); };
    screen = std::make_unique<TVtOrosiF>();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // Cleared so that asked holds only the questions the click raised; the last one is a message
    // with the button's title.
    driver.clear();
    screen->PhoneBtn->click();
    qunsetenv("STOCKLE_PHONE_ADDRESS");
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_FALSE(driver.asked.isEmpty());
    EXPECT_EQ(driver.asked.last().title, u"スマホで数える"_s);
}

} // namespace
