#pragma once
// The item master in memory: its lines, lookups by name and category, item records, row amounts
// and the two operations that carry stock between sheets and the master.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Fields of an item line.
namespace MasterField {
enum : int {
    Check = 0, Name = 1, Reading = 2, Category = 3, Unit = 4, Spec = 5, Price = 6,
    ReorderPoint = 7, OrderQty = 8, Stock = 9, SupplierA = 10, SupplierB = 11, Remark = 12,
    Count = 13
};
}

// The item lines, one text per line, in file order.
extern QStringList MasterList;
// The item names of a list of lines, kept as places in those lines (which it shares) rather than
// as texts of their own.
class LineFieldIndex {
public:
    qsizetype size() const { return spans_.size(); }
    bool isEmpty() const { return spans_.isEmpty(); }
    QStringView view(qsizetype i) const
    {
        const Span& s = spans_.at(i);
        return QStringView(lines_.at(i)).sliced(s.start, s.length);
    }
    QString at(qsizetype i) const { return view(i).toString(); }
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    void clear()
    {
        lines_.clear();
        spans_.clear();
    }
    // Field `field` of every line of lines.
    void build(const QStringList& lines, int field);
    // The same, built by a caller that goes over the lines itself: start, add every line of
    // `lines` in turn, then finish with them.
    void start(qsizetype count);
    void add(QStringView line, int field);
    void finish(const QStringList& lines);

private:
    // Half the size of two qsizetypes: one per item of the master.
    struct Span {
        qint32 start = 0;
        qint32 length = 0;
    };
    QStringList lines_;
    QList<Span> spans_;
};

// The item name of every line of MasterList, rebuilt by RebuildMasterNameIndex.
extern LineFieldIndex MasterNameIndex;
// Set by SaveMasterList: the item master screen reloads its rows from the file when it is shown
// next, and clears the flag.
extern bool MasterReloadPending;

// The record the sheets and the search dialog take from one item line; texts cut to their byte
// limits at whole characters.
struct ItemRecord {
    QString Reading;     // 10 bytes
    QString ItemName;    // 40 bytes
    QString Category;    // 30 bytes
    QString Spare;       // 8 bytes, always empty
    QString CategoryNo;  // 5 bytes: position of the category in the tree
    QString Unit;        // 8 bytes
    QString Spec;        // 8 bytes
    QString Price;       // 8 bytes
    QString Stock;       // 8 bytes, blanks at both ends removed
    int LineIndex = -1;  // index of the line in MasterList
    int Level = 0;       // level of the category node

    bool operator==(const ItemRecord&) const = default;
};

struct CategoryPlace {
    QString position;    // decimal text, empty for an empty tree
    int level = 0;
};

// Fills MasterList from MasterFile. A missing or undecodable file changes nothing and returns
// false with the error. A line with more separators than a line can hold is loaded as it is and
// named in `message` as a warning; apostrophes inside fields are read as "’" (KeepApostrophesAsText)
// and `message` says in how many lines.
bool LoadMasterList(QString* message = nullptr);
// Writes MasterList to MasterFile and asks the item master screen to reload; empty text on success.
QString SaveMasterList();
// Called after every successful SaveMasterList (the item master screen listens).
void SetMasterSavedHook(std::function<void()> hook);

// Builds the name index of MasterList (MasterNameIndex and FindItem's lookups); keeps it when the
// lines are those it was built from.
void RebuildMasterNameIndex();
// Whether MasterList holds exactly the lines last read from or written to MasterFile; if so,
// apostrophes receives the number of lines whose apostrophes that read turned into "’".
bool MasterListHoldsFile(int* apostrophes = nullptr);
// The first line whose item name equals name, letter case ignored; -1 when none (and for an
// empty name, which is no item).
int FindItem(const QString& name);
ItemRecord GetItemRecord(int index);
// The record of an item line that is not (or not yet) in MasterList; LineIndex := index.
ItemRecord ItemRecordOfLine(const QString& line, int index);
// The first node of the category tree whose text equals name exactly, or the last node.
CategoryPlace FindCategory(const QString& name);
// price × quantity as "%8.0f", rounded as the number formats round (RoundHalfUp); empty when
// the product is 0.
QString AmountText(const QString& price, const QString& quantity);

// Renews stocktake lines from the master (name, category, stock, unit, price; the check mark
// asked for when askCheck is set). Lines whose item is not in the master stay as they are.
void MasterStockToRows(QStringList& sheetLines, bool askCheck);
// Writes quantities of confirmation lines (comma text: item 2 the name, item 3 the quantity) into
// the master stock: mode 1 replaces it, mode 2 adds to it. Saves the master; returns its error.
QString RowsToMasterStock(int mode, const QStringList& lines);

// A floating value in the number format "%" + fmt (fmt as OrderQtyFormat holds it: flags, width,
// precision and one of f, g, e, n, m). A format that is none of these gives the general format.
QString FormatQuantity(const QString& fmt, double value);

// Empties the master and its index (tests, data reset).
void ResetItemMaster();
