/*
 * Holds the rules of the search-and-add dialog with no widgets of its own. SearchAndAdd packs the
 * item lines, the tree as text, the start node and the quantity format into a Question and unpacks
 * the Answer. SeleCodeRules keeps one call's state. begin stores the tree, the lines and the
 * format and empties the basket. listed narrows the item lines by category subtree and reading
 * tab. take, removeSelected and moveLine edit the basket while keeping selected_ a valid index or
 * -1, and resultLines turns the basket into comma lines. The free tab functions file a reading
 * under a half-width kana row, the digits or the letters.
 */
#include "sheet/SeleCodeRules.h"

#include "base/TextConv.h"
#include "controls/CompoString.h"
#include "data/CategoryTree.h"
#include "sheet/SelvList0Fm.h"

bool SearchAndAdd(const TreeModel& tree, const QStringList& itemLines, QStringList& result, int node,
                  const QString& quantityFormat)
{
    // The result is emptied first, so a cancel or a failed ask leaves it empty.
    result.clear();
    Question q;
    q.kind = Kind::SearchAndAdd;
    q.title = QStringLiteral(u"検索＆追加");
    q.lines = itemLines;
    q.buttons = {QStringLiteral(u"登録"), QStringLiteral(u"戻る")};
    // The tree goes out as text lines, one per node, because the Question carries only plain
    // values.
    q.extra.insert(QStringLiteral("tree"), TreeLines(tree));
    q.extra.insert(QStringLiteral("node"), node);
    q.extra.insert(QStringLiteral("format"), quantityFormat);
    const Answer a = Ask(q);
    const bool ok = a.accepted();
    if (ok)
        result = a.value.toStringList();
    // The sound follows the button alone; an accepted but empty basket still plays the accepting
    // sound.
    PlayResult(ok);
    // "登録" with nothing in the basket still counts as false.
    return ok && !result.isEmpty();
}

QStringList SearchTabs()
{
    // The order here is the order of the tab row; "全" lists every reading and has no character
    // set.
    return {QStringLiteral(u"全"), QStringLiteral(u"ｱ"), QStringLiteral(u"ｶ"), QStringLiteral(u"ｻ"),
            QStringLiteral(u"ﾀ"), QStringLiteral(u"ﾅ"), QStringLiteral(u"ﾊ"), QStringLiteral(u"ﾏ"),
            QStringLiteral(u"ﾔ"), QStringLiteral(u"ﾗ"), QStringLiteral(u"ﾜ"), QStringLiteral("1"),
            QStringLiteral("A")};
}

