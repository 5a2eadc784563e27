#pragma once
// The category tree: its text file format, the process-wide tree in memory, the flat category
// lists derived from it and the utilities that turn trees into name lists.
#include "data/TreeModel.h"

#include <QString>
#include <QStringList>

// The category tree of the basic information; the tree on the basic information screen shows it.
extern TreeModel CategoryTree;
// Texts of all nodes in tree order, root first (the position of a category is its index here).
extern QStringList CategoryList;
// Texts of all nodes but the root, each after (level - 1) marks "･".
extern QStringList CategoryIndentList;
// Empties the tree and the lists (tests, data reset).
void ResetCategoryTree();

// --- Tree text format ---------------------------------------------------------------------------
// Reads lines into the (emptied) tree. A node more than one level deeper than the node before it
// stops the reading: the nodes read so far stay and the error names the line, level and text.
// `source` names the file in the message.
QString ReadTreeLines(TreeModel& tree, const QStringList& lines, const QString& source = {});
// One line per node: as many tabs as its level, then its text.
QStringList TreeLines(const TreeModel& tree);

// Writes the tree (nothing for an empty path); empty text on success, else the reason.
QString SaveTree(const TreeModel& tree, const QString& path);
// Empties the tree and reads the file. A missing file leaves one new item to be named. Otherwise
// the first item is selected, and everything is expanded when asked. A file that cannot be
// decoded changes nothing. Returns an empty text or the error.
QString LoadTree(TreeModel& tree, const QString& path, bool expand);
// Reads the file into the tree, then ShowLevel(kind).
QString LoadTreeAtLevel(TreeModel& tree, const QString& path, int kind);
// Reads CategoryFile into the tree, opens it to level 1 and rebuilds the category lists. A missing
// or undecodable file changes nothing and returns the error.
QString LoadCategoryTree(TreeModel& tree);
// Rebuilds CategoryList, CategoryIndentList and TanaBase.CategoryNames from the tree.
void RefreshCategoryLists(const TreeModel& tree);

// --- Name lists ---------------------------------------------------------------------------------
// The node's text and the texts of its descendants in tree order, joined by ","; empty texts
// add nothing.
QString SubtreeNames(const TreeModel& tree, int node);
// The same walk giving the positions.
QString SubtreeIndexes(const TreeModel& tree, int node);
// Selects the first node whose text equals name (the root when none does) and returns its
// SubtreeNames; empty for an empty tree.
QString SubtreeNamesOf(TreeModel& tree, const QString& name);
// For each name of the comma text, SubtreeNamesOf; an empty name ends the list.
QString ExpandCategoryNames(TreeModel& tree, const QString& names);

// Copies the nodes of source into target: mode 0 all at their levels into an emptied target,
// mode 1 without the root one level up into an emptied target, mode 2 all one level down under
// the target's first node. A node that would jump two levels down is left out.
void CopyTreeLevels(const TreeModel& source, TreeModel& target, int mode);
// Inserts a new first node and moves every other top node under it.
inline void AddRootAbove(TreeModel& tree, const QString& text) { tree.AddRootAbove(text); }

// The outline of a tree drawn with box characters, one line per node; indent in half-width cells.
QStringList TreeOutlineLines(const TreeModel& tree, int indent);
