/*
 * Holds the stocktake sheet's behaviour on top of a SheetEditor. It asks the work mode, makes or
 * loads the rows, keeps the amounts and the two yen totals, registers (saves) the sheet, and runs
 * printing, the report and the stock update through hooks supplied by the caller. registeredRows_
 * holds the rows last read or saved; comparing against it tells whether there is unregistered
 * work, which a RecoveryKeeper writes to a recovery file. FormCreate comes first, activate runs at
 * each opening, and FormDestroy writes the settings and flushes the recovery. Each change ends in
 * changed(), which tells the face through OnViewChanged.
 */
#include "stocktake/StocktakeRules.h"

#include "print/NodeTablesChoice.h"

#include "print/Printer.h"

#include "base/Choices.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/RowLine.h"
#include "base/Settings.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/ItemMaster.h"
#include "data/RowLineRead.h"
#include "data/TreeModel.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"
#include "stocktake/StocktakeFile.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"VtOrosiF"_s;
const Setting<QString> MonthSetting{Section, u"tanaTukiCBox"_s, QString()};
const Setting<QString> ManagerSetting{Section, u"sManCbox"_s, QString()};
// The file name (without folder) of the stocktake file registered last.
const Setting<QString> LastFileSetting{Section, u"TanaOrsiTname"_s, QString()};

const QString RegisterTitle = u"棚卸の登録"_s;
// The screen's values in the recovery file.
const QString MonthKey = u"month"_s;
const QString ManagerKey = u"manager"_s;
const QString SurveyDateKey = u"surveyDate"_s;
constexpr int QuantityCol = StocktakeColumn(StocktakeField::Quantity);
constexpr int PriceCol = StocktakeColumn(StocktakeField::Price);
constexpr int AmountCol = StocktakeColumn(StocktakeField::Amount);
constexpr int NameCol = StocktakeColumn(StocktakeField::Name);
constexpr int CheckCol = StocktakeColumn(StocktakeField::Check);

bool BeginsWithDigit(const QString& name)
{
    // Only the ASCII digits 0 to 9 count; an empty name does not.
    return !name.isEmpty() && name[0] >= u'0' && name[0] <= u'9';
}

QString NewDatedFile()
{
    return DatedFileName(DataDir + u'/', StocktakeExt);
}
} // namespace

QString StocktakeCaption()
{
    return u"棚卸表"_s;
}

StocktakeRules::StocktakeRules(SheetEditor& editor) : ed_(editor)
{
    // The hook is set in the constructor, so every change of tree node runs this class's handler,
    // and the totals and category label follow it.
    ed_.OnTreeChange = [this](int node) { TTreeVFm1BunruiTvChange(node); };
    // Per YenTotalText, both totals begin as the text for 0.
    total1_ = total2_ = YenTotalText(0);
}

GridModel& StocktakeRules::grid()
{
    return ed_.grid();
}

void StocktakeRules::changed()
{
    // OnViewChanged is optional; when it is unset, changes simply go unreported.
    if (OnViewChanged)
        OnViewChanged();
}

void StocktakeRules::FormCreate()
{
    surveyDate_ = QDateFromDate(Today());
    CurrentStocktakeFile = NewDatedFile();
    changed();
}

bool StocktakeRules::activate(const std::function<void()>& setUpFace)
{
    bool open = true;
    // A screen that is already activated keeps its sheet as it is; the second opening only plays a
    // sound.
    if (ed_.isActivated()) {
        PlaySound(Sound::Ok);
    } else {
        ed_.FmActivate();
        FormIniRead();
        if (setUpFace)
            setUpFace();
        if (pendingRecovery_) {
            // The work brought back at start is the previous work: no work-mode question.
            applyRecovery();
            // The recovered rows are shown in mode 3 with the cursor on the first data row's count
            // cell, the same as after a successful work-mode choice.
            ed_.EditModeInit(3);
            grid().GoCell(QuantityCol, 1);
        } else if (PselCmd_Call_Call() == Cancel) {
            // Nothing to show: the window closes and the next visit asks again.
            ed_.requireSetUpAgain();
            open = false;
        } else {
            ed_.EditModeInit(3);
            grid().GoCell(QuantityCol, 1);
        }
        PlaySound(Sound::ScreenOpened);
    }
    // The file name is set in the status bar even when the opening was refused.
    ed_.StatusBarFNameSet(CurrentStocktakeFile);
    if (open)
        ed_.SgBunruiTvSelect_Call(0);
    changed();
    return open;
}