QString SearchTabChars(const QString& tab)
{
    // Each kana tab holds its row of the syllabary, the small kana of that row included. (Taking
    // "the tab's character and the four codes after it" would list ﾗ and ﾘ under ﾔ as well, and
    // leave out ｦ.)
    static const QList<QPair<QString, QString>> rows = {
        {QStringLiteral(u"ｱ"), QStringLiteral(u"ｱｲｳｴｵｧｨｩｪｫ")},
        {QStringLiteral(u"ｶ"), QStringLiteral(u"ｶｷｸｹｺ")},
        {QStringLiteral(u"ｻ"), QStringLiteral(u"ｻｼｽｾｿ")},
        {QStringLiteral(u"ﾀ"), QStringLiteral(u"ﾀﾁﾂﾃﾄｯ")},
        {QStringLiteral(u"ﾅ"), QStringLiteral(u"ﾅﾆﾇﾈﾉ")},
        {QStringLiteral(u"ﾊ"), QStringLiteral(u"ﾊﾋﾌﾍﾎ")},
        {QStringLiteral(u"ﾏ"), QStringLiteral(u"ﾏﾐﾑﾒﾓ")},
        {QStringLiteral(u"ﾔ"), QStringLiteral(u"ﾔﾕﾖｬｭｮ")},
        {QStringLiteral(u"ﾗ"), QStringLiteral(u"ﾗﾘﾙﾚﾛ")},
        {QStringLiteral(u"ﾜ"), QStringLiteral(u"ﾜｦﾝ")},
        {QStringLiteral("1"), QStringLiteral("0123456789.+-/*")},
        {QStringLiteral("A"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")},
    };
    // A tab not in the table, "全" included, gets an empty set, so ReadingInTab has to test "全"
    // before asking here.
    for (const auto& row : rows)
        if (row.first == tab)
            return row.second;
    return {};
}

QChar ReadingKey(const QString& reading)
{
    // TrimBlanks and then QString::trimmed remove the leading blanks, so a reading such as " ｶﾚｰ"
    // files under ｶ.
    const QString trimmed = TrimBlanks(reading).trimmed();
    if (trimmed.isEmpty())
        return {};
    QChar c = trimmed.at(0);
    // Full-width ASCII (letters, digits, signs) reads as its half-width form.
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
        return QChar(char16_t(c.unicode() - 0xFF01 + 0x21));
    // Only the first converted character counts, so a voiced kana files under its plain row. When
    // the conversion gives nothing, the character is kept as it was.
    const QString half = ToHalfWidthKatakana(QString(c));
    return half.isEmpty() ? c : half.at(0);
}

bool ReadingInTab(const QString& reading, const QString& tab)
{
    if (tab == QStringLiteral(u"全"))
        return true;
    const QChar key = ReadingKey(reading);
    // An empty or all-blank reading has a null key and is listed only under "全".
    return !key.isNull() && SearchTabChars(tab).contains(key);
}

QString QuantityText(const QString& format, double value)
{
    // "%4.1f" and "4.1f" reach FormatQuantity alike as "4.1f".
    return FormatQuantity(format.startsWith(u'%') ? format.mid(1) : format, value);
}

QString StockFieldText(const QString& stock, const QString& unit)
{
    const QString s = TrimBlanks(stock);
    // A stock of "3" with unit "kg" gives " 3 kg". A stock of "0" gives a blank, twelve spaces, a
    // blank and "kg", so the field keeps its width when nothing is in stock.
    const QString shown = (s.isEmpty() || s == QStringLiteral("0")) ? QString(12, u' ') : s;
    return u' ' + shown + u' ' + unit;
}

void SeleCodeRules::begin(const TreeModel& tree, const QStringList& itemLines, const QString& quantityFormat)
{
    tree_ = tree;
    lines_ = itemLines;
    // An empty format keeps the one already set, which is "%4.1f" until a call gives another.
    if (!quantityFormat.isEmpty())
        format_ = quantityFormat;
    // Each call starts with an empty basket and no selected line.
    clearBasket();
}

ItemRecord SeleCodeRules::record(int lineIndex) const
{
    // An index out of range gives a default record with an empty name, which listed drops for any
    // node other than 0.
    if (lineIndex < 0 || lineIndex >= lines_.size())
        return ItemRecord{};
    return ItemRecordOfLine(lines_.at(lineIndex), lineIndex);
}

int SeleCodeRules::categoryPosition(int lineIndex) const
{
    const QString category = record(lineIndex).Category;
    // The scan is linear and takes the first node with that text. An empty tree gives −1.
    for (int i = 0; i < tree_.count(); ++i)
        if (tree_.text(i) == category)
            return i;
    return tree_.count() - 1;
}

QList<int> SeleCodeRules::listed(int node, const QString& tab) const
{
    QList<int> out;
    // An invalid node gets −1 as its end, but such a node skips every item below anyway.
    const int end = tree_.isValid(node) ? tree_.subtreeEnd(node) : -1;
    for (int i = 0; i < lines_.size(); ++i) {
        const ItemRecord r = record(i);
        // Node 0 tests no category, so items with an empty name are listed there too.
        if (node != 0) {
            if (r.ItemName.isEmpty() || !tree_.isValid(node))
                continue;
            const int pos = categoryPosition(i);
            // Only positions from the node up to its subtree end count, that is the node itself
            // and the nodes under it.
            if (pos < node || pos >= end)
                continue;
        }
        if (ReadingInTab(r.Reading, tab))
            out << i;
    }
    return out;
}

void SeleCodeRules::take(int lineIndex, const QString& calcText, bool fromBasket)
{
    // The calculator text is parsed and formatted before either branch, so a basket edit also gets
    // the format's layout.
    const QString quantity = QuantityText(format_, ParseFloat(calcText));
    if (fromBasket) {
        // With no line selected, a result from the basket is dropped.
        if (selected_ >= 0)
            basket_[selected_].quantity = quantity;
        return;
    }
    const ItemRecord r = record(lineIndex);
    const int at = selected_ >= 0 ? selected_ + 1 : 0;
    basket_.insert(at, BasketLine{r.ItemName, quantity, r.Unit, lineIndex});
    selected_ = at;
}

void SeleCodeRules::removeSelected()
{
    if (selected_ < 0)
        return;
    basket_.removeAt(selected_);
    if (basket_.isEmpty())
        selected_ = -1;
    else
        selected_ = std::min<int>(selected_, basket_.size() - 1);
}

void SeleCodeRules::moveLine(int dragged, int target)
{
    const QList<int> order = BasketDropOrder(basket_.size(), dragged, target);
    QList<BasketLine> moved;
    for (int i : order)
        moved << basket_.at(i);
    basket_ = moved;
    // A drag index out of range leaves the order as it was and the selection untouched.
    if (dragged >= 0 && dragged < basket_.size())
        selected_ = int(order.indexOf(dragged));
}

void SeleCodeRules::clearBasket()
{
    basket_.clear();
    selected_ = -1;
}

QStringList SeleCodeRules::resultLines() const
{
    QStringList out;
    for (const BasketLine& b : basket_)
        out << b.name + u',' + b.quantity + u',' + b.unit + u',' + QString::number(b.lineIndex);
    return out;
}
