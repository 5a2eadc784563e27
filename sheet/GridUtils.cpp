/*
 * Helpers around a GridModel: they turn its data rows into row lines or comma text and back,
 * number, clear, select and sort rows, copy and paste cells through the clipboard, import
 * clipboard rows into chosen columns, and save and load column widths as comma-joined settings.
 * Most of them call CommitEdit first, so text still being typed into a cell is part of what they
 * read or overwrite. LastUsedRow bounds what the exports and whole-grid selections cover.
 * ClipboardCells is the one TAB-text parser; the paste, import and first-line helpers all build on
 * its rows.
 */
#include "sheet/GridUtils.h"

#include "base/Fields.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "base/TextConv.h"
#include "sheet/CellText.h"
#include "dialogs/PselDataSetF.h"
#include "sheet/GridModel.h"
#include "sheet/SGridEx.h"

#include <QClipboard>
#include <QCollator>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTreeView>
#include <algorithm>
#include <numeric>

QString RowLine(const GridModel& grid, int row)
{
    return grid.rowLine(row);
}

bool IsBlankRow(const GridModel& grid, int row)
{
    return grid.isBlankRow(row);
}

// Scans upward from the bottom and stops at the first row that is not blank. When every data row
// is blank it returns FixedRows() - 1, so loops from FixedRows() to `last` run zero times: one
// fixed row and an empty grid give 0.
int LastUsedRow(const GridModel& grid)
{
    for (int r = grid.RowCount() - 1; r >= grid.FixedRows(); --r)
        if (!IsBlankRow(grid, r))
            return r;
    return grid.FixedRows() - 1;
}

void GridToList(GridModel& grid, QStringList& list)
{
    grid.CommitEdit();
    list.clear();
    const int last = LastUsedRow(grid);
    // `last` can be FixedRows() - 1, hence the max with 0. Blank rows between used rows still
    // become (blank) lines, so row positions survive a round trip.
    list.reserve(std::max(0, last - grid.FixedRows() + 1));
    for (int r = grid.FixedRows(); r <= last; ++r)
        list << RowLine(grid, r);
}

void ListToGrid(GridModel& grid, const QStringList& list)
{
    const int r0 = grid.FixedRows();
    const int n = int(list.size());
    // An empty list empties the data cells but leaves the row count as it is.
    if (n == 0) {
        ClearGrid(grid);
        return;
    }
    grid.beginBulk();
    // Short lists get MinRows data rows. Otherwise 2 * r0 + n leaves r0 spare rows below the
    // lines, e.g. r0 = 1 and n = 500 give 502 rows when 501 is not below MinRows.
    grid.setRowCount(r0 + n < MinRows ? r0 + MinRows : 2 * r0 + n);
    // The rows share the list; a row is cut into cells when it is shown or edited. A line
    // replaces every data cell of its row, so only the rows below the lines are cleared.
    grid.setRowLines(r0, list);
    for (int r = r0 + n; r < grid.RowCount(); ++r)
        grid.clearRowData(r);
    grid.endBulk();
}

void GridToCommaList(GridModel& grid, QStringList& list)
{
    grid.CommitEdit();
    list.clear();
    const int last = LastUsedRow(grid);
    for (int r = grid.FixedRows(); r <= last; ++r) {
        // A quoted line break would still split the line in its file.
        QStringList cells = grid.rowCells(r);
        // ListToCommaText can quote a cell's line break, but a line break inside a quote would
        // still split the line in the file, so it is turned into a blank first.
        for (QString& c : cells)
            c = LineBreaksToBlanks(c);
        list << ListToCommaText(cells);
    }
}

void CommaListToGrid(GridModel& grid, const QStringList& list, int minRows)
{
    grid.beginBulk();
    // The grid grows to hold every line but never shrinks below minRows. ClearGrid then empties
    // data that lines do not reach.
    grid.setRowCount(std::max(minRows, grid.FixedRows() + int(list.size())));
    ClearGrid(grid);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QStringList items = CommaTextToList(list.at(i));
        QList<QString>& cells = grid.rowCells(grid.FixedRows() + int(i));
        // Items beyond the row's cell count are dropped, and cells past the last item keep the
        // blank ClearGrid left.
        for (qsizetype c = 0; c < items.size() && c < cells.size(); ++c)
            cells[c] = items.at(c);
    }
    NumberRows(grid);
    grid.endBulk();
}

void NumberRows(GridModel& grid)
{
    grid.beginBulk();
    // Starts at row 1, not at FixedRows(), and right-aligns each number in 3 characters: row 7
    // shows "  7".
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.setRowNumber(r, r, 3);
    grid.endBulk();
}

void ClearGrid(GridModel& grid)
{
    grid.beginBulk();
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        grid.clearRowData(r);
    grid.endBulk();
}