void StocktakeRules::FormIniRead()
{
    QString error;
    // A failed read is shown only when there is an error text and the basic info file exists, so a
    // missing file passes silently.
    if (!ReadBasicInfo(&error) && !error.isEmpty() && QFileInfo::exists(BasicInfoFile))
        ErrorBox(StocktakeCaption(), error);
    managers_ = CommaTextToList(TanaBase.Managers, true);
    manager_ = ManagerSetting.read();
    // StocktakeMonthItem returns unknown texts unchanged. Only an empty stored month falls back to
    // the current month.
    month_ = StocktakeMonthItem(MonthSetting.read());
    if (month_.isEmpty())
        month_ = StocktakeMonthText(QDateFromDate(Today()).month());
    changed();
}

int StocktakeRules::PselCmd_Call_Call()
{
    int r = WorkModeAsk(u"棚卸表作成モ－ド"_s, u"新規作成,前回作業内容で,ﾌｧｲﾙから選択,中　止"_s, 0xA00000,
                        u"HLP000013"_s);
    // Any answer outside the range NewSheet to Cancel is treated as Cancel.
    if (r < NewSheet || r > Cancel)
        r = Cancel;
    if (r == Cancel)
        return r;
    // The name is kept so that a failed make or load can put it back.
    const QString before = CurrentStocktakeFile;
    ed_.SgBunruiTvSelect_Call(0);
    switch (r) {
    case NewSheet:
        CurrentStocktakeFile = NewDatedFile();
        NewMake_ORS();
        break;
    case PreviousWork: {
        // The setting holds a bare file name, which DataPath places in the data folder. An empty
        // setting keeps the current name, and a file that does not exist falls back to the file
        // chooser.
        const QString name = LastFileSetting.read();
        if (!name.isEmpty())
            CurrentStocktakeFile = DataPath(name);
        if (QFileInfo::exists(CurrentStocktakeFile)) {
            if (!ORS_LoadSGrid(CurrentStocktakeFile, false))
                r = Cancel;
        } else if (!Load_SelectFiel()) {
            r = Cancel;
        }
        break;
    }
    case FromFile:
        if (!Load_SelectFiel())
            r = Cancel;
        break;
    }
    if (r == Cancel) {
        // Nothing was made or read: the sheet and its file name stay as they were.
        CurrentStocktakeFile = before;
        ed_.StatusBarFNameSet(CurrentStocktakeFile);
    } else {
        // Only after a successful make or load is the root selected anew.
        ed_.BunruiTvSelectNewIndex(0, true);
    }
    changed();
    return r;
}

bool StocktakeRules::NewMake_ORS()
{
    // A new sheet takes the current month and one row for each master line whose field 0 is
    // exactly "1"; every other line is skipped.
    month_ = StocktakeMonthText(QDateFromDate(Today()).month());
    ClearGrid(grid());
    QStringList rows;
    for (const QString& line : std::as_const(MasterList)) {
        const QString row = StocktakeRowFromMaster(line);
        if (!row.isEmpty())
            rows << row;
    }
    ed_.SetSGridRows(rows, false);
    // The question about taking the master stock defaults to yes for a new sheet.
    MasterToSet_Orosi(u"棚卸表の新規作成をしました。"_s, true);
    SgList2Grid();
    return true;
}

bool StocktakeRules::Load_SelectFiel()
{
    QString path = CurrentStocktakeFile;
    if (!ChooseOpenFile(StocktakeExt, path))
        return false;
    const QString before = CurrentStocktakeFile;
    // The path is shown before loading and put back if the load fails, so a refused file leaves
    // the earlier name in place.
    CurrentStocktakeFile = path;
    ed_.StatusBarFNameSet(path);
    if (!ORS_LoadSGrid(path, true)) {
        CurrentStocktakeFile = before;
        ed_.StatusBarFNameSet(before);
        return false;
    }
    return true;
}

