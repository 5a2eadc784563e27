/*
 * Drives the screen of basic inventory information: company and department contacts, the partner
 * grid, the lists of managers and units, report settings, print row counts and the category tree.
 * ShowBasicInfo copies the stored TanaBase record onto the screen fields and VtSysDataSet copies
 * them back. VtSysTouroku first checks that every line can be encoded and then writes the basic
 * information and the tree. Unregistered changes are found by comparing shownState with the
 * snapshot that noteRegistered takes after each reading and each registration. Dialogs and other
 * screens are reached through callback members, and the button handlers skip their work while
 * theirs is unset.
 */
#include "baseinfo/BasicInfoRules.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Interaction.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"
#include "dialogs/SelectTv.h"
#include "print/PrintCanvas.h"
#include "print/Printer.h"
#include "print/TablePrint.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetRowOps.h"

#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString RegisterTitle = u"基本情報の登録"_s;
const QString ConfirmTitle = u"確認"_s;
// The tail of both questions that clear data.
const QString ClearTail = u",,実行すると入力されたﾃﾞ-ﾀがｸﾘｱされます。,実行してよろしいですか？"_s;

QStringList RowCells(const GridModel& grid, int row)
{
    return grid.Rows(row);
}
} // namespace

QString BasicInfoCaption()
{
    return u"棚卸基本情報"_s;
}

// Row 0 and column 0 are fixed: row 0 repeats each caption as cell text, and column 0 holds the
// numbers NumberRows writes.
void SetUpPartnerGrid(GridModel& grid)
{
    grid.beginBulk();
    grid.setColCount(PartnerColumnCount);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setRowCount(PartnerGridMinRows);
    grid.endBulk();
    // Partner lines are comma text: commas and apostrophes are ordinary characters here.
    grid.setRowLineText(false);
    const QString captions[PartnerColumnCount] = {u"No"_s, u"Ck"_s, u"取引先名"_s, u"Tel"_s, u"Fax"_s,
                                                  u"ﾒ-ﾙ･ｱﾄﾞﾚｽ"_s, u"発注分類"_s};
    const int widths[PartnerColumnCount] = {34, 19, 190, 115, 113, 177, 117};
    for (int c = 0; c < PartnerColumnCount; ++c) {
        grid.GridColumns()[c].setCaption(captions[c]);
        grid.setColWidths(c, widths[c]);
        grid.setCells(c, 0, captions[c]);
    }
    grid.GridColumns()[0].setFixAlignment(taRightJustify);
    grid.GridColumns()[int(PartnerColumn::Check)].setInplKind(ikCheckBox);
    grid.GridColumns()[int(PartnerColumn::Tel)].setAlignment(taCenter);
    grid.GridColumns()[int(PartnerColumn::Fax)].setAlignment(taCenter);
    grid.GridColumns()[int(PartnerColumn::Check)].setImeMode(imDisable);
    grid.GridColumns()[int(PartnerColumn::Name)].setImeMode(imHira);
    grid.GridColumns()[int(PartnerColumn::OrderCategories)].setImeMode(imDisable);
    grid.setGridStyle(gsStriped);
    grid.setStripeColor(QColor(221, 250, 255));
    grid.setGridHoukou(gsRight);
    grid.GridColumns()[int(PartnerColumn::OrderCategories)].setInplKind(ikELip);
    grid.GridColumns()[int(PartnerColumn::Tel)].setImeMode(imDisable);
    grid.GridColumns()[int(PartnerColumn::Fax)].setImeMode(imDisable);
    grid.GridColumns()[int(PartnerColumn::Mail)].setImeMode(imDisable);
    NumberRows(grid);
}

BasicInfoRules::BasicInfoRules(GridModel& partners, TreeModel& tree) : grid_(partners), tree_(tree)
{
    // The category selection over the tree without its root, in 12 points.
    SelectCategories = [](const QString& title, TreeModel& t, QString& text) {
        return ::SelectCategories(title, t, text, 12, 1);
    };
}

