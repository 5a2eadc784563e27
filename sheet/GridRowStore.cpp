#include "sheet/GridRowStore.h"

#include "base/Fields.h"
#include "base/RowLine.h"
#include "sheet/CellText.h"

#include <algorithm>

namespace {

bool IsControl(QChar c)
{
    return c.unicode() <= 32;
}

// TrimControls on a view.
QStringView TrimmedControls(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsControl(s[b]))
        ++b;
    while (e > b && IsControl(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

// Whether the row line of a line's fields over `cols` data columns is the line itself: no
// comment, no line break, no blank at its ends, one field per column, none with a control code at
// its ends.
bool IsPlainRowLine(const QString& line, int cols)
{
    const qsizetype n = line.size();
    if (n == 0)
        return cols == 1;
    const QChar* p = line.constData();
    // A space at an end is a control code of the first or last field; the full-width one is not.
    if (p[0] == u'\u3000' || p[n - 1] == u'\u3000' || cols > FieldCount)
        return false;
    // Most lines hold no code up to "," but the commas: counted in one pass without branches
    // (the compiler vectorises it), the others are looked at one by one below.
    const char16_t* u = reinterpret_cast<const char16_t*>(line.constData());   // utf16() would copy a literal
    unsigned commaCount = 0, others = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned c = u[i];
        commaCount += c == u',';
        others |= c < u',';
    }
    if (!others)
        return commaCount == unsigned(cols - 1);
    int commas = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u',') {
            if (i > start && (IsControl(p[start]) || IsControl(p[i - 1])))
                return false;
            ++commas;
            start = i + 1;
        } else if (c == u'\'' || c == u'\r' || c == u'\n') {
            return false;   // a comment, or a line break the row line turns into a blank
        }
    }
    if (n > start && (IsControl(p[start]) || IsControl(p[n - 1])))
        return false;
    return commas == cols - 1;
}

// Whether a line holds more than separators and blanks of both widths.
bool HasText(const QString& line)
{
    for (QChar c : line)
        if (c != u',' && c != u' ' && c != u'\u3000')
            return true;
    return false;
}

QString NumberText(int number, int width)
{
    return width > 0 ? QStringLiteral("%1").arg(number, width) : QString::number(number);
}

// The data cells (fixedCols .. end) become the line's fields; the ones it has no field for empty.
void FillDataCells(QList<QString>& cells, int fixedCols, const QString& line)
{
    const int cols = int(cells.size()) - fixedCols;
    const int n = std::min(cols, FieldCount);
    int j = 0;
    if (!line.isEmpty()) {
        RowLineFields fields(RowLineBody(line));
        for (; j < n && !fields.atEnd(); ++j)
            cells[fixedCols + j] = fields.next().toString();
    }
    for (; j < cols; ++j)
        cells[fixedCols + j].clear();
}

} // namespace

GridRowStore::GridRowStore(int rows, int cols, int fixedCols) : rows_(size_t(rows)), cols_(cols), fixedCols_(fixedCols) {}

void GridRowStore::resize(int rows)
{
    // Each dropped row releases its line.
    constexpr size_t ahead = 8;
    for (size_t r = size_t(rows); r < rows_.size(); ++r) {
        if (r + ahead < rows_.size())
            PrefetchLine(rows_[r + ahead].line);
        rows_[r].line = QString();
    }
    rows_.resize(size_t(rows));   // blank rows: no line, no number
}

void GridRowStore::insertBlank(int index)
{
    rows_.insert(rows_.begin() + index, Row{});
}

void GridRowStore::erase(int index)
{
    rows_.erase(rows_.begin() + index);
}

void GridRowStore::cut(Row& r) const
{
    QList<QString> cells(cols_);
    if (fixedCols_ > 0 && r.number >= 0)
        cells[0] = NumberText(r.number, r.numberWidth);
    FillDataCells(cells, fixedCols_, r.line);
    r.cells = std::make_unique<QList<QString>>(std::move(cells));
    forgetLine(r);
    r.split = true;
}

void GridRowStore::cutForReading(Row& r) const
{
    QString line = r.line;
    const bool ownLine = r.ownLine;
    cut(r);
    r.line = std::move(line);
    r.ownLine = ownLine;
    r.readOnly = true;
}

