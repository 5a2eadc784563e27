/*
 * Keeps a QTableView and its GridModel in step: the model holds the current cell, the selection
 * and the options, syncFromModel copies them into the view, and pullFromView copies the user's
 * moves back, with syncing_ stopping each from echoing the other. View columns and rows count from
 * the first data cell, so grid column = view column + FixedCols, and likewise for rows. Keys reach
 * handleGridKey after OnKeyDown, and the in-place editor hands back the keys it does not use
 * through editorKey. After every move of the current cell, afterCurrentChanged either shows the
 * cell's registered control or opens the always-shown editor.
 */
#include "sheet/SGridEx.h"

#include "base/Interaction.h"
#include "sheet/CellText.h"
#include "sheet/CheckBoxCell.h"
#include "sheet/DisplayMask.h"
#include "sheet/GridCellDelegate.h"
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

// --- The grid ------------------------------------------------------------------------------------------

TSGridEx::TSGridEx(QWidget* parent) : QTableView(parent), model_(new GridModel(this)), delegate_(new GridCellDelegate(this))
{
    // The model and every column start with the view's font, for data cells and fixed cells alike.
    model_->setFont(font());
    for (int c = 0; c < model_->ColCount(); ++c) {
        model_->GridColumns()[c].setFont(font());
        model_->GridColumns()[c].setFixCellFont(font());
    }
    setModel(model_);
    setItemDelegate(delegate_);
    // Editing starts from the keyboard only; a double click goes through the base handler without
    // opening the editor and is reported as OnDblClick.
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
    // Rows are fixed in height and all share the default size, which setRowHeights relies on.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The model gets commitAll as its way to store an open editor's text and close a shown
    // control; the destructor takes it back.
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
    // A user drag of a header section is written to the model, view section 0 being grid column
    // FixedCols; applyWidths sets applyingWidths_ so its own resizes are not written back.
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
    // Cleared first so the model, a child destroyed after this body, holds no callback into the
    // view being torn down.
    model_->setEditCommitter({});
}

TInplaceEditEx* TSGridEx::inplaceEditor() const
{
    // Null whenever the view is not editing, even if the editor widget still exists.
    return state() == EditingState ? editor_.data() : nullptr;
}

QRect TSGridEx::cellRect(int col, int row) const
{
    return visualRect(model_->cellIndex(col, row));
}

void TSGridEx::applyHeaders()
{
    const int h = model_->DefaultRowHeight();
    setRowHeights(h);
    // The column header stands for all fixed rows: e.g. one fixed row of height 20 gives a header
    // 21 pixels high. A header is hidden when it has no fixed rows or columns to show.
    horizontalHeader()->setVisible(model_->FixedRows() > 0);
    verticalHeader()->setVisible(model_->FixedCols() > 0);
    if (model_->FixedRows() > 0)
        horizontalHeader()->setFixedHeight(model_->FixedRows() * h + 1);
    applyWidths();
}

void TSGridEx::applyWidths()
{
    applyingWidths_ = true;
    // The row header stands for all fixed columns, so its width is their sum, e.g. widths 30 and
    // 40 give 70.
    int fixedWidth = 0;
    for (int c = 0; c < model_->FixedCols(); ++c)
        fixedWidth += model_->ColWidths(c);
    if (model_->FixedCols() > 0)
        verticalHeader()->setFixedWidth(fixedWidth);
    for (int c = model_->FixedCols(); c < model_->ColCount(); ++c)
        horizontalHeader()->resizeSection(c - model_->FixedCols(), model_->ColWidths(c));
    setRowHeights(model_->DefaultRowHeight());
    applyingWidths_ = false;
}

void TSGridEx::setRowHeights(int h)
{
    // The header walks every row when told its default size, even an unchanged one: with a sheet
    // of 100,000 rows that is a pass over them on every refill. Rows keep the default size (the
    // header is fixed), so an unchanged size needs nothing.
    if (verticalHeader()->defaultSectionSize() != h)
        verticalHeader()->setDefaultSectionSize(h);
}

