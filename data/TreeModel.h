#pragma once
// The items of a category tree with marks, without any widget: the tree views on screen show one
// of these and forward their keys, clicks and drops to it.
//
// Items are kept in pre-order with their levels, which is exactly the tree text format: the
// absolute index of an item is its position, its subtree is the run of deeper items after it.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TreeModel {
public:
    struct Item {
        QString text;
        int level = 0;
        bool expanded = false;
        bool mark = false;
    };

    TreeModel() = default;
    TreeModel(const TreeModel& other) : items_(other.items_), selected_(other.selected_) {}
    TreeModel& operator=(const TreeModel& other);

    // --- Shape -----------------------------------------------------------------------------
    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.isEmpty(); }
    bool isValid(int i) const { return i >= 0 && i < count(); }
    const Item& item(int i) const { return items_[i]; }
    const QString& text(int i) const { return items_[i].text; }
    int level(int i) const { return items_[i].level; }
    bool isExpanded(int i) const { return items_[i].expanded; }
    bool isMarked(int i) const { return items_[i].mark; }
    bool hasChildren(int i) const { return i + 1 < count() && items_[i + 1].level > items_[i].level; }
    // One past the last item of i's subtree.
    int subtreeEnd(int i) const;
    int parent(int i) const;                 // -1 for top items
    int firstChild(int i) const;             // -1 without children
    int nextSibling(int i) const;            // -1 for the last of its group
    int previousSibling(int i) const;        // -1 for the first of its group
    int siblingIndex(int i) const;           // 0 for the first of its group
    QList<int> children(int i) const;        // i = -1: the top items
    int topCount() const;
    // True when item is a descendant of root at any depth (root itself is not).
    bool IsInSubtree(int item, int root) const;
    // True when every ancestor of i is expanded.
    bool isVisible(int i) const;
    QStringList texts() const;

    // --- Building --------------------------------------------------------------------------
    void clear();
    // Appends an item in pre-order; the caller keeps the levels valid (see canAppendAt).
    void append(const QString& text, int level);
    // The level an appended item may have: 0 .. last level + 1 (only 0 for an empty tree).
    bool canAppendAt(int level) const { return level >= 0 && level <= (isEmpty() ? 0 : items_.last().level + 1); }
    // Inserts a new item at absolute position pos with the given level (levels stay valid).
    int insertAt(int pos, const QString& text, int level);
    void setText(int i, const QString& text);

    // --- Selection and state ---------------------------------------------------------------
    int selected() const { return selected_; }
    void select(int i);                      // -1 selects nothing; opens the ancestors of i
    int editing() const { return editing_; } // the item whose text editing was asked for, or -1
    void clearEditing() { editing_ = -1; }
    bool checkMode = false;                  // fChekFlg: the image shows and toggles the mark
    int collapseLevel() const { return collapseLevel_; }
    int dragItem() const { return dragItem_; }
    void setDragItem(int i) { dragItem_ = isValid(i) ? i : -1; }

    // --- Levels shown ----------------------------------------------------------------------
    void ShowLevel(int kind);
    void CollapseAll();
    void OpenToLevel(int n);
    void ExpandAll();
    bool CanCollapse(int i) const { return level(i) >= collapseLevel_; }
    bool collapse(int i);                    // false when CanCollapse vetoes it
    void expand(int i);

    // --- Editing ---------------------------------------------------------------------------
    void AddItem();
    bool AddSubItem();                       // false (and nothing changes) without a selection
    // Deletes the selected item with its subtree; returns its text (for the clipboard), or an
    // empty text when nothing was selected. `deleted` tells whether anything was deleted.
    QString DeleteItem(bool* deleted = nullptr);
    QString CopyItemText() const;
    // Up and Down of the tree editor; true when the key was used.
    bool selectPrevious();
    bool selectNext();

    // --- Marks -----------------------------------------------------------------------------
    void SetAllMarks(bool flag);
    void MarkAll() { SetAllMarks(true); }
    void UnmarkAll() { SetAllMarks(false); }
    void SetVisibleMarks(bool flag);
    void SetMark(int i, int count);
    void SetMarks(const QList<int>& counts);
    void toggleMark(int i);
    // Enter in a mark list: toggles the selected item's mark in check mode, then selects the next.
    void MarkKeyDown();
    int markedCount() const;

    // --- Drag and drop ---------------------------------------------------------------------
    // Whether DragItem may be dropped on target (-1 = empty space).
    bool DragOverItem(int target) const;
    // Moves DragItem with its subtree before target as its sibling, or with target -1 to the end
    // of the sibling group of the last item. Returns the new index of the moved item, or -1.
    int DropItem(int target);
    // Moves the subtree of `from` before `target` (or to the end, see DropItem).
    int moveSubtree(int from, int target);

    // --- Tree-wide operations ------------------------------------------------------------
    // Inserts a new first item with text and moves every other top item, in order, under it.
    void AddRootAbove(const QString& text);

    // Called after every change (a view resets itself).
    std::function<void()> changed;

private:
    void notify();
    QList<Item> items_;
    int selected_ = -1;
    int editing_ = -1;
    int collapseLevel_ = 0;
    int dragItem_ = -1;
};

// Where the deleted item's text goes (the clipboard of the program); nothing by default. The tree
// view installs the system clipboard when nothing else is installed.
void SetTreeClipboardWriter(std::function<void(const QString&)> writer);
bool HasTreeClipboardWriter();