// Print row counts are shown as text, a portrait and a landscape value for each of the three
// kinds, and VtSysDataSet parses them back. The snapshot is taken last so that the screen just
// filled counts as registered.
void BasicInfoRules::ShowBasicInfo()
{
    Company = {TanaBase.Company.Name, TanaBase.Company.Tel, TanaBase.Company.Fax};
    Department = {TanaBase.Department.Name, TanaBase.Department.Tel, TanaBase.Department.Fax};
    CommaListToGrid(grid_, PartnerLines, PartnerGridMinRows);
    ManagersLines = CommaTextToList(TanaBase.Managers);
    UnitsLines = CommaTextToList(TanaBase.Units);
    ReportName = TanaBase.ReportName;
    OrderQtyFormat = TanaBase.OrderQtyFormat;
    for (int i = 0; i < 3; ++i) {
        PrintRowTexts[i][0] = QString::number(TanaBase.PrintRows[i].Portrait);
        PrintRowTexts[i][1] = QString::number(TanaBase.PrintRows[i].Landscape);
    }
    noteRegistered();
    changed();
}

// Returns false when the basic information or the tree could not be read, but still takes the
// snapshot, so whatever the screen then shows becomes the baseline. Problems with the master file
// are reported only when the file exists and do not change the result.
bool BasicInfoRules::KihonJ_Read_Call()
{
    bool ok = true;
    // A file that cannot be read leaves the screen as it is: nothing typed there is lost.
    QString error;
    if (ReadBasicInfo(&error)) {
        ShowBasicInfo();
    } else {
        ok = false;
        // A failed read with no error text means the file held nothing.
        NoticeBox(BasicInfoCaption(), QuoteText(error.isEmpty() ? u"%1 は空です。"_s.arg(BasicInfoFile) : error));
    }
    if (const QString treeError = LoadCategoryTree(tree_); !treeError.isEmpty()) {
        ok = false;
        NoticeBox(BasicInfoCaption(), QuoteText(treeError));
    }
    // The item master lines follow the file too; an absent master file is simply an empty master.
    QString message;
    LoadMasterList(&message);
    RebuildMasterNameIndex();
    if (!message.isEmpty() && QFileInfo::exists(MasterFile))
        NoticeBox(BasicInfoCaption(), QuoteText(message));
    noteRegistered();
    changed();
    return ok;
}

// Texts are copied as typed. Print row counts go through the lenient ParseInt, so "12 rows" stores
// 12 and an empty box stores 0.
void BasicInfoRules::VtSysDataSet()
{
    TanaBase.Company.Name = Company.Name;
    TanaBase.Company.Tel = Company.Tel;
    TanaBase.Company.Fax = Company.Fax;
    TanaBase.Department.Name = Department.Name;
    TanaBase.Department.Tel = Department.Tel;
    TanaBase.Department.Fax = Department.Fax;
    GridToCommaList(grid_, PartnerLines);
    TanaBase.Managers = ListToCommaText(ManagersLines);
    TanaBase.Units = ListToCommaText(UnitsLines);
    TanaBase.ReportName = ReportName;
    TanaBase.OrderQtyFormat = OrderQtyFormat;
    for (int i = 0; i < 3; ++i)
        TanaBase.PrintRows[i] = {ParseInt(PrintRowTexts[i][0]), ParseInt(PrintRowTexts[i][1])};
}

// Returns an empty text on success. Every line of both files is encoded in memory first. The
// message names the first character that fails on its own and falls back to the whole line when
// none does. The basic information is written before the tree, and a failed first write returns
// before the tree is touched.
QString BasicInfoRules::VtSysTouroku()
{
    VtSysDataSet();
    RefreshCategoryLists(tree_);
    // Both files or neither: a text the file cannot hold stops the registration before writing.
    const QStringList tree = TreeLines(tree_);
    for (const QString& line : BasicInfoLines() + tree) {
        bool ok = true;
        EncodeCp932(line, &ok);
        if (!ok) {
            for (const QChar c : line)
                if (EncodeCp932(QString(c), &ok); !ok)
                    return u"「%1」はファイルに書けない文字です（%2）。何も書いていません。"_s.arg(c, line.trimmed());
            return u"ファイルに書けない文字があります: %1"_s.arg(line);
        }
    }
    if (QString error = WriteBasicInfo(); !error.isEmpty())
        return error;
    return SaveTree(tree_, CategoryFile);
}

// True only when the files were written; a declined question counts as not saved.
bool BasicInfoRules::VtSysSave_Check()
{
    return registerShown(true) == Saved::Written;
}

// A declined question still lets the program end; only a failed write keeps it open.
bool BasicInfoRules::RegisterBeforeQuit()
{
    if (!hasUnregisteredChanges())
        return true;
    // The program ends rather than restarts: the other screens asked their questions already.
    return registerShown(false) != Saved::Failed;
}

