// The tree file reader: any bytes give a tree with valid levels (or an error that leaves the nodes
// read so far), the tree writes and reads back unchanged, and the tree operations keep it valid.
#include "FuzzInput.h"
#include "data/CategoryTree.h"

#include <cstdint>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void CheckLevels(const TreeModel& t)
{
    for (int i = 0; i < t.count(); ++i)
        Check(t.level(i) >= 0 && t.level(i) <= (i == 0 ? 0 : t.level(i - 1) + 1));
}

QStringList Texts(const TreeModel& t)
{
    QStringList out;
    for (int i = 0; i < t.count(); ++i)
        out << QString::number(t.level(i)) + u':' + t.text(i);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList lines;
    if (!FuzzLines(data, size, lines))
        return 0;

    TreeModel tree;
    ReadTreeLines(tree, lines);
    CheckLevels(tree);
    Check(tree.count() <= lines.size());

    TreeModel back;
    Check(ReadTreeLines(back, TreeLines(tree)).isEmpty());
    Check(Texts(back) == Texts(tree));

    // Operations steered by the input bytes.
    for (size_t k = 0; k < size && k < 64 && !tree.isEmpty(); ++k) {
        const int i = int(data[k]) % tree.count();
        switch (data[k] % 7) {
        case 0: tree.select(i); tree.AddItem(); break;
        case 1: tree.select(i); tree.AddSubItem(); break;
        case 2: tree.select(i); tree.DeleteItem(); break;
        case 3: tree.setDragItem(i); tree.DropItem(int(data[(k + 1) % size]) % (tree.count() + 1) - 1); break;
        case 4: tree.ShowLevel(i % 4); break;
        case 5: tree.AddRootAbove(QStringLiteral("全体")); break;
        case 6: tree.SetMarks({1, 0, i}); break;
        }
        CheckLevels(tree);
    }
    for (int mode = 0; mode < 3; ++mode) {
        TreeModel copy = tree;
        CopyTreeLevels(tree, copy, mode);
        CheckLevels(copy);
    }
    const QStringList outline = TreeOutlineLines(tree, 4);
    Check(outline.size() == tree.count());
    if (!tree.isEmpty()) {
        SubtreeIndexes(tree, 0);
        ExpandCategoryNames(tree, tree.text(tree.count() - 1) + QStringLiteral(",x"));
    }
    RefreshCategoryLists(tree);
    Check(CategoryList.size() == tree.count());
    return 0;
}
