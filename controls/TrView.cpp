/*
 * Shows and drives a tree held in a TreeModel as a scrolled list of rows. rebuild() flattens the
 * items not hidden under a collapsed ancestor into visible_, and rowOf_ maps each item back to its
 * row, or -1. The scroll bar's value is the first row shown. Painting, hit tests, keys and drags
 * all work through these two maps. The model owns selection, expansion, marks and edit requests,
 * and calls back through its changed hook, which the view points at modelChanged and clears when
 * it lets go of the model. A QLineEdit laid over a row edits its text, and drags move items only
 * within the same view.
 */
#include "controls/TrView.h"

#include "base/Interaction.h"
#include "data/CategoryTree.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>

namespace {
// dragEnterEvent accepts only this format and only from this same view.
const QString DragMime = QStringLiteral("application/x-stockle-tree-item");

// Every picture is 16 × 16 pixels on a transparent background.
QPixmap Picture(const std::function<void(QPainter&)>& draw)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pm;
}

void Folder(QPainter& p, bool open)
{
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    if (open) {
        p.setBrush(QColor(255, 225, 130));
        QPolygonF lid{QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)};
        p.drawPolygon(lid);
    }
}
} // namespace

QList<QPixmap> TreeFolderImages()
{
    // The order matters to imageOf: 0 is a closed folder, 1 an open folder, 2 the leaf of level 1
    // or 2, and 3 the leaf of level 3 and deeper (clamped). A leaf at level 0 gets the closed
    // folder.
    return {Picture([](QPainter& p) { Folder(p, false); }), Picture([](QPainter& p) { Folder(p, true); }),
            Picture([](QPainter& p) {
                p.setPen(QColor(40, 120, 40));
                p.setBrush(QColor(150, 220, 120));
                p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
            }),
            Picture([](QPainter& p) {
                p.setPen(QColor(40, 90, 160));
                p.setBrush(QColor(160, 200, 250));
                p.drawRect(QRectF(4.5, 4.5, 7, 7));
            })};
}

QList<QPixmap> TreeCheckImages()
{
    // In check mode, imageOf picks 0 for an unmarked item and 1 for a marked one.
    auto box = [](bool ticked) {
        return Picture([ticked](QPainter& p) {
            p.setPen(QColor(60, 60, 60));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
            if (ticked) {
                p.setPen(QPen(QColor(200, 30, 30), 2));
                p.drawPolyline(QPolygonF{QPointF(4.5, 8), QPointF(7, 11), QPointF(12, 4.5)});
            }
        });
    };
    return {box(false), box(true)};
}

