#pragma once
// TVtMasF ("Vt master form"), the item master screen: one grid row per item, grouped by category,
// on the sheet editor frame. The frame does the editing; the screen adds the columns, the cell
// controls, the entry buttons and the department. Loading, registering, rereading, printing, the
// stock report and handing the rows to MasterList on every close are its rules (MasterScreenRules);
// this is the face and the wiring.
#include "master/MasterScreenRules.h"
#include "sheet/SheetScreenFace.h"

#include <QStringList>
#include <functional>
#include <memory>

class QToolButton;
class TCompJFm;

class TVtMasF : public SheetScreenFace {
    Q_OBJECT
public:
    explicit TVtMasF(QWidget* parent = nullptr);
    ~TVtMasF() override;

    // The screen's rules, on the frame's editor.
    MasterScreenRules& rules() { return *rules_; }

    TCompJFm* TCompJFm1 = nullptr;
    QToolButton* RetryBtn = nullptr;
    QToolButton* HoukokuBtn = nullptr;
    // Every column caption followed by ",", for the item entry dialog.
    QString ColumnCaptions;

    // --- Event handlers ------------------------------------------------------------------------
    // Creation: window place and colour, the master grid's columns, the frame for the item master.
    void FormCreate();
    // Each opening (MasterScreenRules::activate).
    void FormActivate() override;
    // Every way out (MasterScreenRules::close).
    void FormClose();
    // Destruction: the frame's and the screen's settings are written.
    void FormDestroy();
    // "再Read" (MasterScreenRules::reread).
    void RetryBtnClick();
    // "在庫報告" (Houkoku = report): the stock report over the whole master.
    void HoukokuBtnClick();
    // Print the table shown (DenPrin = sheet print): orientation asked, then printed.
    void DenPrin1Click() override;
    // Print chosen tables: the category choice, the orientation, then one print per chosen node.
    void DenPrin2Click() override;
    // "登録": register (write) the master and close; a failed save keeps the screen open.
    void TInpSgFm1SaveBtnClick();
    void TInpSgFm1SGridEx1DblClick(QObject* sender);
    // The category tree's change: the node's rows are shown.
    void TTreeVFm1BunruiTvChange(int node);

    // --- Operations ----------------------------------------------------------------------------
    // Form settings at the first activation: activates the frame, fills the cell controls' lists,
    // registers them with the grid's columns and shows the department (the rules load the master).
    void FormIniSet();
    // The designed window colour.
    static QColor DesignedColor();
    // The department's read-only edits follow the window colour.
    void setWindowColor(const QColor& c) override;

    // The printing and report pieces connect here when they exist; while a hook is unset its button
    // stays disabled. What each receives is described at MasterScreenRules.
    static MasterScreenRules::PrintSetup& PrintSetupHook();
    static MasterScreenRules::TablePrint& TablePrintHook();
    static MasterScreenRules::SelectTables& SelectTablesHook();
    // The screen copy print of a window.
    static std::function<void(QWidget*)>& ScreenCopyHook();
    static MasterScreenRules::StockReport& StockReportHook();
    void updateHookButtons() override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    std::unique_ptr<MasterScreenRules> rules_;
    bool closing_ = false;
};
