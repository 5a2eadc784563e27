/*
 * Holds a tree as a flat pre-order list of items with levels and derives every relation (parent,
 * siblings, subtree) by scanning levels from a position. The selection, editing and drag item are
 * plain indices into that list, so each method that inserts, removes or moves items adjusts or
 * resets them and then calls notify so the view can reset. A function-local static holds the
 * clipboard writer that CopyItemText, and through it DeleteItem, send text to. collapseLevel_ is
 * nonzero only inside OpenToLevel, where CanCollapse uses it to keep shallower items open.
 */
#include "data/TreeModel.h"

#include <algorithm>

namespace {
std::function<void(const QString&)>& ClipboardWriter()
{
    // One writer is shared by every TreeModel. It is created on first use, so setting it before
    // any tree exists works.
    static std::function<void(const QString&)> writer;
    return writer;
}
} // namespace

void SetTreeClipboardWriter(std::function<void(const QString&)> writer)
{
    ClipboardWriter() = std::move(writer);
}

bool HasTreeClipboardWriter()
{
    return bool(ClipboardWriter());
}

// The changed callback is not copied, so the target keeps its own view. Editing, drag and collapse
// level start fresh because the indices may not fit the new items.
TreeModel& TreeModel::operator=(const TreeModel& other)
{
    if (this != &other) {
        items_ = other.items_;
        selected_ = other.selected_;
        editing_ = -1;
        dragItem_ = -1;
        collapseLevel_ = 0;
        notify();
    }
    return *this;
}

void TreeModel::notify()
{
    if (changed)
        changed();
}

// --- Shape ---------------------------------------------------------------------------------------

int TreeModel::subtreeEnd(int i) const
{
    // For levels [0,1,2,1,0], subtreeEnd(0) is 4 and subtreeEnd(1) is 3.
    const int lv = items_[i].level;
    int j = i + 1;
    while (j < count() && items_[j].level > lv)
        ++j;
    return j;
}

int TreeModel::parent(int i) const
{
    const int lv = items_[i].level;
    for (int j = i - 1; j >= 0; --j)
        if (items_[j].level < lv)
            return j;
    return -1;
}

int TreeModel::firstChild(int i) const
{
    return hasChildren(i) ? i + 1 : -1;
}

int TreeModel::nextSibling(int i) const
{
    // With [0,1,2,1,0], nextSibling(1) is 3. nextSibling(3) is -1 because item 4 is shallower.
    const int j = subtreeEnd(i);
    return j < count() && items_[j].level == items_[i].level ? j : -1;
}

int TreeModel::previousSibling(int i) const
{
    const int lv = items_[i].level;
    // Deeper items are skipped because they belong to earlier siblings' subtrees. A shallower item
    // is the parent, which ends the group.
    for (int j = i - 1; j >= 0; --j) {
        if (items_[j].level == lv)
            return j;
        if (items_[j].level < lv)
            return -1;
    }
    return -1;
}

int TreeModel::siblingIndex(int i) const
{
    int n = 0;
    for (int j = previousSibling(i); j >= 0; j = previousSibling(j))
        ++n;
    return n;
}

QList<int> TreeModel::children(int i) const
{
    QList<int> out;
    // For i = -1, the walk starts at item 0, which relies on the first item being top-level.
    int j = i < 0 ? (isEmpty() ? -1 : 0) : firstChild(i);
    for (; j >= 0; j = nextSibling(j))
        out << j;
    return out;
}

int TreeModel::topCount() const
{
    return int(std::count_if(items_.begin(), items_.end(), [](const Item& it) { return it.level == 0; }));
}

bool TreeModel::IsInSubtree(int item, int root) const
{
    // In pre-order, the descendants of root are exactly the indices strictly between root and
    // subtreeEnd(root).
    return isValid(item) && isValid(root) && item > root && item < subtreeEnd(root);
}

bool TreeModel::isVisible(int i) const
{
    for (int p = parent(i); p >= 0; p = parent(p))
        if (!items_[p].expanded)
            return false;
    return true;
}

QStringList TreeModel::texts() const
{
    QStringList out;
    out.reserve(items_.size());
    for (const Item& it : items_)
        out << it.text;
    return out;
}

// --- Building ------------------------------------------------------------------------------------

void TreeModel::clear()
{
    items_.clear();
    selected_ = editing_ = dragItem_ = -1;
    notify();
}

void TreeModel::append(const QString& text, int level)
{
    // The level is not checked here; see canAppendAt.
    items_.append(Item{text, level, false, false});
    notify();
}