bool StocktakeRules::ORS_LoadSGrid(const QString& path, bool ask)
{
    int apostrophes = 0;
    TextFileResult r = ReadStocktakeFile(path, &apostrophes);
    if (!r.ok()) {
        // A file that cannot be read changes nothing on the screen.
        PlaySound(Sound::Refused);
        ErrorBox(StocktakeCaption(), r.error);
        return false;
    }
    ClearGrid(grid());
    // The rows are kept as read, after the apostrophe change, so an unedited loaded sheet does not
    // count as unregistered work.
    registeredRows_ = r.lines;
    ed_.SetSGridRows(r.lines, false);
    if (apostrophes > 0)
        NoticeBox(u"確認"_s, QuoteText(ApostropheNotice(path, apostrophes)));
    // Only a file chosen by the user asks about the master stock; loading the previous work passes
    // false and skips the question.
    if (ask) {
        const QString name = FileNamePart(path);
        // A dated name is an archived sheet: its counts are rather kept than refreshed.
        MasterToSet_Orosi(u"%1を読み込みました。"_s.arg(name), !BeginsWithDigit(name));
    }
    SgList2Grid();
    return true;
}

void StocktakeRules::MasterToSet_Orosi(const QString& message, bool okDefault)
{
    if (!ConfirmBox(u"確認"_s, message + u",,品目マスタ－の,在庫量を参照しますか？"_s, okDefault))
        return;
    // The stock is applied to every row of the sheet, not only to the node shown, and the result
    // is written back through SetSGridRows.
    QStringList rows = ed_.AllRows();
    MasterStockToRows(rows, true);
    ed_.SetSGridRows(rows, false);
}

void StocktakeRules::SgList2Grid()
{
    ed_.SgSelkeiSet();
    SGridEx1KingakuRecalk();
    categoryLabel_ = ed_.shownNodeName();
    changed();
}

bool StocktakeRules::OrosiSave_Check()
{
    // An empty sheet has nothing to register, so the method returns false without asking.
    const QStringList rows = flushedRows();
    if (rows.isEmpty())
        return false;
    if (!ConfirmBox(RegisterTitle, u"棚卸表を登録しますか。？"_s, true))
        return false;
    return saveRows(rows);
}

bool StocktakeRules::RegisterBeforeRestart()
{
    if (!ed_.isActivated())
        return true;
    const QStringList rows = flushedRows();
    // The method returns true, letting the restart go ahead, when the screen is not activated,
    // when the sheet is unchanged, or when the user declines to register. Only a cancelled or
    // failed save returns false.
    if (rows.isEmpty() || rows == registeredRows_)
        return true;
    if (!ConfirmBox(RegisterTitle, u"棚卸表を登録しますか。？"_s, true))
        return true;
    return saveRows(rows);
}

bool StocktakeRules::OrosiSave_Call()
{
    // There is no question first, but the save dialog is still shown.
    return saveRows(flushedRows());
}

bool StocktakeRules::saveRows(const QStringList& rows)
{
    QString path = OfferDatedName(CurrentStocktakeFile);
    if (!ChooseSaveFile(StocktakeExt, path))
        return false;
    // Nothing is changed before the write succeeds, so a failed write leaves the file name,
    // registeredRows_ and the recovery file as they were.
    const QString error = WriteDataFile(path, rows);
    if (!error.isEmpty()) {
        ErrorBox(RegisterTitle, error);
        return false;
    }
    // Once the rows are registered the recovery copy is no longer needed, and the last-file
    // setting makes the next "previous work" open this file.
    registeredRows_ = rows;
    if (recovery_)
        recovery_->discard();
    CurrentStocktakeFile = path;
    ed_.StatusBarFNameSet(path);
    LastFileSetting.write(FileNamePart(path));
    changed();
    return true;
}

void StocktakeRules::SGridEx1Kingaku(int row)
{
    GridModel& g = grid();
    // Heading rows and rows past the end are ignored.
    if (row < g.FixedRows() || row >= g.RowCount())
        return;
    // The amount is derived from the price and quantity cells of the same row.
    g.setCells(AmountCol, row, AmountText(g.Cells(PriceCol, row), g.Cells(QuantityCol, row)));
}

