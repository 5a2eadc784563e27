// The grid widget offscreen: typing, Enter, the cell controls, the key paths and the drawing rules.
#include "sheet/CheckBoxCell.h"
#include "sheet/GridUtils.h"
#include "sheet/InplaceEditEx.h"
#include "sheet/SGridEx.h"
#include "controls/ComboBoxKw.h"

#include "support/ScriptedDriver.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Columns: 0 No, 1 Ck (check box), 2 品名, 3 数量 (integer), 4 単位 (combo), 5 備考 (ellipsis).
struct Sheet {
    // The grid must be declared before g, because members initialise in declaration order and g
    // binds to this grid's model.
    TSGridEx grid;
    // Every cell read and write in the tests goes through this model, as Cells(col, row) with
    // column 0 as the row-number column and data rows from 1.
    GridModel& g = grid.grid();
    // Both stay null when the sheet is built with controls false, so tests that pass false must
    // not touch them.
    TCheckBoxCell* check = nullptr;
    TComboBoxKw* combo = nullptr;

    explicit Sheet(bool controls = true)
    {
        g.setColCount(6);
        g.setRowCount(12);
        const QStringList captions{QStringLiteral("No"), QStringLiteral("Ck"), QStringLiteral(u"品名"),
                                   QStringLiteral(u"数量"), QStringLiteral(u"単位"), QStringLiteral(u"備考")};
        // Pixel widths by model column; the HeadersShowCaptionsAndDoNotScroll test reads 34 back
        // as the vertical header's width and 120 as view column 1.
        const int widths[] = {34, 24, 120, 60, 70, 90};
        for (int c = 0; c < 6; ++c) {
            g.GridColumns()[c].setCaption(captions.at(c));
            g.setColWidths(c, widths[c]);
        }
        g.GridColumns()[1].setInplKind(ikCheckBox);
        g.GridColumns()[3].setDataType(dtInteger);
        g.GridColumns()[3].setAlignment(taRightJustify);
        g.GridColumns()[4].setInplKind(ikComboBox);
        g.GridColumns()[5].setInplKind(ikELip);
        NumberRows(g);
        // Rows 1 to 4 get a name and a quantity of r*10, for example 30 for row 3, so rows 5 and
        // up start empty and serve as free rows for typing.
        for (int r = 1; r <= 4; ++r) {
            g.setCells(2, r, QStringLiteral(u"品%1").arg(r));
            g.setCells(3, r, QString::number(r * 10));
        }
        // Check cells: row 1 is "1", row 2 is "0" and row 3 is empty, the three states that
        // CheckBoxCellsDrawThreeStates draws; row 2's kg is what the combo tests read.
        g.setCells(1, 1, QStringLiteral("1"));
        g.setCells(1, 2, QStringLiteral("0"));
        g.setCells(4, 2, QStringLiteral("kg"));
        grid.resize(520, 300);
        // The window is shown, activated and waited on before any test sends keys or grabs pixels,
        // since focus and painting need an exposed, active window.
        grid.show();
        QApplication::setActiveWindow(&grid);
        (void)QTest::qWaitForWindowExposed(&grid);
        // The second argument of -1 lets a control appear on every row of its column, as the tests
        // over rows 2 to 7 show. The check box's "0" is the text stored into an empty cell once
        // the control has been over it.
        if (controls) {
            check = new TCheckBoxCell;
            check->setCheckColor(Qt::red);
            combo = new TComboBoxKw;
            combo->setEditable(true); // a drop-down with its own text, as the sheets use it
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems({QStringLiteral("kg"), QStringLiteral(u"個"), QStringLiteral(u"箱")});
            g.GridCtrls().AddControl(1, -1, check, QStringLiteral("0"));
            g.GridCtrls().AddControl(4, -1, combo, QString());
        }
        // The grid starts with the focus, so key clicks sent to it and the focus checks after a
        // combo closes begin from the grid.
        grid.setFocus();
    }

    // Returns null whenever no in-place editor is open, for example while a control covers the
    // cell or after Ctrl+Enter ends a multi-line edit.
    TInplaceEditEx* editor() { return grid.inplaceEditor(); }
    void input(GridEditMode mode, int col, int row)
    {
        // The mode is set before the move, so arriving at the cell opens the editor or control
        // that this mode calls for; processing events lets that finish before the test looks.
        g.SetEditMode(mode);
        g.setCurrent(col, row);
        QApplication::processEvents();
    }
};

