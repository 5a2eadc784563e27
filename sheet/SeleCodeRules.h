#pragma once
// The search-and-add dialog without a window: the item list of a category narrowed by the first
// character of the reading, the basket of chosen items with their quantities, and the lines handed
// back to the sheet. TPSeleCodeF shows it; the sheets ask for it through SearchAndAdd.
#include "base/Interaction.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"

#include <QList>
#include <QString>
#include <QStringList>

// --- The entry the sheets call ------------------------------------------------------------------
namespace Kind {
inline const QString SearchAndAdd = QStringLiteral("SearchAndAdd");
}

// Question: lines = the item lines, extra "tree" (the tree in its text format, one line per node),
// "node" (the node to show first, -1 = none) and "format" (the quantity format, "%4.1f" style).
// Answer: button 0 = "登録", value = the result lines (a QStringList).

// Lets the user pick items of `itemLines` (item master lines) with their quantities. `result` is
// emptied, then on "登録" receives one line "name,quantity,unit,line index" per basket entry in
// basket order. True when at least one line came back. Sound 1 on "登録", 0 otherwise.
bool SearchAndAdd(const TreeModel& tree, const QStringList& itemLines, QStringList& result, int node,
                  const QString& quantityFormat);

// --- Tabs -----------------------------------------------------------------------------------------
// The tab row over the item list, in order.
QStringList SearchTabs();
// The characters a tab lists (empty for "全", which lists everything).
QString SearchTabChars(const QString& tab);
// The character a reading is sorted under: its first character after the blanks, in half-width
// katakana (hiragana and full-width katakana, voiced sounds included, are read as their half-width
// kana) or in ASCII (full-width letters and digits); a null character for an empty reading.
QChar ReadingKey(const QString& reading);
// Whether a reading is listed under a tab.
bool ReadingInTab(const QString& reading, const QString& tab);

// The quantity text of a number in a format such as "%4.1f" (the leading "%" may be left out).
QString QuantityText(const QString& format, double value);
// The stock field of the item under the cursor: " stock unit"; a stock that is empty or "0" is
// shown as twelve blanks.
QString StockFieldText(const QString& stock, const QString& unit);

// --- The dialog's state ---------------------------------------------------------------------------
struct BasketLine {
    QString name;
    QString quantity;
    QString unit;
    int lineIndex = -1;
    bool operator==(const BasketLine&) const = default;
};

class SeleCodeRules {
public:
    // A new call: the item lines, the tree and the quantity format; the basket is emptied.
    void begin(const TreeModel& tree, const QStringList& itemLines, const QString& quantityFormat);

    const TreeModel& tree() const { return tree_; }
    TreeModel& tree() { return tree_; }
    const QStringList& itemLines() const { return lines_; }
    ItemRecord record(int lineIndex) const;
    // The position of an item's category in the tree: the first node of that text, else the last
    // node (as the sheets place items of an unknown category).
    int categoryPosition(int lineIndex) const;

    // The line indexes listed for a node and a tab: node 0 lists every item; another node the items
    // with a name whose category lies in its subtree; narrowed by the tab's characters.
    QList<int> listed(int node, const QString& tab) const;

    // --- Basket -----------------------------------------------------------------------------------
    const QList<BasketLine>& basket() const { return basket_; }
    int selectedLine() const { return selected_; }
    void selectLine(int i) { selected_ = (i >= 0 && i < basket_.size()) ? i : -1; }
    // The calculator's result for an item: a new line after the selected one (at the top when none
    // is selected), which becomes the selected one; from the basket the selected line's quantity is
    // replaced instead. The quantity is the calculator's text read as a number, in the format.
    void take(int lineIndex, const QString& calcText, bool fromBasket);
    void removeSelected();
    // The drop of line `dragged` on line `target` (−1: below the last).
    void moveLine(int dragged, int target);
    void clearBasket();
    // Appends a line as it stands (the basket view reads its lines back after its own changes).
    void appendLine(const BasketLine& line) { basket_ << line; }
    // "name,quantity,unit,line index" per line in basket order.
    QStringList resultLines() const;

    QString quantityFormat() const { return format_; }

private:
    TreeModel tree_;
    QStringList lines_;
    QString format_ = QStringLiteral("%4.1f");
    QList<BasketLine> basket_;
    int selected_ = -1;
};
