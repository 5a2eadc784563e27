#pragma once
// TVtOrosiF ("Vt tanaorosi form"), the stocktake sheet screen: one grid row per surveyed item on
// the sheet editor frame, the month, the responsible person and the survey date above it and the
// two totals beside them. The rules (StocktakeRules) do the work; this is the face and the wiring.
#include "sheet/SheetScreenFace.h"
#include "stocktake/StocktakeRules.h"

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QToolButton;
class TSGridEx;

class TVtOrosiF : public SheetScreenFace {
    Q_OBJECT
public:
    explicit TVtOrosiF(QWidget* parent = nullptr);
    ~TVtOrosiF() override;

    StocktakeRules& rules() { return *rules_; }

    QComboBox* tanaTukiCBox = nullptr;   // 棚卸月
    QComboBox* sManCbox = nullptr;       // 責任者
    QDateEdit* DateTimePicker1 = nullptr; // 調査日
    QLabel* LbGoukei1 = nullptr;         // 計: the table shown
    QLabel* LbGoukei2 = nullptr;         // 合計: the whole sheet
    QLabel* BunruiLb = nullptr;          // the category shown
    QToolButton* NewMakeBtn = nullptr;   // 新規作成
    QToolButton* TmasCallBtn = nullptr;  // 品目マスタ－保守
    QToolButton* TuikaBtn = nullptr;     // 追加
    QToolButton* ClearBtn = nullptr;     // 在庫量のクリア
    QToolButton* ZaikoSetBtn = nullptr;  // 在庫更新
    QToolButton* HoukokuBtn = nullptr;   // 棚卸報告書
    QToolButton* PhoneBtn = nullptr;     // スマホで数える

    // --- Event handlers ------------------------------------------------------------------------
    void FormCreate();
    void FormActivate() override;
    void FormDestroy();
    void NewMakeBtnClick();
    void TmasCallBtnClick();
    void TuikaBtnClick();
    void ClearBtnClick();
    void ZaikoSetBtnClick();
    void HoukokuBtnClick();
    void DenPrin1Click() override;
    void DenPrin2Click() override;
    void TInpSgFm1SaveBtnClick();
    void TInpSgFm1SGridEx1KeyDown(TSGridEx* sender, QKeyEvent* e);
    void TInpSgFm1SGridEx1DblClick(QObject* sender);

    // Fills the combos and the cell control at the first activation.
    void FormIniRead();
    // Shows what the rules hold (totals, labels, month, manager).
    void showState();

    static QColor DesignedColor();

    // The pieces other screens provide connect here; while a hook is unset its button stays
    // disabled. What each receives is described at StocktakeRules.
    static StocktakeRules::PrintSetup& PrintSetupHook();
    static StocktakeRules::TablePrint& TablePrintHook();
    static StocktakeRules::SelectTables& SelectTablesHook();
    static StocktakeRules::StockReport& StockReportHook();
    static StocktakeRules::SearchAdd& SearchAddHook();
    static StocktakeRules::StockUpdate& StockUpdateHook();
    static std::function<void(QWidget*)>& ScreenCopyHook();
    // Shows the item master screen modally.
    static std::function<void()>& ItemMasterHook();
    // Counting with phones: opens the dialog that lets phones count into this sheet.
    static std::function<void(TVtOrosiF*)>& PhoneCountHook();
    void updateHookButtons() override;

private:
    std::unique_ptr<StocktakeRules> rules_;
    bool showing_ = false;
};
