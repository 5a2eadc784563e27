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

GridRowStore::GridRowStore(int rows, int cols, int fixedCols) : slots_(size_t(rows)), cols_(cols), fixedCols_(fixedCols) {}

const QString& GridRowStore::lineOf(const Slot& s) const
{
    static const QString none;
    if (isShared(s))
        return shared_.at(s.ref);
    if (hasExtra(s))
        return extraOf(s).line;
    return none;
}

bool GridRowStore::ownLineOf(Slot& s) const
{
    if (isShared(s)) {
        // Looked at once, the first time it matters: filling reads no line.
        if (s.plain == PlainUnknown) {
            const QString& line = shared_.at(s.ref);
            s.plain = HasText(line) && IsPlainRowLine(line, cols_ - fixedCols_) ? PlainYes : PlainNo;
        }
        return s.plain == PlainYes;
    }
    return hasExtra(s) && extraOf(s).ownLine;
}

GridRowStore::Extra& GridRowStore::makeExtra(Slot& s) const
{
    std::int32_t index;
    if (!freeExtras_.empty()) {
        index = freeExtras_.back();
        freeExtras_.pop_back();
    } else {
        index = std::int32_t(extras_.size());
        extras_.emplace_back();
    }
    Extra& e = extras_[size_t(index)];
    if (isShared(s)) {
        e.line = shared_.at(s.ref);
        e.ownLine = ownLineOf(s);
        dropShared(s);
    }
    s.ref = -2 - index;
    return e;
}

void GridRowStore::dropShared(Slot& s) const
{
    s.ref = NoLine;
    s.plain = PlainUnknown;
    // The last row showing the list lets go of it: the sheet's own list is no longer shared.
    if (--sharedRows_ == 0)
        shared_ = QStringList();
}

void GridRowStore::release(Slot& s) const
{
    if (isShared(s)) {
        dropShared(s);
    } else if (hasExtra(s)) {
        const std::int32_t index = -2 - s.ref;
        extras_[size_t(index)] = Extra();
        s.ref = NoLine;
        if (freeExtras_.size() + 1 == extras_.size()) {
            extras_.clear();
            freeExtras_.clear();
        } else {
            freeExtras_.push_back(index);
        }
    }
}

void GridRowStore::resize(int rows)
{
    // Each dropped row releases its line; a shared line is only counted off.
    for (size_t r = size_t(rows); r < slots_.size(); ++r)
        if (slots_[r].ref != NoLine)
            release(slots_[r]);
    slots_.resize(size_t(rows));   // blank rows: no line, no number
}

void GridRowStore::insertBlank(int index)
{
    slots_.insert(slots_.begin() + index, Slot{});
}

void GridRowStore::erase(int index)
{
    release(slots_[size_t(index)]);
    slots_.erase(slots_.begin() + index);
}

QList<QString>& GridRowStore::cells(int row) const
{
    Slot& s = slots_[size_t(row)];
    if (!hasExtra(s) || !extraOf(s).split)
        cut(s);
    else if (extraOf(s).readOnly)
        forgetLine(extraOf(s));
    return *extraOf(s).cells;
}

const QList<QString>& GridRowStore::readCells(int row) const
{
    Slot& s = slots_[size_t(row)];
    if (!hasExtra(s) || !extraOf(s).split)
        cutForReading(s);
    return *extraOf(s).cells;
}

void GridRowStore::cut(Slot& s) const
{
    QList<QString> cells(cols_);
    if (fixedCols_ > 0 && s.number >= 0)
        cells[0] = NumberText(s.number, s.numberWidth);
    if (!hasExtra(s))
        makeExtra(s);
    Extra& e = extraOf(s);
    FillDataCells(cells, fixedCols_, e.line);
    e.cells = std::make_unique<QList<QString>>(std::move(cells));
    forgetLine(e);
    e.split = true;
}

void GridRowStore::cutForReading(Slot& s) const
{
    if (!hasExtra(s))
        makeExtra(s);
    QString line = extraOf(s).line;
    const bool ownLine = extraOf(s).ownLine;
    cut(s);
    Extra& e = extraOf(s);
    e.line = std::move(line);
    e.ownLine = ownLine;
    e.readOnly = true;
}

void GridRowStore::cutAll()
{
    for (Slot& s : slots_) {
        if (hasExtra(s) && extraOf(s).split) {
            // Under another shape the line may no longer be the row's line.
            if (extraOf(s).readOnly)
                forgetLine(extraOf(s));
        } else if (!lineOf(s).isEmpty() || s.number >= 0) {
            // A row without line and number is blank under any shape.
            cut(s);
        }
    }
}

void GridRowStore::setColCount(int cols)
{
    cutAll();
    for (Extra& e : extras_)
        if (e.split)
            e.cells->resize(cols);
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
    for (Extra& e : extras_)
        if (e.split)
            e.cells->removeAt(col);
    --cols_;
}

bool GridRowStore::refillCut(Slot& s, const QString& line, int number)
{
    Extra& e = extraOf(s);
    // Fixed cells the line does not replace stay; only a row without any can drop its cells.
    bool keepFixed = false;
    for (int k = number >= 0 ? 1 : 0; k < fixedCols_; ++k)
        keepFixed = keepFixed || !e.cells->at(k).isEmpty();
    if (!keepFixed)
        return false;
    if (e.readOnly)
        forgetLine(e);
    if (number >= 0)
        (*e.cells)[0] = NumberText(number, 0);
    FillDataCells(*e.cells, fixedCols_, line);
    return true;
}

