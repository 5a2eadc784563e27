/*
 * Tests the confirmation dialog TPMesCheckF: its height rule, the wrapping and scrolling of long
 * or many lines, and where the pointer and focus go. It then covers the entry points built on it.
 * Tests holding a RealDriverScope show real modal dialogs that a WhenModal callback answers with
 * keys or clicks. The ScriptedDriver tests check the Question sent through the seam, the modal
 * result mapped from the scripted button, and the sounds played.
 */
#include "dialogs/PMesCheckF.h"
#include "dialogs/RealDriver.h"

#include "support/WhenModal.h"
#include "controls/CuteButton.h"
#include "controls/TransPanel.h"
#include "support/RealDriverScope.h"
#include "support/ScriptedDriver.h"

#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

void pressKey(QWidget* dialog, Qt::Key key)
{
    // Sends the key to the focused child so that Return acts on the focused button; falls back to
    // the dialog itself when nothing has focus.
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
}

int lineHeightOf(const TPMesCheckF& d)
{
    // Point size to pixels: points times dpi over 72, rounded; for example 11 pt at 96 dpi is
    // 14.67, which rounds to 15.
    return int(std::lround(d.CkPanel->font().pointSizeF() * d.logicalDpiY() / 72.0));
}

TEST(TPMesCheckF, CommaTextLinesAndTheHeightRule)
{
    TPMesCheckF d;
    d.setup(QStringLiteral(u"確　認"), {QStringLiteral("A"), QString(), QStringLiteral("B")}, QStringLiteral("OK"), true,
            true, QStringLiteral("NO"));
    EXPECT_EQ(d.CkPanel->lines(), (QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")}));
    // Height rule: each line takes its pixel height plus 4, on top of a fixed 100; the empty
    // middle line counts as a line.
    EXPECT_EQ(d.height(), 3 * (lineHeightOf(d) + 4) + 100);
    EXPECT_EQ(d.width(), 321);
    QFont eleven;
    eleven.setPointSize(11);
    // 3 * (15 + 4) + 100 = 157; with zero lines only the base 100 is left.
    EXPECT_EQ(TPMesCheckF::designHeight(3, eleven, 96), 3 * (15 + 4) + 100);  // 11 pt at 96 dpi is 15 pixels
    EXPECT_EQ(TPMesCheckF::designHeight(0, eleven, 96), 100);
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(255, 252, 217));
    EXPECT_EQ(d.OkBtn->size(), QSize(78, 25));
    EXPECT_TRUE(d.TaitolTx->isVisibleTo(&d));
    EXPECT_EQ(d.TaitolTx->text(), QStringLiteral(u"確　認"));
}

TEST(TPMesCheckF, LongLinesWrapAndLoseNothing)
{
    // System error texts are long and carry file paths; every character must be on screen.
    const QStringList texts{
        QStringLiteral("/home/tester/stockle/text/Prg基本.txt を読めません: No such file or directory"),
        QStringLiteral(u"/home/tester/stockle/text/品目Mas.txt の 12 行目に Shift-JIS でない文字があります。ファイルは読み込みませんでした。"),
        QStringLiteral("Existing file /home/tester/a/very/long/folder/name/that/does/not/stop/stockle.INI is not writable"),
        QStringLiteral(u"短い行"),
    };
    // Each text is shown alone. Joining the shown lines with spaces removed must give back the
    // text with spaces removed, so wrapping may only drop or add spaces. Each line must also fit
    // its rect's width and lie within the panel's height.
    for (const QString& text : texts) {
        TPMesCheckF d;
        d.setup(QStringLiteral(u"エラー"), {text}, QStringLiteral("OK"), false, true, QString());
        d.show();
        const QStringList shown = d.CkPanel->lines();
        ASSERT_FALSE(shown.isEmpty());
        QString joined = shown.join(QString());
        QString original = text;
        joined.remove(u' ');
        original.remove(u' ');
        EXPECT_EQ(joined, original);
        const QFontMetrics fm(d.CkPanel->font(), d.CkPanel);
        for (int i = 0; i < shown.size(); ++i) {
            const QRect r = d.CkPanel->lineRect(i);
            EXPECT_LE(fm.horizontalAdvance(shown[i]), r.width()) << shown[i].toStdString();
            // Inside what the panel shows, the scroll area's window included.
            EXPECT_GE(r.top(), 0);
            EXPECT_LE(r.bottom(), d.CkPanel->height());
        }
        // The dialog grows by the lines shown.
        EXPECT_EQ(d.height(), TPMesCheckF::designHeight(int(shown.size()), d.CkPanel->font(), d.logicalDpiY()));
        d.hide();
    }
}

TEST(TPMesCheckF, EmptyTitleHidesThePlate)
{
    TPMesCheckF d;
    d.setup(QString(), {QStringLiteral("x")}, QStringLiteral("OK"), true, true, QStringLiteral("NO"));
    // isVisibleTo checks visibility relative to the dialog, so the test can run without showing
    // it.
    EXPECT_FALSE(d.TaitolTx->isVisibleTo(&d));
}

TEST(TPMesCheckF, FiftyLinesStayOnScreenAndScroll)
{
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral(u"行%1").arg(i);
    TPMesCheckF d;
    // By the height rule, 50 lines would need more height than the screen offers; the dialog must
    // stay inside the available geometry, scroll its lines instead, and keep the OK button inside
    // its bottom edge.
    d.setup(QStringLiteral("T"), lines, QStringLiteral("OK"), true, true, QStringLiteral("NO"));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QRect screen = d.screen()->availableGeometry();
    EXPECT_LE(d.height(), screen.height());
    EXPECT_TRUE(screen.contains(d.frameGeometry()));
    auto* scroll = d.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(d.OkBtn->isVisible());
    EXPECT_LE(d.OkBtn->geometry().bottom(), d.height());
}

TEST(TPMesCheckF, PointerGoesToTheFocusedButton)
{
    ScriptedDriver driver;
    TPMesCheckF d;
    // The fifth argument false makes NOBtn the focused button; the pointer move is checked after
    // show.
    d.setup(QStringLiteral("T"), {QStringLiteral("x")}, QStringLiteral("OK"), true, false, QStringLiteral("NO"));
    d.show();
    // The move may come after show() returns, so QTRY_COMPARE keeps polling until it is recorded.
    QTRY_COMPARE(driver.pointerMoves.size(), 1);
    EXPECT_EQ(driver.pointerMoves[0].second, QStringLiteral("NOBtn"));
    // QPoint(39, 12) is the centre of a 78 by 25 button (78 / 2, 25 / 2), mapped to screen
    // coordinates.
    EXPECT_EQ(driver.pointerMoves[0].first, d.NOBtn->mapToGlobal(QPoint(39, 12)));
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::PointerMoved});
    EXPECT_EQ(d.focusWidget(), d.NOBtn);
    EXPECT_EQ(d.NOBtn->faceColor(), QColor(255, 128, 64));
}

