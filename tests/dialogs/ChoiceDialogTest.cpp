/*
 * Tests the list-choice question two ways: through the driver seam with ChooseFromList, and on the
 * real TPselCboxF dialog. ChooseFromList turns its list argument into the lines of a
 * Kind::ChooseList question and copies the driver's answer back. TPselCboxF::setup fills the
 * label, the combo box and its preset before the dialog runs. Modal runs go through
 * RunChoiceDialog or exec, while a WhenModal callback acts as the user, and ScriptedDriver records
 * each pointer move as a (position, widget name) pair.
 */
#include "base/Choices.h"
#include "dialogs/PselCboxF.h"

#include "support/WhenModal.h"
#include "controls/ComboBoxKw.h"
#include "controls/CuteButton.h"
#include "controls/ModalResult.h"
#include "support/ScriptedDriver.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ChooseFromList, AsksThroughTheSeam)
{
    ScriptedDriver driver;
    QString answer = QStringLiteral("old");
    // The comma text ",0,1" yields three lines, an empty first entry and then "0" and "1", as the
    // lines check below confirms; the false argument shows up as closeOnChoice false in the
    // question.
    driver.answerText(QStringLiteral("2"));
    EXPECT_TRUE(ChooseFromList(answer, QStringLiteral(u"入力済み品目Ｃｋの設定"), QString(), false, 300, QStringLiteral(",0,1")));
    EXPECT_EQ(answer, QStringLiteral("2"));
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::ChooseList);
    EXPECT_EQ(q.lines, (QStringList{QString(), QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(q.extra.value(QStringLiteral("prompt")).toString(), QStringLiteral(u"入力済み品目Ｃｋの設定"));
    EXPECT_FALSE(q.extra.value(QStringLiteral("closeOnChoice")).toBool());

    // "いいえ" leaves the answer empty.
    driver.answerText(QStringLiteral("ignored"), 1);
    // Button 1 is the second button ("いいえ"): ChooseFromList returns false and empties the answer
    // even though the scripted text is not empty.
    EXPECT_FALSE(ChooseFromList(answer, QStringLiteral("p"), QStringLiteral("x"), true, 300,
                                QStringList{QStringLiteral("a")}));
    EXPECT_TRUE(answer.isEmpty());
}

TEST(TPselCboxF, OffersTheChoicesAndKeepsThePreset)
{
    TPselCboxF d;
    // The preset "品名" is not in the list, yet it becomes the current text, so the combo box
    // accepts text outside its entries.
    d.setup(QStringLiteral(u"列を選択"), QStringLiteral(u"品名"), true, {QString(), QStringLiteral("0"), QStringLiteral("1")});
    EXPECT_EQ(d.ComboBox1->count(), 3);
    EXPECT_EQ(d.ComboBox1->itemText(0), QString());
    EXPECT_EQ(d.ComboBox1->itemText(2), QStringLiteral("1"));
    EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral(u"品名"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral(u"列を選択"));
    // Fixed layout values: a height of 150, 20 visible list items and a bluish window colour.
    EXPECT_EQ(d.height(), 150);
    EXPECT_EQ(d.ComboBox1->maxVisibleItems(), 20);
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(128, 128, 255));
}

TEST(TPselCboxF, TypedTextAndYesAnswersIt)
{
    ScriptedDriver driver;
    Question q;
    q.kind = Kind::ChooseList;
    q.lines = QStringList{QString(), QStringLiteral("0"), QStringLiteral("1")};
    q.extra.insert(QStringLiteral("prompt"), QStringLiteral("p"));
    // The empty preset makes the list open at once, so the callback first closes the popup, then
    // clears the edit and types "2" before pressing はい.
    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TPselCboxF*>(w);
        ASSERT_NE(d, nullptr);
        d->ComboBox1->hidePopup();
        d->ComboBox1->lineEdit()->clear();
        QTest::keyClicks(d->ComboBox1->lineEdit(), QStringLiteral("2"));
        d->YesBtn->click();
    });
    const Answer a = RunChoiceDialog(q);
    EXPECT_EQ(a.button, 0);
    EXPECT_EQ(a.text, QStringLiteral("2"));
    // An empty preset with a list opens the list at once.
    EXPECT_TRUE(driver.pointerMoves.size() >= 1);
    EXPECT_EQ(driver.pointerMoves[0].second, QStringLiteral("ComboBox1"));
}

TEST(TPselCboxF, CloseOnChoiceAnswersThePickedEntry)
{
    ScriptedDriver driver;
    TPselCboxF d;
    d.setup(QStringLiteral("p"), QString(), true, {QStringLiteral(u"品名"), QStringLiteral(u"規格"), QStringLiteral(u"単価")});
    WhenModal([&](QWidget*) {
        d.ComboBox1->hidePopup();
        d.ComboBox1->setCurrentIndex(1);
        // The signal is emitted by hand in the way a user pick would emit it; with closeOnChoice
        // set, this alone closes the dialog with ModalYes.
        Q_EMIT d.ComboBox1->activated(1);
    });
    EXPECT_EQ(d.exec(), ModalYes);
    EXPECT_EQ(d.answerText(), QStringLiteral(u"規格"));
}

TEST(TPselCboxF, WithoutCloseOnChoiceThePointerGoesToYes)
{
    ScriptedDriver driver;
    TPselCboxF d;
    d.setup(QStringLiteral("p"), QStringLiteral("0"), false, {QStringLiteral("0"), QStringLiteral("1")});
    bool stillOpen = false;
    // Without closeOnChoice a pick keeps the dialog open and only sends the pointer to YesBtn;
    // driver.clear drops the earlier move so that exactly one move is counted.
    WhenModal([&](QWidget*) {
        // A preset: the pointer went to "はい" at activation, the list stayed closed.
        EXPECT_FALSE(d.ComboBox1->view()->isVisible());
        driver.clear();
        d.ComboBox1->setCurrentIndex(1);
        Q_EMIT d.ComboBox1->activated(1);
        stillOpen = d.isVisible();
        ASSERT_EQ(driver.pointerMoves.size(), 1);
        EXPECT_EQ(driver.pointerMoves[0].second, QStringLiteral("YesBtn"));
        // Enter in the combo box does the same.
        driver.clear();
        // Return in the combo box moves the pointer once more, and NoBtn then closes the dialog
        // with ModalNo.
        QTest::keyClick(d.ComboBox1, Qt::Key_Return);
        EXPECT_EQ(driver.pointerMoves.size(), 1);
        d.NoBtn->click();
    });
    EXPECT_EQ(d.exec(), ModalNo);
    EXPECT_TRUE(stillOpen);
}

TEST(TPselCboxF, EnterWithCloseOnChoiceAnswersTheTypedText)
{
    ScriptedDriver driver;
    TPselCboxF d;
    d.setup(QStringLiteral("p"), QStringLiteral(u"自由入力"), true, {QStringLiteral("a")});
    // With closeOnChoice, Return answers the typed text even though it matches no list entry.
    WhenModal([&](QWidget*) { QTest::keyClick(d.ComboBox1, Qt::Key_Return); });
    EXPECT_EQ(d.exec(), ModalYes);
    EXPECT_EQ(d.answerText(), QStringLiteral(u"自由入力"));
}

} // namespace