void SelectRows(GridModel& grid, bool all)
{
    const TGridRect s = grid.Selection();
    const int top = all ? grid.FixedRows() : s.Top;
    // With `all`, the range runs from the first data row to the last used one, and to at least one
    // row on an empty grid. Otherwise only the selection's top row is taken. The columns are
    // always the data columns.
    const int bottom = all ? std::max(LastUsedRow(grid), grid.FixedRows()) : s.Top;
    grid.setSelection(TGridRect{grid.FixedCols(), top, grid.ColCount() - 1, bottom});
}

void SelectAllRows(GridModel& grid, bool all)
{
    const TGridRect s = grid.Selection();
    const int top = all ? grid.FixedRows() : s.Top;
    const int bottom = all ? std::max(LastUsedRow(grid), grid.FixedRows()) : s.Top;
    // Same rows as SelectRows, but the selection keeps its own left and right columns.
    grid.setSelection(TGridRect{s.Left, top, s.Right, bottom});
}

TypedText FillColumn(GridModel& grid, int col, const QString& text)
{
    grid.CommitEdit();
    // One line of text: a line break would split the row's line in its file.
    const TypedText guarded = FilterTypedText(grid, col, text);
    const TGridRect s = grid.Selection();
    for (int r = s.Top; r <= s.Bottom; ++r)
        grid.setCells(col, r, guarded.text);
    return guarded;
}

void SortByColumn(GridModel& grid, int col)
{
    grid.CommitEdit();
    int top = grid.FixedRows(), bottom = LastUsedRow(grid);
    const TGridRect s = grid.Selection();
    // A selection spanning more than one row is sorted on its own. Otherwise the range runs from
    // the first data row to the last used one. Fewer than two rows, or a column out of range,
    // leave the grid untouched.
    if (s.Bottom > s.Top) {
        top = s.Top;
        bottom = s.Bottom;
    }
    if (bottom <= top || col < 0 || col >= grid.ColCount())
        return;
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int n = bottom - top + 1;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(n));
    for (int r = top; r <= bottom; ++r) {
        QString key = TrimBlanks(TrimControls(grid.rowCells(r).at(col)));
        // Keys that start with an ASCII digit are sorted by value rather than by text: 5 and 12
        // become the text of 1000005 and 1000012, so 5 comes before 12, where their own text would
        // put "12" first.
        if (!key.isEmpty() && IsAsciiDigit(key.at(0)))
            key = FloatText(ParseFloat(key) + 1000000.0);
        // Case folded first: not every collation backend honours case insensitivity.
        keys.push_back(collator.sortKey(key.toCaseFolded()));
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes with stable_sort keeps rows with equal keys in their present order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    // Every row's cells are copied out before any row is written back. Writing in place would
    // overwrite rows that have not been read yet.
    QList<QList<QString>> rows;
    rows.reserve(n);
    for (int i : order)
        rows << grid.rowCells(top + i);
    grid.beginBulk();
    for (int i = 0; i < n; ++i)
        grid.rowCells(top + i) = rows.at(i);
    grid.endBulk();
}

QPoint CellScreenPoint(TSGridEx& grid, int col, int row)
{
    // The row is made current before its rectangle is taken, and the rectangle's centre is mapped
    // from viewport to screen coordinates.
    grid.grid().setRow(row);
    const QRect r = grid.cellRect(col, row);
    return grid.viewport()->mapToGlobal(r.center());
}

// --- Clipboard --------------------------------------------------------------------------------------