int TreeModel::insertAt(int pos, const QString& text, int level)
{
    pos = std::clamp(pos, 0, count());
    items_.insert(pos, Item{text, level, false, false});
    // Shifting keeps the selection on the same item when the insert lands at or before it.
    if (selected_ >= pos)
        ++selected_;
    notify();
    return pos;
}

void TreeModel::setText(int i, const QString& text)
{
    items_[i].text = text;
    // Once the item being edited gets its text, editing is over.
    if (editing_ == i)
        editing_ = -1;
    notify();
}

// --- Selection -----------------------------------------------------------------------------------

void TreeModel::select(int i)
{
    // Any invalid index clears the selection. Opening every ancestor makes the selected item
    // visible.
    selected_ = isValid(i) ? i : -1;
    for (int p = selected_ >= 0 ? parent(selected_) : -1; p >= 0; p = parent(p))
        items_[p].expanded = true;
    notify();
}

bool TreeModel::selectPrevious()
{
    if (isEmpty())
        return true;
    // With nothing selected, this goes to the first item and then clamps at 0. It returns true in
    // every case, including an empty tree.
    select(selected_ < 0 ? 0 : std::max(0, selected_ - 1));
    return true;
}

bool TreeModel::selectNext()
{
    if (isEmpty())
        return true;
    select(selected_ < 0 ? 0 : std::min(count() - 1, selected_ + 1));
    return true;
}

// --- Levels shown --------------------------------------------------------------------------------

void TreeModel::ShowLevel(int kind)
{
    // Kind 0 collapses everything, 1 and 2 open to that level, 3 expands everything, and any other
    // value changes nothing.
    switch (kind) {
    case 0: CollapseAll(); break;
    case 1: OpenToLevel(1); break;
    case 2: OpenToLevel(2); break;
    case 3: ExpandAll(); break;
    default: break;
    }
    collapseLevel_ = 0;
}

void TreeModel::CollapseAll()
{
    collapseLevel_ = 0;
    for (int i = 0; i < count(); ++i)
        if (CanCollapse(i))
            items_[i].expanded = false;
    notify();
}

void TreeModel::OpenToLevel(int n)
{
    for (Item& it : items_)
        it.expanded = true;
    collapseLevel_ = n;
    // With collapseLevel_ = n, CanCollapse holds only for levels n and deeper. With n = 1, top
    // items stay open and show their level-1 children closed.
    for (int i = 0; i < count(); ++i)
        if (CanCollapse(i))
            items_[i].expanded = false;
    // The veto is for this opening only; the user may collapse any item afterwards.
    collapseLevel_ = 0;
    notify();
}

void TreeModel::ExpandAll()
{
    collapseLevel_ = 100;
    for (Item& it : items_)
        it.expanded = true;
    collapseLevel_ = 0;
    notify();
}

bool TreeModel::collapse(int i)
{
    if (!isValid(i) || !CanCollapse(i))
        return false;
    items_[i].expanded = false;
    notify();
    return true;
}

void TreeModel::expand(int i)
{
    if (!isValid(i))
        return;
    items_[i].expanded = true;
    notify();
}

// --- Editing -------------------------------------------------------------------------------------

void TreeModel::AddItem()
{
    // Without a selection, a top item is added at the end. With levels [0,1,2,1] and item 1
    // selected, a level-1 item goes in at 3, before the old item 3.
    int pos = count();
    int lv = 0;
    if (isValid(selected_)) {
        // Before the next sibling, or after the last one: both are the end of the subtree.
        pos = subtreeEnd(selected_);
        lv = level(selected_);
    }
    items_.insert(pos, Item{QString(), lv, false, false});
    // editing_ asks the view to open the text editor on the new item. select notifies.
    editing_ = pos;
    select(pos);
}

bool TreeModel::AddSubItem()
{
    if (!isValid(selected_))
        return false;
    const int pos = subtreeEnd(selected_);
    // Placed after all existing descendants, so it becomes the last child. select opens the
    // selected item as its parent.
    items_.insert(pos, Item{QString(), level(selected_) + 1, false, false});
    editing_ = pos;
    select(pos);
    return true;
}

QString TreeModel::CopyItemText() const
{
    if (!isValid(selected_))
        return {};
    if (ClipboardWriter())
        ClipboardWriter()(text(selected_));
    // The text is returned whether or not a writer is installed.
    return text(selected_);
}

