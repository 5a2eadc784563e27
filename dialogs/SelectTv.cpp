/*
 * Builds the category selection questions over a copy of a tree. SelectionCopy makes the copy with
 * every mark cleared, and the caller's starting choice is written into it. AskTree then packs the
 * copy's texts, levels and marks into a Question. On OK, the answer's mark string is applied back
 * to the copy and turned into the caller's output. SelectCategories converts between a comma text
 * of names and marks, while SelectTreeMarks works on a "0"/"1" string and writes counts into the
 * item texts. TableChoiceOver decides which tree a list of table items is shown over.
 */
#include "dialogs/SelectTv.h"

#include "base/TextConv.h"
#include "data/CategoryTree.h"

namespace {
QString MarksOf(const TreeModel& tree)
{
    // Builds one character per item, "0" unless marked: three items with only the second marked
    // give "010".
    QString out(tree.count(), u'0');
    for (int i = 0; i < tree.count(); ++i)
        if (tree.isMarked(i))
            out[i] = u'1';
    return out;
}

// Answers with fewer or more characters than the tree has items are cut or padded with "0".
void ApplyMarks(TreeModel& tree, const QString& marks)
{
    for (int i = 0; i < tree.count(); ++i) {
        // Items past the end of the string are cleared and extra characters are ignored; any
        // character other than '1' counts as unmarked.
        tree.SetMark(i, i < marks.size() && marks.at(i) == u'1' ? 1 : 0);
    }
}

Answer AskTree(const QString& kind, const QString& title, const TreeModel& copy, int fontSize, bool oyaMark)
{
    Question q;
    q.kind = kind;
    q.title = title;
    QVariantList levels;
    for (int i = 0; i < copy.count(); ++i) {
        q.lines << copy.text(i);
        levels << copy.level(i);
    }
    q.buttons = {QStringLiteral("Ok"), QStringLiteral(u"中止")};
    q.extra.insert(QStringLiteral("levels"), levels);
    q.extra.insert(QStringLiteral("marks"), MarksOf(copy));
    q.extra.insert(QStringLiteral("fontSize"), fontSize);
    q.extra.insert(QStringLiteral("oyaMark"), oyaMark);
    return Ask(q);
}
} // namespace

TreeModel SelectionCopy(const TreeModel& source, int mode)
{
    TreeModel copy;
    // Any mode other than 1 copies the whole tree.
    CopyTreeLevels(source, copy, mode == 1 ? 1 : 0);
    copy.UnmarkAll();
    return copy;
}

bool SelectCategories(const QString& title, const TreeModel& source, QString& text, int fontSize, int mode)
{
    const QStringList names = CommaTextToList(text);
    TreeModel copy = SelectionCopy(source, mode);
    // For each name only the first matching item is marked, so a repeated name marks nothing new
    // and an unknown name marks nothing.
    for (const QString& name : names)
        for (int i = 0; i < copy.count(); ++i)
            if (copy.text(i) == name) {
                copy.SetMark(i, 1);
                break;
            }
    const Answer a = AskTree(Kind::SelectCategories, title, copy, fontSize, false);
    if (!a.accepted())
        return false;
    ApplyMarks(copy, a.text);
    // Each marked text is followed by a comma: marked "A" and "C" give "A,C,", and nothing marked
    // gives an empty text.
    QString out;
    for (int i = 0; i < copy.count(); ++i)
        if (copy.isMarked(i))
            out += copy.text(i) + u',';
    text = out;
    return true;
}

bool SelectTreeMarks(const QString& title, const TreeModel& source, QString& marks, int fontSize, int mode,
                     const QList<int>& counts)
{
    TreeModel copy = SelectionCopy(source, mode);
    // In mode 1 the copy lacks the root, so copy item i is source item i+1 and reads counts[1+i].
    const int shift = mode == 1 ? 1 : 0;
    for (int i = 0; i < copy.count(); ++i) {
        // value() gives 0 past the end of counts, so an item without a count keeps its plain text.
        const int n = counts.value(shift + i);
        if (n > 0)
            copy.setText(i, copy.text(i) + QStringLiteral(" /") + QString::number(n));
    }
    // The starting marks are applied after the count suffixes, since marks depend only on
    // position.
    ApplyMarks(copy, marks);
    const Answer a = AskTree(Kind::SelectTreeMarks, title, copy, fontSize, true);
    const bool ok = a.accepted();
    // The result sound plays on cancel as well as on OK.
    PlayResult(ok);
    if (!ok)
        return false;
    ApplyMarks(copy, a.text);
    // Rebuilt from the copy, so marks has exactly one character per item whatever the answer's
    // length was.
    marks = MarksOf(copy);
    return true;
}

TableChoice TableChoiceOver(const TreeModel* tree, int fontSize)
{
    return [tree, fontSize](const QString& title, const QStringList& items, const QList<int>& counts,
                            QString& marks) {
        // Whether the items are the tree's node texts from node `first` on, one for one.
        const auto itemsFrom = [&](int first) {
            // A null tree never matches. The sizes must agree exactly: the tree's count must equal
            // the item count plus first.
            if (!tree || tree->count() != items.size() + first)
                return false;
            for (int k = 0; k < items.size(); ++k)
                if (tree->text(k + first) != items.at(k))
                    return false;
            return true;
        };
        // The counts belong to the items, which start at tree node 1; prepending 0 lines them up.
        // Counts {3,0} become {0,3,0}, so copy item 0 reads index 1, which is 3.
        if (itemsFrom(1))
            return SelectTreeMarks(title, *tree, marks, fontSize, 1, QList<int>{0} + counts);
        // Every node an item of its own (the partner tree): the whole tree, levels kept.
        if (itemsFrom(0))
            return SelectTreeMarks(title, *tree, marks, fontSize, 0, counts);
        // No tree matches, so every item is shown at level 0 in the given order.
        TreeModel flat;
        for (const QString& item : items)
            flat.append(item, 0);
        return SelectTreeMarks(title, flat, marks, fontSize, 0, counts);
    };
}

void MarkCountedTopItems(TreeModel& tree)
{
    for (int i = 0; i < tree.count(); ++i) {
        // Only level-0 items can stay marked; every other item is cleared. "Foods /4" is marked,
        // while "Foods" or "Foods /0" is not.
        const bool on = tree.level(i) == 0 && ParseInt(NthItem(tree.text(i), QStringLiteral("/"), 1)) > 0;
        tree.SetMark(i, on ? 1 : 0);
    }
}
