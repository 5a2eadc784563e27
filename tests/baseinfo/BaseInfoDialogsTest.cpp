// The basic information's dialogs on screen (offscreen): the partner form's keys and fields, the
// tree editor's moves, files and renaming, and the data reset dialog. STOCKLE_GRAB_DIR, when set,
// receives a picture of each dialog.
#include "baseinfo/BaseInfoDialogs.h"
#include "baseinfo/DataReset.h"
#include "baseinfo/PartnerEntry.h"
#include "baseinfo/PtreevItemSetF.h"
#include "baseinfo/TreeEditor.h"
#include "baseinfo/VSysnewF.h"
#include "baseinfo/VtanaFileInitF.h"

#include "support/RealDriverScope.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
#include "support/WhenModal.h"

#include "base/DataFiles.h"
#include "base/ShiftJis.h"
#include "controls/CuteButton.h"
#include "controls/EditEx.h"
#include "controls/TrView.h"
#include "controls/WinPlace.h"
#include "data/CategoryTree.h"
#include "dialogs/SelectTv.h"
#include "data/FileOps.h"
#include "data/ItemMaster.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The pixmap is checked even when no folder is set, so each call also checks that the dialog can
// paint itself.
void Grab(QWidget* w, const QString& name)
{
    const QPixmap shot = w->grab();
    EXPECT_FALSE(shot.isNull());
    const QString dir = qEnvironmentVariable("STOCKLE_GRAB_DIR");
    if (!dir.isEmpty())
        shot.save(dir + u'/' + name + u".png"_s);
}

// Flattens a tree into ordered (text, level) pairs, so whole trees compare with a single
// EXPECT_EQ.
QList<QPair<QString, int>> Shape(const TreeModel& t)
{
    QList<QPair<QString, int>> shape;
    for (int i = 0; i < t.count(); ++i)
        shape.append({t.text(i), t.level(i)});
    return shape;
}

// Items are appended in the order given, each at its stated level.
TreeModel MakeTree(const QList<QPair<QString, int>>& items)
{
    TreeModel t;
    for (const auto& [text, level] : items)
        t.append(text, level);
    return t;
}

// The temporary folder exists before SetUp, so dialog placements are stored there and disappear
// with the fixture. TearDown clears the category chooser hook so that no test's hook reaches a
// later test.
class BaseInfoDialogs : public ::testing::Test {
protected:
    void SetUp() override { TWinPlace::SetStoreFileForTests(tmp.path() + u"/placements.ini"_s); }
    void TearDown() override { PartnerCategoryChooserHook() = nullptr; }
    QTemporaryDir tmp;
};

// --- Partner form ---------------------------------------------------------------------------------

TEST_F(BaseInfoDialogs, PartnerFormShowsTheLineInItsFields)
{
    TVSysnewF form;
    // The line's first item ("3") is not one of the six fields, the doubled quotes are undone, and
    // the quoted trailing comma is kept.
    form.DataSet(u"編　集"_s, PartnerFieldsOfLine(u"3,1,\"八百屋 \"\"丸\"\"\",03-1,03-2,a@b.jp,\"野菜,\""_s));
    EXPECT_EQ(form.windowTitle(), u"取引先情報"_s);
    EXPECT_EQ(form.InpHyouTaitLb->text(), u"編　集"_s);
    ASSERT_EQ(form.fieldCount(), 6);
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.Edit1->Text(), u"八百屋 \"丸\""_s);
    EXPECT_EQ(form.Edit5->Text(), u"野菜,"_s);
    // The labels of the grid and the controls over the value cells, the last leaving room for "e".
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(form.Dg->item(r, 0)->text(), PartnerEntryLabels().split(u',').value(r));
    // Fields 1 to 6 sit on grid rows 1 to 6 in the value column, offset by (3, 2) from the cell,
    // and each carries its index as "Tag".
    for (int i = 1; i <= 6; ++i) {
        const QRect cell = form.Dg->visualRect(form.Dg->model()->index(i, 1));
        EXPECT_EQ(form.field(i)->geometry().topLeft(), cell.topLeft() + QPoint(3, 2)) << i;
        EXPECT_EQ(form.field(i)->property("Tag").toInt(), i);
    }
    // Edit5 ends 24 pixels before Edit4, and BitBtn1 lies to the right of Edit5.
    EXPECT_EQ(form.Edit5->geometry().right() + 24, form.Edit4->geometry().right());
    EXPECT_GT(form.BitBtn1->geometry().left(), form.Edit5->geometry().right());

    form.DataClear();
    EXPECT_FALSE(form.CheckBox1->isChecked());
    // After DataClear every field past the flag is empty.
    EXPECT_TRUE(form.DataValues().mid(1).join(QString()).isEmpty());
}

