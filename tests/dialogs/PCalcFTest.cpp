// The kitchen calculator form: key sources, keypad clicks, activation, close rules, and the form
// as the real handler of KitchenCalc.
#include "dialogs/PCalcF.h"
#include "controls/CuteButton.h"
#include "controls/EditEx.h"

#include "controls/ManyBtn.h"
#include "support/ScriptedDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A KitchenCalc question with a fixed title and unit labels; only the start text varies.
Question calcQuestion(const QString& startText)
{
    Question q;
    q.kind = KitchenCalcKind();
    q.title = QStringLiteral(u"キャベツ");
    q.lines = {QStringLiteral(u"150円"), QStringLiteral(u"個")};
    q.extra.insert(QStringLiteral("startText"), startText);
    q.extra.insert(QStringLiteral("upperLabel"), QStringLiteral(u"150円"));
    q.extra.insert(QStringLiteral("unitText"), QStringLiteral(u"個"));
    return q;
}

// The form shown (not modally) for one question, as an activation does.
struct Shown {
    // Declared before the form, so it exists while the form is built and is destroyed after it.
    ScriptedDriver driver;
    TPCalcF form;
    explicit Shown(const QString& startText)
    {
        // Prepare reads the question before the form shows, as an activation does.
        form.Prepare(calcQuestion(startText));
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
        // Lets the work queued by the activation, such as the pointer move, run before the test
        // checks it.
        QApplication::processEvents();
    }
    QString display() const { return form.Edit1()->text(); }
    // Cells are numbered from 1; CellRect gives a cell's area within DenBtn.
    QPoint cellCentre(int cell) const { return form.DenBtn()->CellRect(cell).center(); }
    void click(const QString& caption, Qt::MouseButton button = Qt::LeftButton)
    {
        // Clicks the first cell whose caption matches; a caption that no cell has fails the test
        // without stopping it.
        for (int i = 1; i <= form.DenBtn()->Cells(); ++i)
            if (form.DenBtn()->CellCaption(i) == caption) {
                QTest::mouseClick(form.DenBtn(), button, {}, cellCentre(i));
                return;
            }
        ADD_FAILURE() << "no key " << caption.toStdString();
    }
};

}  // namespace

