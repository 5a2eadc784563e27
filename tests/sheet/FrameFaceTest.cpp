// The sheet editor frame as the user sees it: the popup menu, the status bar, the search list over
// the grid and the settings the frame keeps for its screen.
#include "SheetFixture.h"

#include "base/Settings.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"
#include "sheet/SeLiWdFm.h"
#include "sheet/TreeVFm.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The settings section every test here passes to FmCreate, and under which the stored sizes are
// checked.
const QString Section = u"TVtTanaF"_s;

class Face : public SheetFixture {
protected:
    // A new frame for each test; TearDown drops it before the fixture's own teardown runs.
    std::unique_ptr<TInpSgFm> fm;

    void SetUp() override
    {
        SheetFixture::SetUp();
        fm = makeFrame();
    }
    void TearDown() override
    {
        // The frame must go before SheetFixture::TearDown.
        fm.reset();
        SheetFixture::TearDown();
    }
    std::unique_ptr<TInpSgFm> makeFrame()
    {
        auto f = std::make_unique<TInpSgFm>();
        GridModel& g = f->SGridEx1->grid();
        g.setColCount(8);
        // MinRows data rows plus the caption row.
        g.setRowCount(MinRows + 1);
        return f;
    }
    GridModel& g() { return fm->SGridEx1->grid(); }

    // Every entry of the menu as "path:tag", submenus included, in menu order.
    static QStringList entries(const QMenu* menu, const QString& prefix = {})
    {
        QStringList out;
        // Separators are skipped. Each entry's "tag" property is added after a colon, and submenus
        // recurse with their path joined by "/", for example "行編集/切り取り:1".
        for (const QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const QString path = prefix + a->text();
            const QVariant tag = a->property("tag");
            // Entries with no tag, such as submenu titles, get no colon.
            out << path + (tag.isValid() ? u':' + QString::number(tag.toInt()) : QString());
            if (a->menu())
                out << entries(a->menu(), path + u'/');
        }
        return out;
    }
};

TEST_F(Face, PopupMenuCaptionsAndTags)
{
    // Both sides are joined into one string so that a mismatch prints the whole menu. Tags restart
    // at 1 in each submenu, except the cell menu's clipboard entries, which are tagged 3 and 4.
    EXPECT_EQ(entries(fm->PMenu1).join(u'|').toStdString(),
              (QStringList{u"行編集"_s, u"行編集/切り取り:1"_s, u"行編集/コピ－:2"_s, u"行編集/貼り付け:3"_s,
                           u"行編集/削除:4"_s, u"行編集/クリア－:5"_s, u"行編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作"_s,
                           u"行編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ-:1"_s,
                           u"行編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(行挿入):2"_s, u"編集"_s,
                           u"編集/切り取り:1"_s, u"編集/コピ－:2"_s, u"編集/貼り付け:3"_s, u"編集/削除:4"_s,
                           u"編集/クリア－:5"_s, u"編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作"_s,
                           u"編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ-:3"_s,
                           u"編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(上書き):4"_s, u"位置"_s, u"位置/Start:1"_s,
                           u"位置/Top:2"_s, u"位置/Botom:3"_s, u"位置/End:4"_s, u"選択項目のデ－タｾｯﾄ"_s,
                           u"空白行挿入(1):6"_s, u"空白行挿入(5):7"_s, u"全てを選択"_s, u"選択解除"_s,
                           u"ソ－ト"_s, u"ソ－ト/選択項目によるソ－ト:1"_s, u"ソ－ト/ソ－ト結果を元に戻す:2"_s,
                           u"品目重複Ck"_s})
                  .join(u'|')
                  .toStdString());
}

// The edit entries get their icons when their menu first opens.
TEST_F(Face, EditEntriesShowIconsOnceTheirMenuOpens)
{
    for (const QAction* sub : fm->PMenu1->actions()) {
        QMenu* menu = sub->menu();
        if (!menu || (sub->text() != u"行編集"_s && sub->text() != u"編集"_s))
            continue;
        SCOPED_TRACE(sub->text().toStdString());
        // Emitting aboutToShow runs what opening the menu would run.
        Q_EMIT menu->aboutToShow();
        int withIcon = 0;
        for (const QAction* a : menu->actions())
            if (a->property("tag").isValid())
                withIcon += a->icon().isNull() ? 0 : 1;
        // Each of the five tagged entries must have an icon; the untagged clipboard submenu is not
        // counted.
        EXPECT_EQ(withIcon, 5);
    }
}

