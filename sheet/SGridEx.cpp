#include "sheet/SGridEx.h"

#include "base/Interaction.h"
#include "sheet/CellText.h"
#include "sheet/CheckBoxCell.h"
#include "sheet/DisplayMask.h"
#include "sheet/InplaceEditEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

namespace {

Qt::Alignment HAlign(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The ellipsis button of a focused cell: 14 pixels wide at the right edge, from 3 pixels below the
// cell's top to its bottom, ending 1 pixel inside the right edge.
QRect EllipsisRect(const QRect& cell)
{
    return QRect(cell.right() - 14, cell.top() + 3, 14, cell.height() - 3);
}

void DrawPushButton(QPainter* p, const QRect& r, bool pressed, const QString& caption, const QFont& font,
                    const QColor& textColor, const QWidget* w)
{
    QStyleOptionButton opt;
    opt.rect = r;
    opt.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    w->style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, p, w);
    p->save();
    p->setFont(font);
    p->setPen(textColor);
    p->drawText(pressed ? r.translated(1, 1) : r, Qt::AlignCenter, caption);
    p->restore();
}

// A check-box cell: "1" checked, "0" unchecked with the pushed look, anything else greyed.
void DrawCheckCell(QPainter* p, const QRect& cell, const QString& text)
{
    const int side = std::min({cell.width() - 4, cell.height() - 4, 13});
    const QRect box(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
    const bool on = text == QStringLiteral("1"), off = text == QStringLiteral("0");
    p->save();
    if (on || off) {
        p->fillRect(box, Qt::white);
        p->setPen(QColor(128, 128, 128));
        p->drawLine(box.topLeft(), box.topRight());
        p->drawLine(box.topLeft(), box.bottomLeft());
        p->setPen(QColor(64, 64, 64));
        p->drawLine(box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(-1, 1));
        p->drawLine(box.topLeft() + QPoint(1, 1), box.bottomLeft() + QPoint(1, -1));
        p->setPen(QColor(212, 208, 200));
        p->drawLine(box.bottomLeft(), box.bottomRight());
        p->drawLine(box.topRight(), box.bottomRight());
        if (off) {
            // the pushed look: a light inner shade
            p->fillRect(box.adjusted(2, 2, -1, -1), QColor(236, 233, 216));
        } else {
            p->setRenderHint(QPainter::Antialiasing);
            const QRectF r = QRectF(box).adjusted(3, 3, -3, -3);
            QPainterPath mark;
            mark.moveTo(r.left(), r.top() + r.height() * 0.5);
            mark.lineTo(r.left() + r.width() * 0.4, r.bottom());
            mark.lineTo(r.right(), r.top());
            p->setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->drawPath(mark);
        }
    } else {
        p->fillRect(box, QColor(212, 208, 200));
        p->setPen(QColor(160, 160, 160));
        p->drawRect(box.adjusted(0, 0, -1, -1));
    }
    p->restore();
}

} // namespace

// --- Delegate ----------------------------------------------------------------------------------------

GridCellDelegate::GridCellDelegate(TSGridEx* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void GridCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridModel& g = grid_->grid();
    const int col = g.gridCol(index), row = g.gridRow(index);
    const TGridColumn* c = g.column(col);
    if (!c)
        return;   // beyond the definitions nothing is drawn
    const QRect rect = option.rect;
    const QString text = g.rowCells(row).at(col);

    if (c->InplKind() == ikCheckBox) {
        // Only the check box: "1" checked, "0" unchecked with the pushed look, anything else greyed.
        p->fillRect(rect, g.cellBackground(col, row));
        DrawCheckCell(p, rect, text);
        return;
    }

    const TGridRect sel = g.Selection();
    const bool focused = col == g.Col() && row == g.Row();
    const bool selected = sel.contains(col, row) && (g.RowSelect() || !focused);
    QColor bg = g.cellBackground(col, row);
    if (selected)
        bg = g.CellSelectColor();
    else if (focused)
        bg = g.CellForcusColor();
    p->fillRect(rect, bg);

    QString shown = text;
    if (!text.isEmpty() && !c->DisplayMask().isEmpty())
        shown = MaskedText(c->DisplayMask(), text);
    if (!shown.isEmpty()) {
        p->setFont(c->Font());
        p->setPen(c->FontColor().isValid() && !selected ? c->FontColor() : option.palette.color(QPalette::Text));
        const QRect tr = rect.adjusted(2, 2, -2, -2);
        QString line = shown;
        if (const qsizetype nl = line.indexOf(u'\n'); nl >= 0)
            line.truncate(nl);
        p->drawText(tr, int(HAlign(c->Alignment()) | Qt::AlignVCenter | Qt::TextSingleLine), line);
    }

    if (c->InplKind() == ikELip && focused && g.EditType() != GridEditType::RowSelect) {
        QFont f = c->Font();
        f.setPointSize(8);
        DrawPushButton(p, EllipsisRect(rect), grid_->ellipsisDown_, QStringLiteral("e"), f,
                       QColor(255, 0, 255), grid_);
    }
    if (grid_->buttonDown_ && focused && grid_->shownControl_ && grid_->isButtonControl(grid_->shownControl_)) {
        auto* b = static_cast<QAbstractButton*>(grid_->shownControl_.data());
        DrawPushButton(p, rect, grid_->buttonLook_, b->text(), b->font(), option.palette.color(QPalette::ButtonText),
                       grid_);
    }
    Q_EMIT grid_->OnDrawCell(grid_, p, col, row, rect);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridModel& g = grid_->grid();
    const int col = g.gridCol(index);
    auto* e = new TInplaceEditEx(grid_, parent);
    e->setColumn(col);
    if (const TGridColumn* c = g.column(col)) {
        e->setImeMode(c->ImeMode());
        e->setFont(c->Font());
        e->setMultiLine(c->MultiLine());
        e->setWordWrap(c->Wordwrap());
    } else {
        e->setImeMode(imClose);
        e->setFont(g.Font());
    }
    e->setReadOnly(!g.CanEdit(col));
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, g.CellForcusColor());
    e->setPalette(pal);
    grid_->editor_ = e;
    return e;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The cell's text wins: every writer of cells commits the editor first.
    auto* e = static_cast<TInplaceEditEx*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    e->setOriginal(text);
    if (e->text() != text) {
        e->setText(text);
        e->selectAll();
    }
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Only what was typed is stored, so an editor never writes back a text it was shown earlier.
    auto* e = static_cast<TInplaceEditEx*>(editor);
    if (!e->isReadOnly() && e->modified()) {
        const QString text = e->text();
        e->setOriginal(text);
        model->setData(index, text, Qt::EditRole);
    }
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* e = qobject_cast<TInplaceEditEx*>(object);
    if (!e)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress)
        return grid_->editorKey(e, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut) {
        // Leaving the grid keeps the editor open in input mode; what was typed is stored now.
        Q_EMIT const_cast<GridCellDelegate*>(this)->commitData(e);
        return false;
    }
    return false;
}

