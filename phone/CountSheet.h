#pragma once
// What a phone may see and change of a sheet: its categories, the items of one category with
// their counts, and one count at a time. The count server knows the sheet only through this, so it
// is tested without any screen.
#include <QList>
#include <QString>

struct CountCategory {
    int node = 0;     // the node of the sheet's category tree
    QString name;
    int level = 0;    // depth below the root (top categories 1)
};

struct CountItem {
    QString id;       // stable while the sheet keeps the row: category, name and occurrence
    QString name;
    QString unit;
    QString count;    // the count column's text
    bool checked = false;
};

enum class CountResult {
    Applied,
    UnknownItem,      // no row of the sheet has that id
    BadCount,         // not a count the count column takes
    Closed,           // the sheet is not open
};

class CountSheet {
public:
    virtual ~CountSheet() = default;
    // Every category below the root, in tree order.
    virtual QList<CountCategory> categories() = 0;
    // The named rows of category node `node` (its sub-categories included) in sheet order; false
    // when there is no such category.
    virtual bool items(int node, QList<CountItem>& out) = 0;
    // Puts a count into the row as typing it into the count column and pressing Enter does; with
    // Applied, `after` (when given) receives the row as it is then.
    virtual CountResult applyCount(const QString& id, const QString& count, CountItem* after) = 0;
    // Grows whenever something a phone shows may have changed.
    virtual quint64 version() = 0;
};

// A count a phone may send: empty (the count is cleared, as an empty cell and Enter do), or up to
// nine digits with at most three decimals ("12", "0.5", "2.25").
bool IsCountText(const QString& text);