TEST_F(Face, PopupStatesFollowModeUndoAndClipboard)
{
    fm->FmCreate(Section, SheetKind::Stocktake, 2, false);
    fm->FmActivate();
    struct Case {
        int mode;
        bool undo, clipText;
        bool rowsVisible, cellsVisible;
    };
    // By these cases, mode 0 shows only the row menu, mode 1 only the cell menu, and modes 2 and 3
    // neither.
    const Case cases[] = {
        {0, false, false, true, false},
        {1, true, true, false, true},
        {2, false, true, false, false},
        {3, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        fm->EditModeInit(c.mode);
        // A sort leaves something to undo; showing a node drops it.
        if (c.undo) {
            g().setCells(2, 1, u"a"_s);
            g().setSelection(TGridRect{2, 1, 2, 1});
            fm->CedSortClick(SortStep::ByChosenColumn);
        }
        else
            fm->SgBunruiTvSelect(0);
        if (c.clipText)
            QGuiApplication::clipboard()->setText(u"x\ty"_s);
        else
            QGuiApplication::clipboard()->clear();
        // Clearing first leaves only the popup's own sound to compare.
        driver->sounds.clear();
        fm->PMenu1Popup();
        // Each popup plays one PointerMoved sound, whatever the mode.
        EXPECT_EQ(driver->sounds, QList<Sound>{Sound::PointerMoved});
        EXPECT_EQ(fm->menuAction(u"行編集"_s)->isVisible(), c.rowsVisible);
        EXPECT_EQ(fm->menuAction(u"編集"_s)->isVisible(), c.cellsVisible);
        EXPECT_EQ(fm->menuAction(u"ソ－ト/ソ－ト結果を元に戻す"_s)->isEnabled(), c.undo);
        // Clipboard text enables the paste entries even in a menu that is hidden.
        EXPECT_EQ(fm->menuAction(u"編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(上書き)"_s)->isEnabled(), c.clipText);
        EXPECT_EQ(fm->menuAction(u"行編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(行挿入)"_s)->isEnabled(), c.clipText);
        EXPECT_TRUE(fm->menuAction(u"品目重複Ck"_s)->isVisible());
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(Face, RowPasteFromTheClipboardOpensTheAssignment)
{
    fm->FmCreate(Section, SheetKind::ItemMaster, 3, false);
    fm->FmActivate();
    g().setCurrent(1, 1);
    // One tab-separated line, so the clipboard holds two columns.
    QGuiApplication::clipboard()->setText(u"白菜\t個\r\n"_s);
    fm->PMenu1Popup();
    QAction* entry = fm->menuAction(u"行編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(行挿入)"_s);
    ASSERT_TRUE(entry->isEnabled());
    driver->clear();
    // The answer has one entry per grid column and assigns only column 2; the grid then holds 白菜
    // there.
    QStringList assigned(g().ColCount());
    assigned[2] = u"000･白菜"_s;
    driver->answer(Answer{0, {}, assigned});
    entry->trigger();
    // The assignment is asked once, with the sheet kind's name as its title.
    ASSERT_EQ(driver->askedCount(u"AssignClipboardColumns"_s), 1);
    EXPECT_EQ(driver->last().title, u"品目マスタ－"_s);
    EXPECT_EQ(g().Cells(2, 1), u"白菜"_s);
    QGuiApplication::clipboard()->clear();
}

TEST_F(Face, StatusBarPanels)
{
    fm->FmCreate(Section, SheetKind::Stocktake, 2, false);
    fm->FmActivate();
    // Panel 0 starts empty and panel 1 names the edit mode, row editing at first.
    EXPECT_EQ(fm->StatusPanel[0]->text(), QString());
    EXPECT_EQ(fm->StatusPanel[1]->text(), u"行編集"_s);
    EXPECT_TRUE(fm->StatusPanel[1]->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(fm->StatusPanel[3]->alignment() & Qt::AlignHCenter);
    // StatusBarFNameSet returns and shows only the file name, without its folder.
    EXPECT_EQ(fm->StatusBarFNameSet(dir->dataPath(u"2024-05.zik"_s)), u"2024-05.zik"_s);
    EXPECT_EQ(fm->StatusPanel[2]->text(), u"2024-05.zik"_s);
    // Mode 3 is input moving down after each entry, and it checks the vertical button.
    fm->EditModeInit(3);
    EXPECT_EQ(fm->StatusPanel[1]->text(), u"入力後 下へ"_s);
    EXPECT_TRUE(fm->TEdTateBtn->isChecked());
    fm->SGridEx1DblClick(nullptr); // input → row editing
    EXPECT_EQ(fm->StatusPanel[1]->text(), u"行編集"_s);
    EXPECT_TRUE(fm->TEdGyoBtn->isChecked());
}

TEST_F(Face, SettingsOfAScreenNeverOpenedAreKept)
{
    // Every screen is created at start-up and destroyed at the end, opened or not.
    WriteSettingInt(Section, u"BunruiTvWidth"_s, 321);
    WriteSettingText(Section, u"SGridEx1"_s, u"11,22,33,44,55,66,77,88"_s);
    fm->FmCreate(Section, SheetKind::Stocktake, 2, false);
    // Created and destroyed without being shown, the frame must leave both stored values
    // unchanged.
    fm->FmDestroy();
    EXPECT_EQ(ReadSettingInt(Section, u"BunruiTvWidth"_s, -1), 321);
    EXPECT_EQ(ReadSettingText(Section, u"SGridEx1"_s, QString()), u"11,22,33,44,55,66,77,88"_s);

    // Opened, the frame shows the stored sizes and writes what it shows.
    fm = makeFrame();
    fm->FmCreate(Section, SheetKind::Stocktake, 2, false);
    fm->resize(900, 600);
    fm->show();
    fm->FmActivate();
    // The fourth stored width, 44, belongs to column 3.
    EXPECT_EQ(g().ColWidths(3), 44);
    // The tree view's width comes from BunruiTvWidth.
    EXPECT_EQ(fm->TTreeVFm1->width(), 321);
    g().setColWidths(3, 99);
    fm->FmDestroy();
    EXPECT_EQ(ReadSettingInt(Section, u"BunruiTvWidth"_s, -1), 321);
    // The destroyed frame writes back what it shows: column 3 now 99, and the tree width still
    // 321.
    EXPECT_EQ(ReadSettingText(Section, u"SGridEx1"_s, QString()), u"11,22,33,99,55,66,77,88"_s);
}

TEST_F(Face, SearchResultsChosenByKeyboardMoveTheGrid)
{
    // Four lines, two of them in the 肉 group.
    const QString path = dir->writeData(u"s.zik"_s, {Line(u"牛肉"_s, u"肉"_s), Line(u"人参"_s, u"根菜"_s),
                                                     Line(u"豚肉"_s, u"肉"_s), Line(u"塩"_s, u"調味料"_s)});
    fm->FmCreate(Section, SheetKind::Stocktake, 2, false);
    fm->FmActivate();
    ASSERT_EQ(fm->LoadSGrid(path, true), QString());
    fm->TSearchBtnClick();
    TSeLiWdFm* s = fm->TSeLiWdFm1;
    s->SeLiWdEd->setText(u"肉"_s);
    s->SeLiWdKensaku();
    // Two of the four lines match 肉.
    ASSERT_EQ(s->LV->topLevelItemCount(), 2);
    for (int k = 0; k < 2; ++k) {
        s->LV->setCurrentItem(s->LV->topLevelItem(k)); // as the arrow keys move
        // Column 0 of a result holds the line's index among the loaded lines.
        const int line = s->LV->topLevelItem(k)->text(0).toInt();
        EXPECT_EQ(s->foundIndex(), line);
        // The grid row is one past the line index because row 0 is the caption row.
        EXPECT_EQ(g().Row(), line + 1);
        // The grid's column 2 holds the line's second comma field.
        EXPECT_EQ(g().Cells(2, g().Row()), s->lines().at(line).section(u',', 1, 1));
    }
}

TEST_F(Face, SearchListButtonsAreTheFramesHandlers)
{
    const QString path = dir->writeData(u"w.zik"_s, {Line(u"牛肉"_s, u"肉"_s), Line(u"人参"_s, u"根菜"_s)});
    fm->FmCreate(Section, SheetKind::Stocktake, 2, false);
    fm->FmActivate();
    ASSERT_EQ(fm->LoadSGrid(path, true), QString());
    fm->TSearchBtnClick();
    TSeLiWdFm* s = fm->TSeLiWdFm1;
    EXPECT_TRUE(s->isVisibleTo(fm.get()));
    EXPECT_EQ(s->lines().size(), 2);
    // The word button takes the current row's cell: column 2 in row editing, else the current column.
    struct Case {
        int mode, col;
        QString word;
    };
    // Adding 1 turns the line index into its grid row.
    const int row = s->lines().indexOf(Line(u"人参"_s, u"根菜"_s)) + 1;
    for (const Case& c : {Case{0, 5, u"人参"_s}, Case{1, 3, u"根菜"_s}}) {
        SCOPED_TRACE(c.mode);
        fm->EditModeInit(c.mode);
        g().setCurrent(c.col, row);
        driver->sounds.clear();
        driver->pointerMoves.clear();
        // The word goes into the search box and is selected, with exactly one pointer move and its
        // sound.
        s->SEWoedGet->click();
        EXPECT_EQ(s->SeLiWdEd->text(), c.word);
        EXPECT_EQ(s->SeLiWdEd->selectedText(), c.word);
        EXPECT_EQ(driver->sounds, QList<Sound>{Sound::PointerMoved});
        EXPECT_EQ(driver->pointerMoves.size(), 1);
    }
    g().setCurrent(2, 2);
    s->TopBtn->click();
    // Top goes to row 1, the first data row, and Bottom to the last row.
    EXPECT_EQ(g().Row(), 1);
    s->BottomBtn->click();
    EXPECT_EQ(g().Row(), g().RowCount() - 1);
    s->HelpBtn->click();
    // Help asks for this one topic only.
    EXPECT_EQ(driver->helpTopics, QStringList{u"HLP000015"_s});
    s->BtnAbort->click();
    // Abort hides the search list inside the frame.
    EXPECT_FALSE(s->isVisibleTo(fm.get()));
}

} // namespace
