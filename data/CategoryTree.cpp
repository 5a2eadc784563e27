/*
 * Reads and writes the category tree's text format, one line per node with one leading tab or
 * blank per level, and turns trees into flat lists, comma name lists, copies and box-drawn
 * outlines. LoadCategoryTree runs ReadTreeLines, then ShowLevel, then RefreshCategoryLists; the
 * last sets TanaBase.CategoryNames, from which CategorySums takes every category position.
 * ReadTreeLines and CopyTreeLevels detach the tree's changed callback while they build and call it
 * once at the end, even when reading stopped early.
 */
#include "data/CategoryTree.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"

#include <QDir>
#include <QFileInfo>

TreeModel CategoryTree;
QStringList CategoryList;
QStringList CategoryIndentList;

void ResetCategoryTree()
{
    CategoryTree.clear();
    CategoryTree.checkMode = false;
    CategoryList.clear();
    CategoryIndentList.clear();
}

// --- Tree text format ----------------------------------------------------------------------------

QString ReadTreeLines(TreeModel& tree, const QStringList& lines, const QString& source)
{
    tree.clear();
    // Appending item by item would tell a view about every line; tell it once at the end.
    auto changed = std::exchange(tree.changed, nullptr);
    QString error;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        qsizetype depth = 0;
        // Tabs and blanks count alike, one level each: "\t\tFish" and "  Fish" are both level 2.
        while (depth < line.size() && (line[depth] == u'\t' || line[depth] == u' '))
            ++depth;
        const QString text = line.mid(depth);
        // The first line always becomes the root at level 0, however far it is indented.
        if (tree.isEmpty()) {
            tree.append(text, 0);
            continue;
        }
        const int current = tree.level(tree.count() - 1);
        // Only a step down is limited: after a level 1 node, depth 2 is read and depth 3 stops the
        // reading; any shallower depth is accepted.
        if (depth > current + 1) {
            error = QStringLiteral("%1 の %2 行目: 「%3」のレベル %4 は前の項目（レベル %5）より 2 段以上深く、"
                                   "ここで読み込みを止めました。")
                        .arg(source.isEmpty() ? QStringLiteral("分類ファイル") : QDir::toNativeSeparators(source))
                        .arg(n + 1)
                        .arg(text)
                        .arg(depth)
                        .arg(current);
            break;
        }
        tree.append(text, int(depth));
    }
    tree.changed = std::move(changed);
    if (tree.changed)
        tree.changed();
    return error;
}

QStringList TreeLines(const TreeModel& tree)
{
    QStringList lines;
    lines.reserve(tree.count());
    for (int i = 0; i < tree.count(); ++i) {
        // Tabs and blanks before the text would be read back as levels; the format cannot hold them.
        const QString& text = tree.text(i);
        qsizetype start = 0;
        while (start < text.size() && (text[start] == u'\t' || text[start] == u' '))
            ++start;
        // Example: a level 2 node with text " Fish" is written as "\t\tFish".
        lines << QString(tree.level(i), u'\t') + text.mid(start);
    }
    return lines;
}

QString SaveTree(const TreeModel& tree, const QString& path)
{
    // An empty path counts as success and writes nothing.
    if (path.isEmpty())
        return {};
    return WriteDataFile(path, TreeLines(tree));
}

QString LoadTree(TreeModel& tree, const QString& path, bool expand)
{
    if (!QFileInfo::exists(path)) {
        tree.clear();
        tree.AddItem();
        return {};
    }
    const TextFileResult r = ReadDataFile(path);
    // A file that cannot be decoded returns here, before the tree is emptied, so the tree keeps
    // its nodes.
    if (!r.ok())
        return r.error;
    const QString error = ReadTreeLines(tree, r.lines, path);
    // The tree can only be empty here when the file had no lines, since any first line becomes the
    // root.
    if (tree.isEmpty()) {
        tree.AddItem();
        return error;
    }
    if (expand)
        tree.ExpandAll();
    tree.select(0);
    return error;
}

QString LoadTreeAtLevel(TreeModel& tree, const QString& path, int kind)
{
    const TextFileResult r = ReadTextFile(path);
    // There is no missing-file case here: any read error returns with the tree unchanged.
    if (!r.ok())
        return r.error;
    const QString error = ReadTreeLines(tree, r.lines, path);
    tree.ShowLevel(kind);
    return error;
}

QString LoadCategoryTree(TreeModel& tree)
{
    const TextFileResult r = ReadDataFile(CategoryFile);
    if (!r.ok())
        return r.error;
    // After a level jump the nodes read so far are the tree; the lists follow it either way.
    const QString error = ReadTreeLines(tree, r.lines, CategoryFile);
    tree.ShowLevel(1);
    // This runs even after a level-jump error, so the lists and CategoryNames match the partial
    // tree.
    RefreshCategoryLists(tree);
    return error;
}

void RefreshCategoryLists(const TreeModel& tree)
{
    CategoryList.clear();
    CategoryIndentList.clear();
    CategoryList.reserve(tree.count());
    for (int i = 0; i < tree.count(); ++i) {
        CategoryList << tree.text(i);
        // The root is left out; a level 1 node gets no mark and a level 3 node gets two.
        if (i > 0)
            CategoryIndentList << QString(std::max(0, tree.level(i) - 1), QChar(0xFF65)) + tree.text(i);
    }
    // The root is included, so a category's position in CategoryNames equals its index in
    // CategoryList.
    TanaBase.CategoryNames = ListToCommaText(CategoryList);
}

