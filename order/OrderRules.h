#pragma once
// The order sheet's rules without widgets: activation with the work-mode choice, a new sheet from
// the item master per partner, reading an order file and changing its content, switching partners,
// use dates, totals, adding items, registering, the stock update and what the print buttons hand
// over. TVtOrdaF is the face that shows them; the scenario tests drive this class with a bare grid
// and tree.
#include "base/Dates.h"
#include "order/OrderFile.h"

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

// Fields of an order row, which are also its grid columns (column 0 is the row number).
namespace OrderField {
enum : int { No = 0, UseDate = 1, Name = 2, QuantityA = 3, QuantityB = 4, Total = 5, Unit = 6, Remark = 7, Count = 8 };
}
inline constexpr int OrderColumns = OrderField::Count;

// Shapes the grid for the order sheet: eight columns, one fixed column, stripes, the designed
// widths, input from quantity A, and per column its caption, alignment, kind and font.
void SetUpOrderGrid(GridModel& grid);
QStringList OrderColumnCaptions();
QList<int> OrderColumnWidths();

// The screen's window title.
QString OrderCaption();

// Reads the order sheet's recovery file; its rows are an order file's lines for the partners of
// the basic information. A broken file gives an error naming the file and the line.
RecoveryReadResult ReadOrderRecovery(const QString& path);

// One order form as the print engine receives it.
struct OrderFormPrint {
    int rows = 0;             // grid rows to print, the heading row included
    int orientation = 0;      // 0 portrait, 1 landscape
    QList<int> columns;       // the grid columns printed
    int rowsPerPage = 0;
    QString title;
    QString subtitle;
    QString dateLine;
    QString totalLine;
    QString organisation;
    bool operator==(const OrderFormPrint&) const = default;
};

// What GetStDay finds over the rows of every partner.
struct OrderDateSpan {
    QStringList rows;          // the rows of every partner with rows, in partner order
    DateValue earliest = 0;    // starts at today and is lowered by earlier use dates
    DateValue latest = 0;      // starts at today − 365 days and is raised by later use dates
    int datedRows = 0;         // rows whose use date could be read
    DateValue firstDate = 0;   // the earliest and latest use date really on the sheet (0: none)
    DateValue lastDate = 0;
};

class OrderRules {
public:
    // The print dialog: orientation in and out, false when cancelled.
    using PrintSetup = std::function<bool(int& orientation)>;
    // The partner choice: title, the partners' names (the partner tree's node texts), their row
    // counts and the marks ("0"/"1" per partner) in and out; false when cancelled.
    using SelectTables = std::function<bool(const QString& title, const QStringList& items,
                                            const QList<int>& counts, QString& marks)>;
    // Prints the grid as it is now with these settings.
    using TablePrint = std::function<void(const OrderFormPrint&)>;
    // Runs the body as one printed document (all forms in one job, each numbered from page 1).
    using PrintDocument = std::function<void(const std::function<void()>& body)>;
    // Search and add: the category tree, the node selected (−1 none), the quantity format ("%" +
    // the basic information's); returns item lines "name,quantity,unit,index into MasterList".
    using SearchAdd = std::function<QStringList(TreeModel&, int node, const QString& quantityFormat)>;
    // The confirmation list of the stock update: status text, the lines in and out, the mode;
    // true when the user confirmed the lines left.
    using StockUpdate = std::function<bool(const QString& status, QStringList& lines, int mode)>;

    enum WorkMode : int { NewSheet = 0, PreviousWork = 1, FromFile = 2, Cancel = 3 };

    explicit OrderRules(SheetEditor& editor);

    // --- What the face shows --------------------------------------------------------------------
    QDate orderDate() const { return orderDate_; }
    void setOrderDate(const QDate& d) { orderDate_ = d; }
    const QString& manager() const { return manager_; }
    void setManager(const QString& m) { manager_ = m; }
    const QStringList& managers() const { return managers_; }
    // The title combo's text: "発注書" or "発注書・訂正".
    const QString& title() const { return title_; }
    void setTitle(const QString& t) { title_ = t; }
    static QStringList TitleItems();
    // The partner fields (the department's before a partner is shown).
    const QString& partnerName() const { return partnerName_; }
    const QString& partnerTel() const { return partnerTel_; }
    const QString& partnerFax() const { return partnerFax_; }
    // The partner whose rows the grid shows, −1 none.
    int shownPartner() const { return shown_; }
    // The partner tree of the frame: node i is partner i (an unused partner below the used one
    // above it), as the screen shows it.
    const TreeModel& partnerTree() const;
    // The rows and memo lines of every partner (the grid's partner up to the last store).
    const OrderSheetData& data() const { return data_; }
    OrderSheetData& data() { return data_; }
    // The use date the add function remembers (0 none).
    DateValue rememberedUseDate() const { return pickDate_; }
    // Blocks of the file read last that no partner took.
    const QList<SkippedOrderBlock>& skippedBlocks() const { return skipped_; }
    std::function<void()> OnViewChanged;