TEST_F(BaseInfoDialogs, PartnerFormKeys)
{
    ScriptedDriver driver;
    TVSysnewF form;
    form.DataSet(u"新規作成"_s, {});
    form.show();
    // The form must be active before focus, and with it the pointer move the driver records, goes
    // to the first field. The short wait lets those queued events run.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), form.CheckBox1);
    ASSERT_FALSE(driver.pointerMoves.isEmpty());
    EXPECT_EQ(driver.pointerMoves.last().second, u"CheckBox1"_s);

    // Up on the first field stays there; Space ticks the flag.
    QTest::keyClick(form.CheckBox1, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form.CheckBox1);
    QTest::keyClick(form.CheckBox1, Qt::Key_Space);
    EXPECT_TRUE(form.CheckBox1->isChecked());
    // Enter and Down go on field by field, Up goes back.
    const int keys[] = {Qt::Key_Return, Qt::Key_Down, Qt::Key_Enter};
    for (int i = 1; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(keys[i % 3]));
        EXPECT_EQ(QApplication::focusWidget(), form.field(i + 1)) << i;
    }
    QTest::keyClick(form.Edit5, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit4);
    // The focused field is coloured, the others take the dialog's colour.
    EXPECT_EQ(form.Edit4->palette().color(QPalette::Base), QColor(232, 208, 255));
    EXPECT_EQ(form.Edit3->palette().color(QPalette::Base), QColor(236, 236, 255));
    // Down from Edit4 brings focus back to Edit5, so the next Return leaves from the last field.
    QTest::keyClick(form.Edit4, Qt::Key_Down);
    // After the last field: O K, with the pointer and its sound.
    driver.clear();
    QTest::keyClick(form.Edit5, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.InpOkBtn);
    ASSERT_FALSE(driver.pointerMoves.isEmpty());
    EXPECT_EQ(driver.pointerMoves.last().second, u"InpOkBtn"_s);
    EXPECT_TRUE(driver.sounds.contains(Sound::PointerMoved));
    // Esc on a field goes to 中止 and leaves the dialog open.
    form.Edit2->setFocus();
    QTest::keyClick(form.Edit2, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), form.InpAbortBtn);
    EXPECT_TRUE(form.isVisible());
    Grab(&form, u"VSysnewF"_s);
}

TEST_F(BaseInfoDialogs, PartnerEntryThroughTheRealDialog)
{
    RealDriverScope real;
    // With the real driver registered, EditPartnerLine shows the real TVSysnewF. The WhenModal
    // callback drives it once it is modal.
    RegisterBaseInfoDialogs(InstallRealDriver());
    const QString start = u"  2,0,魚屋,03,04,m,"_s;

    // Typed values come back trimmed and quoted; O K by Enter.
    QString line = start;
    WhenModal([](QWidget* w) {
        auto* form = qobject_cast<TVSysnewF*>(w);
        ASSERT_TRUE(form);
        form->CheckBox1->setChecked(true);
        form->Edit1->setText(u"  魚屋, \"本店\"  "_s);
        form->Edit5->setText(u" 魚, "_s);
        form->InpOkBtn->setFocus();
        QTest::keyClick(form->InpOkBtn, Qt::Key_Return);
    });
    ASSERT_TRUE(EditPartnerLine(u"編　集"_s, line));
    // The output's first item is empty, each field is trimmed and quoted with inner quotes
    // doubled, and the line ends with a comma. " 魚, " is trimmed to "魚,".
    EXPECT_EQ(line, u",\"1\",\"魚屋, \"\"本店\"\"\",\"03\",\"04\",\"m\",\"魚,\","_s);

    // Esc then Enter, 中止 and the window frame all leave the line as it was.
    const std::function<void(TVSysnewF*)> aborts[] = {
        [](TVSysnewF* f) {
            f->Edit1->setText(u"changed"_s);
            f->Edit1->setFocus();
            QTest::keyClick(f->Edit1, Qt::Key_Escape);
            // The form's own focus child: the application's focus widget is null while the
            // modal window is not yet active (a loaded machine).
            ASSERT_EQ(f->focusWidget(), f->InpAbortBtn);
            QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        },
        [](TVSysnewF* f) {
            f->Edit1->setText(u"changed"_s);
            f->InpAbortBtn->click();
        },
        [](TVSysnewF* f) {
            f->Edit1->setText(u"changed"_s);
            f->close();
        },
    };
    // The line is reset before each abort, so each way out is checked against the same starting
    // text.
    for (const auto& abort : aborts) {
        line = start;
        WhenModal([abort](QWidget* w) {
            auto* form = qobject_cast<TVSysnewF*>(w);
            ASSERT_TRUE(form);
            abort(form);
        });
        EXPECT_FALSE(EditPartnerLine(u"編　集"_s, line));
        EXPECT_EQ(line, start);
    }
}

