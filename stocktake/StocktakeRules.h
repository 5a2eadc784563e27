#pragma once
// The stocktake sheet's rules without widgets: activation with the work-mode choice, a new sheet
// from the item master, reading and registering stocktake files, amounts and totals, the Enter
// key, clearing the counts, adding items and what the print, report and stock buttons hand over.
// TVtOrosiF is the face that shows them; the scenario tests drive this class with a bare grid and
// tree.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "sheet/SheetRecovery.h"

class SheetEditor;
class TreeModel;
class GridModel;

// One table print of the stocktake sheet as the print engine receives it.
struct StocktakeTablePrint {
    int rows = 0;              // grid rows to print, the heading row included
    int orientation = 0;       // 0 portrait, 1 landscape
    QList<int> columns;        // the grid columns printed (the Ck column is not)
    int rowsPerPage = 0;
    QString title;
    QString subtitle;
    QStringList footers;       // three texts
    bool operator==(const StocktakeTablePrint&) const = default;
};

// The screen's window title.
QString StocktakeCaption();

// Reads the stocktake sheet's recovery file: a broken file or a row a stocktake file could not
// hold gives an error naming the file and the line.
RecoveryReadResult ReadStocktakeRecovery(const QString& path);

class StocktakeRules {
public:
    // The print dialog: orientation in and out, false when cancelled.
    using PrintSetup = std::function<bool(int& orientation)>;
    // The table choice: title, the tree's items below the root, their subtree counts and the marks
    // ("0"/"1" per item) in and out; false when cancelled.
    using SelectTables = std::function<bool(const QString& title, const QStringList& items,
                                            const QList<int>& counts, QString& marks)>;
    using TablePrint = std::function<void(const StocktakeTablePrint&)>;
    // The stock summary report: the tree, every row, the row kind (1), the whole total and the month.
    using StockReport = std::function<void(TreeModel&, const QStringList&, int, const QString&, const QString&)>;
    // Search and add: the tree, the node selected, the quantity format ("%" + the basic
    // information's); returns item lines "name,quantity,unit,index into MasterList".
    using SearchAdd = std::function<QStringList(TreeModel&, int node, const QString& quantityFormat)>;
    // The stock update from the counted rows: receives every row of the sheet.
    using StockUpdate = std::function<void(const QStringList& rows)>;

    // The work-mode choices.
    enum WorkMode : int { NewSheet = 0, PreviousWork = 1, FromFile = 2, Cancel = 3 };

    explicit StocktakeRules(SheetEditor& editor);

    // --- What the face shows ------------------------------------------------------------------
    const QString& month() const { return month_; }
    void setMonth(const QString& m) { month_ = m; }
    const QString& manager() const { return manager_; }
    void setManager(const QString& m) { manager_ = m; }
    const QStringList& managers() const { return managers_; }
    QDate surveyDate() const { return surveyDate_; }
    void setSurveyDate(const QDate& d) { surveyDate_ = d; }
    // LbGoukei1 (the table shown), LbGoukei2 (the whole sheet), BunruiLb (the category shown).
    const QString& total1() const { return total1_; }
    const QString& total2() const { return total2_; }
    const QString& categoryLabel() const { return categoryLabel_; }
    // Called whenever something above changed.
    std::function<void()> OnViewChanged;

