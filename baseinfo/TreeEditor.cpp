/*
 * Moves a category tree between its model form and the question/answer form, and runs the editor
 * question. EditCategoryTree sends only the root's subtrees as a forest of [texts, levels] lists.
 * It reads the edited forest back through TreeFromVariant, then puts the old root text back on top
 * with TreeWithRoot. Converting and rebuilding go through fresh models, so the caller's tree is
 * assigned only once everything has been read.
 */
#include "baseinfo/TreeEditor.h"

#include "data/CategoryTree.h"

#include <QVariantList>

QString DefaultTreeRoot()
{
    return QStringLiteral(u"全体");
}

QVariant TreeToVariant(const TreeModel& tree)
{
    QVariantList levels;
    for (int i = 0; i < tree.count(); ++i)
        levels << tree.level(i);
    return QVariantList{tree.texts(), levels};
}

bool TreeFromVariant(const QVariant& value, TreeModel& tree)
{
    const QVariantList parts = value.toList();
    if (parts.size() != 2)
        return false;
    const QStringList texts = parts[0].toStringList();
    const QVariantList levels = parts[1].toList();
    if (texts.size() != levels.size())
        return false;
    // Items are collected in a local model so that a bad entry part-way through returns false with
    // the caller's tree untouched.
    TreeModel read;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        bool isInt = false;
        const int level = levels[i].toInt(&isInt);
        // Rejects a level that is not an integer, or one that the model refuses to append after
        // the items read so far.
        if (!isInt || !read.canAppendAt(level))
            return false;
        read.append(texts[i], level);
    }
    tree = read; // keeps the tree's change handler and tells it
    return true;
}

TreeModel EditorForest(const TreeModel& tree)
{
    TreeModel forest;
    CopyTreeLevels(tree, forest, 1);
    return forest;
}

TreeModel TreeWithRoot(const TreeModel& forest, const QString& rootText)
{
    TreeModel result;
    CopyTreeLevels(forest, result, 0);
    result.AddRootAbove(rootText);
    return result;
}

bool EditCategoryTree(TreeModel& tree, const QString& caption)
{
    // An empty tree has no root text to keep, so the default root is used when the forest comes
    // back.
    const QString rootText = tree.isEmpty() ? DefaultTreeRoot() : tree.text(0);
    Question q;
    q.kind = Kind::EditCategoryTree;
    q.title = caption;
    q.buttons = {QStringLiteral("OK"), QStringLiteral(u"ｷｬﾝｾﾙ")};
    q.extra.insert(QStringLiteral("tree"), TreeToVariant(EditorForest(tree)));
    const Answer a = Ask(q);
    TreeModel edited;
    // A cancelled answer and an accepted one whose value does not parse both count as not OK. The
    // sound is played before either return.
    const bool ok = a.accepted() && TreeFromVariant(a.value, edited);
    PlayResult(ok);
    if (!ok)
        return false;
    tree = TreeWithRoot(edited, rootText); // keeps the tree's change handler and tells it
    return true;
}