TEST_F(BaseInfoDialogs, PartnerFormCategoryButton)
{
    ScriptedDriver driver;
    TVSysnewF form;
    form.DataSet(u"編　集"_s, PartnerFieldsOfLine(u"1,1,a,,,,\"野菜,\""_s));
    QString offered, title;
    // The hook receives the title and the current text. It may rewrite the text, and returns true
    // to accept the choice.
    PartnerCategoryChooserHook() = [&](const QString& t, QString& text) {
        title = t;
        offered = text;
        text = u"野菜,果物,"_s;
        return true;
    };
    form.show();
    form.BitBtn1Click();
    EXPECT_EQ(title, u"発注分類の選択"_s);
    EXPECT_EQ(offered, u"野菜,"_s);
    EXPECT_EQ(form.Edit5->Text(), u"野菜,果物,"_s);
    // Every chosen name keeps its comma in the line.
    EXPECT_TRUE(form.DataGet().endsWith(u"\"野菜,果物,\","_s));

    // Cancel in the choice changes nothing.
    PartnerCategoryChooserHook() = [](const QString&, QString& text) {
        text = u"x,"_s;
        return false;
    };
    form.BitBtn1Click();
    EXPECT_EQ(form.Edit5->Text(), u"野菜,果物,"_s);

    // Without a hook the button asks the category selection over the tree without its root.
    PartnerCategoryChooserHook() = nullptr;
    // With no hook, the root 全体 is left out of the offered lines. "marks" holds one character per
    // offered line, with 1 for a name already in the field. The answer "01" keeps only the second
    // line, 果物.
    CategoryTree = MakeTree({{u"全体"_s, 0}, {u"野菜"_s, 1}, {u"果物"_s, 1}});
    driver.answerKind(Kind::SelectCategories, [](const Question& q) {
        EXPECT_EQ(q.title, u"発注分類の選択"_s);
        EXPECT_EQ(q.lines, (QStringList{u"野菜"_s, u"果物"_s}));
        EXPECT_EQ(q.extra.value(u"fontSize"_s).toInt(), 12);
        // Both already chosen; the answer keeps only 果物.
        EXPECT_EQ(q.extra.value(u"marks"_s).toString(), u"11"_s);
        return Answer{0, u"01"_s, {}};
    });
    form.BitBtn1Click();
    EXPECT_EQ(form.Edit5->Text(), u"果物,"_s);
    EXPECT_EQ(form.focusWidget(), form.Edit5);
    // Puts the global tree back so later tests do not see this one.
    ResetCategoryTree();

    // The other buttons: clear and help.
    form.ClearBtn1->click();
    EXPECT_TRUE(form.Edit5->Text().isEmpty());
    form.HelpBtn->click();
    EXPECT_EQ(driver.helpTopics, QStringList{u"HLP000033"_s});
}

// --- Tree editor ----------------------------------------------------------------------------------

