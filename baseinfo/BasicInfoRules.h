#pragma once
// The basic information screen's rules without widgets: loading the file into what the screen
// shows, copying it back, registering, rereading, the partner table's tools and popup commands,
// and the two printouts. TVtSysF is the face; the scenario tests drive this class with a bare
// partner grid and tree.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class GridModel;
class TreeModel;

// The screen's window title, also the title of its printouts.
QString BasicInfoCaption();

// The columns of the partner table (column 0 is the row number).
enum class PartnerColumn : int { No = 0, Check = 1, Name = 2, Tel = 3, Fax = 4, Mail = 5, OrderCategories = 6 };
inline constexpr int PartnerColumnCount = 7;
// The partner grid always offers this many rows, the heading included.
inline constexpr int PartnerGridMinRows = 38;
// Gives a bare grid the partner table's shape: columns, captions, the No column, comma-text cells.
void SetUpPartnerGrid(GridModel& grid);

// The buttons of the partner entry tool bar; the numbers are their tags.
enum class PartnerEntry : int { New = 1, CopyNew = 2, Edit = 3 };

// What the company and department edits hold: name, tel, fax.
struct EntityTexts {
    QString Name, Tel, Fax;
    bool operator==(const EntityTexts&) const = default;
};

class BasicInfoRules {
public:
    // The partner entry dialog: title, the row's comma text in and out; false when cancelled.
    using EditPartnerLineFn = std::function<bool(const QString& title, QString& line)>;
    // The category tree editor on the tree with a caption; false when cancelled.
    using EditCategoryTreeFn = std::function<bool(TreeModel& tree, const QString& caption)>;
    // The category choice: title, the tree, the current text in and out; false when cancelled.
    // Set to the category selection dialog.
    using SelectCategoriesFn = std::function<bool(const QString& title, TreeModel& tree, QString& text)>;

    BasicInfoRules(GridModel& partners, TreeModel& tree);

    // --- What the screen shows (the face keeps its controls equal to these) ------------------------
    EntityTexts Company, Department;
    QStringList ManagersLines;      // Memo3
    QStringList UnitsLines;         // Memo4
    QString ReportName;
    QString OrderQtyFormat;         // read-only on screen
    // SGridEx2 rows 1 to 3 (item master, stocktake sheet, order sheet): portrait, landscape.
    std::array<std::array<QString, 2>, 3> PrintRowTexts;
    // Called after the rules changed what the screen shows (the face refills its controls).
    std::function<void()> Changed;

    // --- Hooks the program connects to the dialogs; unset ones do nothing ----------------------------
    EditPartnerLineFn EditPartnerLine;
    EditCategoryTreeFn EditCategoryTree;
    SelectCategoriesFn SelectCategories;
    // The data reset dialog; true when it cleared data.
    std::function<bool()> RunDataReset;
    // The sample choice with a cancel choice; true when a sample was copied into the data folder.
    std::function<bool()> ChooseSample;
    // Asked before a registration that restarts the program: the other screens ask their own
    // registration questions; false cancels (nothing is written, the screen stays open).
    std::function<bool()> BeforeRestart;

    GridModel& partners() { return grid_; }
    TreeModel& tree() { return tree_; }

    // Loads the basic information file, the category tree and the item master into the screen.
    // A file that cannot be read is reported and what the screen shows stays; returns whether
    // everything could be read.
    bool KihonJ_Read_Call();
    // Fills what the screen shows from TanaBase and PartnerLines as they are in memory.
    void ShowBasicInfo();
    // Copies the screen into TanaBase and PartnerLines without writing any file.
    void VtSysDataSet();
    // Asks the registration question (and whether to start an unreadable file anew); on yes asks
    // the other screens, then registers. True when both files were written.
    bool VtSysSave_Check();
    // Writes the basic information file and the category file; empty text or the reason.
    QString VtSysTouroku();
    // Whether the screen shows changes not registered since it was filled or registered.
    bool hasUnregisteredChanges() const;
    // Before the program ends: changes not registered ask the registration question (the other
    // screens have asked theirs before). False only when the user wanted to register and it could
    // not be done.
    bool RegisterBeforeQuit();

    // "再Read": asks, then loads the files again.
    void RetryBtnClick();
    // "新たに始める。": asks, then the data reset; true when data was cleared.
    bool NewMakeBtnClick();
    // "ｻﾝﾌﾟﾙ参照": asks, then the sample choice; true when a sample was installed (the screen
    // closes with OK so that the program restarts).
    bool SanpuleBtnClick();
    // "分類設定": the tree editor; on OK the tree shows its first level and the lists follow.
    bool BunruiSetBtnClick();

    // The partner entry loop of the tool bar buttons.
    void TNewMakeBtnClick(PartnerEntry how);
    // "表のクリア－".
    void THyouClearBtnClick();
    // "表Ｍａｘ": the grid gets value + 1 rows and is renumbered; at least one data row stays.
    void HyoMaxChange(int value);
    // The current cell changes to (col, row): the edit type follows the column.
    void SGridEx1SelectCell(int col, int row);
    // The button of the 発注分類 column.
    void SGridEx1EllipsisBtnClick();

    // The popup commands that differ from the sheet frame's.
    void SelectAllColumns();
    void ClearSelection();
    void SortByChosenColumn();
    void UndoSort();
    bool canUndoSort() const { return !undoSort_.isEmpty(); }

    // The printouts on the process's printer (the printer dialog comes before them).
    void TanaJyouhouPrn();
    void TorihikiJPrin();

private:
    enum class Saved { Written, Declined, Failed };
    // The registration path; askOthers: BeforeRestart is asked before writing.
    Saved registerShown(bool askOthers);
    // What the screen shows, in one list: the texts, the partner rows, the tree's lines.
    QStringList shownState() const;
    void noteRegistered();
    QStringList registeredState_;
    bool filled_ = false;
    GridModel& grid_;
    TreeModel& tree_;
    QList<QStringList> undoSort_;   // every grid row's cells before the last sort
    void changed() { if (Changed) Changed(); }
};