void StocktakeRules::SGridEx1KingakuCheck()
{
    GridModel& g = grid();
    g.CommitEdit();
    g.beginBulk();
    // Row 0 is the heading, so the work begins at row 1. The bulk bracket groups all the cell
    // writes together.
    for (int r = 1; r < g.RowCount(); ++r) {
        // A row still holding its line whose amount is already right stays uncut (see SGridEx1Kei1).
        const QString line = g.rowLine(r);
        if (g.holdsRowLine(r, line) &&
            RowLineField(line, StocktakeField::Amount) ==
                AmountText(RowLineField(line, StocktakeField::Price).toString(),
                           RowLineField(line, StocktakeField::Quantity).toString()))
            continue;
        SGridEx1Kingaku(r);
    }
    g.endBulk();
}

void StocktakeRules::SGridEx1Kei1()
{
    GridModel& g = grid();
    double sum = 0;
    // A row that still holds its line is read from the line: reading a cell would cut every row
    // into cells, and the grid would no longer be seen to hold the sheet's rows when the root is
    // shown again (every line joined anew and sorted).
    for (int r = 1; r < g.RowCount(); ++r) {
        const QString line = g.rowLine(r);
        // ParseFloat reads each amount text. For example, amounts of 1,000 and 500 sum to 1500.
        sum += g.holdsRowLine(r, line) ? ParseFloat(RowLineField(line, StocktakeField::Amount).toString())
                                       : ParseFloat(g.Cells(AmountCol, r));
    }
    total1_ = YenTotalText(sum);
    // total1_ is the grid alone and total2_ also adds HiddenAmountTotal: a grid sum of 1000 with a
    // hidden total of 500 gives ¥1,000 and ¥1,500.
    total2_ = YenTotalText(sum + HiddenAmountTotal);
    changed();
}

void StocktakeRules::SGridEx1KingakuRecalk()
{
    SGridEx1KingakuCheck();
    SGridEx1Kei1();
}

void StocktakeRules::EnterKey(int col, int row)
{
    // Only the count and price columns change the amount, so Enter in any other column does
    // nothing here.
    if (col != QuantityCol && col != PriceCol)
        return;
    GridModel& g = grid();
    g.CommitEdit();
    SGridEx1Kingaku(row);
    SGridEx1Kei1();
    // Entering a count or price marks the row as surveyed, but only on a data row whose name is
    // not blank.
    if (row >= g.FixedRows() && row < g.RowCount() && !g.Cells(NameCol, row).trimmed().isEmpty())
        g.setCells(CheckCol, row, u"1"_s);
}

void StocktakeRules::TTreeVFm1BunruiTvChange(int node)
{
    if (node < 0)
        return;
    ed_.BunruiTvChange(node);
    SGridEx1Kei1();
    // A node index that is not valid leaves the category label empty.
    categoryLabel_ = ed_.tree().isValid(node) ? ed_.tree().text(node) : QString();
    changed();
}

bool StocktakeRules::ClearBtnClick()
{
    const QString text = u"「%1」表の在庫量をクリア－します。"_s.arg(ed_.shownNodeName()) + u",,クリア－してよろしいですか？"_s;
    if (!ConfirmBox(u"確認"_s, text, true)) {
        PlaySound(Sound::Cancelled);
        return false;
    }
    GridModel& g = grid();
    g.CommitEdit();
    g.beginBulk();
    // Every row shown loses its survey mark and its count; the recalculation that follows turns
    // the amounts to match.
    for (int r = 1; r < g.RowCount(); ++r) {
        g.setCells(CheckCol, r, QString());
        g.setCells(QuantityCol, r, QString());
    }
    g.endBulk();
    SGridEx1KingakuRecalk();
    return true;
}

void StocktakeRules::NewMakeBtnClick()
{
    // The result of the register question is ignored, and the work-mode question follows either
    // way.
    OrosiSave_Check();
    PselCmd_Call_Call();
}