// --- The grid ------------------------------------------------------------------------------------------

TSGridEx::TSGridEx(QWidget* parent) : QTableView(parent), model_(new GridModel(this)), delegate_(new GridCellDelegate(this))
{
    model_->setFont(font());
    for (int c = 0; c < model_->ColCount(); ++c) {
        model_->GridColumns()[c].setFont(font());
        model_->GridColumns()[c].setFixCellFont(font());
    }
    setModel(model_);
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setGridStyle(Qt::SolidLine);
    setAutoScroll(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setMinimumSectionSize(4);
    }
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);

    model_->setEditCommitter([this] { commitAll(); });
    connect(model_, &GridModel::currentCellChanged, this, [this] { syncFromModel(); });
    connect(model_, &GridModel::selectionMoved, this, [this] {
        syncFromModel();
        viewport()->update();
    });
    connect(model_, &GridModel::optionsChanged, this, &TSGridEx::syncOptions);
    connect(model_, &GridModel::showEditorRequested, this, &TSGridEx::updateEditor);
    connect(model_, &GridModel::hideEditorRequested, this, &TSGridEx::hideEditor);
    connect(model_, &GridModel::cellReselected, this, &TSGridEx::afterCurrentChanged);
    connect(model_, &GridModel::goCellRequested, this, [this](int col, int row) {
        PointMouseAt(col, row, PointerSpot::Centre);
        setFocus();
    });
    connect(model_, &GridModel::repaintRequested, this, [this] {
        viewport()->update();
        horizontalHeader()->viewport()->update();
        verticalHeader()->viewport()->update();
    });
    connect(model_, &GridModel::controlAdded, this, &TSGridEx::controlAdded);
    connect(model_, &GridModel::columnWidthsChanged, this, &TSGridEx::applyWidths);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyHeaders();
        syncFromModel();
        afterCurrentChanged();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex& br) {
        // A block write (a clear, a paste) reloads the editor when it covers its cell.
        if (state() != EditingState || !editor_ || tl == br)
            return;
        const QModelIndex cur = currentIndex();
        if (cur.row() >= tl.row() && cur.row() <= br.row() && cur.column() >= tl.column() && cur.column() <= br.column())
            delegate_->setEditorData(editor_, cur);
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { syncFromModel(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { syncFromModel(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!applyingWidths_)
            model_->setColWidths(section + model_->FixedCols(), size);
    });
    applyHeaders();
    applyWidths();
    syncOptions();
}

TSGridEx::~TSGridEx()
{
    model_->setEditCommitter({});
}

TInplaceEditEx* TSGridEx::inplaceEditor() const
{
    return state() == EditingState ? editor_.data() : nullptr;
}

QRect TSGridEx::cellRect(int col, int row) const
{
    return visualRect(model_->cellIndex(col, row));
}

void TSGridEx::applyHeaders()
{
    const int h = model_->DefaultRowHeight();
    verticalHeader()->setDefaultSectionSize(h);
    horizontalHeader()->setVisible(model_->FixedRows() > 0);
    verticalHeader()->setVisible(model_->FixedCols() > 0);
    if (model_->FixedRows() > 0)
        horizontalHeader()->setFixedHeight(model_->FixedRows() * h + 1);
    applyWidths();
}

void TSGridEx::applyWidths()
{
    applyingWidths_ = true;
    int fixedWidth = 0;
    for (int c = 0; c < model_->FixedCols(); ++c)
        fixedWidth += model_->ColWidths(c);
    if (model_->FixedCols() > 0)
        verticalHeader()->setFixedWidth(fixedWidth);
    for (int c = model_->FixedCols(); c < model_->ColCount(); ++c)
        horizontalHeader()->resizeSection(c - model_->FixedCols(), model_->ColWidths(c));
    verticalHeader()->setDefaultSectionSize(model_->DefaultRowHeight());
    applyingWidths_ = false;
}

void TSGridEx::syncOptions()
{
    setSelectionBehavior(model_->RowSelect() ? SelectRows : SelectItems);
    setSelectionMode(model_->RangeSelect() || model_->RowSelect() ? ContiguousSelection : SingleSelection);
    if (!model_->Editing())
        hideEditor();
    syncFromModel();
    viewport()->update();
}

void TSGridEx::syncFromModel()
{
    if (syncing_ || !selectionModel())
        return;
    syncing_ = true;
    const QModelIndex cur = model_->cellIndex(model_->Col(), model_->Row());
    if (cur.isValid() && cur != currentIndex())
        selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    const TGridRect s = model_->Selection();
    const QModelIndex tl = model_->cellIndex(std::max(s.Left, model_->FixedCols()), std::max(s.Top, model_->FixedRows()));
    const QModelIndex br = model_->cellIndex(s.Right, s.Bottom);
    if (tl.isValid() && br.isValid())
        selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
    viewport()->update();
}

void TSGridEx::pullFromView()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    syncing_ = true;
    const int c = model_->gridCol(cur), r = model_->gridRow(cur);
    const QItemSelection sel = selectionModel()->selection();
    int l = c, t = r, rr = c, b = r;
    for (const QItemSelectionRange& range : sel) {
        l = std::min(l, range.left() + model_->FixedCols());
        rr = std::max(rr, range.right() + model_->FixedCols());
        t = std::min(t, range.top() + model_->FixedRows());
        b = std::max(b, range.bottom() + model_->FixedRows());
    }
    if ((model_->RangeSelect() || model_->RowSelect()) && (l != rr || t != b) && !sel.isEmpty())
        model_->setAnchorAndCurrent(c == l ? rr : l, r == t ? b : t, c, r);
    else
        model_->setCurrent(c, r);
    syncing_ = false;
}

