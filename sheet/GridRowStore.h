#pragma once
// The rows of a grid, each kept as its row line until its cells are read or written. A sheet is
// filled line by line (setLine) for little more than the lines themselves; a row is cut into its
// cells the first time one of them is needed, under the column shape it was filled with, so every
// change of that shape cuts the rows that depend on it first.
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// Asks the processor for a line's text ahead of reading it. The lines of a sheet lie scattered in
// memory; a pass over many of them calls this a few lines ahead instead of waiting on each.
inline void PrefetchLine(const QString& line)
{
#if defined(__GNUC__)
    const char* p = reinterpret_cast<const char*>(line.constData());
    __builtin_prefetch(p - 16);   // the shared header with the reference count
    __builtin_prefetch(p + 48);
#else
    (void)line;
#endif
}

class GridRowStore {
public:
    // `cols` cells per row, the first `fixedCols` of them fixed (the number column is the first).
    GridRowStore(int rows, int cols, int fixedCols);

    int size() const { return int(rows_.size()); }
    // Added rows are blank; dropped rows release their lines.
    void resize(int rows);
    void insertBlank(int index);
    void erase(int index);

    // The column shape. Each change cuts the rows that still hold a line or a number first.
    int colCount() const { return cols_; }
    int fixedCols() const { return fixedCols_; }
    void setColCount(int cols);
    void setFixedCols(int fixedCols);
    // Removes column `col` from every row.
    void removeColumn(int col);

    // The row's cells (colCount texts) to change; cuts a row that still holds its line, and lets
    // go of the line of a row that was only read.
    QList<QString>& cells(int row) const
    {
        Row& r = rows_[size_t(row)];
        if (!r.split)
            cut(r);
        else if (r.readOnly)
            forgetLine(r);
        return *r.cells;
    }
    // The row's cells to read (painting, lookups): a row cut only for reading keeps its line, so
    // the grid still knows it holds that line unchanged.
    const QList<QString>& readCells(int row) const
    {
        Row& r = rows_[size_t(row)];
        if (!r.split)
            cutForReading(r);
        return *r.cells;
    }

    // Fills a row from a row line without cutting it: the data cells become the line's fields as
    // SplitToFields cuts them, those beyond the columns dropped; the first fixed column shows
    // `number` (−1 leaves the fixed cells as they are).
    void setLine(int row, const QString& line, int number);
    // The first fixed column shows `number` (≥ 0) right-aligned in `width` characters.
    void setNumber(int row, int number, int width);
    // Empties the data cells.
    void clearData(int row);
    // The data cells each trimmed of the codes 0–32, line breaks inside turned into blanks, and
    // joined by ","; whether every data cell is empty. Neither cuts a row that still holds its line.
    QString rowLine(int row) const;
    bool isBlank(int row) const;
    // The first fixed column's text, without cutting a row that still holds its line.
    QString firstFixedText(int row) const;
    // Whether a row still holds this very text (shared, not an equal copy) as its row line, and
    // that line holds more than separators and blanks. Reads no text.
    bool holdsLine(int row, const QString& line) const
    {
        const Row& r = rows_[size_t(row)];
        return (!r.split || r.readOnly) && r.ownLine && r.line.constData() == line.constData() &&
               r.line.size() == line.size();
    }

private:
    // Most rows of a long sheet are never cut: their cells live apart, so an uncut row costs
    // little more than its shared line.
    struct Row {
        std::unique_ptr<QList<QString>> cells; // colCount texts, once cut
        QString line;           // until then: the data cells as the fields of this line
        int number = -1;        // until then: the first fixed column's number (−1: empty; other fixed cells empty)
        qint16 numberWidth = 0; // right-aligned in this many characters
        bool ownLine : 1 = false;  // until then: the line is its own row line and not blank
        bool split : 1 = false;
        bool readOnly : 1 = false; // cut, but only read since: line and ownLine still hold for its cells
    };
    void cut(Row& r) const;
    // Cuts the row and keeps its line beside the cells (readOnly).
    void cutForReading(Row& r) const;
    // A row cut only for reading becomes an ordinary cut row.
    static void forgetLine(Row& r)
    {
        r.line = QString();
        r.ownLine = false;
        r.readOnly = false;
    }
    // Cuts every row whose cells depend on the column shape.
    void cutAll();

    // Mutable: reading a cell of a row that still holds its line cuts the line into cells.
    mutable std::vector<Row> rows_;
    int cols_;
    int fixedCols_;
};