void StocktakeRules::TuikaBtnClick(const SearchAdd& search)
{
    if (!search)
        return;
    TreeModel& tree = ed_.tree();
    // The search hook receives the tree, the selected node and the quantity format prefixed with
    // "%".
    const QStringList items = search(tree, tree.selected(), u"%"_s + TanaBase.OrderQtyFormat);
    if (items.isEmpty())
        return;
    GridModel& g = grid();
    g.CommitEdit();
    // Items are never inserted above the first data row.
    const int y = std::max(g.FixedRows(), g.Row());
    // Inserting from the last item to the first, each at row y, keeps the list's order: for A then
    // B, B goes in first, then A pushes it down to y + 1.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const QString& line = items.at(i);
        const QString name = RowLineField(line, 0).toString();
        const QString quantity = RowLineField(line, 1).toString();
        const ItemRecord item = GetItemRecord(ParseInt(RowLineField(line, 3).toString()));
        // The hook's line gives the name (field 0), quantity (field 1) and item number (field 3).
        // The two leading commas leave No and Ck empty, so the eight parts fill columns 0 to 7 and
        // the remark stays unset.
        const QString text = u",,%1,%2,%3,%4,%5,%6"_s.arg(name, item.Category, quantity, item.Unit, item.Price,
                                                           AmountText(item.Price, quantity));
        // A row that cannot be inserted drops that item only.
        if (!g.InsertRow(y))
            continue;
        g.setRows(y, text.split(u','));
    }
    ed_.MaxLabelSet();
    NumberRows(g);
    SGridEx1Kei1();
    g.GoCell(NameCol, y);
}

QStringList StocktakeRules::flushedRows()
{
    if (ed_.currentNode() == 0 && ed_.tree().selected() == 0) {
        // The root is selected and shown: its change handler shows it once more, which takes the
        // grid's rows back (edits included) in category order. Selecting it would show it a
        // second time, to the same rows.
        TTreeVFm1BunruiTvChange(0);
        return ed_.sheetRows();
    }
    ed_.SgBunruiTvSelect_Call(0);
    // Without a category tree nothing is selected and the grid is not merged back by the call
    // above: the rows are taken from the grid itself then.
    return ed_.currentNode() == 0 && ed_.tree().selected() == 0 ? ed_.sheetRows() : ed_.AllRows();
}

StocktakeTablePrint StocktakeRules::tablePrintJob()
{
    const int n = LastUsedRow(grid());
    StocktakeTablePrint job;
    // The row count includes the heading row above the n used rows.
    job.rows = n + 1;
    job.orientation = ed_.printOrientation();
    // Column 1, the check box column, is left out of print.
    job.columns = {0, 2, 3, 4, 5, 6, 7, 8};
    const TPrintRows& perPage = TanaBase.PrintRows[1];
    // Orientation 0 takes the portrait rows per page, and any other value takes the landscape
    // count.
    job.rowsPerPage = job.orientation == 0 ? perPage.Portrait : perPage.Landscape;
    job.title = u"棚卸表    / %1"_s.arg(month_);
    // The subtitle shows the grid-only total, while the footer shows the total with the hidden
    // amounts.
    job.subtitle = u"【 %1 】 %2件  計 %3"_s.arg(ed_.shownNodeName()).arg(n).arg(total1_);
    job.footers = {u"%1 / ( %2 )"_s.arg(TanaBase.Company.Name, TanaBase.Department.Name), u"合計 %1"_s.arg(total2_),
                   u"更新日 %1"_s.arg(surveyDate_.toString(u"yyyy/MM/dd"_s))};
    return job;
}

void StocktakeRules::printShown(const PrintSetup& setup, const TablePrint& print)
{
    PrintShownNode(ed_, setup, [&] {
        if (print)
            print(tablePrintJob());
    });
}

void StocktakeRules::printChosen(const SelectTables& select, const PrintSetup& setup, const TablePrint& print)
{
    PrintChosenNodes(ed_, select, setup, nullptr, [&] {
        // The totals are recomputed from the grid as it stands when the callback runs, before the
        // job is built.
        SGridEx1Kei1();
        if (print)
            print(tablePrintJob());
    });
}

void StocktakeRules::HoukokuBtnClick(const StockReport& report)
{
    if (!report)
        return;
    const QStringList rows = flushedRows();
    // The node counts are summed before the report hook runs. Kind 1 is the stocktake kind, and
    // total2_ supplies the report's total text.
    SumNodeCounts(ed_.tree());
    report(ed_.tree(), rows, 1, total2_, month_);
}

void StocktakeRules::ZaikoSetBtnClick(const StockUpdate& update)
{
    if (!update)
        return;
    // The update hook receives every row of the sheet, with the edits flushed in.
    update(flushedRows());
}

