/*
 * Holds one grid column's display and input properties, and keeps the column collection in step
 * with the grid's column count. Each setter stores a new value and tells the owning collection,
 * which passes the column's index to the grid's columnChanged together with a flag that says
 * whether to repaint. Adding a column goes through the grid's setColCount, which calls resize back
 * on the collection. Deleting a column removes its cells, width and definition inside one bulk
 * update and then renumbers the columns after it.
 */
#include "sheet/GridColumn.h"

#include "sheet/GridModel.h"

// A new column starts with the grid's colour and font, and its fixed-cell font starts equal to its
// data font.
TGridColumn::TGridColumn(TGridColumns* owner, int index, const QColor& color, const QFont& font)
    : owner_(owner), index_(index), color_(color), font_(font), fixCellFont_(font)
{
}

void TGridColumn::changed(bool repaint)
{
    // A column without an owner changes silently.
    if (owner_)
        owner_->notify(index_, repaint);
}

// Writing the value a property already holds returns early, so it causes no notification. The
// repaint flag decides whether the grid only updates the header or also asks for a repaint.
#define STOCKLE_COLUMN_SETTER(Name, member, Type, repaint) \
    void TGridColumn::set##Name(Type v)                    \
    {                                                      \
        if (member == v)                                   \
            return;                                        \
        member = v;                                        \
        changed(repaint);                                  \
    }

STOCKLE_COLUMN_SETTER(FixAlignment, fixAlignment_, TAlignment, true)
STOCKLE_COLUMN_SETTER(Alignment, alignment_, TAlignment, true)
STOCKLE_COLUMN_SETTER(CanEdit, canEdit_, bool, false)
STOCKLE_COLUMN_SETTER(Caption, caption_, const QString&, true)
STOCKLE_COLUMN_SETTER(Color, color_, const QColor&, true)
STOCKLE_COLUMN_SETTER(DataType, dataType_, TInputDataType, false)
STOCKLE_COLUMN_SETTER(InplKind, inplKind_, TInplaceKind, false)
STOCKLE_COLUMN_SETTER(DisplayMask, displayMask_, const QString&, false)
STOCKLE_COLUMN_SETTER(Font, font_, const QFont&, true)
STOCKLE_COLUMN_SETTER(FontColor, fontColor_, const QColor&, true)
STOCKLE_COLUMN_SETTER(FixCellFont, fixCellFont_, const QFont&, true)
STOCKLE_COLUMN_SETTER(ImeMode, imeMode_, TImeMode, false)
STOCKLE_COLUMN_SETTER(Wordwrap, wordwrap_, bool, true)
STOCKLE_COLUMN_SETTER(MultiLine, multiLine_, bool, false)
#undef STOCKLE_COLUMN_SETTER

void TGridColumn::Assign(const TGridColumn& o)
{
    // Copying a column onto itself does nothing.
    if (&o == this)
        return;
    fixAlignment_ = o.fixAlignment_;
    alignment_ = o.alignment_;
    canEdit_ = o.canEdit_;
    caption_ = o.caption_;
    color_ = o.color_;
    dataType_ = o.dataType_;
    inplKind_ = o.inplKind_;
    displayMask_ = o.displayMask_;
    font_ = o.font_;
    fontColor_ = o.fontColor_;
    fixCellFont_ = o.fixCellFont_;
    imeMode_ = o.imeMode_;
    wordwrap_ = o.wordwrap_;
    multiLine_ = o.multiLine_;
    // All copied properties produce one notification, and it always repaints, even when nothing
    // differed.
    changed(true);
}

TGridColumn& TGridColumns::Add()
{
    // setColCount resizes the collection, which appends a default column, so back() is the new
    // one.
    grid_->setColCount(Count() + 1);
    return *items_.back();
}

void TGridColumns::Delete(int i)
{
    // An index out of range, or the only remaining column, is refused, so at least one column
    // always remains.
    if (i < 0 || i >= Count() || Count() <= 1)
        return;
    // The bulk update turns the removal into one model reset; endBulk then clamps the current cell
    // and emits the width, current and selection signals.
    grid_->beginBulk();
    grid_->removeColumnCells(i);
    grid_->colWidths_.removeAt(i);
    removeAt(i);
    // The count is set directly because resize only drops columns from the end, while this removes
    // one from the middle.
    grid_->colCount_ = Count();
    grid_->clampCurrent();
    grid_->endBulk();
}

void TGridColumns::resize(int n)
{
    while (Count() > n)
        items_.pop_back();
    // Appended columns take the grid's current colour and font, and each one's index is its
    // position.
    while (Count() < n)
        items_.push_back(std::unique_ptr<TGridColumn>(
            new TGridColumn(this, Count(), grid_->Color(), grid_->Font())));
}

void TGridColumns::removeAt(int i)
{
    items_.erase(items_.begin() + i);
    // Later columns are renumbered so that Index() keeps matching the position. Deleting column 1
    // of four turns the old columns 2 and 3 into 1 and 2.
    for (int k = i; k < Count(); ++k)
        items_[size_t(k)]->index_ = k;
}

void TGridColumns::notify(int index, bool repaint)
{
    grid_->columnChanged(index, repaint);
}