// Rows after the last used one are left out, so adding empty rows through the row count is no
// change. The entries must keep this order, since the snapshot is compared list against list.
QStringList BasicInfoRules::shownState() const
{
    QStringList state{Company.Name, Company.Tel, Company.Fax, Department.Name, Department.Tel, Department.Fax,
                      ListToCommaText(ManagersLines), ListToCommaText(UnitsLines), ReportName, OrderQtyFormat};
    for (const auto& texts : PrintRowTexts)
        state << texts[0] << texts[1];
    const int last = LastUsedRow(grid_);
    for (int r = grid_.FixedRows(); r <= last; ++r) {
        QStringList cells = RowCells(grid_, r).mid(1); // the row number is not the partner's
        // An unticked box reads "0" once its control was shown, "" before.
        if (!cells.isEmpty() && cells.first() == u"0"_s)
            cells.first().clear();
        state << ListToCommaText(cells);
    }
    state << TreeLines(tree_);
    return state;
}

void BasicInfoRules::noteRegistered()
{
    registeredState_ = shownState();
    filled_ = true;
}

// Before the first snapshot nothing counts as changed.
bool BasicInfoRules::hasUnregisteredChanges() const
{
    return filled_ && shownState() != registeredState_;
}

// Declined means the user stopped at a question and nothing was written; Failed means a sheet
// refused the restart or the writing failed. The steps run in order: each file's refusal, the
// confirmation, the other sheets, the write. The snapshot follows only a successful write.
BasicInfoRules::Saved BasicInfoRules::registerShown(bool askOthers)
{
    // A file whose last reading failed is written over only when the user starts it anew.
    for (const QString& path : {BasicInfoFile, CategoryFile})
        if (!WriteOverRefusal(path).isEmpty() && !AskStartFileAnew(RegisterTitle, path))
            return Saved::Declined;
    if (!ConfirmBox(RegisterTitle,
                    u"棚卸・発注・品目ﾏｽﾀ-で設定中のﾃﾞ-ﾀが"_s + u",有れば登録しないで下さい。"_s
                        + u",設定中のﾌﾟﾛｸﾞﾗﾑに戻り登録後、"_s + u",改めて基本情報を登録します。"_s
                        + u",,基本情報を登録しますか。？"_s,
                    false))
        return Saved::Declined;
    // The restart that follows would lose what the sheets hold unregistered: they ask first.
    if (askOthers && BeforeRestart && !BeforeRestart())
        return Saved::Failed;
    if (const QString error = VtSysTouroku(); !error.isEmpty()) {
        NoticeBox(RegisterTitle, QuoteText(error));
        return Saved::Failed;
    }
    noteRegistered();
    return Saved::Written;
}

// Rereads the files and the master, replacing anything typed since.
void BasicInfoRules::RetryBtnClick()
{
    if (ConfirmBox(ConfirmTitle, u"基本情報を、,立ち上げ時の状態に戻していいですか？"_s, false))
        KihonJ_Read_Call();
}

// Returns false, with nothing reset, when the reset callback is unset or reports failure. The
// screen hears of the change only after a reset.
bool BasicInfoRules::NewMakeBtnClick()
{
    if (!ConfirmBox(ConfirmTitle, u"お試しデ－タ入力を終了し、,本格的な入力を開始します。"_s + ClearTail, true))
        return false;
    if (!RunDataReset || !RunDataReset())
        return false;
    // The reset emptied parts of what the screen shows.
    changed();
    return true;
}

bool BasicInfoRules::SanpuleBtnClick()
{
    if (!ConfirmBox(ConfirmTitle, u"現在のﾃﾞ-ﾀを全て削除し、,お試し始動時のｻﾝﾌﾟﾙ選択を行います。"_s + ClearTail, true))
        return false;
    return ChooseSample && ChooseSample();
}

// After an accepted edit the tree is shown down to level 1 and the category lists are rebuilt from
// it.
bool BasicInfoRules::BunruiSetBtnClick()
{
    if (!EditCategoryTree || !EditCategoryTree(tree_, u"品目分類"_s))
        return false;
    tree_.ShowLevel(1);
    RefreshCategoryLists(tree_);
    changed();
    return true;
}

