#pragma once
// The category selection questions: the user marks items of a copy of a category tree, either to
// choose category names (a partner's order categories) or to choose which tables to print. The
// caller's tree never changes. Both questions go through the interaction seam; TPselectTvF is the
// real dialog.
#include "base/Interaction.h"
#include "data/TreeModel.h"

#include <QList>
#include <functional>

namespace Kind {
inline const QString SelectCategories = QStringLiteral("SelectCategories");
inline const QString SelectTreeMarks = QStringLiteral("SelectTreeMarks");
}

// Question of both kinds: title, lines = the texts of the copied items in pre-order (with counts
// already written into them), extra "levels" (one int per item), "marks" (one "0"/"1" per item),
// "fontSize" (0 = the dialog's own) and "oyaMark" (whether the "mark the counted top items" button
// is offered). Answer: button 0 = OK, text = the marks, one per item.

// The copy the dialog shows: CopyTreeLevels of source in mode 0 (everything) or 1 (without the
// root, one level up), with every mark cleared.
TreeModel SelectionCopy(const TreeModel& source, int mode);

// Marks the first item (pre-order) of every name of the comma text; on OK `text` becomes the
// texts of the marked items, each followed by "," (empty when nothing is marked). Cancel leaves
// `text` as it was.
bool SelectCategories(const QString& title, const TreeModel& source, QString& text, int fontSize, int mode);

// Item i of the copy starts marked when marks[i] is "1"; an item whose count (counts[mode + i],
// counts indexed by the source's positions) is positive shows "%s /%d". On OK `marks` holds one
// "0"/"1" per item of the copy. Cancel leaves `marks` as it was. Sound 1 on OK, 0 otherwise.
bool SelectTreeMarks(const QString& title, const TreeModel& source, QString& marks, int fontSize, int mode,
                     const QList<int>& counts);

// The table choice of the sheet screens (title, the items, their counts, the marks in and out) over
// a tree: when the items are the tree's items below the root, the tree is shown without its root
// (mode 1); when they are all of the tree's items (the order sheet's partners), the whole tree is
// shown (mode 0); otherwise the items are shown as a flat list. Counts appear as "%s /%d".
using TableChoice = std::function<bool(const QString& title, const QStringList& items, const QList<int>& counts,
                                       QString& marks)>;
TableChoice TableChoiceOver(const TreeModel* tree, int fontSize = 0);

// "ﾚﾍﾞﾙ0の親だけに,マ－ク集約": clears every mark, then marks each top item whose text shows a
// positive count after "/".
void MarkCountedTopItems(TreeModel& tree);