// model_ starts at own_ so that setModel's first step, clearing the old model's hook, has a model
// to act on.
TTrView::TTrView(QWidget* parent) : QAbstractScrollArea(parent), model_(&own_)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(15);
    setFont(f);
    images_ = TreeFolderImages();
    checkImages_ = TreeCheckImages();
    setModel(&own_);
    // The data layer has no clipboard of its own: "copy" and "delete" reach the system's.
    if (!HasTreeClipboardWriter())
        SetTreeClipboardWriter([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
}

TTrView::~TTrView()
{
    // Clears the hook so a model that outlives the view does not call into a destroyed widget.
    if (model_)
        model_->changed = nullptr;
}

void TTrView::setModel(TreeModel* model)
{
    if (model_)
        model_->changed = nullptr;
    // A null model falls back to the view's own.
    model_ = model ? model : &own_;
    model_->changed = [this] { modelChanged(); };
    rebuild();
}

void TTrView::setChekFlg(bool on)
{
    // The check mode is stored in the model, and images() switches picture sets on it.
    model_->checkMode = on;
    viewport()->update();
}

void TTrView::setIndent(int px)
{
    // Indents below 8 pixels are raised to 8.
    indent_ = std::max(8, px);
    viewport()->update();
}

void TTrView::setImages(const QList<QPixmap>& images)
{
    // Only the picture set of the current mode is replaced.
    if (model_->checkMode)
        checkImages_ = images;
    else
        images_ = images;
    viewport()->update();
}

const QList<QPixmap>& TTrView::images() const
{
    return model_->checkMode ? checkImages_ : images_;
}

void TTrView::modelChanged()
{
    // The tree changed under an open editor (reloaded, an item deleted or renamed from elsewhere):
    // its index may now name another item, so the editor goes without writing anything.
    if (editor_ && (model_->count() != editCount_ || !model_->isValid(editing_)
                    || model_->text(editing_) != editText_ || model_->level(editing_) != editLevel_))
        closeEditor();
    rebuild();
    // The model can ask for an item to be edited. The editor opens only when it is not already on
    // that item.
    if (model_->editing() >= 0 && model_->editing() != editing_)
        startEditing(model_->editing());
}

void TTrView::rebuild()
{
    visible_.clear();
    // Every item starts as not shown (-1) and gets a row only if the walk below reaches it.
    rowOf_.fill(-1, model_->count());
    // One walk: an item is shown when its nearest collapsed ancestor does not exist.
    int hiddenBelow = -1; // level below which items are hidden, or -1
    // The walk relies on descendants following their parent with greater levels. For example,
    // levels 0, 1, 2, 1, 0 with the first item collapsed hide the next three items and show the
    // last one.
    for (int i = 0; i < model_->count(); ++i) {
        const int lv = model_->level(i);
        if (hiddenBelow >= 0 && lv > hiddenBelow)
            continue;
        hiddenBelow = -1;
        rowOf_[i] = int(visible_.size());
        visible_ << i;
        if (model_->hasChildren(i) && !model_->isExpanded(i))
            hiddenBelow = lv;
    }
    // page is the number of whole rows that fit. The maximum lets the last row reach the bottom:
    // 50 rows with 10 per page give a range of 0 to 40.
    const int page = std::max(1, viewport()->height() / rowHeight());
    verticalScrollBar()->setRange(0, std::max(0, int(visible_.size()) - page));
    verticalScrollBar()->setPageStep(page);
    viewport()->update();
}

int TTrView::rowHeight() const
{
    return std::max(18, fontMetrics().height() + 4);
}

int TTrView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

int TTrView::itemAt(const QPoint& pos) const
{
    if (pos.y() < 0)
        return -1;
    // A point below the last row maps past visible_ and gives -1.
    const int row = firstVisibleRow() + pos.y() / rowHeight();
    return row >= 0 && row < visible_.size() ? visible_.at(row) : -1;
}

QRect TTrView::itemRect(int item) const
{
    // Hidden items give an empty rectangle, so callers can tell that they are not on screen.
    if (!model_->isValid(item) || item >= rowOf_.size() || rowOf_.at(item) < 0)
        return {};
    // The result may lie above or below the viewport when the item is scrolled out of view.
    const int y = (rowOf_.at(item) - firstVisibleRow()) * rowHeight();
    return QRect(0, y, viewport()->width(), rowHeight());
}

QPixmap TTrView::imageOf(int item) const
{
    const TreeModel& m = *model_;
    int index;
    if (m.checkMode)
        index = m.isMarked(item) ? 1 : 0;
    else if (m.hasChildren(item))
        index = m.isExpanded(item) ? 1 : 0;
    else
        index = m.level(item) == 1 ? 2 : m.level(item);
    const QList<QPixmap>& pics = images();
    // The index is clamped, so a shorter custom list still works. An empty list gives a null
    // pixmap, which DrawItem skips.
    return pics.isEmpty() ? QPixmap() : pics.at(std::clamp(index, 0, int(pics.size()) - 1));
}

QRect TTrView::imageRect(int item) const
{
    const QRect r = itemRect(item);
    if (r.isEmpty())
        return {};
    // Where DrawItem puts the picture, so a click on the check box is a click on what is drawn.
    const int x = r.left() + model_->level(item) * indent_ + indent_ + 5;
    const int f = r.top() + r.height() / 2;
    const QSize s = imageOf(item).size();
    return QRect(QPoint(x, f - s.height() / 2), s);
}

bool TTrView::onButton(int item, const QPoint& pos) const
{
    if (!model_->hasChildren(item))
        return false;
    const QRect r = itemRect(item);
    // Uses the same centre as DrawItem's circle, with a 7-pixel square tolerance around the
    // 5-pixel radius.
    const int d = r.left() + model_->level(item) * indent_ + indent_ / 2;
    return std::abs(pos.x() - d) <= 7 && std::abs(pos.y() - r.center().y()) <= 7;
}

void TTrView::scrollToItem(int item, bool toTop)
{
    if (!model_->isValid(item) || rowOf_.value(item, -1) < 0)
        return;
    const int row = rowOf_.at(item);
    const int page = std::max(1, viewport()->height() / rowHeight());
    QScrollBar* sb = verticalScrollBar();
    // Otherwise the scroll is the smallest one that brings the row into view. For example, with 10
    // rows per page at value 0, row 15 sets the value to 6.
    if (toTop || row < sb->value())
        sb->setValue(row);
    else if (row >= sb->value() + page)
        sb->setValue(row - page + 1);
}

// --- Drawing ---------------------------------------------------------------------------------------

void TTrView::DrawItem(QPainter& p, int item, const QRect& R, bool focused) const
{
    const TreeModel& m = *model_;
    const int I = indent_;
    const int L = m.level(item);
    p.setBrush(Qt::NoBrush);
    // x is where this level's column starts, and d is its middle, where the vertical line runs.
    int x = R.left() + L * I;
    int d = x + I / 2;
    const int f = R.top() + R.height() / 2;
    const bool children = m.hasChildren(item);
    p.setPen(palette().color(QPalette::Highlight));
    // With a button drawn, the horizontal line starts at the circle's edge instead of its centre.
    p.drawLine(children ? d + 5 : d, f, x + I + 5, f);
    // The line upward runs one pixel past the row's top so that it joins the row above.
    p.drawLine(d, f, d, R.top() - 1);
    const int row = rowOf_.value(item, -1);
    const int nextVisible = row >= 0 && row + 1 < visible_.size() ? visible_.at(row + 1) : -1;
    // The line continues down when a sibling follows, or when the next shown row is at the same
    // level.
    if ((nextVisible >= 0 && m.level(nextVisible) == L) || m.nextSibling(item) >= 0)
        p.drawLine(d, f, d, R.bottom() + 1);
    if (children) {
        // Filled, not hollow: the lines up and down pass through the centre and would turn the
        // minus of an open item into a plus.
        p.setBrush(palette().color(QPalette::Base));
        p.drawEllipse(QPoint(d, f), 5, 5);
        p.setBrush(Qt::NoBrush);
        p.drawLine(d - 3, f, d + 3, f);
        if (!m.isExpanded(item))
            p.drawLine(d, f - 3, d, f + 3);
    }
    // For each ancestor that has a later sibling, a line runs through that ancestor's column, one
    // indent further left at each step.
    for (int a = m.parent(item); a >= 0; a = m.parent(a)) {
        d -= I;
        if (m.nextSibling(a) >= 0)
            p.drawLine(d, R.top(), d, R.bottom());
    }

    x += I + 5;
    QColor text = palette().color(QPalette::Text);
    if (m.selected() == item) {
        // Selection colours depend on focus; the focus events repaint the view so that they
        // switch.
        const QColor back = focused ? QColor(0, 128, 0) : QColor(202, 255, 202);
        text = focused ? Qt::white : QColor(0, 62, 31);
        // The highlight starts at the picture, leaving the tree lines uncovered.
        p.fillRect(QRect(QPoint(x, R.top()), QPoint(R.right(), R.bottom())), back);
    }

    const QPixmap pm = imageOf(item);
    if (!pm.isNull())
        p.drawPixmap(x, f - pm.height() / 2, pm);
    x += pm.width();
    if (m.isMarked(item)) {
        p.fillRect(QRect(QPoint(x, R.top() + 1), QPoint(R.right() - 4, R.bottom() - 2)), fCutColor);
        text = Qt::white;
    }
    p.setPen(text);
    p.setFont(font());
    p.drawText(QRect(x, R.top(), std::max(0, R.right() - x + 1), R.height()), Qt::AlignLeft | Qt::AlignTop,
               m.text(item));
}

void TTrView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const int h = rowHeight();
    const int first = firstVisibleRow();
    const bool focused = hasFocus();
    for (int row = first; row < visible_.size(); ++row) {
        const int y = (row - first) * h;
        // The loop stops at the first row that starts below the viewport, so a partly shown last
        // row is still drawn.
        if (y > viewport()->height())
            break;
        DrawItem(p, visible_.at(row), QRect(0, y, viewport()->width(), h), focused);
    }
}