// New and CopyNew insert a row at the current row on each round and open the dialog on it, so
// entry repeats until a cancel, which deletes the row just inserted. Edit walks down from the
// current row, one accepted dialog per row, and stops at the last row or on cancel.
void BasicInfoRules::TNewMakeBtnClick(PartnerEntry how)
{
    if (!EditPartnerLine)
        return;
    const QString title = how == PartnerEntry::New       ? u"新規作成"_s
                          : how == PartnerEntry::CopyNew ? u"コピ－して作成"_s
                                                         : u"編　集"_s;
    const bool inserts = how != PartnerEntry::Edit;
    grid_.CommitEdit();
    for (;;) {
        if (inserts) {
            // The current row is read before the insert so that CopyNew can copy it, number cell
            // cleared.
            const QStringList remembered = RowCells(grid_, grid_.Row());
            grid_.RowEdit(RowOp::InsertOne);
            if (how == PartnerEntry::CopyNew) {
                QStringList copy = remembered;
                if (!copy.isEmpty())
                    copy[0].clear();
                grid_.setRows(grid_.Row(), copy);
            }
        }
        grid_.SetEditType(GridEditType::RowSelect);
        const int row = grid_.Row();
        QString line = ListToCommaText(RowCells(grid_, row));
        if (!EditPartnerLine(title, line)) {
            if (inserts)
                grid_.RowEdit(RowOp::Delete);
            break;
        }
        QStringList cells = CommaTextToList(line);
        // An empty result still needs a cell 0 to clear.
        if (cells.isEmpty())
            cells << QString();
        cells[0].clear();   // the number comes back with the next renumbering
        grid_.setRows(row, cells);
        if (how == PartnerEntry::Edit) {
            if (row >= grid_.RowCount() - 1)
                break;
            grid_.setCurrent(grid_.Col(), row + 1);
        }
    }
    changed();
}

void BasicInfoRules::THyouClearBtnClick()
{
    if (AskYesNo(u"この表を、全てクリア－しますか？"_s))
        ClearGrid(grid_);
}

// A value of 0 or below still leaves one data row: with one fixed row, 0 gives a row count of 2.
void BasicInfoRules::HyoMaxChange(int value)
{
    // Without a data row the table could not be typed into again.
    grid_.CommitEdit();
    grid_.setRowCount(grid_.FixedRows() + std::max(1, value));
    NumberRows(grid_);
}

// A click on the check column while selecting cells switches to typing. Reaching the order
// categories column while typing right or down switches to cell selection.
void BasicInfoRules::SGridEx1SelectCell(int col, int)
{
    const GridEditMode mode = grid_.EditModeIndex();
    if (col == int(PartnerColumn::Check) && mode == GridEditMode::Cells)
        grid_.SetEditType(GridEditType::Typing);
    else if (col == int(PartnerColumn::OrderCategories)
             && (mode == GridEditMode::InputRight || mode == GridEditMode::InputDown))
        grid_.SetEditType(GridEditType::CellSelect);
}

// The cell keeps its text unless the selection is accepted.
void BasicInfoRules::SGridEx1EllipsisBtnClick()
{
    if (!SelectCategories)
        return;
    grid_.CommitEdit();
    const int col = grid_.Col(), row = grid_.Row();
    QString text = grid_.Cells(col, row);
    if (SelectCategories(u"発注分類の選択"_s, tree_, text))
        grid_.setCells(col, row, text);
}

// Covers every data column down to the last used row, and never above row FixedRows.
void BasicInfoRules::SelectAllColumns()
{
    grid_.setSelection(TGridRect{grid_.FixedCols(), grid_.FixedRows(), grid_.ColCount() - 1,
                                 std::max(LastUsedRow(grid_), grid_.FixedRows())});
}

// Collapses the selection to its top row across all data columns.
void BasicInfoRules::ClearSelection()
{
    const int top = grid_.Selection().Top;
    grid_.setSelection(TGridRect{grid_.FixedCols(), top, grid_.ColCount() - 1, top});
}

// The snapshot holds the caption row and every other row, so UndoSort restores the grid as it was,
// row count included.
void BasicInfoRules::SortByChosenColumn()
{
    grid_.CommitEdit();
    // Whole rows, cell by cell: a partner's texts may hold commas.
    undoSort_.clear();
    for (int r = 0; r < grid_.RowCount(); ++r)
        undoSort_ << grid_.Rows(r);
    ::SortByChosenColumn(grid_);
}

