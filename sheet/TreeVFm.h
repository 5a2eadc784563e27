#pragma once
// The category tree frame on the left of every sheet: the tree, a count label and four level buttons.
#include "controls/TrView.h"

#include <QFrame>

class QLabel;
class QToolButton;

class TTreeVFm : public QFrame {
    Q_OBJECT
public:
    explicit TTreeVFm(QWidget* parent = nullptr);

    TTrView* BunruiTv;
    QLabel* LbKensuu;
    QToolButton* LevelBtn[4];

    // Selects node 0, then shows the levels by kind.
    void TvFrameActivate(int kind);
    // Focuses the tree, selects the node and puts the pointer on the centre of its whole line.
    void SelectIdx(int node);
    // The count label, and the selected node's mark when asked.
    void ListKensuu(int count, bool mark);
    void TrvOpenCloseButton(int tag) { BunruiTv->ShowLevel(tag); }
};