// --- Selection and editing -------------------------------------------------------------------------

void TTrView::emitIfChanged(int before)
{
    // Scrolls to the selection even when it has not changed.
    scrollToItem(model_->selected());
    if (model_->selected() != before && model_->selected() >= 0)
        Q_EMIT Change(model_->selected());
}

void TTrView::selectItem(int i)
{
    const int before = model_->selected();
    model_->select(i);
    emitIfChanged(before);
}

void TTrView::toggleExpanded(int item)
{
    if (!model_->hasChildren(item))
        return;
    if (model_->isExpanded(item)) {
        const int sel = model_->selected();
        // The collapse is handled first. When the selection was inside the closed branch, the
        // collapsed item becomes the selection, which emits Change.
        if (model_->collapse(item) && model_->IsInSubtree(sel, item))
            selectItem(item); // the selection may not disappear inside a closed branch
    } else {
        model_->expand(item);
    }
}

void TTrView::AddItem()
{
    // An open edit is committed before the tree changes, while its index still names the edited
    // item.
    finishEditing(true);
    const int before = model_->selected();
    model_->AddItem();
    emitIfChanged(before);
}

void TTrView::AddSubItem()
{
    finishEditing(true);
    const int before = model_->selected();
    if (!model_->AddSubItem()) {
        QApplication::beep();
        return;
    }
    emitIfChanged(before);
}