// --- Name lists ----------------------------------------------------------------------------------

QString SubtreeNames(const TreeModel& tree, int node)
{
    if (!tree.isValid(node))
        return {};
    QStringList parts;
    // Nodes from node up to subtreeEnd(node) are the node and its descendants in tree order.
    for (int i = node, end = tree.subtreeEnd(node); i < end; ++i)
        if (!tree.text(i).isEmpty())
            parts << tree.text(i);
    return parts.join(u',');
}

QString SubtreeIndexes(const TreeModel& tree, int node)
{
    if (!tree.isValid(node))
        return {};
    QStringList parts;
    // Unlike SubtreeNames, nodes with empty text are included, so the two lists can differ in
    // length.
    for (int i = node, end = tree.subtreeEnd(node); i < end; ++i)
        parts << QString::number(i);
    return parts.join(u',');
}

QString SubtreeNamesOf(TreeModel& tree, const QString& name)
{
    if (tree.isEmpty())
        return {};
    // With no match the root, index 0, is selected and its whole tree returned.
    int found = 0;
    for (int i = 0; i < tree.count(); ++i)
        if (tree.text(i) == name) {
            found = i;
            break;
        }
    tree.select(found);
    return SubtreeNames(tree, found);
}

QString ExpandCategoryNames(TreeModel& tree, const QString& names)
{
    QStringList parts;
    for (const QString& name : CommaTextToList(names)) {
        if (name.isEmpty())
            break;
        parts << SubtreeNamesOf(tree, name);
    }
    return parts.join(u',');
}

void CopyTreeLevels(const TreeModel& source, TreeModel& target, int mode)
{
    auto changed = std::exchange(target.changed, nullptr);
    int first = 0;
    int shift = 0;
    int c = -1; // the node added last
    // In mode 2 the first source node is placed relative to the target's node 0; with an empty
    // target it goes to level 0.
    if (mode == 2) {
        shift = 1;
        c = target.isEmpty() ? -1 : 0;
    } else {
        target.clear();
        if (mode == 1) {
            first = 1;
            shift = -1;
        }
    }
    for (int i = first; i < source.count(); ++i) {
        const int lv = source.level(i) + shift;
        const QString& text = source.text(i);
        if (c < 0) {
            // The first node copied into an empty target is always put at level 0.
            c = target.insertAt(target.count(), text, 0);
        } else if (lv == target.level(c)) {
            c = target.insertAt(target.subtreeEnd(c), text, lv);
        } else if (lv == target.level(c) + 1) {
            c = target.insertAt(target.subtreeEnd(c), text, lv);
        } else if (lv < target.level(c)) {
            // Climbs to the nearest ancestor at level lv or less and inserts after its subtree at
            // that ancestor's level, not at lv; with no such ancestor the node goes last at level
            // 0.
            int a = target.parent(c);
            while (a >= 0 && target.level(a) > lv)
                a = target.parent(a);
            c = a >= 0 ? target.insertAt(target.subtreeEnd(a), text, target.level(a))
                       : target.insertAt(target.count(), text, 0);
        }
        // A jump of two or more levels down is not copied; c stays.
    }
    target.changed = std::move(changed);
    if (target.changed)
        target.changed();
}

// --- Outline -------------------------------------------------------------------------------------

QStringList TreeOutlineLines(const TreeModel& tree, int indent)
{
    QStringList lines;
    indent = std::max(0, indent);
    for (int n = 0; n < tree.count(); ++n) {
        const int lv = tree.level(n);
        // One entry per cell; a full-width character takes its cell and leaves the next empty.
        QStringList cells(indent + 4 * lv, QStringLiteral(" "));
        for (int a = tree.parent(n); a >= 0; a = tree.parent(a)) {
            // A vertical bar is drawn only under ancestors that still have a later sibling.
            if (tree.nextSibling(a) < 0)
                continue;
            // Example: indent 0 and an ancestor at level 1 give cell 6; the full-width bar covers
            // two cells, so cell 7 is emptied.
            const int at = indent + 4 * tree.level(a) + 2;
            cells[at] = QStringLiteral("┃");
            cells[at + 1].clear();
        }
        const bool first = tree.previousSibling(n) < 0;
        const bool hasNext = tree.nextSibling(n) >= 0;
        QString connector;
        if (tree.hasChildren(n))
            connector = (tree.parent(n) < 0 || !first) ? QStringLiteral("　○┓") : QStringLiteral("┗○┓");
        else if (!first)
            connector = hasNext ? QStringLiteral("　┣") : QStringLiteral("　┗");
        else
            connector = hasNext ? QStringLiteral("┗┳") : QStringLiteral("┗━");
        QString line = cells.join(QString()) + connector + tree.text(n);
        // Drop the first two cells; a character split by the cut gives way to a blank.
        int removed = 0;
        qsizetype k = 0;
        while (removed < 2 && k < line.size())
            removed += Cp932CharWidth(line[k++]);
        line = (removed > 2 ? QStringLiteral(" ") : QString()) + line.mid(k);
        lines << line;
    }
    return lines;
}
