#pragma once
// TPSeleCodeF, the search-and-add dialog ("検索＆追加"): the category tree, the items of the chosen
// category narrowed by the first character of their reading, and a basket of chosen items with
// the quantities the kitchen calculator asked for. Created once and shown for every SearchAndAdd
// question (it is that kind's real handler); the rules live in SeleCodeRules.
#include "base/Interaction.h"
#include "sheet/SeleCodeRules.h"

#include <QDialog>
#include <QPoint>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QTabBar;
class TFormChFm;
class TSelvList0Fm;
class TTreeVFm;
class TWinPlace;

class TPSeleCodeF : public QDialog {
    Q_OBJECT
public:
    explicit TPSeleCodeF(QWidget* parent = nullptr);
    ~TPSeleCodeF() override;

    // Shows the dialog for one question (see SearchAndAdd) and answers it.
    Answer Execute(const Question& question);
    // The handler to register for Kind::SearchAndAdd with the real driver.
    std::function<Answer(const Question&)> Handler();
    // What Execute does before showing the dialog: takes the item lines, the tree and the format,
    // empties the basket and remembers the node to show.
    void Prepare(const Question& question);

    SeleCodeRules& rules() { return rules_; }

    // Shows node n's items under the current tab.
    void BunruiTvSelect(int node);
    // The fields of the item under the cursor.
    void MListSelectGet();
    // Takes the item under the cursor: the calculator asks for its quantity.
    void takeCurrentItem();
    // The calculator for an item (from the basket: for the selected basket line).
    void kShoCalcCall(int lineIndex, const QString& quantityText, bool fromBasket);
    // The basket is shown at its remembered width while it holds lines, hidden while empty.
    void SkV_Fm1DispCk();
    // The line indexes the item list shows, in order.
    QList<int> listedLines() const;

    TFormChFm* TFormChFm1;
    QLineEdit* Le1;   // 品名
    QLineEdit* Le2;   // 規格
    QLineEdit* Le3;   // 単価
    QLineEdit* Le4;   // 在庫
    TTreeVFm* TTreeVFm1;
    QTabBar* TabC1;
    QListWidget* ListV1;
    QMenu* ListPopup;
    QWidget* Sel_ShokuP;
    TSelvList0Fm* SkV_Fm1;
    QSplitter* Splitter;
    QLabel* StatusPanel[3];
    // The screen copy of the window (printing lives above this layer); nothing when unset.
    std::function<void(QWidget*)> ScreenCopy;
    int basketWidth() const { return basketWidth_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // First activation: widths from the settings, node 0 at its first level.
    void kSeShoKuInit();
    void fillBasket();
    void basketChangedByFrame();
    void setWindowColor(int color);

    SeleCodeRules rules_;
    int node_ = 0;
    bool setUp_ = false;
    bool filling_ = false;
    int basketWidth_ = 210;
    QPoint returnPoint_{100, 100};
    TWinPlace* winPlace_ = nullptr;
};