class TreeEditorTest : public BaseInfoDialogs {
protected:
    // The base SetUp runs first, so placements go to the temporary folder before the editor is
    // shown. driver and dir are declared before editor, so they are built before it and outlive
    // it. The tree is loaded through its variant form.
    void SetUp() override
    {
        BaseInfoDialogs::SetUp();
        editor.setWindowTitle(u"品目分類"_s);
        TreeFromVariant(TreeToVariant(MakeTree({{u"野菜"_s, 0}, {u"葉物"_s, 1}, {u"根菜"_s, 1}, {u"果物"_s, 0},
                                                {u"乾物"_s, 0}})),
                        editor.TrV->model());
        editor.show();
        QApplication::setActiveWindow(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    }
    TreeModel& model() { return editor.TrV->model(); }
    // Row centres are used as mouse coordinates for the drag.
    QPoint centre(int item) { return editor.TrV->itemRect(item).center(); }

    ScriptedDriver driver;
    TestProgramDir dir;
    TPtreevItemSetF editor;
};

TEST_F(TreeEditorTest, OpensAtLevelOneWithTheFirstItemShown)
{
    EXPECT_EQ(model().selected(), 0);
    EXPECT_EQ(editor.LaEd1->text(), u"野菜"_s);
    // The status panel joins the selected item with its children: 野菜 shows "野菜,葉物,根菜", while 果物
    // has no children.
    EXPECT_EQ(editor.StatusPanel1->text(), u"野菜,葉物,根菜"_s);
    EXPECT_TRUE(model().isVisible(1));
    editor.TrV->selectItem(3);
    EXPECT_EQ(editor.StatusPanel1->text(), u"果物"_s);
    Grab(&editor, u"PtreevItemSetF"_s);
}

TEST_F(TreeEditorTest, DragAndDropMovesTheSubtreeBeforeTheTarget)
{
    editor.TrV->ShowLevel(3);
    struct Case {
        int from, onto;
        QList<QPair<QString, int>> after;
    } cases[] = {
        // 乾物 dropped on 野菜: before it, at its level.
        {4, 0, {{u"乾物"_s, 0}, {u"野菜"_s, 0}, {u"葉物"_s, 1}, {u"根菜"_s, 1}, {u"果物"_s, 0}}},
        // 野菜 with its children dropped on 乾物 (now the first item) goes back before it... then
        // 根菜 dropped on 果物 leaves its parent.
        {1, 0, {{u"野菜"_s, 0}, {u"葉物"_s, 1}, {u"根菜"_s, 1}, {u"乾物"_s, 0}, {u"果物"_s, 0}}},
        {2, 4, {{u"野菜"_s, 0}, {u"葉物"_s, 1}, {u"乾物"_s, 0}, {u"根菜"_s, 0}, {u"果物"_s, 0}}},
    };
    // Each case starts from the tree the previous one left. A press marks the source, DragOverItem
    // has to accept the target, and DropItem makes the move.
    for (const Case& c : cases) {
        const QPoint from = centre(c.from);
        editor.TrV->MouseDownMark(Qt::LeftButton, from.x(), from.y());
        ASSERT_TRUE(editor.TrV->DragOverItem(editor.TrV, centre(c.onto).x(), centre(c.onto).y()));
        editor.TrV->DropItem(centre(c.onto).x(), centre(c.onto).y());
        EXPECT_EQ(Shape(model()), c.after) << c.from << " onto " << c.onto;
    }
    // A node cannot go into its own subtree.
    const QPoint parent = centre(0);
    editor.TrV->MouseDownMark(Qt::LeftButton, parent.x(), parent.y());
    EXPECT_FALSE(editor.TrV->DragOverItem(editor.TrV, centre(1).x(), centre(1).y()));
}

TEST_F(TreeEditorTest, EnterInTheTextEditRenamesThenASecondEnterAdds)
{
    editor.TrV->selectItem(3);
    editor.LaEd1->setFocus();
    editor.LaEd1->setText(u"果実"_s);
    // Return renames the selected item and moves focus, with the pointer, to CuteButton1. A Return
    // there adds an empty top-level item after 果実, selects it and sends focus back to the text
    // edit.
    QTest::keyClick(editor.LaEd1, Qt::Key_Return);
    EXPECT_EQ(model().text(3), u"果実"_s);
    EXPECT_EQ(QApplication::focusWidget(), editor.CuteButton1);
    EXPECT_EQ(driver.pointerMoves.last().second, u"CuteButton1"_s);
    QTest::keyClick(editor.CuteButton1, Qt::Key_Return);
    ASSERT_EQ(model().count(), 6);
    EXPECT_EQ(model().text(4), QString());
    EXPECT_EQ(model().level(4), 0);
    EXPECT_EQ(model().selected(), 4);
    // On failure, the class and object name show which widget holds focus.
    EXPECT_EQ(QApplication::focusWidget(), editor.LaEd1)
        << QApplication::focusWidget()->metaObject()->className() << " "
        << QApplication::focusWidget()->objectName().toStdString();
    // The right arrow on the tree goes to the text edit.
    editor.TrV->setFocus();
    QTest::keyClick(editor.TrV, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), editor.LaEd1);
}