    // --- Operations -----------------------------------------------------------------------------
    // Creation: today as order date, the stored manager, a new dated file name.
    void FormCreate();
    // One opening; the first (or the first after a cancelled choice) sets the frame up, runs
    // setUpFace and asks for the work mode. False when the window is to close.
    bool activate(const std::function<void()>& setUpFace);
    // Basic information and managers.
    void FormIniRead();
    int PselCmd_Call_Call();
    // Reads a chosen order file; false when nothing was chosen or read.
    bool Load_SelectFiel();
    // Reads an order file into the partner lists and shows the first partner with rows. A file
    // that cannot be read changes nothing and is reported.
    bool ORD_LoadSGrid(const QString& path);
    // Writes every partner's rows and memo; empty on success, else the reason.
    QString ORD_SaveSGrid(const QString& path);
    // A new sheet: asks whether to derive it from the master.
    void NewMake_ORD(int partner);
    // Appends a row for every item below its reorder point to its partner.
    void HachuuDataSet(int partner, DateValue useDate);
    // Stock reference over the rows of every partner.
    void ReMake_ORD();
    // The order content change after a file was read.
    void OldDenCheck();
    // One empty row list and memo per partner.
    void torGrListArraySet();
    // The grid into the shown partner's lists; returns the selected node.
    int OrdaBunruiTv_Pushu();
    void OrdaBunruiTv_Pop(int partner);
    // Shows a partner without storing the grid first (the lists were rebuilt).
    void OrdaBunruiTvNew(int partner);
    void OrdaBunruiTvNew_FirstCall(int partner);
    int GetTvFirstTorihikisaki() const;
    int OrdaCountMax();
    // Rows of every partner and their use-date span. Unreadable dates are noted for one report.
    OrderDateSpan GetStDay();
    // The tree's change: the shown partner's grid stored, the new one's rows shown.
    void OrdaBunruiTvChange(int node);
    // "使用日の変更".
    void DenDayChangeBtnClick();
    // Enter in the grid at (col, row): the total of quantities A and B.
    void EnterKey(int col, int row);
    // The use-date cell's button.
    void EllipsisBtnClick(int col, int row);
    // "追加".
    void TuikaBtnClick(const SearchAdd& search);
    // "登録": asks, then OrdaSave_Call; false when nothing was written.
    bool OrdaSave_Check();
    // Before the program restarts: a sheet whose rows or memos changed since they were last read
    // or registered asks its registration question. False only when the user wanted to register
    // and it could not be done (the restart waits then).
    bool RegisterBeforeRestart();
    bool OrdaSave_Call();
    // "新規作成": the register offer, then the work-mode choice.
    void NewMakeBtnClick();
    // "在庫更新".
    void ZaikoSetBtnClick(const StockUpdate& update);
    // The confirmation lines of the stock update within [from, to] (inside flag carried down).
    QStringList StockLines(const QStringList& rows, DateValue from, DateValue to);

    OrderFormPrint HatuchuuPrn();
    void DenPrin1Click(const PrintSetup& setup, const TablePrint& print);
    void DenPrin2Click(const SelectTables& select, const PrintSetup& setup, const TablePrint& print,
                       const PrintDocument& document);

    // Destruction: the manager back to the settings; work not registered goes to the recovery
    // file when it is kept.
    void FormDestroy();

    // --- Work not registered ----------------------------------------------------------------------
    // Keeps the sheet's unregistered work (rows and memos of every partner) in the recovery file.
    void keepRecovery();
    RecoveryKeeper* recovery() { return recovery_.get(); }
    // Whether a partner's rows or memos changed since they were last read or registered (a
    // recovered sheet waiting for its opening counts).
    bool hasUnregisteredWork();
    // What the recovery file holds; error receives why it cannot be written.
    SheetRecovery recoveryContent(QString* error = nullptr);
    // Work brought back at start: the next first opening shows it as the previous work.
    void setPendingRecovery(const SheetRecovery& work) { pendingRecovery_ = work; }
    bool hasPendingRecovery() const { return pendingRecovery_.has_value(); }

    // Reports the use dates that could not be read since the last report, once.
    void reportBadDates();

private:
    void changed();
    // Every partner's rows and memos as they stand, the grid's partner included, nothing closed.
    OrderSheetData dataAsItStands();
    // Shows the work brought back; false when there is none or it cannot be read.
    bool applyRecovery();
    std::unique_ptr<RecoveryKeeper> recovery_;
    std::optional<SheetRecovery> pendingRecovery_;
    GridModel& grid();
    void showPartner(int partner);
    void showPartnerFields(int partner);
    DateValue readUseDate(const QString& text, bool* ok = nullptr);
    // Shifts every use date by the days from `from` to `to`.
    void shiftUseDates(DateValue from, DateValue to);
    bool askDateShift();

    // The partners' rows and memos as last read from or written to the order file.
    OrderSheetData registered_;
    SheetEditor& ed_;
    OrderSheetData data_;
    QList<int> rowMemory_;
    int shown_ = -1;
    bool ignoreTreeChange_ = false;
    QDate orderDate_;
    QString manager_, title_;
    QStringList managers_;
    QString partnerName_, partnerTel_, partnerFax_;
    DateValue pickDate_ = 0;
    QList<SkippedOrderBlock> skipped_;
    QString skippedFile_;
    QStringList badDates_;
};
