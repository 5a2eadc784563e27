/*
 * Drives the small widgets and helpers in controls/ through synthetic Qt events, and checks what
 * they draw by rendering them into images filled with a known ground. Widgets whose behaviour
 * depends on focus or window activation sit in a host that is shown, waited for with
 * qWaitForWindowExposed and activated. TAppHint allows only one instance at a time, so each test
 * that needs one creates it under a local owner object. The next test can create its own only if
 * the earlier instance is gone by then. Hints, label shadows and panels are judged by counting or
 * bounding ink pixels, not by exact images.
 */
#include "controls/AppHint.h"
#include "controls/ComboBoxKw.h"
#include "controls/CompoString.h"
#include "controls/CuteButton.h"
#include "controls/EditEx.h"
#include "controls/HintEx.h"
#include "controls/ModalResult.h"
#include "controls/TransPanel.h"
#include "controls/VLabel4d.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(TCuteButton, SpaceEnterAndAcceleratorClick)
{
    QWidget host;
    auto* b = new TCuteButton(QStringLiteral("&Go"), &host);
    // A TCuteButton starts at 75 by 25.
    EXPECT_EQ(b->size(), QSize(75, 25));
    host.show();
    // The keys below reach the button only once the host window is exposed and active.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    b->setFocus();
    QSignalSpy clicked(b, &QAbstractButton::clicked);
    // Space, Return and the keypad Enter each click the button once.
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 2);
    QTest::keyClick(b, Qt::Key_Enter);
    EXPECT_EQ(clicked.count(), 3);
    // The "&" before G in the caption makes Alt+G the button's shortcut.
    EXPECT_EQ(b->shortcut(), QKeySequence(Qt::ALT | Qt::Key_G));
}

TEST(TCuteButton, HotColourWhileHoveredOrFocused)
{
    QWidget host;
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(10, 20, 30));
    host.setPalette(pal);
    auto* b = new TCuteButton(QStringLiteral("OK"), &host);
    auto* other = new TCuteButton(QStringLiteral("NO"), &host);
    other->move(100, 0);
    // The button is given the hot colour, which the checks below expect to be (255,128,64).
    b->setHotColor(CuteHotColor(), true);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    other->setFocus();
    QEvent away(QEvent::Leave);  // wherever the pointer starts
    QCoreApplication::sendEvent(b, &away);
    // Neither hovered nor focused, the face takes the parent's window colour.
    EXPECT_EQ(b->faceColor(), QColor(10, 20, 30));  // the parent's colour
    b->setFocus();
    EXPECT_EQ(b->faceColor(), QColor(255, 128, 64));
    other->setFocus();
    EXPECT_EQ(b->faceColor(), QColor(10, 20, 30));
    // A QEnterEvent sent directly stands in for the pointer moving over the button.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(b, &enter);
    EXPECT_EQ(b->faceColor(), QColor(255, 128, 64));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b, &leave);
    EXPECT_EQ(b->faceColor(), QColor(10, 20, 30));
}

TEST(TCuteButton, ModalResultClosesTheDialogAfterEarlierHandlers)
{
    QDialog dialog;
    auto* b = new TCuteButton(QStringLiteral("OK"), &dialog);
    bool visibleInHandler = false;
    // This handler is connected before the modal result is set. Its record of the dialog's
    // visibility shows that the dialog is still open while earlier clicked handlers run.
    QObject::connect(b, &QAbstractButton::clicked, &dialog, [&] { visibleInHandler = dialog.isVisible(); });
    b->setModalResult(ModalOk);
    // A zero-delay timer queues the click so that it runs inside the event loop started by exec().
    // exec() then returns the modal result.
    QTimer::singleShot(0, b, [b] { b->click(); });
    EXPECT_EQ(dialog.exec(), ModalOk);
    EXPECT_TRUE(visibleInHandler);
}

