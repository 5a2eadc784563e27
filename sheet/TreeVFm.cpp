/*
 * Builds the category tree frame: a top row of four level buttons and a bold italic count label,
 * with the tree below taking all the remaining height. Each level button passes its own index, 0
 * to 3, to TrvOpenCloseButton, which hands it to the tree's ShowLevel. The other methods let a
 * sheet drive the frame: activation selects node 0 and shows the levels by kind, SelectIdx focuses
 * a node and points at it, and ListKensuu updates the count and can also mark the selected node
 * with it.
 */
#include "sheet/TreeVFm.h"

#include "base/Interaction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TTreeVFm::TTreeVFm(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TTreeVFm1"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(1);
    const QString captions[4] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral(u"全")};
    const QString hints[4] = {QStringLiteral(u"全て閉じる"), QStringLiteral(u"第1階層まで開く"),
                              QStringLiteral(u"第2階層まで開く"), QStringLiteral(u"全て開く")};
    // The loop index is both the button's tag and its place in captions, hints and LevelBtn, so
    // the four lists stay matched by position.
    for (int tag = 0; tag < 4; ++tag) {
        auto* b = new QToolButton(this);
        b->setText(captions[tag]);
        b->setToolTip(hints[tag]);
        b->setProperty("tag", tag);
        b->setFixedSize(24, 22);
        connect(b, &QToolButton::clicked, this, [this, tag] { TrvOpenCloseButton(tag); });
        LevelBtn[tag] = b;
        top->addWidget(b);
    }
    top->addStretch(1);
    // "%4d" pads the count to four characters, so 7 shows as "   7". ListKensuu uses the same
    // format, which keeps the label's width steady as the count changes.
    LbKensuu = new QLabel(QString::asprintf("%4d", 0), this);
    QFont lf = LbKensuu->font();
    lf.setBold(true);
    lf.setItalic(true);
    LbKensuu->setFont(lf);
    top->addWidget(LbKensuu);
    lay->addLayout(top);
    BunruiTv = new TTrView(this);
    BunruiTv->setObjectName(QStringLiteral("BunruiTv"));
    BunruiTv->setIndent(19);
    lay->addWidget(BunruiTv, 1);
}

void TTreeVFm::TvFrameActivate(int kind)
{
    BunruiTv->selectItem(0);
    BunruiTv->ShowLevel(kind);
}

void TTreeVFm::SelectIdx(int node)
{
    BunruiTv->setFocus();
    BunruiTv->selectItem(node);
    const QRect r = BunruiTv->itemRect(node);
    // itemRect is taken in the viewport's coordinates, so its corner is mapped to global
    // coordinates before pointing; an empty rectangle leaves the pointer where it is.
    if (!r.isEmpty())
        PointAtRect(QRect(BunruiTv->viewport()->mapToGlobal(r.topLeft()), r.size()), 1, QStringLiteral("BunruiTv"));
}

void TTreeVFm::ListKensuu(int count, bool mark)
{
    LbKensuu->setText(QString::asprintf("%4d", count));
    TreeModel& m = BunruiTv->model();
    // The count becomes the mark only when asked and only when the tree has a valid selection.
    if (mark && m.isValid(m.selected()))
        m.SetMark(m.selected(), count);
}