TEST_F(TreeEditorTest, SubItemDeleteAndNothingSelected)
{
    editor.TrV->selectItem(3);
    // CuteButton2 adds an empty item at level 1 under 果物. finishEditing ends the name edit it
    // opened before item 0 is deleted with its children.
    editor.CuteButton2->click();
    EXPECT_EQ(Shape(model()).mid(3, 2), (QList<QPair<QString, int>>{{u"果物"_s, 0}, {QString(), 1}}));
    editor.TrV->finishEditing(false);
    editor.TrV->selectItem(0);
    editor.CuteButton3->click();
    EXPECT_EQ(model().texts().first(), u"果物"_s);
    // Without a selection, delete does nothing and a sub-item is refused.
    editor.TrV->selectItem(-1);
    const auto before = Shape(model());
    editor.ToolButton5->click();
    editor.CuteButton2->click();
    EXPECT_EQ(Shape(model()), before);
}

TEST_F(TreeEditorTest, SaveAndLoadATreeFile)
{
    const QString path = dir.dataPath(u"私の分類.tvt"_s);
    driver.answerText(path);
    editor.SaveBtn->click();
    EXPECT_EQ(driver.last().kind, Kind::SaveFile);
    // Each level is written as one leading tab.
    EXPECT_EQ(ReadTextFile(path).lines,
              (QStringList{u"野菜"_s, u"\t葉物"_s, u"\t根菜"_s, u"果物"_s, u"乾物"_s}));

    editor.TrV->selectItem(0);
    editor.CuteButton3->click();
    ASSERT_EQ(model().count(), 2);
    driver.answerText(path);
    // After two of the five items were deleted, loading gives back all five, with the first one
    // expanded.
    editor.LoadBtn->click();
    EXPECT_EQ(driver.last().kind, Kind::OpenFile);
    EXPECT_EQ(Shape(model()), (QList<QPair<QString, int>>{
                                  {u"野菜"_s, 0}, {u"葉物"_s, 1}, {u"根菜"_s, 1}, {u"果物"_s, 0}, {u"乾物"_s, 0}}));
    EXPECT_TRUE(model().isExpanded(0));

    // A cancelled chooser changes nothing.
    driver.answerText(QString(), 1);
    editor.LoadBtn->click();
    EXPECT_EQ(model().count(), 5);
}

TEST_F(TreeEditorTest, ABrokenTreeFileIsReportedAndTheTreeStays)
{
    // The third line jumps from level 1 to level 3. Exactly one notice names both the line and the
    // file, and the model stays as it was.
    const QString path = dir.writeData(u"壊れ.tvt"_s, {u"野菜"_s, u"\t葉物"_s, u"\t\t\t小松菜"_s});
    const auto before = Shape(model());
    driver.answerText(path);
    editor.LoadBtn->click();
    EXPECT_EQ(Shape(model()), before);
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    const QString message = driver.last().lines.join(u'\n');
    EXPECT_TRUE(message.contains(u"3 行目"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"壊れ.tvt"_s)) << message.toStdString();

    // An empty file leaves one new item being named.
    driver.answerText(dir.writeData(u"空.tvt"_s, {}));
    editor.LoadBtn->click();
    ASSERT_EQ(model().count(), 1);
    EXPECT_EQ(model().text(0), QString());
    // editor() being non-null means the new item's name edit is open.
    EXPECT_TRUE(editor.TrV->editor());
}

