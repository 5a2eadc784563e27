#pragma once
// The rows of a grid, each kept as its row line until its cells are read or written. A sheet is
// filled with its whole row list at once (setLines): the store shares that list (one reference,
// not one per row) and keeps for each row only a small slot naming its line and number. A row is
// cut into its cells the first time one of them is needed, under the column shape it was filled
// with, so every change of that shape cuts the rows that depend on it first. Only rows that were
// cut, or filled with a line of their own (setLine), carry more than their slot.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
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

    int size() const { return int(slots_.size()); }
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
    QList<QString>& cells(int row) const;
    // The row's cells to read (painting, lookups): a row cut only for reading keeps its line, so
    // the grid still knows it holds that line unchanged.
    const QList<QString>& readCells(int row) const;

    // Fills a row from a row line without cutting it: the data cells become the line's fields as
    // SplitToFields cuts them, those beyond the columns dropped; the first fixed column shows
    // `number` (−1 leaves the fixed cells as they are).
    void setLine(int row, const QString& line, int number);
    // setLine(first + k, lines[k], first + k) for every line (no number without fixed columns),
    // sharing the list itself: the cost does not depend on the lines' text. Lines of an earlier
    // shared list still shown in other rows stay as they are.
    void setLines(int first, const QStringList& lines);
    // Rows from..to−1 that show a line of the shared list have it as their own row line with text:
    // the caller found so under the present column shape (holdsLine was true for these very
    // lines), so holdsLine need not read them again.
    void markOwnLines(int from, int to);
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
    // that line holds more than separators and blanks. A line filled by setLines is read once, the
    // first time this is asked of it.
    bool holdsLine(int row, const QString& line) const;
    // Whether the store still shares this very list (filled by setLines and not since replaced or
    // let go); for tests and measurements.
    bool sharesLines(const QStringList& lines) const
    {
        return sharedRows_ > 0 && shared_.constData() == lines.constData() && shared_.size() == lines.size();
    }

private:
    // The state of a row beyond its slot: a row cut into cells, or holding a line of its own.
    struct Extra {
        std::unique_ptr<QList<QString>> cells; // colCount texts, once cut
        QString line;           // until then: the data cells as the fields of this line
        bool ownLine = false;   // until then: the line is its own row line and not blank
        bool split = false;
        bool readOnly = false;  // cut, but only read since: line and ownLine still hold for its cells
    };
    enum : std::uint8_t { PlainUnknown = 0, PlainYes = 1, PlainNo = 2 };
    // What a row is: `ref` ≥ 0 the line shared_[ref]; NoLine no line; ≤ −2 extras_[−2 − ref].
    // The number is the first fixed column's while the row is not cut (−1: empty; other fixed cells
    // empty).
    static constexpr std::int32_t NoLine = -1;
    struct Slot {
        std::int32_t ref = NoLine;
        std::int32_t number = -1;
        std::int16_t numberWidth = 0;   // right-aligned in this many characters
        std::uint8_t plain = PlainUnknown; // for a shared line: whether it is its own row line
    };
    static bool isShared(const Slot& s) { return s.ref >= 0; }
    static bool hasExtra(const Slot& s) { return s.ref <= -2; }
    Extra& extraOf(const Slot& s) const { return extras_[size_t(-2 - s.ref)]; }
    // The line a row not cut holds (empty for none), and whether it is its own row line.
    const QString& lineOf(const Slot& s) const;
    bool ownLineOf(Slot& s) const;
    // Gives the row an Extra (holding its shared line, if any, as its own).
    Extra& makeExtra(Slot& s) const;
    // Lets go of the row's line and state: the row's data becomes blank, its number stays.
    void release(Slot& s) const;
    void dropShared(Slot& s) const;

    // setLine on a row cut into cells whose fixed cells the line does not replace all: they stay,
    // the data cells are filled from the line. False (nothing done) for a row without such cells.
    bool refillCut(Slot& s, const QString& line, int number);

    void cut(Slot& s) const;
    // Cuts the row and keeps its line beside the cells (readOnly).
    void cutForReading(Slot& s) const;
    // A row cut only for reading becomes an ordinary cut row.
    static void forgetLine(Extra& e)
    {
        e.line = QString();
        e.ownLine = false;
        e.readOnly = false;
    }
    // Cuts every row whose cells depend on the column shape.
    void cutAll();

    // Mutable: reading a cell of a row that still holds its line cuts the line into cells.
    mutable std::vector<Slot> slots_;
    mutable std::vector<Extra> extras_;
    mutable std::vector<std::int32_t> freeExtras_;
    mutable QStringList shared_;    // the list setLines shares, while any row shows one of its lines
    mutable qsizetype sharedRows_ = 0;
    int cols_;
    int fixedCols_;
};