void TTrView::DeleteItem()
{
    finishEditing(true);
    const int before = model_->selected();
    bool deleted = false;
    model_->DeleteItem(&deleted);
    // After a deletion, Change is emitted whenever an item stays selected, even at the same index,
    // because that index now names another item.
    if (deleted && model_->selected() >= 0)
        Q_EMIT Change(model_->selected());
    else
        emitIfChanged(before);
}

void TTrView::startEditing(int item)
{
    finishEditing(true);
    editing_ = item;
    // A snapshot of the item that modelChanged compares against, to tell whether the editor still
    // sits on the same item.
    editCount_ = model_->count();
    editText_ = model_->text(item);
    editLevel_ = model_->level(item);
    scrollToItem(item);
    auto* e = new QLineEdit(viewport());
    editor_ = e;
    e->setFont(font());
    e->setText(model_->text(item));
    const QRect img = imageRect(item);
    const QRect r = itemRect(item);
    // The editor starts just right of the picture and is at least 60 pixels wide.
    e->setGeometry(img.right() + 2, r.top(), std::max(60, r.right() - img.right() - 4), r.height());
    connect(e, &QLineEdit::editingFinished, this, [this] { finishEditing(true); });
    e->show();
    e->setFocus();
}

QLineEdit* TTrView::closeEditor()
{
    QLineEdit* e = editor_;
    if (!e)
        return nullptr;
    editor_ = nullptr;
    // Cleared before hiding, so any re-entry into finishEditing finds no editor.
    editing_ = -1;
    // Hiding takes the focus away, which reports the editing as finished: it is over already.
    e->disconnect(this);
    e->hide();
    // deleteLater, because this can run from inside the editor's own editingFinished signal.
    e->deleteLater();
    return e;
}