TEST_F(TreeEditorTest, OkAndCancelThroughTheRealDialog)
{
    RealDriverScope real;
    RegisterBaseInfoDialogs(InstallRealDriver());
    TreeModel tree = MakeTree({{u"全体"_s, 0}, {u"野菜"_s, 1}, {u"葉物"_s, 2}, {u"果物"_s, 1}});
    const auto start = Shape(tree);

    WhenModal([](QWidget* w) {
        auto* e = qobject_cast<TPtreevItemSetF*>(w);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), u"品目分類"_s);
        // The editor sees the forest without 全体, so index 2 is 果物. CuteButton1 adds after it,
        // Return names the new item 乾物, and CuteButton5 confirms. The result comes back under the
        // root at level 1.
        EXPECT_EQ(e->TrV->model().texts(), (QStringList{u"野菜"_s, u"葉物"_s, u"果物"_s}));
        e->TrV->selectItem(2);
        e->CuteButton1->click();
        e->LaEd1->setText(u"乾物"_s);
        QTest::keyClick(e->LaEd1, Qt::Key_Return);
        e->CuteButton5->click();
    });
    ASSERT_TRUE(EditCategoryTree(tree, u"品目分類"_s));
    EXPECT_EQ(Shape(tree), (QList<QPair<QString, int>>{
                               {u"全体"_s, 0}, {u"野菜"_s, 1}, {u"葉物"_s, 2}, {u"果物"_s, 1}, {u"乾物"_s, 1}}));

    tree = MakeTree({{u"全体"_s, 0}, {u"野菜"_s, 1}, {u"葉物"_s, 2}, {u"果物"_s, 1}});
    WhenModal([](QWidget* w) {
        auto* e = qobject_cast<TPtreevItemSetF*>(w);
        ASSERT_TRUE(e);
        e->TrV->selectItem(0);
        // Deletes 野菜 with 葉物. Because the editor then cancels, the tree must still equal start.
        e->CuteButton3->click();
        // Esc does not end the editor; ｷｬﾝｾﾙ does.
        QTest::keyClick(e, Qt::Key_Escape);
        EXPECT_TRUE(e->isVisible());
        e->CuteButton6->click();
    });
    EXPECT_FALSE(EditCategoryTree(tree, u"品目分類"_s));
    EXPECT_EQ(Shape(tree), start);
}

// --- Data reset dialog ----------------------------------------------------------------------------

TEST_F(BaseInfoDialogs, DataResetDialogMarksAndAnswers)
{
    TVtanaFileInitF dialog;
    ASSERT_EQ(dialog.boxes.size(), 8);
    // One mark character per box, in box order.
    EXPECT_EQ(dialog.marks(), u"00010111"_s);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dialog.boxes[i]->text(), DataResetCaptions()[i]);
    EXPECT_EQ(dialog.ExecBtn->text(), u"実行"_s);
    dialog.show();
    Grab(&dialog, u"VtanaFileInitF"_s);
    // Hidden before the modal runs, which open their own dialog.
    dialog.hide();

    TestProgramDir dir;
    SetUseRecycleBin(false);
    ResetItemMaster();
    // The master (in memory and on disk) and a .zik file are what a reset could take away. Their
    // survival shows nothing was cleared.
    MasterList = {u"1,a"_s};
    dir.writeData(FileNamePart(MasterFile), MasterList);
    dir.writeData(u"261201.zik"_s, {u"x"_s});
    RealDriverScope real;
    RegisterBaseInfoDialogs(InstallRealDriver());
    TreeModel tree = MakeTree({{u"全体"_s, 0}, {u"野菜"_s, 1}});

    // 中止 in the dialog clears nothing.
    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TVtanaFileInitF*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->marks(), u"00010111"_s);
        d->RetBtn->click();
    });
    DataResetMarks cleared;
    EXPECT_FALSE(RunDataReset(tree, &cleared));
    EXPECT_EQ(MasterList, QStringList{u"1,a"_s});
    EXPECT_TRUE(QFileInfo::exists(dir.dataPath(u"261201.zik"_s)));

    // 実行, then the question closed without an answer: nothing is cleared.
    WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TVtanaFileInitF*>(w);
        ASSERT_TRUE(d);
        d->setMarks(u"11111111"_s);
        d->ExecBtn->click();
        // This callback is set from inside the first one, so it catches the confirmation that
        // ExecBtn opens. Closing it without a button counts as no.
        WhenModal([d](QWidget* confirm) {
            EXPECT_NE(confirm, d);
            confirm->close();
        });
    });
    EXPECT_FALSE(RunDataReset(tree, &cleared));
    EXPECT_EQ(MasterList, QStringList{u"1,a"_s});
    EXPECT_TRUE(QFileInfo::exists(dir.dataPath(u"261201.zik"_s)));
    SetUseRecycleBin(true);
    ResetItemMaster();
}

} // namespace