TEST(PCalcF, TheForm)
{
    TPCalcF form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral(u"厨房電卓"));
    EXPECT_EQ(form.Edit1()->text(), QString());
    EXPECT_EQ(form.Edit1()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Twenty cells in four columns make five rows of keys.
    EXPECT_EQ(form.DenBtn()->Cells(), 20);
    EXPECT_EQ(form.DenBtn()->Cols(), 4);
    EXPECT_EQ(form.DenBtn()->IsAutoCaption(), TAutoCaption::acCalcSho);
    EXPECT_TRUE(form.DenBtn()->Trnsparent());
    EXPECT_EQ(form.DenBtn()->size(), QSize(223, 220));
    EXPECT_EQ(form.CuteButton1()->text(), QStringLiteral("Enter"));
    EXPECT_EQ(form.TaniLb2()->text(), QStringLiteral(u"個"));
    EXPECT_EQ(form.TaniLb1()->palette().color(QPalette::WindowText), QColor(64, 0, 128));
    // No close button: the form closes only through its own keys and buttons.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(PCalcF, ActivationShowsTheStartTextAndPointsAtEnter)
{
    Shown s(QStringLiteral("12"));
    EXPECT_EQ(s.display(), QStringLiteral("12"));
    EXPECT_EQ(s.form.DentakuTaitle()->text(), QStringLiteral(u"キャベツ"));
    EXPECT_EQ(s.form.TaniLb1()->text(), QStringLiteral(u"150円"));
    EXPECT_EQ(s.form.TaniLb2()->text(), QStringLiteral(u"個"));
    // Each activation clears CalcOk and CalcText.
    EXPECT_FALSE(CalcOk);
    EXPECT_EQ(CalcText, QString());
    ASSERT_FALSE(s.driver.pointerMoves.isEmpty());
    EXPECT_EQ(s.driver.pointerMoves.last().second, QStringLiteral("CuteButton1"));
    const QRect enter(s.form.CuteButton1()->mapToGlobal(QPoint(0, 0)), s.form.CuteButton1()->size());
    // The pointer goes to the Enter button's centre, one pixel further along each side of even
    // length: for a width of 80, QRect::center gives 39 and the expectation is 40.
    EXPECT_EQ(s.driver.pointerMoves.last().first, enter.center() + QPoint(enter.width() % 2 == 0 ? 1 : 0,
                                                                          enter.height() % 2 == 0 ? 1 : 0));
    EXPECT_TRUE(s.driver.sounds.contains(Sound::PointerMoved));
}

TEST(PCalcF, TypedCharactersAndKeyCodes)
{
    Shown s(QStringLiteral("12"));
    QTest::keyClicks(&s.form, QStringLiteral("3"));
    // The first typed digit replaces the start text instead of adding to it.
    EXPECT_EQ(s.display(), QStringLiteral("3"));
    QTest::keyClicks(&s.form, QStringLiteral("45"));
    QTest::keyClick(&s.form, Qt::Key_Backspace);
    // "345" less its last digit by Backspace gives "34"; Delete then removes another digit,
    // leaving "3".
    EXPECT_EQ(s.display(), QStringLiteral("34"));
    QTest::keyClick(&s.form, Qt::Key_Delete);
    EXPECT_EQ(s.display(), QStringLiteral("3"));
    QTest::keyClick(&s.form, Qt::Key_Escape);  // "E": ignored, the calculator stays open
    EXPECT_TRUE(s.form.isVisible());
    EXPECT_EQ(s.display(), QStringLiteral("3"));
    // Typing into the display goes to the handler, not into the edit.
    QTest::keyClicks(s.form.Edit1(), QStringLiteral("+2="));
    // "3+2=" computes 5, so keys typed in the edit go to the calculator rather than into its text.
    EXPECT_EQ(s.display(), QStringLiteral("5"));
    QTest::keyClick(s.form.CuteButton1(), Qt::Key_Space);  // no button takes a key
    EXPECT_TRUE(s.form.isVisible());
    QTest::keyClick(&s.form, Qt::Key_Return);
    // Return closes the form with CalcOk set and the display copied into CalcText.
    EXPECT_FALSE(s.form.isVisible());
    EXPECT_TRUE(CalcOk);
    EXPECT_EQ(CalcText, QStringLiteral("5"));
}

TEST(PCalcF, KeypadClicks)
{
    Shown s{QString()};
    for (const char16_t* key : {u"1", u"0", u"+", u"2", u"="})
        s.click(QString::fromUtf16(key));
    EXPECT_EQ(s.display(), QStringLiteral("12"));
    // "=" already copies the result into CalcText before the form closes.
    EXPECT_EQ(CalcText, QStringLiteral("12"));
    s.click(QStringLiteral("."));
    s.click(QStringLiteral("5"));
    // A digit after a result starts a new entry: "." then "5" shows ".5".
    EXPECT_EQ(s.display(), QStringLiteral(".5"));
    s.click(QStringLiteral("C"));
    EXPECT_EQ(s.display(), QString());
    // The empty cell does nothing; a right click on it neither.
    QTest::mouseClick(s.form.DenBtn(), Qt::LeftButton, {}, s.cellCentre(18));
    QTest::mouseClick(s.form.DenBtn(), Qt::RightButton, {}, s.cellCentre(18));
    EXPECT_TRUE(s.form.isVisible());
    s.click(QStringLiteral("7"));
    // A right click on any captioned cell is R.
    s.click(QStringLiteral("9"), Qt::RightButton);
    EXPECT_FALSE(s.form.isVisible());
    EXPECT_TRUE(CalcOk);
    // The right click confirms the "7" already shown; the 9 under the pointer is not entered.
    EXPECT_EQ(CalcText, QStringLiteral("7"));
}

TEST(PCalcF, DivisionByZeroShowsE)
{
    Shown s{QString()};
    QTest::keyClicks(&s.form, QStringLiteral("8/0="));
    // The error shows as "E" and further keys still work: "2=" then gives 4.
    EXPECT_EQ(s.display(), QStringLiteral("E"));
    QTest::keyClicks(&s.form, QStringLiteral("2="));
    EXPECT_EQ(s.display(), QStringLiteral("4"));
}

TEST(PCalcF, AbortKeepsTheDisplayInCalcText)
{
    Shown s(QStringLiteral("12"));
    QTest::keyClicks(&s.form, QStringLiteral("45"));
    QTest::mouseClick(s.form.AbortBtn(), Qt::LeftButton);
    EXPECT_FALSE(s.form.isVisible());
    EXPECT_FALSE(CalcOk);
    // The abort leaves CalcOk false but still copies the display into CalcText.
    EXPECT_EQ(CalcText, QStringLiteral("45"));
    // The keypad's "a" aborts too.
    s.form.show();
    // Showing the form again brings back the prepared start text, not "45".
    EXPECT_EQ(s.display(), QStringLiteral("12"));
    s.click(QStringLiteral("a"));
    EXPECT_FALSE(s.form.isVisible());
    EXPECT_FALSE(CalcOk);
}

TEST(PCalcF, EveryActivationStartsAfresh)
{
    Shown s(QStringLiteral("12"));
    QTest::keyClicks(&s.form, QStringLiteral("5+"));
    QTest::keyClick(&s.form, Qt::Key_Return);
    EXPECT_TRUE(CalcOk);
    s.form.show();
    // Showing the form again clears CalcOk and CalcText and leaves the engine with accumulator 0,
    // pending operator '+' and no entry in progress, while the display returns to "12".
    EXPECT_FALSE(CalcOk);
    EXPECT_EQ(CalcText, QString());
    EXPECT_EQ(s.form.Engine().accumulator(), 0.0);
    EXPECT_EQ(s.form.Engine().pendingOperator(), QChar(u'+'));
    EXPECT_FALSE(s.form.Engine().entering());
    EXPECT_EQ(s.display(), QStringLiteral("12"));
}

TEST(PCalcF, RealHandlerOfKitchenCalc)
{
    ScriptedDriver driver;
    TPCalcF form;
    // KitchenCalc questions now reach the form's handler, which runs until the form closes.
    driver.answerKind(KitchenCalcKind(), form.Handler());

    // Start text "12", keys "3" then R: 3.
    QTimer::singleShot(0, &form, [&] {
        QTest::keyClicks(&form, QStringLiteral("3"));
        QTest::keyClick(&form, Qt::Key_Return);
    });
    // The spaces around the title are dropped on the form; "3" replaces the start text, and Return
    // makes 3 the value.
    EXPECT_EQ(KitchenCalc(QStringLiteral(u" キャベツ "), QStringLiteral(u"個"), {}, false, QStringLiteral("12"),
                          QStringLiteral(u"150円")),
              3.0);
    EXPECT_TRUE(CalcOk);
    EXPECT_EQ(form.DentakuTaitle()->text(), QStringLiteral(u"キャベツ"));

    // R at once: 12, CalcText "12".
    QTimer::singleShot(0, &form, [&] { QTest::keyClick(&form, Qt::Key_Return); });
    // Return with no keys gives the start text as the value, 12, and leaves "12" in CalcText.
    EXPECT_EQ(KitchenCalc(QStringLiteral("t"), {}, {}, false, QStringLiteral("12"), {}), 12.0);
    EXPECT_EQ(CalcText, QStringLiteral("12"));

    // "2" "+" "3" R: 3.
    QTimer::singleShot(0, &form, [&] {
        // A typed "R" confirms like Return; the value is the current entry, 3, not the sum 5.
        QTest::keyClicks(&form, QStringLiteral("2+3R"));
    });
    EXPECT_EQ(KitchenCalc(QStringLiteral("t"), {}, {}, false, QString(), {}), 3.0);

    // Esc, then the abort button: the start value.
    QTimer::singleShot(0, &form, [&] {
        QTest::keyClicks(&form, QStringLiteral("99"));
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::mouseClick(form.AbortBtn(), Qt::LeftButton);
    });
    // Esc is ignored, so the abort button ends the form: the value is the start value 12, while
    // CalcText keeps "99".
    EXPECT_EQ(KitchenCalc(QStringLiteral("t"), {}, {}, false, QStringLiteral("12"), {}), 12.0);
    EXPECT_FALSE(CalcOk);
    EXPECT_EQ(CalcText, QStringLiteral("99"));
    // Each KitchenCalc call asked the driver once.
    EXPECT_EQ(driver.askedCount(KitchenCalcKind()), 4);
}