TEST(ConfirmBoxReal, EnterAnswersTheFocusedButton)
{
    RealDriverScope real;
    WhenModal([](QWidget* d) { pressKey(d, Qt::Key_Return); });
    // Return answers whichever button has focus: NO gives false, OK gives true; Escape gives false
    // even when OK has focus.
    EXPECT_FALSE(ConfirmBox(QStringLiteral(u"削除"), QStringLiteral(u"削除しますか。"), false));
    WhenModal([](QWidget* d) { pressKey(d, Qt::Key_Return); });
    EXPECT_TRUE(ConfirmBox(QStringLiteral(u"削除"), QStringLiteral(u"削除しますか。"), true));
    WhenModal([](QWidget* d) { pressKey(d, Qt::Key_Escape); });
    EXPECT_FALSE(ConfirmBox(QStringLiteral(u"削除"), QStringLiteral(u"削除しますか。"), true));
}

TEST(ConfirmBoxReal, NoticeBoxHasOneButtonMovedToTheMiddle)
{
    RealDriverScope real;
    bool noVisible = true;
    int okX = -1;
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<TPMesCheckF*>(w);
        ASSERT_NE(d, nullptr);
        noVisible = d->NOBtn->isVisible();
        okX = d->OkBtn->x();
        d->OkBtn->click();
    });
    EXPECT_TRUE(NoticeBox(QStringLiteral(u"お知らせ"), QStringLiteral(u"登録しました。")));
    EXPECT_FALSE(noVisible);
    // NoticeBox hides NOBtn, so the OK button is expected at x 62 + 60.
    EXPECT_EQ(okX, 62 + 60);
}