QString TreeModel::DeleteItem(bool* deleted)
{
    if (deleted)
        *deleted = false;
    if (!isValid(selected_))
        return {};
    const QString t = CopyItemText();
    const int i = selected_;
    // The item is removed together with its whole subtree.
    items_.remove(i, subtreeEnd(i) - i);
    editing_ = dragItem_ = -1;
    if (deleted)
        *deleted = true;
    // The item that moved into the freed position is selected, or the one before it when the last
    // item was deleted. An emptied tree selects -1.
    select(i < count() ? i : i - 1);
    return t;
}

// --- Marks ---------------------------------------------------------------------------------------

void TreeModel::SetAllMarks(bool flag)
{
    for (Item& it : items_)
        it.mark = flag;
    notify();
}

void TreeModel::SetVisibleMarks(bool flag)
{
    for (int i = 0; i < count(); ++i)
        if (isVisible(i))
            items_[i].mark = flag;
    notify();
}

void TreeModel::SetMark(int i, int count)
{
    if (!isValid(i))
        return;
    items_[i].mark = count > 0;
    notify();
}

void TreeModel::SetMarks(const QList<int>& counts)
{
    for (int i = 0; i < count(); ++i)
        items_[i].mark = i < counts.size() && counts[i] > 0;
    notify();
}

void TreeModel::toggleMark(int i)
{
    if (!isValid(i))
        return;
    items_[i].mark = !items_[i].mark;
    notify();
}

void TreeModel::MarkKeyDown()
{
    if (checkMode && isValid(selected_))
        items_[selected_].mark = !items_[selected_].mark;
    // On the last item the selection stays put and notify still runs.
    if (isValid(selected_) && selected_ + 1 < count())
        select(selected_ + 1);
    else
        notify();
}

int TreeModel::markedCount() const
{
    return int(std::count_if(items_.begin(), items_.end(), [](const Item& it) { return it.mark; }));
}

// --- Drag and drop -------------------------------------------------------------------------------

bool TreeModel::DragOverItem(int target) const
{
    if (!isValid(dragItem_))
        return false;
    // Empty space accepts any drag. An item can never go onto itself or into its own subtree.
    if (target < 0)
        return true;
    return target != dragItem_ && !IsInSubtree(target, dragItem_);
}

int TreeModel::DropItem(int target)
{
    if (!DragOverItem(target))
        return -1;
    const int moved = moveSubtree(dragItem_, target);
    // Cleared after any attempted move, whereas a refused DragOverItem leaves the drag item set.
    dragItem_ = -1;
    return moved;
}

int TreeModel::moveSubtree(int from, int target)
{
    if (!isValid(from) || target == from || IsInSubtree(target, from))
        return -1;
    const int end = subtreeEnd(from);
    // Onto empty space with the tree's last item inside the moved subtree: that item cannot
    // become the subtree's sibling, and the subtree already ends the tree.
    if (target < 0 && end == count())
        return -1;
    QList<Item> block = items_.mid(from, end - from);
    const bool wasSelected = selected_ >= from && selected_ < end;
    // The selection's distance from the moved item lets it follow the block.
    const int selOffset = selected_ - from;
    items_.remove(from, end - from);
    if (selected_ >= end)
        selected_ -= end - from;

    int pos;
    int lv;
    if (target >= 0) {
        // Target indices after the block shift down by its size. With from 1, a block of 2 and
        // target 5, pos is 3. The block takes the target's level, so it becomes the target's
        // sibling.
        pos = target > from ? target - int(block.size()) : target;
        lv = items_[pos].level;
    } else {
        pos = count();
        lv = items_.last().level;
    }
    // The whole block is shifted by one amount to keep its inner depths. A block at levels [2,3]
    // dropped at level 1 becomes [1,2].
    const int delta = lv - block.first().level;
    for (Item& it : block)
        it.level += delta;
    items_.insert(pos, block.size(), Item{});
    std::copy(block.begin(), block.end(), items_.begin() + pos);
    if (wasSelected)
        selected_ = pos + selOffset;
    else if (selected_ >= pos)
        selected_ += int(block.size());
    // Opening the new ancestors keeps the moved item visible.
    for (int p = parent(pos); p >= 0; p = parent(p))
        items_[p].expanded = true;
    notify();
    return pos;
}

// --- Tree-wide -----------------------------------------------------------------------------------

void TreeModel::AddRootAbove(const QString& text)
{
    // Every old item goes one level deeper, so the old top items become children of the new
    // expanded item at index 0. The selection moves with its item.
    for (Item& it : items_)
        ++it.level;
    items_.prepend(Item{text, 0, true, false});
    if (selected_ >= 0)
        ++selected_;
    notify();
}