// The snapshot is kept after use, so undoing again restores the same rows.
void BasicInfoRules::UndoSort()
{
    if (undoSort_.isEmpty())
        return;
    grid_.CommitEdit();
    grid_.beginBulk();
    grid_.setRowCount(int(undoSort_.size()));
    for (int r = 0; r < int(undoSort_.size()); ++r)
        grid_.setRows(r, undoSort_.at(r));
    grid_.endBulk();
}

// Copying the screen into TanaBase first makes the titles show the names as typed. rowCount is one
// past the last used row index and at least FixedRows + 1.
void BasicInfoRules::TorihikiJPrin()
{
    VtSysDataSet();
    TablePrintOptions o;
    o.title = BasicInfoCaption();
    o.subtitle = TanaBase.Company.Name;
    o.organisation = TanaBase.Department.Name;
    o.rowCount = std::max(LastUsedRow(grid_), grid_.FixedRows()) + 1;
    o.rowsPerPage = 26;
    TablePrint(GridPrintSource(grid_), o);
}

// Layout in rows of height R below the table top: the column headings, then the company and
// department rows, then the list headings three rows down. From four rows down come three list
// boxes that reach the table's bottom and right edges, each from its own x.
void BasicInfoRules::TanaJyouhouPrn()
{
    const QColor black = Qt::black;
    PrintJob job;
    // PrintEnd runs on this failure path as well as at the end.
    if (!PrintBegin(PrintOrientation::Portrait)) {
        PrintEnd();
        return;
    }
    PageLayout page = FormPageLayout(CurrentPrintMetrics(), PrintOrientation::Portrait, 25, 2.0, 0.5, 0.3, 2.2,
                                     0.7, 3.0, 0, 0);
    const int R = page.rowHeight;
    const int L = page.table.left;
    const int B = page.table.bottom;
    page.heading.bottom -= CmToDots(0.1);
    PrintRoundRect(page.heading, 5, QColor(), Qt::NoBrush);
    PrintRoundRect(page.table, 5, QColor(), Qt::NoBrush);
    PrintText(page.heading.left + CmToDots(5.3), page.heading.top + CmToDots(0.1),
              u"☆ %1 ☆"_s.arg(u"ストックル"_s), black, 16);
    PrintText(page.heading.left + CmToDots(4.0), page.heading.top + CmToDots(1.0), BasicInfoCaption(), black, 14);

    // The data is copied just before printing, so the page shows the screen as it stands,
    // registered or not.
    VtSysDataSet();
    const int y0 = page.table.top - CmToDots(0.3) + R;
    PrintText(L + CmToDots(2), y0, u"名称"_s, black, 12);
    PrintText(L + CmToDots(7), y0, u"TEL"_s, black, 12);
    PrintText(L + CmToDots(12), y0, u"Fax"_s, black, 12);
    const std::pair<QString, const TJigyouSha*> entities[] = {{u"会社"_s, &TanaBase.Company},
                                                             {u"部署"_s, &TanaBase.Department}};
    int y = y0;
    for (const auto& [label, e] : entities) {
        y += R;
        PrintText(L + CmToDots(0.5), y, label, black, 12);
        PrintText(L + CmToDots(2), y, e->Name, black, 12);
        PrintText(L + CmToDots(7), y, e->Tel, black, 12);
        PrintText(L + CmToDots(12), y, e->Fax, black, 12);
    }
    y = y0 + 3 * R;
    PrintText(L, y, u"担当者"_s, black, 12);
    PrintText(L + CmToDots(3), y, u"品目分類"_s, black, 12);
    PrintText(L + CmToDots(12), y, u"単位"_s, black, 12);

    const int T = y0 + 4 * R - CmToDots(0.3);
    struct List {
        int x;
        int indent;
        QStringList lines;
        int size;
    };
    const List lists[] = {{L, CmToDots(0.3), ManagersLines, 12},
                          {L + CmToDots(3), 0, TreeOutlineLines(tree_, 0), 10},
                          {L + CmToDots(12), CmToDots(0.3), UnitsLines, 12}};
    for (const List& list : lists) {
        PrintRect(DotRect{list.x, T, page.table.right, B}, Qt::SolidLine, 2, QColor(), Qt::NoBrush);
        // Lines are spaced half a row apart; the tree outline prints at 10 points, the other lists
        // at 12.
        PrintTextLines(DotRect{list.x + list.indent, T, page.table.right, B}, R / 2, list.lines, black, list.size);
    }
    PunchMark(page);
    PrintEnd();
}