void TSGridEx::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!syncing_)
        pullFromView();
    afterCurrentChanged();
}

void TSGridEx::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (!syncing_)
        pullFromView();
    viewport()->update();
}

void TSGridEx::afterCurrentChanged()
{
    const int col = model_->Col(), row = model_->Row();
    if (shownControl_ && (controlCol_ != col || controlRow_ != row || model_->ControlFor(col, row) != shownControl_))
        CloseControl();
    ellipsisDown_ = buttonDown_ = false;
    Q_EMIT OnSelectCell(this, col, row);
    if (model_->ControlFor(col, row)) {
        if (!shownControl_)
            showControl(col, row);
    } else {
        updateEditor();
    }
    viewport()->update();
}

bool TSGridEx::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!model_->Editing() || !index.isValid())
        return false;
    if (model_->ControlFor(model_->gridCol(index), model_->gridRow(index)))
        return false;
    const bool ok = QTableView::edit(index, trigger, event);
    if (ok || state() == EditingState)
        model_->setEditorMode(true);
    return ok;
}

void TSGridEx::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (state() != EditingState)
        model_->setEditorMode(false);
}

void TSGridEx::updateEditor()
{
    if (!model_->Editing() || !model_->AlwaysShowEditor() || state() == EditingState)
        return;
    const QModelIndex i = model_->cellIndex(model_->Col(), model_->Row());
    if (!i.isValid() || model_->ControlFor(model_->Col(), model_->Row()))
        return;
    edit(i, AllEditTriggers, nullptr);
}