TEST(ConfirmBoxReal, AnswersOfTheDriverHandler)
{
    Question q;
    q.kind = Kind::Confirm;
    q.lines = QStringList{QStringLiteral("x")};
    q.buttons = QStringList{QStringLiteral("OK"), QStringLiteral("NO")};
    // RunCheckDialog returns 1 for NOBtn and 0 for OkBtn, and -1 when the dialog is rejected
    // without a button.
    WhenModal([](QWidget* w) { qobject_cast<TPMesCheckF*>(w)->NOBtn->click(); });
    EXPECT_EQ(RunCheckDialog(q).button, 1);
    WhenModal([](QWidget* w) { qobject_cast<TPMesCheckF*>(w)->OkBtn->click(); });
    EXPECT_EQ(RunCheckDialog(q).button, 0);
    WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(RunCheckDialog(q).button, -1);
}

TEST(ShowCheckDialog, AsksThroughTheSeamAndSounds)
{
    ScriptedDriver driver;
    driver.answerButton(0);
    // In the comma text the quoted "a b" stays whole, the unquoted space in "c d" splits it into
    // two lines, and the empty field gives an empty line. The false fifth argument makes the
    // second button the default, and scripted button 0 gives ModalOk with Sound::Ok.
    EXPECT_EQ(ShowCheckDialog(QStringLiteral("T"), QStringLiteral(u"\"a b\",c d,,終り"), QStringLiteral(u"はい"), true,
                              false, QStringLiteral(u"いいえ")),
              ModalOk);
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::Confirm);
    EXPECT_EQ(q.lines, (QStringList{QStringLiteral("a b"), QStringLiteral("c"), QStringLiteral("d"), QString(),
                                    QStringLiteral(u"終り")}));
    EXPECT_EQ(q.buttons, (QStringList{QStringLiteral(u"はい"), QStringLiteral(u"いいえ")}));
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Ok});

    driver.clear();
    driver.answerButton(1);
    // Button 1 maps to ModalAbort and plays Sound::Cancelled.
    EXPECT_EQ(ShowCheckDialog(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("OK"), true, true,
                              QStringLiteral("NO")),
              ModalAbort);
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Cancelled});

    driver.clear();
    // The false fourth argument makes a one-button Kind::Notice question; with no scripted answer,
    // the result is ModalCancel.
    EXPECT_EQ(ShowCheckDialog(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("OK"), false, true, QString()),
              ModalCancel);
    EXPECT_EQ(driver.last().kind, Kind::Notice);
    EXPECT_EQ(driver.last().buttons, QStringList{QStringLiteral("OK")});

    // Sounds off: the dialog closes silently.
    driver.clear();
    // With the global SoundOn switched off, a scripted answer closes the dialog and no sound is
    // recorded.
    SoundOn = false;
    driver.answerButton(0);
    ShowCheckDialog(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("OK"), true, true, QStringLiteral("NO"));
    EXPECT_TRUE(driver.sounds.isEmpty());
}

} // namespace
