#pragma once
// TInpSgFm: the sheet editor frame every sheet screen embeds — the category tree on the left, the
// rows of the chosen node in the grid on the right, tool buttons above and a status bar below.
// Its rules live in SheetEditor; this is the face and the wiring.
#include "sheet/SheetEditor.h"

#include <QFrame>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class TCheckBoxCell;
class TComboBoxKw;
class TSGridEx;
class TSeLiWdFm;
class TTreeVFm;

class TInpSgFm : public QFrame {
    Q_OBJECT
public:
    explicit TInpSgFm(QWidget* parent = nullptr);
    ~TInpSgFm() override;

    SheetEditor& editor() { return *ed_; }

    // --- Components --------------------------------------------------------------------------
    QToolButton *BkColorCgBtn, *ScCopyBtn, *HelpBtn;
    QPushButton *SaveBtn, *FormAbortBtn;
    QToolButton *THyouClearBtn, *TPlsBtn, *TDelBtn;
    QToolButton *TEdGyoBtn, *TEdCellBtn, *TEdYokoBtn, *TEdTateBtn;
    QToolButton *TSearchBtn, *DenPrin1, *DenPrin2;
    QToolButton *TNewMakeBtn, *TEditNewBtn, *TEditBtn;
    TTreeVFm* TTreeVFm1;
    TSGridEx* SGridEx1;
    TCheckBoxCell* CkBox1;
    TComboBoxKw *CBoxGun, *CBoxTan, *CBoxTenA, *CBoxTenB;
    QFrame* Panel7;
    QPlainTextEdit* Memo1;
    TSeLiWdFm* TSeLiWdFm1;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel[4];
    QMenu* PMenu1;

    // Targets that land later: while a hook is unset its button stays disabled.
    std::function<void()> PrintShownHook;   // DenPrin1: print the table shown
    std::function<void()> PrintChosenHook;  // DenPrin2: choose tables and print them
    std::function<void()> ScreenCopyHook;   // ScCopyBtn: print a screen copy
    void updateHookButtons();

    // --- Operations ----------------------------------------------------------------------------
    // Most of these hand over to the SheetEditor routine of the same name, which says what it does;
    // the frame adds what shows (buttons, the tree's width, the memo).
    void FmCreate(const QString& section, SheetKind kind, int categoryField, bool memoVisible);
    void FmActivate();
    void FmDestroy();
    QString StatusBarFNameSet(const QString& path) { return ed_->StatusBarFNameSet(path); }
    QString LoadSGrid(const QString& path, bool show) { return ed_->LoadSGrid(path, show); }
    QString SaveSGrid(const QString& path) { return ed_->SaveSGrid(path); }
    int SgSelkeiSet() { return ed_->SgSelkeiSet(); }
    int MaxLabelSet() { return ed_->MaxLabelSet(); }
    void SgBunruiTvSelect(int node) { ed_->SgBunruiTvSelect(node); }
    void SgBunruiTvSelect_Call(int node) { ed_->SgBunruiTvSelect_Call(node); }
    void BunruiTvChange(QObject*, int node) { ed_->BunruiTvChange(node); }
    void BunruiTvSelectNewIndex(int node, bool resort) { ed_->BunruiTvSelectNewIndex(node, resort); }
    void BunruiTvSelectIdx(int node) { ed_->BunruiTvSelectIdx(node); }
    void BunruiCountMArkSetAll() { ed_->BunruiCountMArkSetAll(); }
    void ORD_List2Sg(int p) { ed_->ORD_List2Sg(p); }
    void ORD_Sg2List(int p) { ed_->ORD_Sg2List(p); }
    void SGridClear_Call() { ed_->SGridClear_Call(); }
    void SgGyo_EditCall(RowOp op) { ed_->SgGyo_EditCall(op); }
    void EditModeInit(int mode) { ed_->EditModeInit(mode); }
    void EdHyouEdCheck() { ed_->EdHyouEdCheck(); }
    void PPmenuChange();
    void SGridEx1DblClick(QObject* sender);
    void CedClearClick() { ed_->CedClearClick(); }
    // The colour dialog preset with the frame's colour; the frame takes the chosen one.
    QColor BkColorChnge();
    void PMenu1Popup();
    void THyouClearBtnClick() { ed_->THyouClearBtnClick(); }
    void TSearchBtnClick();
    void FormAbortBtnClick();
    void TNewMakeBtnClick(ItemEntry how);
    void JyuFukuCkClick() { ed_->JyuFukuCkClick(); }
    void CedSortClick(SortStep step) { ed_->CedSortClick(step); }
    // Popup entries by caption path ("行編集/コピ－", "ソ－ト/ソ－ト結果を元に戻す" …).
    QAction* menuAction(const QString& path) const;

Q_SIGNALS:
    void SaveBtnClick();
    void BkColorCgBtnClick();
    void HelpBtnClick();
    // The host window closes after these.
    void closeRequested();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildMenu();
    void refresh();
    void searchWordFromCell();
    std::unique_ptr<SheetEditor> ed_;
    QList<QToolButton*> modeButtons_;
    bool shown_ = false;
};