TEST(TEditEx, ThousandsGrouping)
{
    struct Case { QString in, out; };
    // "12,34" shows that existing commas are dropped and the digits regrouped. The fraction is
    // never grouped, and text that is not a number, or is empty, comes back unchanged.
    const Case cases[] = {
        {QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("999"), QStringLiteral("999")},
        {QStringLiteral("1000"), QStringLiteral("1,000")},
        {QStringLiteral("1234567"), QStringLiteral("1,234,567")},
        {QStringLiteral("-1234.56"), QStringLiteral("-1,234.56")},
        {QStringLiteral("12,34"), QStringLiteral("1,234")},
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupThousands(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(UngroupThousands(QStringLiteral("1,234,567")), QStringLiteral("1234567"));
}

TEST(TEditEx, ShowsCommasReadsWithoutAndSwallowsEnter)
{
    QDialog host;
    auto* edit = new TEditEx(&host);
    edit->setThousands(true);
    edit->setAlignment(Qt::AlignRight);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    edit->setFocus();
    // The display regroups as each digit is typed. text() shows the commas, while Text() returns
    // the bare number.
    QTest::keyClicks(edit, QStringLiteral("1234567"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1234567"));
    edit->SetText(QStringLiteral("2500"));
    EXPECT_EQ(edit->text(), QStringLiteral("2,500"));

    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    // Return is sent straight to the edit. It is accepted and fires returnPressed, so the dialog
    // never sees it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(returned.count(), 1);
    EXPECT_TRUE(host.isVisible());  // Enter did not reach the dialog
    // Down is ignored, so it propagates to the dialog.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &down);
    EXPECT_FALSE(down.isAccepted());  // left to the dialog
}

TEST(TComboBoxKw, F11OpensAndF10Closes)
{
    TComboBoxKw combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    // F11 opens the popup list. F10 is sent to the popup's view, which holds the focus while it is
    // open.
    QTest::keyClick(&combo, Qt::Key_F11);
    EXPECT_TRUE(combo.view()->isVisible());
    QTest::keyClick(combo.view(), Qt::Key_F10);
    EXPECT_FALSE(combo.view()->isVisible());
}

TEST(TTransPanel, LinesAreCentredAsOneBlock)
{
    TTransPanel panel;
    panel.resize(200, 200);
    // The empty middle line still takes one line height, so the block is three lines tall.
    panel.setLines({QStringLiteral("A"), QString(), QStringLiteral("B")});
    const int lh = panel.lineHeight();
    EXPECT_EQ(panel.blockHeight(), 3 * lh);
    // The block is centred vertically: with a line height of 16, the first line's top is (200 -
    // 48) / 2 = 76.
    EXPECT_EQ(panel.lineRect(0).top(), (200 - 3 * lh) / 2);
    EXPECT_EQ(panel.lineRect(2).top(), (200 - 3 * lh) / 2 + 2 * lh);
    EXPECT_EQ(panel.lineRect(1).width(), 200);
    // A balloon keeps room for its tail, so the body is shorter than the widget, and the lines are
    // centred in the body instead.
    panel.setShape(TransShape::BalloonDown);
    EXPECT_LT(panel.bodyRect().height(), 200);
    EXPECT_EQ(panel.lineRect(0).top(), (panel.bodyRect().height() - 3 * lh) / 2);
}

TEST(TTransPanel, EveryShapePaints)
{
    // For every shape, the centre (40,30) shows the brush. Once the panel is transparent, the
    // white ground shows there instead.
    for (TransShape s : {TransShape::Rectangle, TransShape::RoundRect, TransShape::Circle, TransShape::BalloonUp,
                         TransShape::BalloonDown, TransShape::BalloonLeft, TransShape::BalloonRight}) {
        TTransPanel panel;
        panel.resize(80, 60);
        panel.setShape(s);
        panel.setPen(QPen(Qt::red, 3));
        panel.setBrush(Qt::yellow);
        QImage img(80, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        panel.render(&img, {}, {}, QWidget::DrawChildren);
        EXPECT_EQ(img.pixelColor(40, 30), QColor(Qt::yellow)) << int(s);
        panel.setTransparent(true);
        img.fill(Qt::white);
        panel.render(&img, {}, {}, QWidget::DrawChildren);
        EXPECT_EQ(img.pixelColor(40, 30), QColor(Qt::white)) << int(s);
    }
}

TEST(TVLabel, ShadowInBlackOffsetByZuraV)
{
    TVLabel4d label(QStringLiteral(u"■"));
    QFont f = label.font();
    // A fixed pixel size makes the glyph big enough to have a clear last yellow pixel.
    f.setPixelSize(20);
    label.setFont(f);
    label.setFontColor(QColor(255, 255, 0));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.resize(label.sizeHint());
    QImage img(label.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    label.render(&img, {}, {}, QWidget::DrawChildren);
    // Find the yellow glyph's first pixel; black lies zuraV pixels right and down of its last.
    QPoint last(-1, -1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(255, 255, 0))
                last = QPoint(x, y);
    ASSERT_NE(last, QPoint(-1, -1));
    // The offset is written out as (2,2) and matches the zuraV() value checked next.
    EXPECT_EQ(img.pixelColor(last + QPoint(2, 2)), QColor(Qt::black));
    EXPECT_EQ(label.zuraV(), 2);
}

TEST(TAppHint, OnlyOneInstance)
{
    QObject owner;
    QString error;
    // A second create() returns null and writes the message into `error`.
    TAppHint* first = TAppHint::create(&owner, &error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TAppHint::instance(), first);
    EXPECT_EQ(TAppHint::create(&owner, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral(u"TAppHint コンポーネントは一つしか作成できません。"));
    // Deleting the instance clears instance(), after which create() succeeds again.
    delete first;
    EXPECT_EQ(TAppHint::instance(), nullptr);
    EXPECT_NE(TAppHint::create(&owner), nullptr);
}

TEST(TAppHint, ShowsTheHintAfterThePauseAndHidesItLater)
{
    QObject owner;
    TAppHint* hint = TAppHint::create(&owner);
    ASSERT_NE(hint, nullptr);
    // Short show and hide pauses keep the wait below brief.
    hint->setHintPause(20);
    hint->setHintHidePause(80);
    QWidget w;
    w.setToolTip(QStringLiteral(u"画面をコピ－印刷します。"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&w, &enter);
    // Polls until the hint shows and hides again; the limits only stop a broken hint from hanging.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->window() && hint->window()->isVisible(); }, 2000));
    EXPECT_EQ(hint->window()->text(), w.toolTip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hint->window()->isVisible(); }, 2000));
    // The platform's own hint is held back.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), QPoint(5, 5));
    // eventFilter returns true for a ToolTip event, so the platform's tooltip is swallowed.
    EXPECT_TRUE(hint->eventFilter(&w, &tip));
}

// Dark pixels of an image: the ink of black text on a light ground.
int InkPixels(const QImage& img)
{
    // A gray level below 100 counts the dark core of black text and skips its light antialiased
    // edge.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

// The rectangle covered by the dark opaque pixels of an image: black text on a light ground, the
// see-through corners and the shadow of a hint left out.
QRect InkBounds(const QImage& img)
{
    // Uniting 1-by-1 rectangles grows the bounding box. An image with no dark opaque pixel gives a
    // null rectangle.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = img.pixel(x, y);
            if (qAlpha(px) == 255 && qGray(px) < 100)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

TEST(THintEx, ShowsEveryCharacterOfTheHint)
{
    // The tool bars are single characters: a hint that loses its end loses the meaning.
    QObject owner;
    // The hint takes its colours, font and shadow from the TAppHint passed to it.
    TAppHint* style = TAppHint::create(&owner);
    ASSERT_NE(style, nullptr);
    style->setColor(Qt::white);
    style->setFontColor(Qt::black);
    THintEx hint(style);
    for (const bool shadow : {true, false}) {
        style->setShadow(shadow);
        // The application's own font (as the menu leaves it) and the Japanese ones, in pixels and points.
        QList<QFont> fonts{QApplication::font()};
        for (const QString& family : {QStringLiteral(u"IPAPGothic"), QStringLiteral(u"ＭＳ Ｐゴシック")}) {
            for (const int size : {12, 13, 15}) {
                QFont f(family);
                f.setPixelSize(size);
                fonts << f;
            }
            for (const qreal points : {9.0, 10.5, 11.0}) {
                QFont f(family);
                f.setPointSizeF(points);
                fonts << f;
            }
        }
        for (const QFont& f : fonts) {
            style->setFont(f);
            for (const QString& text : {QStringLiteral(u"登録する"), QStringLiteral(u"画面コピ－"), QStringLiteral(u"検索"),
                                        QStringLiteral(u"新規作成"), QStringLiteral(u"画面をコピ－印刷します。"),
                                        QStringLiteral(u"サウンド　ＯＮ/ＯＦＦ"), QStringLiteral("Help")}) {
                // Each text is shown at the origin, and the hint window is grabbed as drawn.
                hint.showHint(text, QPoint(0, 0));
                const QImage shown = hint.grab().toImage();
                // The same text drawn freely in the same font.
                QImage free(600, 100, QImage::Format_RGB32);
                // A 600 by 100 canvas with the baseline at y = 50 is large enough for every string
                // in these fonts.
                free.fill(Qt::white);
                {
                    QPainter p(&free);
                    p.setFont(f);
                    p.setPen(Qt::black);
                    p.drawText(QPoint(10, 50), text);
                }
                const int expected = InkPixels(free);
                ASSERT_GT(expected, 0);
                // The hint must keep at least 97% of the reference ink. For example, 1000
                // reference pixels need 970 in the hint.
                EXPECT_GE(InkPixels(shown), expected * 97 / 100)
                    << text.toStdString() << " " << f.toString().toStdString() << " shadow " << shadow;
                // A character that does not fit wraps onto a second line the window has no room for:
                // the ink ends early and is no longer one line high.
                const QRect freeInk = InkBounds(free);
                // The conversion gives an alpha channel, so InkBounds can leave out see-through
                // corners and the shadow.
                const QRect shownInk = InkBounds(shown.convertToFormat(QImage::Format_ARGB32));
                // One pixel of tolerance each way allows for rounding in placement.
                EXPECT_GE(shownInk.width(), freeInk.width() - 1)
                    << text.toStdString() << " " << f.toString().toStdString() << " shadow " << shadow;
                EXPECT_LE(shownInk.height(), freeInk.height() + 1)
                    << text.toStdString() << " " << f.toString().toStdString() << " shadow " << shadow;
                // The hint is hidden before the next text is shown.
                hint.hide();
            }
        }
    }
}

TEST(TCompoString, HalfWidthKatakana)
{
    // Hiragana becomes half-width katakana, with the voiced and semi-voiced marks as separate
    // following characters (ベ becomes ﾍﾞ, ヴ becomes ｳﾞ).
    EXPECT_EQ(ToHalfWidthKatakana(QStringLiteral(u"きゃべつ")), QStringLiteral(u"ｷｬﾍﾞﾂ"));
    EXPECT_EQ(ToHalfWidthKatakana(QStringLiteral(u"ガーゼ")), QStringLiteral(u"ｶﾞｰｾﾞ"));
    EXPECT_EQ(ToHalfWidthKatakana(QStringLiteral(u"ぱん・ヴぁ")), QStringLiteral(u"ﾊﾟﾝ･ｳﾞｧ"));
    // Latin letters, digits and kanji pass through unchanged.
    EXPECT_EQ(ToHalfWidthKatakana(QStringLiteral(u"A1漢")), QStringLiteral(u"A1漢"));
    EXPECT_TRUE(IsAllKana(QStringLiteral(u"かなカナｶﾅー")));
    EXPECT_FALSE(IsAllKana(QStringLiteral(u"かんj")));
    // An empty string does not count as all kana.
    EXPECT_FALSE(IsAllKana(QString()));
}

TEST(TCompoString, ReportsTheReadingOfEachComposition)
{
    QWidget host;
    auto* edit = new QLineEdit(&host);
    // TCompoString follows the input method events sent to the edit.
    TCompoString compo(edit);
    QSignalSpy spy(&compo, &TCompoString::OnCompositionStr);
    // preedit sends uncommitted composing text. commit sends a commit string with an empty
    // preedit.
    auto preedit = [&](const QString& text) {
        QInputMethodEvent e(text, {});
        QCoreApplication::sendEvent(edit, &e);
    };
    auto commit = [&](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(edit, &e);
    };
    // Typed and converted to kanji: the reading is the kana before the conversion.
    preedit(QStringLiteral(u"k"));
    preedit(QStringLiteral(u"か"));
    preedit(QStringLiteral(u"かb"));
    preedit(QStringLiteral(u"かぶ"));
    preedit(QStringLiteral(u"蕪"));
    commit(QStringLiteral(u"蕪"));
    ASSERT_EQ(spy.count(), 1);
    // The reading is the last all-kana preedit before conversion, かぶ. It is reported once, at
    // commit, in half-width katakana.
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral(u"ｶﾌﾞ"));
    EXPECT_EQ(edit->text(), QStringLiteral(u"蕪"));
    // Committed as kana: the text itself.
    preedit(QStringLiteral(u"ねぎ"));
    // When the committed text is itself kana, the reading is taken from the committed ネギ, not from
    // the preedit ねぎ.
    commit(QStringLiteral(u"ネギ"));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral(u"ﾈｷﾞ"));
    // No kana at all: nothing to report.
    commit(QStringLiteral("abc"));
    // A commit without kana emits nothing.
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
