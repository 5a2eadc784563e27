// The item entry dialog: row text in and out, the walk through the fields by keyboard, the
// choice lists and the real handler of the question.
#include "support/ScriptedDriver.h"
#include "support/WhenModal.h"
#include "support/TestProgramDir.h"
#include "base/TextConv.h"
#include "controls/ComboBoxKw.h"
#include "controls/CuteButton.h"
#include "controls/EditEx.h"
#include "data/BasicInfo.h"
#include "master/MasterColumns.h"
#include "master/VtananewF.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Tests the item entry dialog TVtananewF. A fixture fills its captions and choice lists, and
// show() loads a row and activates the dialog. The tests then drive it with key clicks, key events
// that carry text, and input-method events. They check focus, field texts, palette colours, and
// what ScriptedDriver records of pointer moves and sounds. Row text goes in through DataSet and
// comes back out of DataGet as fifteen comma-separated values with the first one emptied. The last
// test runs the dialog modally through RunEditItemRow, with a WhenModal action working the dialog
// while it is shown.
const QString Row = u"7,1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,1玉,150,5,10,3,八百屋,青果市場,春キャベツ,"_s;

// Types text the way a keyboard layout delivers it: key events carrying the characters.
void TypeText(QWidget* w, const QString& text)
{
    // Each character is sent as its own KeyPress with Key_unknown and the character as text, so
    // the widget gets text without a key code. No release events are sent.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Every test gets a freshly built dialog, initialised in SetUp, with no row loaded until show() is
// called.
class EntryDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three comma-separated categories become Cbox1's items and the two partner names
        // become CBox3's, as the caption test checks.
        form.InpHyouFmInit1(u"編集"_s, MasterCaptionText(), u"野菜,肉類,魚介類"_s, u"個,kg,本"_s, u"八百屋,青果市場"_s);
    }
    void show(const QString& row)
    {
        form.DataSet(u"編集"_s, row);
        form.show();
        // Making the dialog the active window and then processing events lets its activation
        // handling run and set focus before a test reads focusWidget().
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The key always goes to whichever widget holds focus at that moment, so a sequence of
        // key() calls follows the focus moves the dialog makes.
        QTest::keyClick(focused(), Qt::Key(k), mods);
    }
    // Members are destroyed in reverse order, so the driver is built before the dialog and
    // outlives it.
    ScriptedDriver driver;
    TVtananewF form;
};

TEST_F(EntryDialog, LabelsComeFromTheMasterCaptions)
{
    EXPECT_EQ(form.windowTitle(), u"VtnewF"_s);
    const QStringList captions = MasterColumnCaptions();
    // The label grid has one row per master caption, fourteen in all.
    ASSERT_EQ(form.Dg->rowCount(), 14);
    for (int row = 0; row < 14; ++row)
        EXPECT_EQ(form.Dg->item(row, 0)->text(), captions[row]);
    EXPECT_EQ(form.Cbox1->count(), 3);
    EXPECT_EQ(form.CBox3->itemText(1), u"青果市場"_s);
    // With NoFocus on the label grid, the keyboard walk through the fields can never stop on it.
    EXPECT_EQ(form.Dg->focusPolicy(), Qt::NoFocus);
}

TEST_F(EntryDialog, RowTextRoundTrip)
{
    struct Case {
        QString in;
        QString out;
    };
    // The first case drops the leading "7". The second turns the check value "yes" into "0" and
    // trims " 人参 " to "人参". The third has only two values, and DataGet still pads it out to
    // fifteen.
    const Case cases[] = {
        {Row, u",1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,1玉,150,5,10,3,八百屋,青果市場,春キャベツ,"_s},
        // Any check value but "1" comes back as "0"; blanks around values go.
        {u"1,yes, 人参 ,,,,,,,,,,,"_s, u",0,人参,,,,,,,,,,,,"_s},
        {u"3,0"_s, u",0,,,,,,,,,,,,,"_s},
    };
    for (const Case& c : cases) {
        form.DataSet(u"t"_s, c.in);
        EXPECT_EQ(form.DataGet(), c.out) << c.in.toStdString();
    }
    // The comma operator loads Row first and then reads the box, so a check value of "1" ticks
    // CheckBox1.
    EXPECT_TRUE((form.DataSet(u"t"_s, Row), form.CheckBox1->isChecked()));
    // The first DataSet argument becomes the dialog's title label.
    EXPECT_EQ(form.InpHyouTaitLb->text(), u"t"_s);
}

TEST_F(EntryDialog, ANameOnlyItemGivesFifteenValues)
{
    form.DataClear();
    form.Edit1->setText(u"玉ねぎ"_s);
    // After DataClear only the name is set, yet DataGet still yields fifteen values: an empty
    // first value, "0" for the unticked check, and the name at index 2.
    const QStringList values = CommaTextToList(form.DataGet());
    ASSERT_EQ(values.size(), 15);
    EXPECT_EQ(values[0], QString());
    EXPECT_EQ(values[1], u"0"_s);
    EXPECT_EQ(values[2], u"玉ねぎ"_s);
    for (int i = 3; i < 15; ++i)
        EXPECT_EQ(values[i], QString()) << i;
}

