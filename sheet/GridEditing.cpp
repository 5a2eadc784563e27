// The grid's row and cell operations and the copy buffer they share.
#include "sheet/GridModel.h"

#include "base/TextConv.h"

namespace {

// A string list's Text read back: CR, LF and CR LF end a line; a final line end adds no empty line.
QStringList SplitTextLines(const QString& text)
{
    // Splits the text into lines: "a\r\nb\n" gives ["a","b"], and "a\n\nb" gives ["a","","b"].
    QStringList lines;
    QString cur;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << cur;
            cur.clear();
            // An LF right after a CR is skipped, so CR LF ends only one line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            cur += c;
        }
    }
    // An empty last piece is dropped, so an empty text gives an empty list.
    if (!cur.isEmpty())
        lines << cur;
    return lines;
}

} // namespace

// --- Rows ------------------------------------------------------------------------------------------

bool GridModel::InsertRow(int index)
{
    // The index must be an existing row, so a row can't be appended after the last one this way.
    if (index < 0 || index >= rowCount_)
        return false;
    // A row inserted among the fixed rows changes the headers, and the Qt model's rows start after
    // the fixed rows, so the whole model is reset instead. Inside a bulk update no signal is sent,
    // because endBulk resets.
    const bool reset = index < fixedRows_ && !bulk_;
    if (reset)
        beginResetModel();
    else if (!bulk_)
        beginInsertRows({}, index - fixedRows_, index - fixedRows_);
    rows_.insertBlank(index);
    ++rowCount_;
    if (reset)
        endResetModel();
    else if (!bulk_)
        endInsertRows();
    return true;
}

bool GridModel::DeleteRow(int index)
{
    // At least one data row below the fixed rows is always kept.
    if (index < 0 || index >= rowCount_ || rowCount_ <= fixedRows_ + 1)
        return false;
    const bool reset = index < fixedRows_ && !bulk_;
    if (reset)
        beginResetModel();
    else if (!bulk_)
        beginRemoveRows({}, index - fixedRows_, index - fixedRows_);
    rows_.erase(index);
    --rowCount_;
    if (reset)
        endResetModel();
    else if (!bulk_)
        endRemoveRows();
    // The old current cell and selection are taken before clamping, so announceSelection signals
    // only if the deletion moved them.
    const Cell oc = current_;
    const TGridRect os = Selection();
    clampCurrent();
    announceSelection(oc, os);
    return true;
}

// Each cell is followed by CR LF: ["a","b"] becomes "a\r\nb\r\n", which SplitTextLines reads back
// as ["a","b"].
static QString RowBufferText(const QList<QString>& cells)
{
    QString text;
    for (const QString& c : cells)
        text += c + QStringLiteral("\r\n");
    return text;
}

QString GridModel::rowBufferText(int row) const
{
    return RowBufferText(splitRow(row));
}

QStringList GridModel::copiedRow(qsizetype k) const
{
    // The kept cell lists are used only when they line up with the text buffer and row k's text
    // still matches; a cell holding a line break survives that way. Otherwise the buffer text is
    // split into lines, as after a cell copy, which leaves the lists empty.
    if (copyRows_.size() == copyBuffer_.size() && RowBufferText(copyRows_.at(k)) == copyBuffer_.at(k))
        return copyRows_.at(k);
    return SplitTextLines(copyBuffer_.at(k));
}

void GridModel::RowEdit(RowOp op)
{
    // The open editor's text is committed first, so that copying or deleting sees it.
    CommitEdit();
    const TGridRect s = Selection();
    const int T = s.Top, B = s.Bottom;
    switch (op) {
    case RowOp::Cut:
    case RowOp::Copy:
        copyBuffer_.clear();
        copyRows_.clear();
        for (int r = T; r <= B; ++r) {
            copyRows_ << splitRow(r);
            copyBuffer_ << rowBufferText(r);
        }
        if (op == RowOp::Cut)
            for (int k = T; k <= B; ++k)
                DeleteRow(T);
        break;
    case RowOp::Paste:
        // Rows are inserted at T from the buffer's end backwards, so they keep their order. With a
        // buffer of [x,y], y goes in at T, then x goes in above it.
        for (qsizetype k = copyBuffer_.size() - 1; k >= 0; --k)
            if (InsertRow(T))
                setRows(T, copiedRow(k));
        break;
    case RowOp::Delete:
        for (int k = T; k <= B; ++k)
            DeleteRow(T);
        break;
    case RowOp::Clear:
        // Only the selected cells are emptied; the row count stays the same.
        for (int r = s.Top; r <= s.Bottom; ++r)
            for (int c = s.Left; c <= s.Right; ++c)
                splitRow(r)[c].clear();
        emitCellsChanged(s);
        break;
    case RowOp::InsertOne:
    case RowOp::InsertFive:
        // On the last row there is no existing row after T for InsertRow to insert at, so nothing
        // is inserted.
        if (T >= rowCount_ - 1)
            break;
        for (int k = 0; k < (op == RowOp::InsertOne ? 1 : 5); ++k)
            InsertRow(T + 1);
        // The current cell moves to the first inserted row.
        setCurrent(current_.col, T + 1);
        break;
    default:
        return;   // a tag outside the operations
    }
    Q_EMIT repaintRequested();
}

void GridModel::CellEdit(CellOp op)
{
    CommitEdit();
    const TGridRect s = Selection();
    switch (op) {
    case CellOp::Cut:
    case CellOp::Copy:
        copyBuffer_.clear();
        copyRows_.clear();
        for (int r = s.Top; r <= s.Bottom; ++r) {
            QStringList cells;
            for (int c = s.Left; c <= s.Right; ++c)
                cells << splitRow(r).at(c);
            // Each selected row becomes one comma-joined line; Paste splits the lines again with
            // CommaTextToList. The cleared row lists make a later row paste split these lines at
            // line ends.
            copyBuffer_ << cells.join(u',');
        }
        if (op == CellOp::Copy)
            break;
        // Cut clears the copied cells like Delete and Clear.
        [[fallthrough]];
    case CellOp::Delete:
    case CellOp::Clear:
        for (int r = s.Top; r <= s.Bottom; ++r)
            for (int c = s.Left; c <= s.Right; ++c)
                splitRow(r)[c].clear();
        emitCellsChanged(s);
        break;
    case CellOp::Paste:
        // The paste starts at the selection's top-left cell and is clipped at the last row and
        // column. Three buffered lines pasted at rowCount_-2 write only two rows.
        for (qsizetype k = 0; k < copyBuffer_.size(); ++k) {
            const int r = s.Top + int(k);
            if (r >= rowCount_)
                break;
            const QStringList fields = CommaTextToList(copyBuffer_.at(k));
            for (qsizetype j = 0; j < fields.size(); ++j) {
                const int c = s.Left + int(j);
                if (c >= colCount_)
                    break;
                // Each cell goes through setCells, which skips unchanged text and signals per
                // cell.
                setCells(c, r, fields.at(j));
            }
        }
        break;
    default:
        return;   // a tag outside the operations
    }
    Q_EMIT repaintRequested();
}