void TTrView::finishEditing(bool accept)
{
    // The item is read before closeEditor resets editing_ to -1.
    const int item = editing_;
    QLineEdit* e = closeEditor();
    if (!e)
        return;
    // The text is written only when the item still exists.
    if (accept && model_->isValid(item)) {
        model_->setText(item, e->text());
        Q_EMIT itemTextEdited(item);
    }
    // Without this, the model's pending edit request would make modelChanged open the editor
    // again, since editing_ is now -1.
    model_->clearEditing();
    setFocus();
}

// --- Keys ------------------------------------------------------------------------------------------

bool TTrView::EditKeyDown(int key)
{
    // Up and Down here follow the model's own selection order, not the shown rows.
    const int before = model_->selected();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AddItem();
        return true;
    case Qt::Key_Up:
        model_->selectPrevious();
        emitIfChanged(before);
        return true;
    case Qt::Key_Down:
        model_->selectNext();
        emitIfChanged(before);
        return true;
    default:
        return false;
    }
}

bool TTrView::MarkKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const int before = model_->selected();
    model_->MarkKeyDown();
    emitIfChanged(before);
    return true;
}

void TTrView::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // In edit mode, Enter, Up and Down are handled here. Other keys fall through to the common
    // handling below.
    if (editKeys && EditKeyDown(key))
        return;
    if (!editKeys && model_->checkMode && MarkKeyDown(key))
        return;
    const int sel = model_->selected();
    // The row is -1 when nothing is selected or the selection is hidden. Up and Down then go to
    // the first shown row.
    const int row = rowOf_.value(sel, -1);
    switch (key) {
    case Qt::Key_Up:
        if (row > 0)
            selectItem(visible_.at(row - 1));
        else if (row < 0 && !visible_.isEmpty())
            selectItem(visible_.first());
        return;
    case Qt::Key_Down:
        if (row >= 0 && row + 1 < visible_.size())
            selectItem(visible_.at(row + 1));
        else if (row < 0 && !visible_.isEmpty())
            selectItem(visible_.first());
        return;
    case Qt::Key_Home:
        if (!visible_.isEmpty())
            selectItem(visible_.first());
        return;
    case Qt::Key_End:
        if (!visible_.isEmpty())
            selectItem(visible_.last());
        return;
    case Qt::Key_Left:
        // Left collapses an open item; otherwise it moves to the parent. Right only expands.
        if (sel >= 0 && model_->hasChildren(sel) && model_->isExpanded(sel))
            toggleExpanded(sel);
        else if (sel >= 0 && model_->parent(sel) >= 0)
            selectItem(model_->parent(sel));
        return;
    case Qt::Key_Right:
        if (sel >= 0 && model_->hasChildren(sel) && !model_->isExpanded(sel))
            toggleExpanded(sel);
        return;
    case Qt::Key_F2:
        if (!readOnly && sel >= 0)
            startEditing(sel);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(e);
    }
}

// --- Mouse and drag --------------------------------------------------------------------------------

void TTrView::MouseDownMark(Qt::MouseButtons buttons, int x, int y)
{
    const int item = itemAt(QPoint(x, y));
    // A drag item is set only with the left button and only when the tree has more than one item.
    if ((buttons & Qt::LeftButton) && model_->count() > 1 && item >= 0)
        model_->setDragItem(item);
    if (item >= 0 && model_->checkMode && imageRect(item).contains(x, y))
        model_->toggleMark(item);
}

void TTrView::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    // An open edit is committed before the click acts on the tree.
    finishEditing(true);
    const QPoint pos = e->position().toPoint();
    const int item = itemAt(pos);
    MouseDownMark(e->buttons(), pos.x(), pos.y());
    // A click on the expand button neither selects nor arms a drag.
    if (item >= 0 && onButton(item, pos)) {
        toggleExpanded(item);
        return;
    }
    pressPos_ = pos;
    pressed_ = e->button() == Qt::LeftButton;
    if (item >= 0)
        selectItem(item);
}