void TSGridEx::commitEditor()
{
    if (state() == EditingState && editor_)
        commitData(editor_);
}

void TSGridEx::hideEditor()
{
    if (state() == EditingState && editor_) {
        TInplaceEditEx* e = editor_;
        const bool hadFocus = e->hasFocus();
        commitData(e);
        QTableView::closeEditor(e, QAbstractItemDelegate::NoHint);
        if (hadFocus)
            setFocus();
    }
    model_->setEditorMode(false);
}

void TSGridEx::commitAll()
{
    commitEditor();
    if (shownControl_) {
        CloseControl();
        QTimer::singleShot(0, this, &TSGridEx::reevaluateControl);
    }
}

// --- Keys ----------------------------------------------------------------------------------------------

void TSGridEx::moveBy(int dcol, int drow)
{
    model_->setCurrent(model_->Col() + dcol, model_->Row() + drow);
}

bool TSGridEx::editorKey(TInplaceEditEx* e, QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool multi = e->MultiLine();
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (multi && (mods & Qt::ControlModifier)) {
            hideEditor();   // the editor closes and its text stays in the cell
            return true;
        }
        if (multi && (mods & Qt::ShiftModifier))
            return false;   // a line break
        if (multi)
            e->deselect();
        {
            QKeyEvent plain(QEvent::KeyPress, k->key(), Qt::NoModifier);
            handleGridKey(&plain);
        }
        return true;
    case Qt::Key_Escape:
        e->setText(model_->Cells(model_->Col(), model_->Row()));
        e->selectAll();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (multi && !(mods & Qt::ControlModifier))
            return false;
        moveBy(0, k->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Left:
        if (multi ? (mods & Qt::ControlModifier) : (mods == Qt::NoModifier && e->atStart())) {
            moveBy(-1, 0);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (multi ? (mods & Qt::ControlModifier) : (mods == Qt::NoModifier && e->atEnd())) {
            moveBy(1, 0);
            return true;
        }
        return false;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F2:
    case Qt::Key_F11:
        handleGridKey(k);
        return true;
    default:
        return false;
    }
}

void TSGridEx::keyPressEvent(QKeyEvent* e)
{
    Q_EMIT OnKeyDown(this, e);
    handleGridKey(e);
}

void TSGridEx::handleGridKey(QKeyEvent* e)
{
    const int col = model_->Col();
    const TGridColumn* c = model_->column(col);
    const int key = e->key();
    // A cell control shown: F11 opens a combo box's list, Space clicks a check control.
    if (shownControl_ && c) {
        if (c->InplKind() == ikComboBox && key == Qt::Key_F11) {
            model_->setEditorMode(true);
            shownControl_->setFocus(Qt::OtherFocusReason);
            QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
            QCoreApplication::sendEvent(shownControl_, &f11);
            return;
        }
        if (c->InplKind() == ikCheckBox && key == Qt::Key_Space) {
            if (auto* cb = qobject_cast<TCheckBoxCell*>(shownControl_))
                cb->toggle();
            else if (auto* b = qobject_cast<QAbstractButton*>(shownControl_))
                b->click();
            return;
        }
    }
    if (key == Qt::Key_F2 && c) {
        if (state() != EditingState)
            QTableView::keyPressEvent(e);
        if (c->MultiLine() && editor_ && state() == EditingState)
            editor_->deselect();
        return;
    }
    if (state() != EditingState && (e->modifiers() & Qt::ShiftModifier)) {
        if (key == Qt::Key_Insert) {
            model_->RowEdit(RowOp::Clear);
            return;
        }
        if (key == Qt::Key_Delete) {
            model_->RowEdit(RowOp::Cut);
            return;
        }
        // Other Shift keys get only the view's own handling (Shift+Enter does not advance).
        QTableView::keyPressEvent(e);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        model_->EnterAdvance();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TSGridEx::inputMethodEvent(QInputMethodEvent* e)
{
    // The key the input method reports while composing: a blank clicks a check control.
    const TGridColumn* c = model_->column(model_->Col());
    if (shownControl_ && c && c->InplKind() == ikCheckBox && !e->commitString().isEmpty() &&
        e->commitString().trimmed().isEmpty()) {
        if (auto* cb = qobject_cast<TCheckBoxCell*>(shownControl_))
            cb->toggle();
        e->accept();
        return;
    }
    QTableView::inputMethodEvent(e);
}

void TSGridEx::refuseChars(const TypedText& t)
{
    PlaySound(Sound::Refused);
    const QString message = RefusedCharsMessage(t);
    if (QWidget* w = editor_ ? static_cast<QWidget*>(editor_.data()) : viewport())
        QToolTip::showText(w->mapToGlobal(QPoint(0, w->height())), message, w, QRect(), 2000);
    Q_EMIT charsRefused(t.refused, message);
}

// --- Mouse ----------------------------------------------------------------------------------------------

void TSGridEx::mousePressEvent(QMouseEvent* e)
{
    lastMousePos_ = e->position().toPoint();
    const QModelIndex i = indexAt(lastMousePos_);
    if (i.isValid()) {
        const int col = model_->gridCol(i), row = model_->gridRow(i);
        const TGridColumn* c = model_->column(col);
        const QRect r = visualRect(i);
        if (c && c->InplKind() == ikELip && model_->EditType() == GridEditType::CellSelect && lastMousePos_.x() > r.right() - 16) {
            Q_EMIT OnEllipsisBtnClick(this, col, row);
            ellipsisDown_ = true;
            viewport()->update(r);
        }
        if (e->button() == Qt::LeftButton && shownControl_ && isButtonControl(shownControl_) &&
            col == model_->Col() && row == model_->Row()) {
            buttonDown_ = buttonLook_ = true;
            viewport()->update(r);
            return;
        }
    }
    QTableView::mousePressEvent(e);
}

void TSGridEx::mouseMoveEvent(QMouseEvent* e)
{
    if (buttonDown_) {
        const bool inside = cellRect(model_->Col(), model_->Row()).contains(e->position().toPoint());
        if (inside != buttonLook_) {
            buttonLook_ = inside;
            viewport()->update(cellRect(model_->Col(), model_->Row()));
        }
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void TSGridEx::mouseReleaseEvent(QMouseEvent* e)
{
    if (ellipsisDown_) {
        ellipsisDown_ = false;
        viewport()->update();
    }
    if (buttonDown_) {
        const bool click = buttonLook_;
        buttonDown_ = buttonLook_ = false;
        viewport()->update(cellRect(model_->Col(), model_->Row()));
        if (click && shownControl_ && isButtonControl(shownControl_))
            static_cast<QAbstractButton*>(shownControl_.data())->click();
        return;
    }
    QTableView::mouseReleaseEvent(e);
}

void TSGridEx::mouseDoubleClickEvent(QMouseEvent* e)
{
    lastMousePos_ = e->position().toPoint();
    QTableView::mouseDoubleClickEvent(e);
    Q_EMIT OnDblClick(this);
}

void TSGridEx::ToggleEditType()
{
    const QModelIndex i = indexAt(lastMousePos_);
    if (i.isValid())
        model_->ToggleEditType(model_->gridCol(i), model_->gridRow(i));
    else
        model_->ToggleEditType(model_->Col(), model_->Row());
}

void TSGridEx::PointMouseAt(int col, int row, PointerSpot where)
{
    const QRect r = cellRect(col, row);
    if (!r.isValid())
        return;
    QPoint offset;
    switch (where) {
    case PointerSpot::NearCorner: offset = QPoint(4, 4); break;
    case PointerSpot::FarCorner: offset = QPoint(model_->DefaultColWidth() - 4, model_->DefaultRowHeight() - 4); break;
    case PointerSpot::Centre: offset = QPoint(model_->DefaultColWidth() / 2, model_->DefaultRowHeight() / 2); break;
    }
    Driver().movePointer(viewport()->mapToGlobal(r.topLeft() + offset), QStringLiteral("SGridEx"));
}

void TSGridEx::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    updateViewportRows();
}

void TSGridEx::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    updateViewportRows();
    if (shownControl_) {
        const QRect r = cellRect(controlCol_, controlRow_);
        shownControl_->setGeometry(r);
        if (!viewport()->rect().contains(r))
            CloseControl();
    }
}

void TSGridEx::updateGeometries()
{
    QTableView::updateGeometries();
    if (shownControl_)
        shownControl_->setGeometry(cellRect(controlCol_, controlRow_));
    updateViewportRows();
}

void TSGridEx::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    QTimer::singleShot(0, this, &TSGridEx::reevaluateControl);
}

void TSGridEx::updateViewportRows()
{
    const int top = std::max(0, rowAt(0));
    const int h = std::max(1, rowHeight(top));
    model_->setViewportRows(top + model_->FixedRows(), std::max(1, viewport()->height() / h));
}

// --- Cell controls ---------------------------------------------------------------------------------------

bool TSGridEx::isButtonControl(QWidget* w) const
{
    return qobject_cast<QAbstractButton*>(w) != nullptr;
}

QWidget* TSGridEx::controlOf(QObject* o) const
{
    for (int i = 0; i < model_->GridCtrls().Count(); ++i) {
        auto* w = qobject_cast<QWidget*>(model_->GridCtrls().Items(i).Control.data());
        if (w && (w == o || (o->isWidgetType() && w->isAncestorOf(static_cast<QWidget*>(o)))))
            return w;
    }
    return nullptr;
}

QString TSGridEx::controlText(QWidget* w) const
{
    if (auto* cb = qobject_cast<TCheckBoxCell*>(w))
        return cb->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return w->property("text").toString();
}

void TSGridEx::setControlText(QWidget* w, const QString& text)
{
    if (auto* cb = qobject_cast<TCheckBoxCell*>(w)) {
        cb->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int i = combo->findText(text);
        if (i >= 0) {
            combo->setCurrentIndex(i);
        } else {
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(text);
        }
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->setText(text);
    } else if (!qobject_cast<QAbstractButton*>(w)) {
        w->setProperty("text", text);
    }
}

void TSGridEx::controlAdded(int index)
{
    auto* w = qobject_cast<QWidget*>(model_->GridCtrls().Items(index).Control.data());
    if (!w)
        return;
    if (w->parentWidget() != viewport())
        w->setParent(viewport());
    w->hide();
    w->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
    reevaluateControl();
}

void TSGridEx::reevaluateControl()
{
    if (shownControl_)
        return;
    const int col = model_->Col(), row = model_->Row();
    if (model_->ControlFor(col, row))
        showControl(col, row);
    else
        updateEditor();
}

void TSGridEx::showControl(int col, int row)
{
    auto* w = qobject_cast<QWidget*>(model_->ControlFor(col, row));
    if (!w)
        return;
    const QRect r = cellRect(col, row);
    if (isVisible() && (!r.isValid() || !viewport()->rect().contains(r)))
        return;   // only over a cell that is fully visible
    hideEditor();
    w->setGeometry(r);
    const QString text = model_->Cells(col, row);
    if (qobject_cast<QComboBox*>(w) && text.isEmpty()) {
        static_cast<QComboBox*>(w)->setCurrentIndex(-1);
        if (static_cast<QComboBox*>(w)->isEditable())
            static_cast<QComboBox*>(w)->setEditText(QString());
    } else {
        setControlText(w, text);
    }
    shownControl_ = w;
    controlCol_ = col;
    controlRow_ = row;
    if (!isButtonControl(w)) {
        w->show();
        w->raise();
    }
    Q_EMIT OnControlShow(this, w, controlText(w));
}

void TSGridEx::CloseControl()
{
    QWidget* w = shownControl_;
    if (!w)
        return;
    shownControl_ = nullptr;
    buttonDown_ = buttonLook_ = false;
    QString text = controlText(w).left(254);
    Q_EMIT OnControlHide(this, controlCol_, controlRow_, w, &text);
    if (!qobject_cast<QTreeView*>(w)) {
        const bool hadFocus = w->hasFocus() || w->isAncestorOf(QApplication::focusWidget());
        w->hide();
        model_->SetEditText(controlCol_, controlRow_, text);
        if (hadFocus)
            setFocus();
    }
    controlCol_ = controlRow_ = -1;
    if (!model_->ControlFor(model_->Col(), model_->Row()))
        updateEditor();
}

bool TSGridEx::eventFilter(QObject* object, QEvent* event)
{
    QWidget* w = controlOf(object);
    if (!w || w != shownControl_)
        return QTableView::eventFilter(object, event);
    auto* combo = qobject_cast<QComboBox*>(w);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool popupOpen = combo && combo->view() && combo->view()->isVisible();
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (popupOpen)
                return false;
            model_->setEditorMode(false);
            model_->EnterDirectionStep();
            setFocus();
            return true;
        case Qt::Key_Escape:
            if (popupOpen)
                return false;
            setControlText(w, model_->Cells(controlCol_, controlRow_));
            model_->setEditorMode(false);
            setFocus();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (qobject_cast<TCheckBoxCell*>(w)) {
                setFocus();
                handleGridKey(k);
                return true;
            }
            return false;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        const auto* f = static_cast<QFocusEvent*>(event);
        QWidget* now = QApplication::focusWidget();
        const bool inside = now && (now == w || w->isAncestorOf(now) ||
                                    (combo && (now == combo->view() || combo->view()->window()->isAncestorOf(now))));
        if (f->reason() == Qt::PopupFocusReason || inside || (combo && combo->view()->isVisible()))
            return false;
        CloseControl();
        QTimer::singleShot(0, this, &TSGridEx::reevaluateControl);
    }
    return QTableView::eventFilter(object, event);
}
