#pragma once
// TVtOrdaF ("Vt order form"), the order sheet screen: one order table per partner on the sheet
// editor frame, whose tree lists the partners; the order date, the responsible person, the form
// title and the shown partner's fields above it. The rules (OrderRules) do the work; this is the
// face and the wiring.
#include "order/OrderRules.h"
#include "sheet/SheetScreenFace.h"

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QToolButton;
class TSGridEx;

class TVtOrdaF : public SheetScreenFace {
    Q_OBJECT
public:
    explicit TVtOrdaF(QWidget* parent = nullptr);
    ~TVtOrdaF() override;

    OrderRules& rules() { return *rules_; }

    QDateEdit* DateTimePicker1 = nullptr; // 発注日
    QComboBox* sManCbox = nullptr;        // 責任者
    QComboBox* StaitCbox = nullptr;       // 発注書 / 発注書・訂正
    // TCompJFm1: the partner shown (read-only).
    QLineEdit* CompName = nullptr;        // 取引先
    QLineEdit* CompTel = nullptr;
    QLineEdit* CompFax = nullptr;
    QToolButton* NewMakeBtn = nullptr;      // 新規作成
    QToolButton* TmasCallBtn = nullptr;     // 品目マスタ－保守
    QToolButton* TuikaBtn = nullptr;        // 追加
    QToolButton* ZaikoSetBtn = nullptr;     // 在庫更新
    QToolButton* DenDayChangeBtn = nullptr; // 使用日の変更

    // --- Event handlers ------------------------------------------------------------------------
    void FormCreate();
    void FormActivate() override;
    void FormDestroy();
    void NewMakeBtnClick();
    void TmasCallBtnClick();
    void TuikaBtnClick();
    void ZaikoSetBtnClick();
    void DenDayChangeBtnClick();
    void DenPrin1Click() override;
    void DenPrin2Click() override;
    void TFormChFm1SaveBtnClick();
    void TInpSgFm1SGridEx1KeyDown(TSGridEx* sender, QKeyEvent* e);
    void TInpSgFm1SGridEx1EllipsisBtnClick(TSGridEx* sender, int col, int row);
    // The frame's screen copy button (TInpSgFm1ScCopyBtnClick).
    void TFormChFm1ScCopyBtnClick();

    // The managers and units at the first activation.
    void FormIniRead();
    void showState();

    static QColor DesignedColor();

    // The pieces other screens provide connect here; while a hook is unset its button stays
    // disabled. What each receives is described at OrderRules.
    static OrderRules::PrintSetup& PrintSetupHook();
    static OrderRules::TablePrint& TablePrintHook();
    static OrderRules::PrintDocument& PrintDocumentHook();
    static OrderRules::SelectTables& SelectTablesHook();
    static OrderRules::SearchAdd& SearchAddHook();
    static OrderRules::StockUpdate& StockUpdateHook();
    static std::function<void(QWidget*)>& ScreenCopyHook();
    // Shows the item master screen modally.
    static std::function<void()>& ItemMasterHook();
    void updateHookButtons() override;

private:
    std::unique_ptr<OrderRules> rules_;
    bool showing_ = false;
};