TEST_F(EntryDialog, ActivationFocusesTheCheckBoxAndUpStaysThere)
{
    show(Row);
    EXPECT_EQ(focused(), form.CheckBox1);
    // The pointer is moved onto the focused control, and the driver records the target's object
    // name as the second element of each move.
    EXPECT_EQ(driver.pointerMoves.last().second, u"CheckBox1"_s);
    // The check box is the first field, so Up has nowhere to go and focus stays put.
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), form.CheckBox1);
}

TEST_F(EntryDialog, EnterAndArrowsWalkTheFieldsAndEnterOnTheLastGoesToOk)
{
    show(Row);
    for (int tag = 2; tag <= 13; ++tag) {
        // Odd tags are reached with Down and even tags with Return, so both keys advance one
        // field. For example, tag 2 is Return from field 1 and tag 3 is Down from field 2.
        key(tag % 2 ? Qt::Key_Down : Qt::Key_Return);
        ASSERT_EQ(focused(), form.field(tag)) << tag;
        // At each step the field that gains focus takes FocusColor and the field it left goes back
        // to WindowColor.
        EXPECT_EQ(form.field(tag)->palette().color(QPalette::Base), TVtananewF::FocusColor());
        EXPECT_EQ(form.field(tag - 1)->palette().color(QPalette::Base), TVtananewF::WindowColor());
    }
    // Up from field 13 goes back to field 12. The two Returns that follow go to field 13 and then
    // past the last field to the OK button.
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), form.field(12));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), form.InpOkBtn);
    EXPECT_EQ(driver.pointerMoves.last().second, u"InpOkBtn"_s);
    EXPECT_EQ(form.InpOkBtn->faceColor(), CuteHotColor());
    // Return on the focused OK button accepts the dialog.
    key(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(EntryDialog, CtrlCClearsNameAndReadingFromAnyField)
{
    // Tags 1, 6 and 13 cover the first, a middle and the last field. From each of them Ctrl+C
    // empties only the name and the reading and puts focus on Edit1; Edit3 keeps "1玉".
    for (int tag : {1, 6, 13}) {
        show(Row);
        form.field(tag)->setFocus();
        key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(form.Edit1->text(), QString()) << tag;
        EXPECT_EQ(form.Edit2->text(), QString()) << tag;
        EXPECT_EQ(focused(), form.Edit1) << tag;
        EXPECT_EQ(form.Edit3->text(), u"1玉"_s);
    }
}

TEST_F(EntryDialog, EscapeGoesToAbort)
{
    show(Row);
    form.Edit3->setFocus();
    key(Qt::Key_Escape);
    // Escape only moves focus to the abort button. The dialog stays visible, so the user still has
    // to press that button to close it.
    EXPECT_EQ(focused(), form.InpAbortBtn);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(EntryDialog, DropDownOpensOnlyAnEmptyCombo)
{
    struct Case {
        bool option;
        QString category;
        bool opens;
    };
    // The list drops down on Return only when the DropDownck option is on and the category combo
    // is empty.
    const Case cases[] = {
        {true, QString(), true},
        {true, u"野菜"_s, false},
        {false, QString(), false},
    };
    for (const Case& c : cases) {
        // The category is the fifth value of the row, so it lands in Cbox1. Return from Edit2
        // moves focus into Cbox1.
        show(u"1,0,人参,,"_s + c.category + u","_s);
        form.DropDownck->setChecked(c.option);
        form.Edit2->setFocus();
        key(Qt::Key_Return);
        EXPECT_EQ(form.listOpen(), c.opens) << c.option << c.category.toStdString();
        EXPECT_EQ(form.Cbox1->view()->isVisible(), c.opens);
        // Closing the popup and flushing events stops an open list from carrying over into the
        // next case.
        form.Cbox1->hidePopup();
        QApplication::processEvents();
    }
}

TEST_F(EntryDialog, CtrlHeldDoesNotStopTheWalkThroughTheFields)
{
    // With Ctrl held, each key gives the same move as without it. From field 6, Return and Down go
    // to Edit4 and Up goes to CBox2; Return on field 13 reaches OK; Escape reaches abort.
    const struct {
        int key;
        int from;
        QWidget* to;
    } cases[] = {
        {Qt::Key_Return, 6, form.Edit4},
        {Qt::Key_Down, 6, form.Edit4},
        {Qt::Key_Up, 6, form.CBox2},
        {Qt::Key_Return, 13, form.InpOkBtn},
        {Qt::Key_Escape, 6, form.InpAbortBtn},
    };
    for (const auto& c : cases) {
        show(Row);
        form.field(c.from)->setFocus();
        QApplication::processEvents();
        key(c.key, Qt::ControlModifier);
        EXPECT_EQ(focused(), c.to) << c.key << " from " << c.from;
    }
}

TEST_F(EntryDialog, CtrlBOpensTheListOfAComboFieldOnly)
{
    show(Row);
    form.Cbox1->setFocus();
    QApplication::processEvents();
    // Ctrl+B opens the list of the focused combo. On a line edit such as Edit3 it opens nothing.
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(form.listOpen());
    form.Cbox1->hidePopup();
    QApplication::processEvents();
    form.Edit3->setFocus();
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(form.listOpen());
}

TEST_F(EntryDialog, TypedCommasCannotBreakTheRow)
{
    show(Row);
    form.Edit8->setFocus();
    form.Edit8->clear();
    // A typed comma or apostrophe is replaced by its full-width form, so the field text can never
    // add a separator and the row still splits into fifteen values.
    QTest::keyClicks(form.Edit8, u"a,b'c"_s);
    EXPECT_EQ(form.Edit8->text(), u"a，b’c"_s);
    EXPECT_EQ(CommaTextToList(form.DataGet()).size(), 15);
}

TEST_F(EntryDialog, FieldsTakeWhatTheMasterGridsColumnTakes)
{
    show(Row);
    struct Case { QWidget* field; QString typed; QString text; bool refused; };
    const Case cases[] = {
        {form.Edit4, u"３８００"_s, u"3800"_s, false},      // 単価: full-width digits become digits
        {form.Edit4, u"千五百円"_s, QString(), true},       // the grid refuses it, so does the dialog
        {form.Edit7, u"－２"_s, u"-2"_s, false},
        {form.Edit2, u"ｾﾛﾘせろり"_s, u"ｾﾛﾘｾﾛﾘ"_s, false},  // 読み: half-width katakana
        {form.Edit2, u"キャベツ"_s, u"ｷｬﾍﾞﾂ"_s, false},
        {form.Edit1, u"３８００"_s, u"３８００"_s, false},  // 品名 is text
        {form.Cbox1, u"a,b"_s, u"a，b"_s, false},
    };
    for (const Case& c : cases) {
        auto* box = qobject_cast<QComboBox*>(c.field);
        // For a combo the text is checked in its line edit; otherwise the field is itself the line
        // edit.
        QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(c.field);
        c.field->setFocus();
        edit->clear();
        // Clearing the driver first means the sound check sees only the sounds of this typing.
        driver.clear();
        TypeText(edit, c.typed);
        EXPECT_EQ(edit->text(), c.text) << c.typed.toStdString();
        // A refused entry leaves the field empty and plays the Refused sound; an accepted one
        // plays no such sound.
        EXPECT_EQ(driver.sounds.contains(Sound::Refused), c.refused) << c.typed.toStdString();
        // What the input method commits passes the same rule.
        edit->clear();
        // The same text arriving as an input-method commit, rather than as key events, must end up
        // with the same field text.
        QInputMethodEvent commit;
        commit.setCommitString(c.typed);
        QApplication::sendEvent(edit, &commit);
        EXPECT_EQ(edit->text(), c.text) << c.typed.toStdString();
    }
    // Typed in the middle: only the inserted part is changed, the cursor stays after it.
    form.Edit2->setText(u"ｷｬﾂ"_s);
    // The cursor sits between "ｬ" and "ﾂ". The typed "べ" becomes the two characters "ﾍﾞ", so the
    // cursor ends at 2 + 2 = 4, just after the inserted part.
    form.Edit2->setCursorPosition(2);
    TypeText(form.Edit2, u"べ"_s);
    EXPECT_EQ(form.Edit2->text(), u"ｷｬﾍﾞﾂ"_s);
    EXPECT_EQ(form.Edit2->cursorPosition(), 4);
    // A value loaded from the master is shown as it is.
    show(u"7,1,キャベツ,きゃべつ,野菜,個,1玉,千円,5,10,3,八百屋,青果市場,,"_s);
    EXPECT_EQ(form.Edit2->text(), u"きゃべつ"_s);
    EXPECT_EQ(form.Edit4->text(), u"千円"_s);
}

TEST_F(EntryDialog, OnlyTheTextFieldsTakeJapanese)
{
    show(Row);
    struct Case { QWidget* field; bool japanese; };
    const Case cases[] = {{form.Edit1, true}, {form.Edit2, true}, {form.Edit3, false}, {form.Edit4, false},
                          {form.Edit5, false}, {form.Edit6, false}, {form.Edit7, false}, {form.Edit8, true}};
    for (const Case& c : cases) {
        // The field's answer to an ImEnabled query decides whether the input method is used there.
        // Only Edit1, Edit2 and Edit8 answer true.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(c.field, &query);
        EXPECT_EQ(query.value(Qt::ImEnabled).toBool(), c.japanese) << c.field->objectName().toStdString();
    }
}

TEST_F(EntryDialog, TheNameFillsTheReadingFromTheInputMethod)
{
    show(Row);
    form.ClearName();
    // Each call sends a preedit string with no attributes, plus a commit string when one is given,
    // straight to Edit1.
    auto send = [&](const QString& preedit, const QString& commit = {}) {
        QInputMethodEvent e(preedit, {});
        if (!commit.isEmpty())
            e.setCommitString(commit);
        QApplication::sendEvent(form.Edit1, &e);
    };
    // The reading comes from the kana typed in the preedits, not from the kanji committed. Here
    // all the typed kana end up in the committed word, so "ﾀﾞｲｺﾝ" is set without a selection.
    for (const QString& p : {u"ｄ"_s, u"だい"_s, u"だいこ"_s, u"だいこｎ"_s, u"大根"_s})
        send(p);
    send({}, u"大根"_s);
    EXPECT_EQ(form.Edit1->text(), u"大根"_s);
    EXPECT_EQ(form.Edit2->text(), u"ﾀﾞｲｺﾝ"_s);
    EXPECT_FALSE(form.Edit2->hasSelectedText());
    // A suggestion beyond what was typed: the reading is what was typed, selected.
    for (const QString& p : {u"ほうれ"_s, u"ほうれｎ"_s, u"ほうれんｓ"_s, u"ほうれん草"_s})
        send(p);
    send({}, u"ほうれん草"_s);
    EXPECT_EQ(form.Edit2->text(), u"ﾀﾞｲｺﾝﾎｳﾚﾝ"_s);
    EXPECT_EQ(form.Edit2->selectedText(), u"ﾎｳﾚﾝ"_s);
}

TEST_F(EntryDialog, TheCandidateListStaysOffTheReading)
{
    show(Row);
    form.Edit1->setFocus();
    QInputMethodQueryEvent query(Qt::ImCursorRectangle | Qt::ImEnabled);
    QApplication::sendEvent(form.Edit1, &query);
    const QRect cursor = query.value(Qt::ImCursorRectangle).toRect();
    // Edit2's rectangle is mapped from the dialog's coordinates into Edit1's, so it can be
    // compared with the cursor rectangle Edit1 reports.
    const QRect reading(form.Edit1->mapFrom(&form, form.Edit2->geometry().topLeft()), form.Edit2->size());
    // The cursor rectangle reported to the input method reaches at least down to the bottom of the
    // reading field.
    EXPECT_GE(cursor.bottom(), reading.bottom());
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
}

// Runs the real handler for the edit-item-row question. The category list comes from
// TanaBase.CategoryNames, so Cbox1 holds two items. The answer text is the edited row in the same
// fifteen-value form as DataGet.
TEST(EditItemRowHandler, OkGivesTheEditedRowAndTheOkSound)
{
    TestProgramDir dir;
    ScriptedDriver driver;
    ResetBasicInfo();
    TanaBase.CategoryNames = u"野菜,肉類"_s;
    Question q;
    q.kind = EditItemRowKind();
    q.title = u"新規作成"_s;
    q.extra.insert(u"row"_s, u"1,1,白菜"_s);

    // The WhenModal action is registered before the call and runs on the dialog once
    // RunEditItemRow shows it modally. The cast check fails the test if a different widget comes
    // up.
    WhenModal([](QWidget* w) {
        auto* form = qobject_cast<TVtananewF*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Cbox1->count(), 2);
        form->Edit2->setText(u"ﾊｸｻｲ"_s);
        QTest::mouseClick(form->InpOkBtn, Qt::LeftButton);
    });
    Answer a = RunEditItemRow(q);
    EXPECT_EQ(a.button, 0);
    // The row "1,1,白菜" comes back with its first value emptied, the typed reading added, and the
    // remaining values padded empty.
    EXPECT_EQ(a.text, u",1,白菜,ﾊｸｻｲ,,,,,,,,,,,"_s);
    EXPECT_EQ(driver.sounds.last(), Sound::Ok);

    WhenModal([](QWidget* w) {
        auto* form = qobject_cast<TVtananewF*>(w);
        ASSERT_NE(form, nullptr);
        QTest::mouseClick(form->InpAbortBtn, Qt::LeftButton);
    });
    // Pressing abort gives a non-zero button and the Cancelled sound instead of Ok.
    a = RunEditItemRow(q);
    EXPECT_NE(a.button, 0);
    EXPECT_EQ(driver.sounds.last(), Sound::Cancelled);
    // The global basic information is reset again so the categories set here do not carry into
    // later tests.
    ResetBasicInfo();
}

} // namespace