void TSGridEx::syncOptions()
{
    // Row selection always allows a contiguous block; otherwise only RangeSelect does, and a
    // single cell is selected.
    setSelectionBehavior(model_->RowSelect() ? SelectRows : SelectItems);
    setSelectionMode(model_->RangeSelect() || model_->RowSelect() ? ContiguousSelection : SingleSelection);
    // Turning editing off closes any open editor, committing its text.
    if (!model_->Editing())
        hideEditor();
    syncFromModel();
    viewport()->update();
}

void TSGridEx::syncFromModel()
{
    // Skipped while a sync is running, and before the view has a selection model.
    if (syncing_ || !selectionModel())
        return;
    syncing_ = true;
    const QModelIndex cur = model_->cellIndex(model_->Col(), model_->Row());
    // The current index is set without touching the selection, which is set next.
    if (cur.isValid() && cur != currentIndex())
        selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    const TGridRect s = model_->Selection();
    // The model's selection may include fixed cells, which the view does not have, so its top-left
    // is clamped to the first data cell: Left 0 with one fixed column becomes 1.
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
    // The bounding box of every selected range together with the current cell, in grid
    // coordinates.
    int l = c, t = r, rr = c, b = r;
    for (const QItemSelectionRange& range : sel) {
        l = std::min(l, range.left() + model_->FixedCols());
        rr = std::max(rr, range.right() + model_->FixedCols());
        t = std::min(t, range.top() + model_->FixedRows());
        b = std::max(b, range.bottom() + model_->FixedRows());
    }
    // A block larger than one cell keeps the corner opposite the current cell as anchor: current
    // (3,5) in a box from column 1 to 3 and row 5 to 8 gives anchor (1,8). Otherwise the model
    // gets just the current cell.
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
    // Runs even for moves this view made itself while syncing, so controls and the editor follow
    // every move.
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
    // A shown control is closed when the current cell moved away from it or the cell now has a
    // different control registered.
    if (shownControl_ && (controlCol_ != col || controlRow_ != row || model_->ControlFor(col, row) != shownControl_))
        CloseControl();
    // Pressed states belong to the old cell and are dropped.
    ellipsisDown_ = buttonDown_ = false;
    Q_EMIT OnSelectCell(this, col, row);
    // A cell with a registered control gets that control instead of the in-place editor.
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
    // No editor when the model is not in editing mode or the cell has a control of its own.
    if (!model_->Editing() || !index.isValid())
        return false;
    if (model_->ControlFor(model_->gridCol(index), model_->gridRow(index)))
        return false;
    const bool ok = QTableView::edit(index, trigger, event);
    // Editor mode is also set when the base call fails because an editor is already open.
    if (ok || state() == EditingState)
        model_->setEditorMode(true);
    return ok;
}

void TSGridEx::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // Editor mode is turned off only once the view has actually left the editing state.
    if (state() != EditingState)
        model_->setEditorMode(false);
}

void TSGridEx::updateEditor()
{
    // Opens the editor on the current cell only when the model keeps it always shown and none is
    // open yet; cells with a control are left to the control.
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
        // The text is committed before the base close so it reaches the model; the focus returns
        // to the grid if the editor had it, so keys keep reaching the grid.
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
        // The control is re-evaluated on the next turn of the event loop, not inside the model's
        // call, so it can be shown again.
        QTimer::singleShot(0, this, &TSGridEx::reevaluateControl);
    }
}

// --- Keys ----------------------------------------------------------------------------------------------

void TSGridEx::moveBy(int dcol, int drow)
{
    // Coordinates are in grid terms; limits are left to the model's setCurrent.
    model_->setCurrent(model_->Col() + dcol, model_->Row() + drow);
}