bool ClipboardHasText()
{
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    return m && m->hasText();
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString CellsClipboardText(GridModel& grid, quint64 columnBits, bool wholeRows)
{
    grid.CommitEdit();
    const TGridRect s = grid.Selection();
    // wholeRows takes every column but still only the selected rows.
    const int left = wholeRows ? 0 : s.Left, right = wholeRows ? grid.ColCount() - 1 : s.Right;
    QString text;
    for (int r = s.Top; r <= s.Bottom; ++r) {
        // A columnBits of 0 takes every column. Otherwise bit c takes column c, so columns 64 and
        // up are never taken. Each taken cell is followed by a TAB, so a row ends in TAB and CRLF.
        for (int c = left; c <= right; ++c)
            if (columnBits == 0 || (c < 64 && (columnBits >> c) & 1u)) {
                // A line break inside a cell would end the clipboard row there.
                AppendNoLineBreaks(text, grid.Cells(c, r));
                text += u'\t';
            }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void CopyCellsToClipboard(GridModel& grid, quint64 columnBits, bool wholeRows, bool showMessage)
{
    SetClipboardText(CellsClipboardText(grid, columnBits, wholeRows));
    if (showMessage)
        InfoBox(QStringLiteral(u"選択範囲の項目を\nｸﾘｯﾌﾟﾎﾞ-ﾄﾞにｺﾋﾟ-しました。"));
}

// Splits text into rows at CR, LF or CRLF and into cells at TAB: "a\tb\r\nc" gives [[a, b], [c]].
// With firstRowOnly it returns right after the first row that ends in a line break.
QList<QStringList> ClipboardCells(const QString& text, bool firstRowOnly)
{
    QList<QStringList> rows;
    QStringList row;
    const qsizetype n = text.size();
    auto isEnd = [&](qsizetype k) {
        return k >= n || text[k] == u'\t' || text[k] == u'\r' || text[k] == u'\n';
    };
    qsizetype i = 0;
    while (i < n) {
        QString value;
        bool quoted = false;
        if (text[i] == u'"') {
            // A spreadsheet quotes a cell that holds a TAB, a line break or a quote. Only a quote
            // that closes right before a TAB, a line break or the end makes a quoted cell; any other
            // quote is part of the value.
            QString inner;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (text[j] != u'"') {
                    inner += text[j];
                } else if (j + 1 < n && text[j + 1] == u'"') {
                    inner += u'"';
                    ++j;
                } else {
                    break;
                }
            }
            // If no closing quote is found, or other text follows it, `quoted` stays false and the
            // cell is read raw from its opening quote: `"a"b` stays `"a"b`.
            if (j < n && isEnd(j + 1)) {
                // Its line breaks and TABs become blanks, so the row stays one line of cells.
                value = LineBreaksToBlanks(inner).replace(u'\t', u' ');
                i = j + 1;
                quoted = true;
            }
        }
        if (!quoted)
            for (; !isEnd(i); ++i)
                value += text[i];
        row << value;
        // The last cell of text with no final line break ends the loop here, and its row is added
        // after the loop.
        if (i >= n)
            break;
        const QChar sep = text[i++];
        if (sep == u'\t') {
            // A TAB at the very end of the text starts no further cell.
            if (i >= n)
                break;
            continue;
        }
        if (sep == u'\r' && i < n && text[i] == u'\n')
            ++i;
        rows << row;
        row.clear();
        if (firstRowOnly)
            return rows;
    }
    // Text that ends in a line break leaves `row` empty here, so no empty row is added at the end.
    if (!row.isEmpty())
        rows << row;
    return rows;
}

void PasteCellsText(GridModel& grid, const QString& text)
{
    grid.CommitEdit();
    const TGridRect s = grid.Selection();
    // Pasting starts at the selection's top-left cell, and cells falling past the last row or
    // column are dropped.
    const int startCol = std::max(0, s.Left), startRow = std::max(0, s.Top);
    const QList<QStringList> rows = ClipboardCells(text, false);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const int row = startRow + int(k);
        if (row >= grid.RowCount())
            break;
        for (qsizetype j = 0; j < rows[k].size(); ++j) {
            const int col = startCol + int(j);
            if (col >= grid.ColCount())
                break;
            const QString& value = rows[k][j];
            // In row-line mode a pasted value gets the same guard as row lines, so its "," or "'"
            // cannot split the row's line.
            grid.setCells(col, row, grid.RowLineText() ? RowLineSafeText(value) : value);
        }
    }
}

QStringList TextToRows(const QString& text)
{
    // Values become row-line fields: a "," or "'" inside a value would split or cut the line.
    QStringList list;
    for (const QStringList& row : ClipboardCells(text, false)) {
        QString line;
        for (qsizetype j = 0; j < row.size(); ++j) {
            if (j > 0)
                line += u',';
            line += RowLineSafeText(row[j]);
        }
        list << line;
    }
    return list;
}

QString FirstLineText(const QString& text)
{
    // The entries are read back at commas, so a value's own "," or "'" must not split or cut them.
    const QList<QStringList> rows = ClipboardCells(text, true);
    if (rows.isEmpty())
        return {};
    QStringList out;
    for (qsizetype i = 0; i < rows[0].size(); ++i)
        out << QStringLiteral(u"%1･%2").arg(i, 3, 10, QChar(u'0')).arg(RowLineSafeText(rows[0][i]));
    return out.join(u',');
}

TypedText PasteMappedRows(GridModel& grid, const QStringList& rows, const QList<int>& columnMap)
{
    grid.CommitEdit();
    TypedText refused;
    const int y = grid.Row();
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const int r = y + int(k);
        // A row is inserted at the current row for each line, and the paste stops at the first
        // insert that fails.
        if (!grid.InsertRow(r))
            break;
        // SplitToFields fills Fields, and its result plus one is taken as the number of values in
        // the line.
        const int values = SplitToFields(u',', rows.at(k)) + 1;
        QStringList cells(grid.ColCount());
        for (int c = 0; c < grid.ColCount() && c < columnMap.size(); ++c) {
            const int p = columnMap.at(c);
            // columnMap[c] names the field for column c. A negative entry, or one past the line's
            // values or FieldCount, leaves the cell empty.
            if (p < 0 || p >= values || p >= FieldCount)
                continue;
            // The same guard as typing into the cell.
            const TypedText t = FilterTypedText(grid, c, Fields[size_t(p)]);
            cells[c] = t.text;
            // Refused characters from every cell of every row are added together into one result
            // for the caller.
            refused.refused += t.refused;
            refused.cp932Refused = refused.cp932Refused || t.cp932Refused;
        }
        grid.setRows(r, cells);
    }
    return refused;
}