void TTrView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int item = itemAt(pos);
    if (item < 0 || onButton(item, pos))
        return;
    // In check mode the image is the mark's box: the press before has toggled it, and that is all
    // a double-click there does.
    if (model_->checkMode && imageRect(item).contains(pos))
        return;
    toggleExpanded(item);
}

void TTrView::mouseMoveEvent(QMouseEvent* e)
{
    if (!pressed_ || !dragMoves || !(e->buttons() & Qt::LeftButton) || model_->dragItem() < 0)
        return;
    if ((e->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarmed first, so one press starts at most one drag.
    pressed_ = false;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // The drop reads the model's drag item, not this payload.
    mime->setData(DragMime, QByteArray::number(model_->dragItem()));
    drag->setMimeData(mime);
    // exec runs until the drop or cancel.
    drag->exec(Qt::MoveAction);
}

void TTrView::mouseReleaseEvent(QMouseEvent*)
{
    pressed_ = false;
}

bool TTrView::DragOverItem(QObject* source, int x, int y)
{
    // Only tree views are accepted as sources; dragEnterEvent narrows this further to this view.
    if (!qobject_cast<TTrView*>(source))
        return false;
    const int item = itemAt(QPoint(x, y));
    // Pointing at the top row or below the last one scrolls by one item. A tree longer than the
    // view has no empty space below its items, so its bottom row, the last one shown even in
    // part, counts as below them: otherwise an item could never be dragged further down.
    QScrollBar* sb = verticalScrollBar();
    const int row = rowOf_.value(item, -1);
    // The last row shown even in part. For example, a viewport 100 high with rows 20 high gives
    // the first row + 4.
    const int bottomRow = firstVisibleRow() + (viewport()->height() - 1) / rowHeight();
    if (item >= 0 && row == firstVisibleRow() && sb->value() > 0)
        sb->setValue(sb->value() - 1);
    else if ((item < 0 || row == bottomRow) && y >= 0 && sb->value() < sb->maximum())
        sb->setValue(sb->value() + 1);
    // The model decides whether the item under the pointer can take the drop.
    return model_->DragOverItem(item);
}

void TTrView::DropItem(int x, int y)
{
    finishEditing(true);
    // itemAt gives -1 below the last row. The model returns the moved item's index, or a negative
    // value when nothing moved.
    const int moved = model_->DropItem(itemAt(QPoint(x, y)));
    if (moved >= 0)
        selectItem(moved);
}

void TTrView::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasFormat(DragMime) && e->source() == this)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TTrView::dragMoveEvent(QDragMoveEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (DragOverItem(e->source(), pos.x(), pos.y()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TTrView::dropEvent(QDropEvent* e)
{
    // Drops from other sources are left unaccepted.
    if (e->source() != this)
        return;
    const QPoint pos = e->position().toPoint();
    DropItem(pos.x(), pos.y());
    e->acceptProposedAction();
}

void TTrView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The rebuild recomputes the page size and the scroll range for the new height.
    rebuild();
}

void TTrView::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    // Repaints so that the selection takes its focused colours.
    viewport()->update();
}

void TTrView::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

QString TTrView::LoadTreeAtLevel(const QString& file, int kind)
{
    return ::LoadTreeAtLevel(*model_, file, kind);
}

QString TTrView::LoadTree(const QString& file, bool expand)
{
    const QString error = ::LoadTree(*model_, file, expand);
    // After a load, the selected item is scrolled to the top row.
    if (model_->selected() >= 0)
        scrollToItem(model_->selected(), true);
    return error;
}

void TTrView::ShowLevel(int kind)
{
    // Commits an open edit before the model changes which items are shown.
    finishEditing(true);
    model_->ShowLevel(kind);
    if (kind == 3 && model_->selected() >= 0)
        scrollToItem(model_->selected(), true);
}

QString TTrView::SaveTree(const QString& file) const
{
    return ::SaveTree(*model_, file);
}
