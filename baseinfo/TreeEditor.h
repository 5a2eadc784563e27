#pragma once
// The category tree editor question: the user edits the tree's items below its root as a forest
// (TPtreevItemSetF); on OK the caller's tree becomes the edited forest under the old root again.
#include "base/Interaction.h"
#include "data/TreeModel.h"

#include <QVariant>

namespace Kind {
inline const QString EditCategoryTree = QStringLiteral("EditCategoryTree");
}

// The root given back to a tree that had none.
QString DefaultTreeRoot();

// A tree as it travels in a question or answer: [texts (string list), levels (int list)]. Texts
// keep their blanks exactly.
QVariant TreeToVariant(const TreeModel& tree);
// False (and tree unchanged) when the value is not a tree with valid levels.
bool TreeFromVariant(const QVariant& value, TreeModel& tree);

// The forest the editor shows: the root's subtrees one level up, texts unchanged.
TreeModel EditorForest(const TreeModel& tree);
// The caller's tree after OK: the forest's top items, in order, under a new root with the text.
TreeModel TreeWithRoot(const TreeModel& forest, const QString& rootText);

// EditCategoryTree: shows the forest of the tree's items under the caption. On OK the tree becomes
// TreeWithRoot(edited forest, the old root's text) and true is returned; cancel leaves it as it
// was. The OK or cancel sound follows.
// Question: title = caption, extra "tree" = TreeToVariant(forest). Answer: button 0 = OK,
// value = TreeToVariant(edited forest).
bool EditCategoryTree(TreeModel& tree, const QString& caption);