// Types text the way a keyboard layout or an input method delivers it: key events carrying the text.
void TypeText(QWidget* w, const QString& text)
{
    // Each character is sent as a press and a release with Key_unknown and only event text, so the
    // editor's text path is tested rather than key-code handling.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

QColor Pixel(TSGridEx& grid, int col, int row, QPoint offset = {3, 3})
{
    // The viewport is grabbed afresh on each call, so each sample reflects the grid's current
    // state.
    const QImage img = grid.viewport()->grab().toImage();
    // The default offset of 3,3 samples just inside the cell's top-left corner, where the cell's
    // fill shows.
    return img.pixelColor(grid.cellRect(col, row).topLeft() + offset);
}

} // namespace

TEST(SGridEx, TypingACountAndEnterMovesDownAndStoresIt)
{
    Sheet s;
    // Column 3 is the integer column, and row 2 holds "20" before typing.
    s.input(GridEditMode::InputDown, 3, 2);
    ASSERT_NE(s.editor(), nullptr);
    QTest::keyClicks(s.editor(), QStringLiteral("125"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    // The stored value is exactly "125", so typing replaces the cell's old 20 instead of appending
    // to it.
    EXPECT_EQ(s.g.Cells(3, 2), QStringLiteral("125"));
    EXPECT_EQ(s.g.Row(), 3);
    EXPECT_EQ(s.g.Col(), 3);
    ASSERT_NE(s.editor(), nullptr);   // input mode: the editor reopens on the new cell
    // A lone minus in the integer column is stored as "-0", and the keypad Enter advances the row
    // just as Return does.
    QTest::keyClicks(s.editor(), QStringLiteral("-"));
    QTest::keyClick(s.editor(), Qt::Key_Enter);
    EXPECT_EQ(s.g.Cells(3, 3), QStringLiteral("-0"));
    EXPECT_EQ(s.g.Row(), 4);
}

TEST(SGridEx, EnterMovesRightInInputRightMode)
{
    Sheet s(false);
    s.input(GridEditMode::InputRight, 2, 5);
    QTest::keyClicks(s.editor(), QStringLiteral(u"abc"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    EXPECT_EQ(s.g.Cells(2, 5), QStringLiteral("abc"));
    EXPECT_EQ(s.g.Col(), 3);
    EXPECT_EQ(s.g.Row(), 5);
}

TEST(SGridEx, LetterInIntegerColumnIsRefused)
{
    // The driver records the sounds the grid plays, so it is created before the sheet.
    ScriptedDriver driver;
    Sheet s;
    s.input(GridEditMode::InputDown, 3, 5);
    QSignalSpy refused(&s.grid, &TSGridEx::charsRefused);
    // Only the letter is dropped, since the dot passes even in the integer column, and the one bad
    // character raises one refusal.
    QTest::keyClicks(s.editor(), QStringLiteral("1a.5"));
    EXPECT_EQ(s.editor()->text(), QStringLiteral("1.5"));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_TRUE(driver.sounds.contains(Sound::Refused));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    EXPECT_EQ(s.g.Cells(3, 5), QStringLiteral("1.5"));
}

TEST(SGridEx, NonShiftJisCharacterIsRefused)
{
    ScriptedDriver driver;
    Sheet s;
    s.input(GridEditMode::InputDown, 2, 6);
    QSignalSpy refused(&s.grid, &TSGridEx::charsRefused);
    TypeText(s.editor(), QStringLiteral(u"a\u00E9b"));   // é is not in code page 932
    QTest::keyClick(s.editor(), Qt::Key_Return);
    EXPECT_EQ(s.g.Cells(2, 6), QStringLiteral("ab"));
    // The signal's first argument is the refused text and the second is a non-empty message.
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral(u"\u00E9"));
    EXPECT_FALSE(refused.at(0).at(1).toString().isEmpty());
    // A committed input-method text passes the same rules.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral(u"漢\u00E9字"));
    QApplication::sendEvent(s.editor(), &commit);
    // The editor has already reopened on row 7 after Return, so the kanji on either side of é
    // arrive together while é is refused.
    EXPECT_EQ(s.editor()->text().right(2), QStringLiteral(u"漢字"));
    EXPECT_EQ(refused.count(), 2);
}

TEST(SGridEx, CommaAndApostropheAreReplacedAsTyped)
{
    Sheet s;
    s.input(GridEditMode::InputDown, 2, 6);
    QTest::keyClicks(s.editor(), QStringLiteral("a,b'c"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    // The comma and the apostrophe are swapped for full-width forms while typing, so the stored
    // cell has no plain comma.
    EXPECT_EQ(s.g.Cells(2, 6), QStringLiteral(u"a，b’c"));
    QStringList lines;
    GridToList(s.g, lines);
    EXPECT_EQ(lines.at(5).count(u','), 4);   // the row line still has its five fields
}

TEST(SGridEx, ComboControlShowsEscapeRestoresMovingAwayStores)
{
    Sheet s;
    QSignalSpy shown(&s.grid, &TSGridEx::OnControlShow);
    // Row 2 of the combo column holds kg, so the combo opens on its first entry and the text
    // editor stays closed.
    s.input(GridEditMode::InputDown, 4, 2);
    EXPECT_EQ(s.grid.shownControl(), s.combo);
    EXPECT_TRUE(s.combo->isVisible());
    EXPECT_EQ(s.editor(), nullptr);   // the text editor is not shown
    EXPECT_EQ(s.combo->currentText(), QStringLiteral("kg"));
    EXPECT_EQ(s.combo->currentIndex(), 0);
    EXPECT_GE(shown.count(), 1);
    // F11 gives the combo the focus; choose another entry, then Escape puts the cell text back.
    QTest::keyClick(&s.grid, Qt::Key_F11);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == s.combo || s.combo->isAncestorOf(focus) || focus == s.combo->view());
    EXPECT_EQ(s.grid.shownControl(), s.combo);   // its list taking the focus does not close it
    s.combo->hidePopup();
    QApplication::setActiveWindow(&s.grid);   // the offscreen platform leaves the closed list active
    s.combo->setFocus();
    // Changing the entry alters only the combo; the cell keeps kg until the combo's text is
    // stored.
    s.combo->setCurrentIndex(2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(s.combo->currentText(), QStringLiteral("kg"));
    EXPECT_EQ(s.g.Cells(4, 2), QStringLiteral("kg"));
    QApplication::processEvents();
    // Choose another entry and move away: the combo's text is stored.
    EXPECT_EQ(s.grid.shownControl(), s.combo);
    // Moving the current cell closes the combo, stores its text 個 and brings back the text editor
    // for the new column.
    s.combo->setCurrentIndex(1);
    s.g.setCurrent(2, 2);
    QApplication::processEvents();
    EXPECT_EQ(s.g.Cells(4, 2), QStringLiteral(u"個"));
    EXPECT_EQ(s.grid.shownControl(), nullptr);
    EXPECT_FALSE(s.combo->isVisible());
    ASSERT_NE(s.editor(), nullptr);   // the editor is back
}

TEST(SGridEx, ComboOverEmptyCellHasNoSelectionAndUnknownTextIsShown)
{
    Sheet s;
    s.input(GridEditMode::InputDown, 4, 5);
    // Row 5 is empty, so the combo has no entry selected; L is not in the list, yet it is shown as
    // edit text with index -1, which the editable combo allows.
    EXPECT_EQ(s.combo->currentIndex(), -1);
    EXPECT_TRUE(s.combo->currentText().isEmpty());
    s.g.setCells(4, 6, QStringLiteral("L"));
    s.g.setCurrent(4, 6);
    QApplication::processEvents();
    EXPECT_EQ(s.combo->currentIndex(), -1);
    EXPECT_EQ(s.combo->currentText(), QStringLiteral("L"));
}

TEST(SGridEx, EnterInComboMovesAndStores)
{
    Sheet s;
    s.input(GridEditMode::InputDown, 4, 2);
    s.combo->setFocus();   // as a click into it
    s.combo->setCurrentIndex(2);
    // The key goes to whatever holds the focus inside the editable combo; Return stores 箱, moves
    // down a row and gives the focus back to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s.g.Cells(4, 2), QStringLiteral(u"箱"));
    EXPECT_EQ(s.g.Row(), 3);
    EXPECT_EQ(s.grid.shownControl(), s.combo);   // the same column: shown again on the new row
    EXPECT_TRUE(s.grid.hasFocus());
}

TEST(SGridEx, SpaceOnCheckCell)
{
    Sheet s;
    s.input(GridEditMode::InputDown, 1, 2);
    ASSERT_EQ(s.grid.shownControl(), s.check);
    EXPECT_FALSE(s.check->Checked());
    // Space sent to the grid toggles the shown check control; row 2's "0" becomes checked and is
    // stored as "1" once the current cell moves.
    QTest::keyClick(&s.grid, Qt::Key_Space);
    EXPECT_TRUE(s.check->Checked());
    s.g.setCurrent(2, 2);
    QApplication::processEvents();
    EXPECT_EQ(s.g.Cells(1, 2), QStringLiteral("1"));
    // An empty cell stores "0" once the check control was over it.
    s.g.setCurrent(1, 7);
    QApplication::processEvents();
    s.g.setCurrent(2, 7);
    QApplication::processEvents();
    EXPECT_EQ(s.g.Cells(1, 7), QStringLiteral("0"));
}

TEST(SGridEx, ClickOnCheckCellAndArrowsLeftToTheGrid)
{
    Sheet s;
    s.input(GridEditMode::InputDown, 1, 3);
    ASSERT_EQ(s.grid.shownControl(), s.check);
    // A click toggles the box and gives it the focus. Down is not accepted by the box, so the grid
    // moves from row 3 to 4 and stores "1" into the empty row-3 cell.
    QTest::mouseClick(s.check, Qt::LeftButton, {}, s.check->rect().center());
    EXPECT_TRUE(s.check->Checked());
    EXPECT_TRUE(s.check->hasFocus());
    QTest::keyClick(s.check, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(s.g.Row(), 4);
    EXPECT_EQ(s.g.Cells(1, 3), QStringLiteral("1"));
}

TEST(SGridEx, ControlHideMayChangeTheText)
{
    Sheet s;
    // The hide handler receives the text as a pointer, and whatever it writes there is what gets
    // stored; CloseControl triggers it without moving the current cell.
    QObject::connect(&s.grid, &TSGridEx::OnControlHide,
                     [](TSGridEx*, int, int, QWidget*, QString* text) { *text = text->toUpper(); });
    s.input(GridEditMode::InputDown, 4, 5);
    s.combo->setEditText(QStringLiteral("box"));
    s.grid.CloseControl();
    EXPECT_EQ(s.g.Cells(4, 5), QStringLiteral("BOX"));
    EXPECT_FALSE(s.combo->isVisible());
}

TEST(SGridEx, HostReadingRowsCommitsTheEditor)
{
    Sheet s(false);
    s.input(GridEditMode::InputDown, 2, 6);
    QTest::keyClicks(s.editor(), QStringLiteral("typed"));
    QStringList lines;
    GridToList(s.g, lines);   // no Enter: the typed text must still be there
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines.at(5).contains(QStringLiteral("typed")));
    // Switching the mode commits too.
    QTest::keyClicks(s.editor(), QStringLiteral("X"));
    // Changing the edit mode also commits: the editor held "typed" plus "X" when the mode
    // switched.
    s.g.SetEditMode(GridEditMode::Rows);
    EXPECT_EQ(s.g.Cells(2, 6), QStringLiteral("typedX"));
}

TEST(SGridEx, ArrowKeysInTheEditorMoveAndStore)
{
    Sheet s(false);
    s.input(GridEditMode::InputDown, 2, 5);
    QTest::keyClicks(s.editor(), QStringLiteral("up"));
    // Up stores row 5's text and moves to row 4, and the editor reopens there holding 品4.
    QTest::keyClick(s.editor(), Qt::Key_Up);
    EXPECT_EQ(s.g.Cells(2, 5), QStringLiteral("up"));
    EXPECT_EQ(s.g.Row(), 4);
    // Escape puts the cell text back into the editor.
    QTest::keyClicks(s.editor(), QStringLiteral("zzz"));
    // Escape reloads the editor from the cell, drops the typed zzz and leaves the stored text as
    // it was.
    QTest::keyClick(s.editor(), Qt::Key_Escape);
    EXPECT_EQ(s.editor()->text(), QStringLiteral(u"品4"));
    EXPECT_EQ(s.g.Cells(2, 4), QStringLiteral(u"品4"));
}

TEST(SGridEx, ShiftDeleteCutsAndShiftInsertClearsRows)
{
    Sheet s(false);
    s.g.SetEditMode(GridEditMode::Rows);
    // The rectangle lists left, top, right and bottom, as the double-click test's single-cell {3,
    // 4, 3, 4} shows, so this selects rows 2 and 3.
    s.g.setSelection({1, 2, 5, 3});
    // Shift+Delete cuts both rows into the copy buffer: the count goes from 12 to 10, and former
    // row 4 moves up to row 2.
    QTest::keyClick(&s.grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(s.g.RowCount(), 10);
    EXPECT_EQ(s.g.Cells(2, 2), QStringLiteral(u"品4"));
    EXPECT_EQ(s.g.CopyBuffer().size(), 2);
    s.g.setCurrent(2, 1);
    // Shift+Insert on row 1 empties that row's cells but leaves the row count at 10.
    QTest::keyClick(&s.grid, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(s.g.Cells(2, 1), QString());
    EXPECT_EQ(s.g.RowCount(), 10);
}

TEST(SGridEx, ShiftEnterWithoutTheEditorDoesNotAdvance)
{
    // Without an active editor, Shift with a key other than Insert and Delete does nothing more.
    Sheet s(false);
    s.g.SetEditMode(GridEditMode::Rows);
    s.g.setCurrent(2, 2);
    // In Rows mode with no editor, Shift+Return leaves the row at 2, while a plain Return then
    // moves it to 3.
    QTest::keyClick(&s.grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(s.g.Row(), 2);
    EXPECT_EQ(s.g.RowCount(), 12);
    QTest::keyClick(&s.grid, Qt::Key_Return);
    EXPECT_EQ(s.g.Row(), 3);
}

TEST(SGridEx, EllipsisButtonClick)
{
    Sheet s(false);
    QSignalSpy spy(&s.grid, &TSGridEx::OnEllipsisBtnClick);
    s.g.SetEditMode(GridEditMode::Cells);
    s.g.setCurrent(5, 3);
    QApplication::processEvents();
    const QRect r = s.grid.cellRect(5, 3);
    // A click 5 pixels inside the right edge falls in the ellipsis button's strip; the signal's
    // arguments 1 and 2 carry the column and the row.
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, QPoint(r.right() - 5, r.center().y()));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 5);
    EXPECT_EQ(spy.at(0).at(2).toInt(), 3);
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 5, r.center().y()));
    EXPECT_EQ(spy.count(), 1);   // not in the button's strip
}

TEST(SGridEx, ButtonCellClicksOnRelease)
{
    Sheet s(false);
    auto* button = new QPushButton(QStringLiteral("Go"));
    // A push button added over column 5 takes that column's cells; the grid paints it rather than
    // showing the widget, and it clicks only when press and release both land on the cell.
    s.g.GridCtrls().AddControl(5, -1, button, QString());
    QSignalSpy clicked(button, &QPushButton::clicked);
    s.input(GridEditMode::InputDown, 5, 2);
    EXPECT_EQ(s.grid.shownControl(), button);
    EXPECT_FALSE(button->isVisible());   // the grid paints it
    const QPoint c = s.grid.cellRect(5, 2).center();
    QTest::mousePress(s.grid.viewport(), Qt::LeftButton, {}, c);
    QTest::mouseRelease(s.grid.viewport(), Qt::LeftButton, {}, c);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(SGridEx, DoubleClickTogglesThroughTheHost)
{
    Sheet s(false);
    s.g.SetEditMode(GridEditMode::Rows);
    // The host's double-click handler toggles the edit type, which turns the Rows-mode
    // double-click at column 3, row 4 into a one-cell selection.
    QObject::connect(&s.grid, &TSGridEx::OnDblClick, [](TSGridEx* g) { g->ToggleEditType(); });
    const QPoint p = s.grid.cellRect(3, 4).center();
    QTest::mouseDClick(s.grid.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(s.g.EditType(), GridEditType::CellSelect);
    EXPECT_EQ(s.g.Selection(), (TGridRect{3, 4, 3, 4}));
    EXPECT_EQ(s.g.EditModeText(), QStringLiteral(u"ｾﾙ編集"));
}

TEST(SGridEx, GoCellPointsTheMouse)
{
    ScriptedDriver driver;
    Sheet s(false);
    // GoCell aims at the cell's top-left plus half the default column width and half the default
    // row height, not the middle of this cell's own width.
    s.grid.GoCell(3, 4);
    ASSERT_EQ(driver.pointerMoves.size(), 1);
    const QRect r = s.grid.cellRect(3, 4);
    EXPECT_EQ(driver.pointerMoves.at(0).first,
              s.grid.viewport()->mapToGlobal(r.topLeft() + QPoint(s.g.DefaultColWidth() / 2, s.g.DefaultRowHeight() / 2)));
    // NearCorner aims 4 pixels right of and below the cell's top-left corner.
    s.grid.PointMouseAt(3, 4, PointerSpot::NearCorner);
    EXPECT_EQ(driver.pointerMoves.at(1).first, s.grid.viewport()->mapToGlobal(r.topLeft() + QPoint(4, 4)));
}

TEST(SGridEx, HeadersShowCaptionsAndDoNotScroll)
{
    Sheet s(false);
    // View column 1 shows model column 2's caption, because model column 0 serves as the vertical
    // header, 34 pixels wide.
    EXPECT_EQ(s.grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral(u"品名"));
    EXPECT_EQ(s.grid.verticalHeader()->width(), 34);
    EXPECT_EQ(s.grid.columnWidth(1), 120);
    // Moving to row 499 of 500 scrolls the view and raises TopRow above 1, while the column header
    // stays visible.
    s.g.setRowCount(500);
    s.g.setCurrent(2, 499);
    QApplication::processEvents();
    EXPECT_TRUE(s.grid.horizontalHeader()->isVisible());
    EXPECT_GT(s.grid.verticalScrollBar()->value(), 0);
    EXPECT_GT(s.g.TopRow(), 1);
}

TEST(SGridEx, DrawingRules)
{
    Sheet s(false);
    // With stripes on, odd rows keep the grid colour and even rows take the stripe colour; row 8
    // is the current row in Rows mode and shows the select colour.
    s.g.setGridStyle(gsStriped);
    s.g.setStripeColor(QColor(240, 248, 255));
    s.g.SetEditMode(GridEditMode::Rows);
    s.g.setCurrent(2, 8);
    QApplication::processEvents();
    EXPECT_EQ(Pixel(s.grid, 2, 1), QColor(Qt::white));            // odd row: the grid colour
    EXPECT_EQ(Pixel(s.grid, 2, 2), QColor(240, 248, 255));        // even row: the stripe colour
    // Column 3 is sampled, not the current column 2.
    EXPECT_EQ(Pixel(s.grid, 3, 8), s.g.CellSelectColor());        // the selected row
    // Input moving right: the current row is light yellow, the focused cell pink.
    s.g.SetEditMode(GridEditMode::Cells);
    s.g.SetEditMode(GridEditMode::InputRight);
    s.grid.CloseControl();
    s.g.setCurrent(2, 5);
    s.g.SetEditType(GridEditType::CellSelect);   // no editor over the cell, keep the mode index
    QApplication::processEvents();
    // In InputRight mode with CellSelect, the other cells of current row 5 are light yellow, the
    // current cell takes the focus colour, and row 6 is not highlighted.
    EXPECT_EQ(Pixel(s.grid, 3, 5), QColor(255, 255, 230));
    EXPECT_EQ(Pixel(s.grid, 2, 5), s.g.CellForcusColor());
    EXPECT_NE(Pixel(s.grid, 3, 6), QColor(255, 255, 230));
}

TEST(SGridEx, CheckBoxCellsDrawThreeStates)
{
    Sheet s(false);
    // Row 3's check cell is emptied, so rows 1, 2 and 3 hold "1", "0" and nothing, and each pair
    // of drawings must differ.
    s.g.setCells(1, 3, QString());
    s.g.SetEditMode(GridEditMode::Rows);
    // The current row is moved to 9 so that selection colouring stays off rows 1 to 3.
    s.g.setCurrent(3, 9);
    QApplication::processEvents();
    const QImage img = s.grid.viewport()->grab().toImage();
    auto box = [&](int row) {
        const QRect r = s.grid.cellRect(1, row);
        QImage part = img.copy(r);
        return part;
    };
    const QImage checked = box(1), unchecked = box(2), greyed = box(3);
    EXPECT_NE(checked, unchecked);
    EXPECT_NE(unchecked, greyed);
    EXPECT_NE(checked, greyed);
}

TEST(SGridEx, WritesAfterACommitAreNotOverwrittenByTheEditor)
{
    Sheet s(false);
    s.input(GridEditMode::InputDown, 2, 3);
    QTest::keyClicks(s.editor(), QStringLiteral("mine"));
    // The clipboard's trailing line end does not reach the cell, which stores "pasted".
    SetClipboardText(QStringLiteral("pasted\r\n"));
    s.g.setSelection({2, 3, 2, 3});
    PasteClipboardCells(s.g);   // commits "mine" first, then writes over it
    EXPECT_EQ(s.g.Cells(2, 3), QStringLiteral("pasted"));
    ASSERT_NE(s.editor(), nullptr);
    EXPECT_EQ(s.editor()->text(), QStringLiteral("pasted"));
    // Leaving the cell after the paste must not write the editor's earlier "mine" back over the
    // pasted text.
    s.g.setCurrent(2, 4);
    QApplication::processEvents();
    EXPECT_EQ(s.g.Cells(2, 3), QStringLiteral("pasted"));
    // A block clear over the edited cell reloads the editor too.
    s.g.setRangeSelect(true);
    s.g.setCurrent(2, 4);
    QApplication::processEvents();
    QTest::keyClicks(s.editor(), QStringLiteral("x"));
    s.g.CellEdit(CellOp::Clear);
    EXPECT_EQ(s.g.Cells(2, 4), QString());
}

TEST(SGridEx, MultiLineColumn)
{
    Sheet s(false);
    // The ellipsis column is turned into a plain multi-line edit column before the editor opens.
    s.g.GridColumns()[5].setInplKind(ikEdit);
    s.g.GridColumns()[5].setMultiLine(true);
    s.input(GridEditMode::InputDown, 5, 2);
    ASSERT_NE(s.editor(), nullptr);
    EXPECT_TRUE(s.editor()->MultiLine());
    QTest::keyClicks(s.editor(), QStringLiteral("one"));
    // Shift+Return adds a line break inside the editor, and Up moves within the text rather than
    // leaving the cell.
    QTest::keyClick(s.editor(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(s.editor(), QStringLiteral("two"));
    QTest::keyClick(s.editor(), Qt::Key_Up);   // stays in the editor
    EXPECT_EQ(s.g.Row(), 2);
    // Ctrl+Return stores "one\ntwo" and closes the editor without moving; F2 reopens it with no
    // selection, and Ctrl+Down leaves the cell for row 3.
    QTest::keyClick(s.editor(), Qt::Key_Return, Qt::ControlModifier);   // ends editing, text kept
    EXPECT_EQ(s.g.Cells(5, 2), QStringLiteral("one\ntwo"));
    EXPECT_EQ(s.g.Row(), 2);
    EXPECT_EQ(s.editor(), nullptr);
    QTest::keyClick(&s.grid, Qt::Key_F2);   // opens it again, without a selection
    ASSERT_NE(s.editor(), nullptr);
    EXPECT_FALSE(s.editor()->textCursor().hasSelection());
    QTest::keyClick(s.editor(), Qt::Key_Down, Qt::ControlModifier);   // Ctrl+arrow: the next cell
    EXPECT_EQ(s.g.Row(), 3);
}

TEST(SGridEx, ShowControlsAndCellScreenPoint)
{
    Sheet s;
    // With controls off, the combo column gets the plain editor; turning them back on shows the
    // combo over the same cell once events run.
    s.g.setShowControls(false);
    s.input(GridEditMode::InputDown, 4, 2);
    EXPECT_EQ(s.grid.shownControl(), nullptr);
    ASSERT_NE(s.editor(), nullptr);
    s.g.setShowControls(true);
    QApplication::processEvents();
    EXPECT_EQ(s.grid.shownControl(), s.combo);
    // CellScreenPoint makes row 7 current and returns the cell's centre in global coordinates.
    const QPoint p = CellScreenPoint(s.grid, 3, 7);
    EXPECT_EQ(s.g.Row(), 7);
    EXPECT_EQ(p, s.grid.viewport()->mapToGlobal(s.grid.cellRect(3, 7).center()));
}

TEST(SGridEx, ControlForTheLastColumnOnly)
{
    Sheet s(false);
    auto* check = new TCheckBoxCell;
    // A column of -2 attaches the control to the last column only: it shows over column 5 and goes
    // away over column 4.
    s.g.GridCtrls().AddControl(-2, -1, check, QStringLiteral("0"));
    s.input(GridEditMode::InputDown, 5, 4);
    EXPECT_EQ(s.grid.shownControl(), check);
    s.g.setCurrent(4, 4);
    QApplication::processEvents();
    EXPECT_EQ(s.grid.shownControl(), nullptr);
}

TEST(TCheckBoxCell, TextSpaceClickArrows)
{
    TCheckBoxCell box;
    box.resize(16, 16);
    box.show();
    // A new box reads "0"; only "1" checks it, so "x" leaves it unchecked.
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    box.setText(QStringLiteral("1"));
    EXPECT_TRUE(box.Checked());
    box.setText(QStringLiteral("x"));
    EXPECT_FALSE(box.Checked());
    QSignalSpy clicked(&box, &TCheckBoxCell::clicked);
    // Space and a click each toggle the text between "1" and "0" and each emit clicked, which
    // makes two clicks in all.
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.text(), QStringLiteral("1"));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    EXPECT_EQ(clicked.count(), 2);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&box, &down);
    // Down is not accepted by the box, so it can reach the grid behind it.
    EXPECT_FALSE(down.isAccepted());   // left to the grid
    box.setCheckColor(Qt::red);
    EXPECT_EQ(box.CheckColor(), QColor(Qt::red));
}

TEST(SGridEx, EditorsFollowTheColumnsInputMode)
{
    ScriptedDriver driver;
    Sheet s;
    // Column 2 takes hiragana input, column 3 refuses the input method, and column 5 is set to
    // half-width katakana.
    s.g.GridColumns()[2].setImeMode(imHira);
    s.g.GridColumns()[3].setImeMode(imDisable);
    s.g.GridColumns()[5].setImeMode(imSKata);
    struct Case { int col; bool imEnabled; QString commit; QString stored; };
    const Case cases[] = {
        {2, true, QStringLiteral(u"大根"), QStringLiteral(u"大根")},
        // Number columns refuse the input method; what still arrives full-width is taken as digits.
        {3, false, QStringLiteral(u"３８００"), QStringLiteral("3800")},
        {3, false, QStringLiteral(u"－１５．５"), QStringLiteral("-15.5")},
        // A half-width katakana column stores kana committed in either width as half-width.
        {5, true, QStringLiteral(u"せろりガーゼ"), QStringLiteral(u"ｾﾛﾘｶﾞｰｾﾞ")},
    };
    // Each case reopens the editor on row 7 of its column, because InputDown left the previous
    // case on row 8; the third case writes over the second's 3800.
    for (const Case& c : cases) {
        s.input(GridEditMode::InputDown, c.col, 7);
        ASSERT_NE(s.editor(), nullptr) << c.col;
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(s.editor(), &query);
        EXPECT_EQ(query.value(Qt::ImEnabled).toBool(), c.imEnabled) << c.col;
        // The editor is cleared before the commit, so the stored text is only the committed string
        // after the column's conversion.
        s.editor()->setText(QString());
        QInputMethodEvent commit;
        commit.setCommitString(c.commit);
        QApplication::sendEvent(s.editor(), &commit);
        QTest::keyClick(s.editor(), Qt::Key_Return);
        EXPECT_EQ(s.g.Cells(c.col, 7), c.stored) << c.col;
    }
}