void GridRowStore::cutAll()
{
    for (Row& r : rows_) {
        // A row without line and number is blank under any shape.
        if (!r.split && (!r.line.isEmpty() || r.number >= 0))
            cut(r);
        // Under another shape the line may no longer be the row's line.
        else if (r.readOnly)
            forgetLine(r);
    }
}

void GridRowStore::setColCount(int cols)
{
    cutAll();
    for (Row& r : rows_)
        if (r.split)
            r.cells->resize(cols);
    cols_ = cols;
}

void GridRowStore::setFixedCols(int fixedCols)
{
    cutAll();
    fixedCols_ = fixedCols;
}

void GridRowStore::removeColumn(int col)
{
    cutAll();
    for (Row& r : rows_)
        if (r.split)
            r.cells->removeAt(col);
    --cols_;
}

void GridRowStore::setLine(int row, const QString& line, int number)
{
    Row& r = rows_[size_t(row)];
    if (fixedCols_ == 0)
        number = -1;
    if (r.split) {
        // Fixed cells the line does not replace stay; only a row without any can drop its cells.
        bool keepFixed = false;
        for (int k = number >= 0 ? 1 : 0; k < fixedCols_; ++k)
            keepFixed = keepFixed || !r.cells->at(k).isEmpty();
        if (keepFixed) {
            if (r.readOnly)
                forgetLine(r);
            if (number >= 0)
                (*r.cells)[0] = NumberText(number, 0);
            FillDataCells(*r.cells, fixedCols_, line);
            return;
        }
        r.cells.reset();
        r.split = false;
        r.readOnly = false;
        r.number = -1;
    }
    r.line = line;
    // Looked at now, while the text is at hand: merging the sheet back can then skip it.
    r.ownLine = HasText(line) && IsPlainRowLine(line, cols_ - fixedCols_);
    if (number >= 0) {
        r.number = number;
        r.numberWidth = 0;
    }
}

void GridRowStore::setNumber(int row, int number, int width)
{
    Row& r = rows_[size_t(row)];
    if (!r.split && fixedCols_ > 0 && number >= 0 && width >= 0 && width <= 255) {
        r.number = number;
        r.numberWidth = qint16(width);
    } else {
        cells(row)[0] = NumberText(number, width);
    }
}

void GridRowStore::clearData(int row)
{
    Row& r = rows_[size_t(row)];
    if (!r.split) {
        r.line = QString();
        r.ownLine = false;
        return;
    }
    if (r.readOnly)
        forgetLine(r);
    for (int c = fixedCols_; c < cols_; ++c)
        (*r.cells)[c].clear();
}

QString GridRowStore::rowLine(int row) const
{
    const Row& r = rows_[size_t(row)];
    const int cols = cols_ - fixedCols_;
    QString line;
    if (r.split) {
        for (int c = fixedCols_; c < cols_; ++c) {
            if (c > fixedCols_)
                line += u',';
            AppendNoLineBreaks(line, TrimmedControls(r.cells->at(c)));
        }
        return line;
    }
    // Lines kept as they were written mostly are their own row line: share the text.
    if (r.ownLine || IsPlainRowLine(r.line, cols))
        return r.line;
    line.reserve(r.line.size() + cols);
    const int n = std::min(cols, FieldCount);
    RowLineFields fields(RowLineBody(r.line));
    for (int j = 0; j < cols; ++j) {
        if (j > 0)
            line += u',';
        if (j < n && !fields.atEnd())
            AppendNoLineBreaks(line, TrimmedControls(fields.next()));
    }
    return line;
}

bool GridRowStore::isBlank(int row) const
{
    const Row& r = rows_[size_t(row)];
    if (r.split) {
        for (int c = fixedCols_; c < cols_; ++c)
            if (!r.cells->at(c).isEmpty())
                return false;
        return true;
    }
    if (r.line.isEmpty())
        return true;
    // Blank when the fields that reach a column hold nothing but their separators.
    const int n = std::min(cols_ - fixedCols_, FieldCount);
    int commas = 0;
    for (QChar c : RowLineBody(r.line)) {
        if (c != u',')
            return false;
        if (++commas == n)
            return true;
    }
    return true;
}

QString GridRowStore::firstFixedText(int row) const
{
    const Row& r = rows_[size_t(row)];
    if (!r.split)
        return r.number >= 0 ? NumberText(r.number, r.numberWidth) : QString();
    return r.cells->at(0);
}
