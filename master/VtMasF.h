#pragma once
// TVtMasF, the item master screen: one grid row per item, grouped by category, on the sheet editor
// frame. The frame does the editing; the screen adds the columns, the cell controls, the entry
// buttons, the department, loading, registering, rereading, printing and the stock report, and it
// hands its rows to MasterList whenever it closes.
#include <QDialog>
#include <QStringList>
#include <functional>

class QToolButton;
class TCompJFm;
class TInpSgFm;
class TWinPlace;
class TreeModel;

// One table print of the master as the print engine receives it.
struct MasterTablePrint {
    int rows = 0;              // grid rows to print, the heading row included
    int orientation = 0;       // 0 portrait, 1 landscape
    int rowsPerPage = 0;
    QString title;
    QString subtitle;
    QStringList footers;       // three texts
    bool operator==(const MasterTablePrint&) const = default;
};

class TVtMasF : public QDialog {
    Q_OBJECT
public:
    explicit TVtMasF(QWidget* parent = nullptr);
    ~TVtMasF() override;

    TInpSgFm* TInpSgFm1 = nullptr;
    TCompJFm* TCompJFm1 = nullptr;
    QToolButton* RetryBtn = nullptr;
    QToolButton* HoukokuBtn = nullptr;
    TWinPlace* WinPlace1 = nullptr;
    // Every column caption followed by ",", for the item entry dialog.
    QString ColumnCaptions;

    // --- Event handlers ------------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void FormClose();
    void FormDestroy();
    void RetryBtnClick();
    void HoukokuBtnClick();
    void DenPrin1Click();
    void DenPrin2Click();
    void TInpSgFm1SaveBtnClick();
    void TInpSgFm1BkColorCgBtnClick();
    void TInpSgFm1ScCopyBtnClick();
    void TInpSgFm1HelpBtnClick();
    void TInpSgFm1SGridEx1DblClick(QObject* sender);
    void TTreeVFm1BunruiTvChange(int node);

    // --- Operations ----------------------------------------------------------------------------
    void FormIniSet();
    // Asks, and on OK writes every row to the master file; true when written.
    bool VtMasSave_Check();
    // Prints the table shown through the print engine.
    void DenPrin();
    // What DenPrin hands to the print engine for the table shown.
    MasterTablePrint TablePrintJob();

    // The whole master as it stands on screen, grouped by category in tree order (the root is
    // shown afterwards).
    QStringList MasterRows();
    // The designed window colour and the colour now in use.
    static QColor DesignedColor();
    QColor windowColor() const;
    void setWindowColor(const QColor& c);

    // The printing and report pieces connect here when they exist; while a hook is unset its button
    // stays disabled.
    // The print dialog: orientation in and out, false when cancelled.
    static std::function<bool(int& orientation)>& PrintSetupHook();
    static std::function<void(const MasterTablePrint&)>& TablePrintHook();
    // The table choice: title, the tree's items below the root, their subtree counts and the marks
    // ("0"/"1" per item) in and out; false when cancelled.
    static std::function<bool(const QString& title, const QStringList& items, const QList<int>& counts,
                              QString& marks)>& SelectTablesHook();
    // The screen copy print of a window.
    static std::function<void(QWidget*)>& ScreenCopyHook();
    // The stock summary report over a tree, the rows, the row kind and two texts.
    static std::function<void(TreeModel&, const QStringList&, int, const QString&, const QString&)>&
    StockReportHook();
    void updateHookButtons();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    // Escape belongs to the grid (it restores the cell being edited); it never closes the screen.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool closing_ = false;
    bool saveFailed_ = false;
};