void PasteClipboardCells(GridModel& grid)
{
    PasteCellsText(grid, ClipboardText());
}

void ClipboardToRows(QStringList& list)
{
    list = TextToRows(ClipboardText());
}

QString ClipboardFirstLine()
{
    return FirstLineText(ClipboardText());
}

TypedText PasteMappedColumns(GridModel& grid, const QList<int>& columnMap)
{
    return PasteMappedRows(grid, TextToRows(ClipboardText()), columnMap);
}

bool AssignClipboardColumns(GridModel& grid, const QString& title)
{
    QStringList lines;
    ClipboardToRows(lines);
    // No clipboard rows: the user is told and nothing is asked or changed.
    if (lines.isEmpty()) {
        NoticeBox(QStringLiteral(u"確　認"),
                  QStringLiteral(u"取り込むデ－タが有りません！！,,ﾌﾟﾛｸﾞﾗﾑは、ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ経由でデ－タを取り込みます,"
                                 u"ｴｸｾﾙ等で、ﾃﾞ-ﾀをｸﾘｯﾌﾟﾎﾞ-ﾄﾞにコピ－して再見"));
        return false;
    }
    grid.CommitEdit();
    const int n = grid.ColCount();
    Question q;
    q.kind = AssignClipboardKind();
    q.title = title;
    for (int c = 0; c < n; ++c)
        q.lines << grid.Cells(c, 0);
    q.buttons = {QStringLiteral("OK"), QStringLiteral(u"中止")};
    const int entries = SplitToFields(u',', ClipboardFirstLine()) + 1;
    QStringList sources;
    for (int i = 0; i < entries && i < FieldCount; ++i)
        sources << Fields[size_t(i)];
    q.extra.insert(QStringLiteral("sources"), sources);
    q.extra.insert(QStringLiteral("lineCount"), int(lines.size()));
    const Answer a = Ask(q);
    if (!a.accepted())
        return false;
    const QStringList assigned = a.value.toStringList();
    QList<int> map;
    for (int c = 0; c < n; ++c) {
        const QString s = assigned.value(c);
        // An empty answer for a column means no source (-1). Otherwise its first three characters,
        // the index prefix that FirstLineText wrote, pick the field.
        map << (s.trimmed().isEmpty() ? -1 : ParseInt(s.left(3)));
    }
    const TypedText refused = PasteMappedRows(grid, lines, map);
    if (!refused.refused.isEmpty())
        NoticeBox(QStringLiteral(u"確　認"), RefusedCharsMessage(refused));
    return true;
}

// --- Column widths ----------------------------------------------------------------------------------

namespace {
QString JoinWidths(const QList<int>& widths)
{
    QStringList parts;
    for (int w : widths)
        parts << QString::number(w);
    return parts.join(u',');
}
QList<int> SplitWidths(const QString& text)
{
    QList<int> widths;
    // Empty text yields no widths, so loading from an unset setting changes nothing.
    if (text.isEmpty())
        return widths;
    for (const QString& p : text.split(u','))
        widths << ParseInt(p);
    return widths;
}
}

void SaveColumnWidths(const Setting<QString>& setting, const GridModel& grid)
{
    QList<int> widths;
    for (int c = 0; c < grid.ColCount(); ++c)
        widths << grid.ColWidths(c);
    setting.write(JoinWidths(widths));
}

void LoadColumnWidths(const Setting<QString>& setting, GridModel& grid)
{
    const QList<int> widths = SplitWidths(setting.read());
    // Only as many columns as both the setting and the grid have are set; extra widths on either
    // side are ignored.
    for (int c = 0; c < widths.size() && c < grid.ColCount(); ++c)
        grid.setColWidths(c, widths.at(c));
}

void SaveListColumnWidths(const Setting<QString>& setting, const QTreeView* list)
{
    QList<int> widths;
    const QHeaderView* h = list->header();
    for (int c = 0; c < h->count(); ++c)
        widths << h->sectionSize(c);
    setting.write(JoinWidths(widths));
}

void LoadListColumnWidths(const Setting<QString>& setting, QTreeView* list)
{
    const QList<int> widths = SplitWidths(setting.read());
    QHeaderView* h = list->header();
    for (int c = 0; c < widths.size() && c < h->count(); ++c)
        h->resizeSection(c, widths.at(c));
}
