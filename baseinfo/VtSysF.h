#pragma once
// TVtSysF: the basic information screen — company and department, managers and units, the
// category tree, report name and quantity format, print rows and colours, and the partner table.
// Its rules live in BasicInfoRules; this is the face and the wiring.
#include "baseinfo/BasicInfoRules.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class TCheckBoxCell;
class TCompJFm;
class TCuteButton;
class TFormChFm;
class TSGridEx;
class TTrView;
class TWinPlace;

class TVtSysF : public QDialog {
    Q_OBJECT
public:
    explicit TVtSysF(QWidget* parent = nullptr);
    ~TVtSysF() override;

    BasicInfoRules& rules() { return *rules_; }
    // The screen copy of the colour frame; unset, its button is disabled.
    static std::function<void(QWidget*)>& ScreenCopyHook();
    // The printer dialog before the printouts; false when cancelled. Unset, the buttons are disabled.
    static std::function<bool()>& PrintSetupHook();
    void updateHookButtons();

    // --- Components --------------------------------------------------------------------------
    QLabel* StaticText1;
    QToolButton *RetryBtn, *SysPrnBtn, *BunruiSetBtn;
    QCheckBox* CkNewMake;
    QFrame* NewMakePn;
    QPushButton *NewMakeBtn, *SanpuleBtn;
    TFormChFm* TFormChFm1;
    TCompJFm *CompJFm1, *CompJFm2;
    QPlainTextEdit *Memo3, *Memo4;
    QLineEdit *ReportNameEd, *OrderQtyFmtEd;
    TSGridEx* SGridEx2;
    TTrView* BunruiTv;
    QCheckBox *PCkBox1, *PCkBox2, *PCkBox3;
    QPushButton *CBtn1, *CBtn2, *CBtn3;
    QToolButton *TNewMakeBtn, *TEditNewBtn, *TEditBtn;
    QToolButton *THyouClearBtn, *TPlsBtn, *TDelBtn;
    QToolButton *TEdGyoBtn, *TEdCellBtn, *TEdYokoBtn, *TEdTateBtn, *DenPrin1;
    QSpinBox* HyoMaxSpinE;
    TSGridEx* SGridEx1;
    TCheckBoxCell* CkBox1;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel[4];
    QMenu* PMenu1;
    TWinPlace* WinPlace1;

    // --- Operations ----------------------------------------------------------------------------
    void KihonJ_Read_Call() { rules_->KihonJ_Read_Call(); }
    void VtSysDataSet();
    bool VtSysSave_Check();
    void CBtnIniRead();
    void CBtnIniWrite();
    void NewMakePnCk();
    void EdHyouEdCheck();
    void PPmenuChange();
    void PMenu1Popup();
    // Closes the screen: OK after registering or a sample installed, abort after 戻る.
    void done(int r) override;
    // The designed colour, taken when none is stored.
    static QColor DesignedColor();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    // Shows what the rules hold.
    void showRules();
    // The edits and memos into the rules.
    void takeEdits();
    void setWindowColor(const QColor& c);
    void colourButton(int index);
    void saveClicked();
    void printAll();
    void printTable();
    std::unique_ptr<BasicInfoRules> rules_;
    QList<QToolButton*> modeButtons_;
    bool activated_ = false;
    bool filling_ = false;
};
