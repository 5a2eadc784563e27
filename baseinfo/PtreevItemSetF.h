#pragma once
// TPtreevItemSetF: the category tree editor. The user adds, renames, deletes and moves the
// categories of a forest (the tree below its root), opens it to a level, saves it to a tree file
// of their own or loads one, and prints its outline. It ends only through "OK" or "ｷｬﾝｾﾙ".
#include "base/Interaction.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;
class TCuteButton;
class TTrView;
class TWinPlace;

class TPtreevItemSetF : public QDialog {
    Q_OBJECT
public:
    explicit TPtreevItemSetF(QWidget* parent = nullptr);
    ~TPtreevItemSetF() override;

    TTrView* TrV;
    QLineEdit* LaEd1;            // the selected item's text; Enter renames it
    TCuteButton* CuteButton1;    // 新規作成
    TCuteButton* CuteButton2;    // ｻﾌﾞｱｲﾃﾑの作成
    TCuteButton* CuteButton3;    // 削　除
    TCuteButton* LoadBtn;        // 読み込み
    TCuteButton* SaveBtn;        // 書き込み
    TCuteButton* CuteButton5;    // OK
    TCuteButton* CuteButton6;    // ｷｬﾝｾﾙ
    QToolButton* ToolButton1;    // Tags 0 … 3: the levels shown
    QToolButton* ToolButton2;
    QToolButton* ToolButton3;
    QToolButton* ToolButton4;
    QToolButton* ToolButton5;    // delete
    QToolButton* ToolButton6;    // print
    QToolButton* ToolButton8;    // help
    QStatusBar* StatusBar1;
    QLabel* StatusPanel1;        // the selection: the item with its descendants
    QLabel* StatusPanel2;        // the credit line

    void CuteButton1Click();     // AddItem, then the text edit
    void CuteButton2Click();     // AddSubItem
    void CuteButton3Click();     // DeleteItem
    void LoadBtnClick();
    void SaveBtnClick();
    void ToolButtonLevelClick(int tag);
    void ToolButton6Click();
    void LaEd1Enter();
    // Shows the selected item in the text edit and the status bar.
    void TrVChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TWinPlace* place_ = nullptr;
    bool activated_ = false;
};

// The real driver's handler for "EditCategoryTree".
Answer RunCategoryTreeEditor(const Question& question);