void StocktakeRules::FormDestroy()
{
    MonthSetting.write(month_);
    ManagerSetting.write(manager_);
    // The program ends: what was not registered can be brought back at the next start.
    if (recovery_)
        recovery_->flush();
}

void StocktakeRules::keepRecovery()
{
    // The keeper asks hasUnregisteredWork whether there is anything to keep and recoveryContent
    // what to write, and it watches the grid for changes.
    recovery_ = std::make_unique<RecoveryKeeper>(
        StocktakeRecoveryFile(), [this] { return hasUnregisteredWork(); }, [this](QString*) { return recoveryContent(); });
    recovery_->watch(&grid());
    recovery_->OnWriteFailed = [](const QString& error) {
        ErrorBox(StocktakeCaption(), error, u"作業内容を控えのファイルに書けません。"_s);
    };
}

void StocktakeRules::noteRowChangedBehindGrid()
{
    // For row changes that bypass the grid, the keeper would not otherwise notice them.
    if (recovery_)
        recovery_->noteChange();
}

bool StocktakeRules::hasUnregisteredWork()
{
    // Pending recovered work counts as unregistered, so it stays in the recovery file until it is
    // applied.
    if (pendingRecovery_)
        return true;
    if (!ed_.isActivated())
        return false;
    const QStringList rows = SheetRowsAsTheyStand(ed_);
    return !rows.isEmpty() && rows != registeredRows_;
}

SheetRecovery StocktakeRules::recoveryContent()
{
    // Work not yet applied is written back unchanged.
    if (pendingRecovery_)
        return *pendingRecovery_;
    SheetRecovery work;
    work.sheet = StocktakeRecoverySheet();
    work.file = FileNamePart(CurrentStocktakeFile);
    // The date is written in ISO format, the same format applyRecovery reads back.
    work.values = {{MonthKey, month_}, {ManagerKey, manager_}, {SurveyDateKey, surveyDate_.toString(Qt::ISODate)}};
    work.rows = SheetRowsAsTheyStand(ed_);
    return work;
}

void StocktakeRules::applyRecovery()
{
    // Clearing the pending work first means hasUnregisteredWork and recoveryContent stop answering
    // from it and follow the sheet instead.
    const SheetRecovery work = *std::exchange(pendingRecovery_, std::nullopt);
    ed_.SgBunruiTvSelect_Call(0);
    CurrentStocktakeFile = DataPath(work.file);
    ClearGrid(grid());
    // Brought back, not registered: registering or the questions before a restart or the end
    // treat it as changed.
    registeredRows_.clear();
    ed_.SetSGridRows(work.rows, false);
    // An empty month keeps the current one. A manager key that is present is taken even when
    // empty, and a date that does not parse is ignored.
    if (const QString month = work.values.value(MonthKey); !month.isEmpty())
        month_ = StocktakeMonthItem(month);
    if (work.values.contains(ManagerKey))
        manager_ = work.values.value(ManagerKey);
    if (const QDate date = QDate::fromString(work.values.value(SurveyDateKey), Qt::ISODate); date.isValid())
        surveyDate_ = date;
    SgList2Grid();
    ed_.BunruiTvSelectNewIndex(0, true);
    ed_.StatusBarFNameSet(CurrentStocktakeFile);
    changed();
}

RecoveryReadResult ReadStocktakeRecovery(const QString& path)
{
    RecoveryReadResult r = ReadRecoveryFile(path, StocktakeRecoverySheet());
    if (!r.ok())
        return r;
    // The rows are a stocktake file's lines and are held to the same limits.
    const QStringList& rows = r.content.rows;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (RowLineSeparators(rows.at(i)) > MaxRowSeparators) {
            // The line number counts within the recovery file, starting at its first row line.
            const int line = r.content.firstRowLine + int(i);
            r.error = u"%1 の %2 行目は区切りが %3 を超えています。棚卸表の行ではありません。"_s
                          .arg(QDir::toNativeSeparators(path))
                          .arg(line)
                          .arg(MaxRowSeparators);
            r.badLine = line;
            // Clearing the content means that a rejected file hands back no rows.
            r.content = {};
            return r;
        }
    }
    return r;
}