    // --- Operations -------------------------------------------------------------------------
    // Creation (after the frame's FmCreate): today as the survey date, a new dated file name.
    void FormCreate();
    // One opening of the screen. The first (and the first after a cancelled choice) sets the frame
    // up, runs setUpFace, reads the settings and asks for the work mode; later ones keep the rows.
    // False when the work mode was cancelled: the window closes.
    bool activate(const std::function<void()>& setUpFace);
    // Basic information, managers, the stored month and manager.
    void FormIniRead();
    // The work-mode choice; returns the WorkMode done (Cancel when nothing was made or read).
    int PselCmd_Call_Call();
    // A new sheet of every item marked for the stock survey.
    bool NewMake_ORS();
    // The open chooser, then the chosen file is read; false when nothing was chosen or read.
    bool Load_SelectFiel();
    // Reads a stocktake file into the sheet; ask offers the master's stock. False (and nothing
    // changed) when the file could not be read.
    bool ORS_LoadSGrid(const QString& path, bool ask);
    // Asks whether to take the stock from the master and does so.
    void MasterToSet_Orosi(const QString& message, bool okDefault);
    // Sorts and shows every row, then every amount and both totals anew.
    void SgList2Grid();
    // "登録": asks, then OrosiSave_Call. False when nothing was written.
    bool OrosiSave_Check();
    // The dated-name offer, the save chooser, the write.
    bool OrosiSave_Call();
    // Before the program restarts: a sheet whose rows changed since they were last read or
    // registered asks its registration question. False only when the user wanted to register and
    // it could not be done (the restart waits then).
    bool RegisterBeforeRestart();
    // Amount (Kingaku) of one grid row, of every grid row, both totals (Kei), all of it.
    void SGridEx1Kingaku(int row);
    void SGridEx1KingakuCheck();
    void SGridEx1Kei1();
    void SGridEx1KingakuRecalk();
    // Enter in the grid at (col, row): in the count and price columns the row is valued and a
    // named row marked as counted.
    void EnterKey(int col, int row);
    // The tree's change: the node's rows, the totals, the category label.
    void TTreeVFm1BunruiTvChange(int node);
    // "クリア": the counts and marks of the table shown are emptied after a question.
    bool ClearBtnClick();
    // "新規作成": the register offer, then the work-mode choice.
    void NewMakeBtnClick();
    // "追加": the items chosen in search and add go in at the current row.
    void TuikaBtnClick(const SearchAdd& search);
    // The rows of the whole sheet with the grid flushed (the root shown).
    QStringList flushedRows();

    StocktakeTablePrint tablePrintJob();
    void printShown(const PrintSetup& setup, const TablePrint& print);
    void printChosen(const SelectTables& select, const PrintSetup& setup, const TablePrint& print);
    void HoukokuBtnClick(const StockReport& report);
    void ZaikoSetBtnClick(const StockUpdate& update);

    // Destruction: month and manager back to the settings, and the frame's own; work not
    // registered goes to the recovery file when it is kept.
    void FormDestroy();

    // --- Work not registered ----------------------------------------------------------------------
    // Keeps the sheet's unregistered work in the recovery file from now on.
    void keepRecovery();
    RecoveryKeeper* recovery() { return recovery_.get(); }
    // A row changed behind the grid (not through it, so the grid's watchers did not see it): the
    // recovery file is written as after any change.
    void noteRowChangedBehindGrid();
    // Whether the sheet holds rows changed since they were last read or registered (a recovered
    // sheet waiting for its opening counts).
    bool hasUnregisteredWork();
    // What the recovery file holds for the sheet as it stands.
    SheetRecovery recoveryContent();
    // Work brought back at start: the next first opening shows it as the previous work instead
    // of asking for the work mode.
    void setPendingRecovery(const SheetRecovery& work) { pendingRecovery_ = work; }
    bool hasPendingRecovery() const { return pendingRecovery_.has_value(); }

private:
    void changed();
    // Shows the work brought back; it stays unregistered until registered.
    void applyRecovery();
    std::unique_ptr<RecoveryKeeper> recovery_;
    std::optional<SheetRecovery> pendingRecovery_;
    // The dated-name offer, the save chooser and the write of rows already gathered.
    bool saveRows(const QStringList& rows);
    // The rows as last read from or written to the stocktake file.
    QStringList registeredRows_;
    GridModel& grid();

    SheetEditor& ed_;
    QString month_, manager_;
    QStringList managers_;
    QDate surveyDate_;
    QString total1_, total2_, categoryLabel_;
};