void GridRowStore::setLine(int row, const QString& line, int number)
{
    Slot& s = slots_[size_t(row)];
    if (fixedCols_ == 0)
        number = -1;
    if (hasExtra(s) && extraOf(s).split) {
        if (refillCut(s, line, number))
            return;
        release(s);
        s.number = -1;
    } else if (isShared(s)) {
        release(s);
    }
    Extra& e = hasExtra(s) ? extraOf(s) : makeExtra(s);
    e.line = line;
    // Looked at now, while the text is at hand: merging the sheet back can then skip it.
    e.ownLine = HasText(line) && IsPlainRowLine(line, cols_ - fixedCols_);
    if (number >= 0) {
        s.number = number;
        s.numberWidth = 0;
    }
}

void GridRowStore::setLines(int first, const QStringList& lines)
{
    const qsizetype n = lines.size();
    if (n == 0)
        return;
    const qsizetype end = first + n;
    if (sharedRows_ > 0 && !(shared_.constData() == lines.constData() && shared_.size() == n)) {
        // Rows outside the range that still show a line of another list keep it as their own;
        // those inside are filled again below.
        for (qsizetype r = 0; r < qsizetype(slots_.size()) && sharedRows_ > 0; ++r) {
            Slot& s = slots_[size_t(r)];
            if (!isShared(s))
                continue;
            if (r >= first && r < end)
                dropShared(s);
            else
                makeExtra(s);
        }
    }
    if (sharedRows_ == 0)
        shared_ = lines;
    for (qsizetype k = 0; k < n; ++k) {
        Slot& s = slots_[size_t(first + k)];
        const int number = fixedCols_ > 0 ? int(first + k) : -1;
        if (hasExtra(s)) {
            if (extraOf(s).split && refillCut(s, lines.at(k), number))
                continue;
            if (extraOf(s).split)
                s.number = -1;
            release(s);
        }
        // A row already showing a line of this list is counted already.
        if (!isShared(s))
            ++sharedRows_;
        s.ref = std::int32_t(k);
        s.plain = PlainUnknown;
        if (number >= 0) {
            s.number = number;
            s.numberWidth = 0;
        }
    }
}

void GridRowStore::markOwnLines(int from, int to)
{
    for (int r = std::max(from, 0); r < to && r < size(); ++r)
        if (isShared(slots_[size_t(r)]))
            slots_[size_t(r)].plain = PlainYes;
}

void GridRowStore::setNumber(int row, int number, int width)
{
    Slot& s = slots_[size_t(row)];
    if (!(hasExtra(s) && extraOf(s).split) && fixedCols_ > 0 && number >= 0 && width >= 0 && width <= 255) {
        s.number = number;
        s.numberWidth = std::int16_t(width);
    } else {
        cells(row)[0] = NumberText(number, width);
    }
}

void GridRowStore::clearData(int row)
{
    Slot& s = slots_[size_t(row)];
    if (!hasExtra(s) || !extraOf(s).split) {
        release(s);   // the number stays
        return;
    }
    Extra& e = extraOf(s);
    if (e.readOnly)
        forgetLine(e);
    for (int c = fixedCols_; c < cols_; ++c)
        (*e.cells)[c].clear();
}

QString GridRowStore::rowLine(int row) const
{
    Slot& s = slots_[size_t(row)];
    const int cols = cols_ - fixedCols_;
    QString line;
    if (hasExtra(s) && extraOf(s).split) {
        const QList<QString>& cells = *extraOf(s).cells;
        for (int c = fixedCols_; c < cols_; ++c) {
            if (c > fixedCols_)
                line += u',';
            AppendNoLineBreaks(line, TrimmedControls(cells.at(c)));
        }
        return line;
    }
    const QString& held = lineOf(s);
    // Lines kept as they were written mostly are their own row line: share the text.
    if (ownLineOf(s) || IsPlainRowLine(held, cols))
        return held;
    line.reserve(held.size() + cols);
    const int n = std::min(cols, FieldCount);
    RowLineFields fields(RowLineBody(held));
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
    const Slot& s = slots_[size_t(row)];
    if (hasExtra(s) && extraOf(s).split) {
        const QList<QString>& cells = *extraOf(s).cells;
        for (int c = fixedCols_; c < cols_; ++c)
            if (!cells.at(c).isEmpty())
                return false;
        return true;
    }
    const QString& line = lineOf(s);
    if (line.isEmpty())
        return true;
    // Blank when the fields that reach a column hold nothing but their separators.
    const int n = std::min(cols_ - fixedCols_, FieldCount);
    int commas = 0;
    for (QChar c : RowLineBody(line)) {
        if (c != u',')
            return false;
        if (++commas == n)
            return true;
    }
    return true;
}

QString GridRowStore::firstFixedText(int row) const
{
    const Slot& s = slots_[size_t(row)];
    if (hasExtra(s) && extraOf(s).split)
        return extraOf(s).cells->at(0);
    return s.number >= 0 ? NumberText(s.number, s.numberWidth) : QString();
}

bool GridRowStore::holdsLine(int row, const QString& line) const
{
    Slot& s = slots_[size_t(row)];
    if (isShared(s)) {
        const QString& held = shared_.at(s.ref);
        return held.constData() == line.constData() && held.size() == line.size() && ownLineOf(s);
    }
    if (!hasExtra(s))
        return false;
    const Extra& e = extraOf(s);
    return (!e.split || e.readOnly) && e.ownLine && e.line.constData() == line.constData() &&
           e.line.size() == line.size();
}