bool TSGridEx::editorKey(TInplaceEditEx* e, QKeyEvent* k)
{
    // The keypad flag is ignored so keypad Enter and arrows behave as the main keys.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool multi = e->MultiLine();
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Multi-line editors: Ctrl+Enter closes, Shift+Enter inserts a line break, plain Enter
        // first drops the selection and then advances as on the grid.
        if (multi && (mods & Qt::ControlModifier)) {
            hideEditor();   // the editor closes and its text stays in the cell
            return true;
        }
        if (multi && (mods & Qt::ShiftModifier))
            return false;   // a line break
        if (multi)
            e->deselect();
        {
            // The copy carries no modifiers, so handleGridKey takes its Enter branch even for a
            // Shift+Enter typed in a single-line editor, which its Shift branch would otherwise
            // stop from advancing.
            QKeyEvent plain(QEvent::KeyPress, k->key(), Qt::NoModifier);
            // The screens see Enter typed in the editor as they see it on the grid.
            Q_EMIT OnKeyDown(this, &plain);
            handleGridKey(&plain);
        }
        return true;
    case Qt::Key_Escape:
        // Escape puts back the text stored in the model and selects it, leaving the editor open.
        e->setText(model_->Cells(model_->Col(), model_->Row()));
        e->selectAll();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // In a multi-line editor Up and Down move the caret unless Ctrl is held.
        if (multi && !(mods & Qt::ControlModifier))
            return false;
        moveBy(0, k->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Left:
        // Left and Right leave a single-line editor only without modifiers and at the start or end
        // of its text; a multi-line editor needs Ctrl.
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
        // These are handled as on the grid even while the editor has the focus.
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
        // F11 sets editor mode and moves the focus to the combo box before passing F11 on to it.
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
        // F2 opens the editor through the base's edit key when none is open; in a multi-line cell
        // its text is then deselected.
        if (state() != EditingState)
            QTableView::keyPressEvent(e);
        if (c->MultiLine() && editor_ && state() == EditingState)
            editor_->deselect();
        return;
    }
    // Outside editing, Shift+Insert and Shift+Delete are row operations on the model.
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
    // Enter without Shift moves on as the model decides.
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
    // A commit string made only of blanks, such as a space typed through the input method, goes to
    // a shown check box instead of the cell.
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
    // The message shows for 2000 ms just below the editor, or below the viewport when no editor
    // exists.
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
        // The ellipsis button is the rightmost 16 pixels of a cell whose column has kind ikELip,
        // and only in CellSelect edit mode; the press still goes on to the base handler, so the
        // cell also becomes current.
        if (c && c->InplKind() == ikELip && model_->EditType() == GridEditType::CellSelect && lastMousePos_.x() > r.right() - 16) {
            Q_EMIT OnEllipsisBtnClick(this, col, row);
            ellipsisDown_ = true;
            viewport()->update(r);
        }
        // A left press on the current cell's button control is tracked here and kept from the
        // base, so the current cell and selection do not change.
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
        // The pressed look follows the pointer in and out of the cell while the button is held.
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
        // As with a push button, the control clicks only if released inside the cell.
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
    // Kept so ToggleEditType acts on the double-clicked cell.
    lastMousePos_ = e->position().toPoint();
    QTableView::mouseDoubleClickEvent(e);
    Q_EMIT OnDblClick(this);
}

void TSGridEx::ToggleEditType()
{
    // Falls back to the current cell when the last press was outside any cell.
    const QModelIndex i = indexAt(lastMousePos_);
    if (i.isValid())
        model_->ToggleEditType(model_->gridCol(i), model_->gridRow(i));
    else
        model_->ToggleEditType(model_->Col(), model_->Row());
}

void TSGridEx::PointMouseAt(int col, int row, PointerSpot where)
{
    const QRect r = cellRect(col, row);
    // Nothing happens for a cell with no valid rectangle, such as one outside the model.
    if (!r.isValid())
        return;
    // Offsets use the default cell size, not this cell's own: with default width 64 and height 20,
    // Centre lands 32, 10 inside the top-left corner.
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
        // A shown control follows its cell and is closed as soon as the cell is no longer wholly
        // inside the viewport.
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
    // The control is reconsidered on the next turn of the event loop, after the show has been
    // handled.
    QTimer::singleShot(0, this, &TSGridEx::reevaluateControl);
}

void TSGridEx::paintEvent(QPaintEvent* e)
{
    // Incremented before the base paint, so every cell drawn in one pass sees the same serial.
    ++paintSerial_;
    QTableView::paintEvent(e);
}

void TSGridEx::updateViewportRows()
{
    // rowAt gives -1 for an empty view, so top falls back to 0; h is at least 1 so the division
    // cannot be by zero. E.g. a 200 pixel viewport with rows of 20 gives 10 rows, and view row 0
    // with one fixed row is grid row 1.
    const int top = std::max(0, rowAt(0));
    const int h = std::max(1, rowHeight(top));
    model_->setViewportRows(top + model_->FixedRows(), std::max(1, viewport()->height() / h));
}
