/*
 * Provides the basket list of the search-and-add dialog: a BasketListView inside TSelvList0Fm,
 * with a delete button, a clear-all button and a read-only count box. Column 0 of each row holds
 * an order key written "%5d". addItem gives the new row its position, and deleteSelected and
 * dropOn renumber every row, so after any of them each key equals its row. BasketListView only
 * catches drops from itself and the Delete key and hands them to the frame. The frame reorders
 * with BasketDropOrder, the same order SeleCodeRules::moveLine uses.
 */
#include "sheet/SelvList0Fm.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

QList<int> BasketDropOrder(int count, int dragged, int target)
{
    // The start order is the identity, 0 to count−1.
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // A drag index out of range returns the identity, so nothing moves.
    if (dragged < 0 || dragged >= count)
        return order;
    // A target outside the list, such as the −1 of a drop below the last row, becomes the last
    // item, so the dragged item ends up last.
    if (target < 0 || target >= count)
        target = count - 1;
    QStringList keys;
    // The padding makes a text compare agree with the numbers, so "    9" sorts before "   10".
    for (int i = 0; i < count; ++i)
        keys << QString::asprintf("%5d", i);
    // Dragging 3 onto 0 in a list of 4 gives key "    0.", which sorts right after "    0", so the
    // order is [0,3,1,2]. The item lands after its target, never before it.
    keys[dragged] = keys.at(target) + u'.';
    // The sort is stable, and no two keys are equal, so dropping an item on itself leaves the
    // order unchanged.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys.at(a) < keys.at(b); });
    return order;
}

BasketListView::BasketListView(TSelvList0Fm* frame) : QTreeWidget(frame), frame_(frame)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A move action is what the drag offers. The drop itself is handled by dropEvent, not by the
    // base class.
    setDefaultDropAction(Qt::MoveAction);
}

void BasketListView::dragEnterEvent(QDragEnterEvent* e)
{
    // An empty list accepts no drag, since there is nothing to drop onto.
    if (topLevelItemCount() > 0)
        e->acceptProposedAction();
    else
        e->ignore();
}

void BasketListView::dragMoveEvent(QDragMoveEvent* e)
{
    if (topLevelItemCount() > 0)
        e->acceptProposedAction();
    else
        e->ignore();
}

void BasketListView::dropEvent(QDropEvent* e)
{
    // Reporting no action keeps the drag source from removing the dragged row after a move. The
    // rows are reordered by dropOn alone.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
    if (e->source() != this)
        return; // accepted, but a drag from elsewhere does nothing
    // The dragged item is taken as the current one, which the press that started the drag made
    // current.
    const int dragged = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    // A drop on empty space below the rows finds no item and passes −1, which means after the last
    // item.
    QTreeWidgetItem* target = itemAt(e->position().toPoint());
    frame_->dropOn(dragged, target ? indexOfTopLevelItem(target) : -1);
}

void BasketListView::keyPressEvent(QKeyEvent* e)
{
    // Delete removes the selected row through the frame, so the counter and the keys are brought
    // up to date. Other keys keep their normal handling.
    if (e->key() == Qt::Key_Delete) {
        frame_->deleteSelected();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

TSelvList0Fm::TSelvList0Fm(QWidget* parent) : QFrame(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral(u"削"));
    SpeedButton1->setToolTip(QStringLiteral(u"削除"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral(u"全"));
    SpeedButton2->setToolTip(QStringLiteral(u"全削除"));
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setReadOnly(true);
    LabeledEdit1->setFixedWidth(48);
    LabeledEdit1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    top->addWidget(SpeedButton1);
    top->addWidget(SpeedButton2);
    top->addStretch(1);
    top->addWidget(LabeledEdit1);
    top->addWidget(new QLabel(QStringLiteral(u"　件"), this));
    lay->addLayout(top);
    Lv = new BasketListView(this);
    Lv->setHeaderLabels({QStringLiteral("no"), QStringLiteral(u"食品名"), QStringLiteral(u"量"), QStringLiteral("cd")});
    Lv->setRootIsDecorated(false);
    Lv->setAllColumnsShowFocus(true);
    Lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 is kept two pixels wide, so the order keys are there but hardly seen.
    Lv->header()->resizeSection(0, 2);
    Lv->header()->resizeSection(1, 104);
    Lv->header()->resizeSection(2, 48);
    QPalette pal = Lv->palette();
    pal.setColor(QPalette::Base, QColor(210, 233, 255));
    Lv->setPalette(pal);
    QFont f = Lv->font();
    f.setBold(true);
    f.setPixelSize(15);
    Lv->setFont(f);
    lay->addWidget(Lv, 1);
    StatusText = new QLabel(QStringLiteral(u"ﾄﾞﾗｯｸﾞ.ﾄﾞﾛｯﾌﾟで移動"), this);
    lay->addWidget(StatusText);
    connect(SpeedButton1, &QToolButton::clicked, this, &TSelvList0Fm::deleteSelected);
    // The "全" button empties the whole list at once.
    connect(SpeedButton2, &QToolButton::clicked, this, &TSelvList0Fm::LvFrameInit);
    DispCount();
}

void TSelvList0Fm::LvFrameInit()
{
    Lv->clear();
    DispCount();
}

void TSelvList0Fm::DispCount()
{
    LabeledEdit1->setText(QString::asprintf("%3d", int(Lv->topLevelItemCount())));
}

void TSelvList0Fm::addItem(const QString& name, const QString& quantity, const QString& code)
{
    // The key is the row count before the append, which is the new row's own position.
    auto* it = new QTreeWidgetItem(Lv, {QString::asprintf("%5d", int(Lv->topLevelItemCount())), name, quantity, code});
    it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    DispCount();
}

void TSelvList0Fm::deleteSelected()
{
    QTreeWidgetItem* it = Lv->currentItem();
    if (!it)
        return;
    const int at = Lv->indexOfTopLevelItem(it);
    // takeTopLevelItem hands the item over, so it has to be deleted here.
    delete Lv->takeTopLevelItem(at);
    const int n = Lv->topLevelItemCount();
    // The keys are renumbered so that each stays equal to its row after the gap closes.
    for (int i = 0; i < n; ++i)
        Lv->topLevelItem(i)->setText(0, QString::asprintf("%5d", i));
    if (n > 0)
        Lv->setCurrentItem(Lv->topLevelItem(std::min(at, n - 1)));
    DispCount();
}

void TSelvList0Fm::dropOn(int dragged, int target)
{
    const int n = Lv->topLevelItemCount();
    if (dragged < 0 || dragged >= n)
        return;
    const QList<int> order = BasketDropOrder(n, dragged, target);
    QList<QTreeWidgetItem*> items;
    // All rows are taken out from the back and prepended, so items keeps the old order and the
    // list is empty before it is rebuilt.
    for (int i = n - 1; i >= 0; --i)
        items.prepend(Lv->takeTopLevelItem(i));
    for (int k = 0; k < n; ++k) {
        // The new row k gets the item that sat at position order[k], with key k.
        QTreeWidgetItem* it = items.at(order.at(k));
        it->setText(0, QString::asprintf("%5d", k));
        Lv->addTopLevelItem(it);
    }
    // items is indexed by old position, so this selects the moved item in its new place.
    Lv->setCurrentItem(items.at(dragged));
    DispCount();
}
