#pragma once
// TPselectTvF, the category selection dialog: a copy of a category tree with a check mark per item,
// marked one by one (click on the check image, Enter), by the visible items or all at once. The real
// handler of the "SelectCategories" and "SelectTreeMarks" questions (see dialogs/SelectTv.h).
#include "base/Interaction.h"
#include "data/TreeModel.h"

#include <QDialog>

class QLabel;
class QToolButton;
class TCuteButton;
class TTrView;

class TPselectTvF : public QDialog {
    Q_OBJECT
public:
    explicit TPselectTvF(QWidget* parent = nullptr);
    ~TPselectTvF() override;

    TTrView* TrV;
    QLabel* CountLb;
    QToolButton* ToolBtn[8];   // by tag: Close, Lv1, Lv2, AllDisp, ALLOn, DispOn, ALLOff, OyaMarkBtn
    QToolButton* OyaMarkBtn;   // = ToolBtn[7]
    QToolButton* HelpBtn;
    TCuteButton* BtnOK;
    TCuteButton* BtnAbort;
    QLabel* StatusBar1;

    // Fills the dialog from a question of either kind.
    void setup(const Question& question);
    // The tree shown (the dialog's own copy).
    TreeModel& tree() { return tree_; }
    QString marks() const;
    // The tool buttons by tag, each followed by a refresh of the count.
    void Tvedit(int tag);
    // "%d / %d": marked items / items.
    void showCount();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TreeModel tree_;
};

// The real driver's handler for both kinds.
Answer RunSelectTvDialog(const Question& question);
