#pragma once
// Free-standing operations on a grid, on the clipboard and on list views, shared by all sheet
// screens: rows to and from text lines, the last used row, clearing, numbering, selecting, sorting,
// filling a column, exchanging cells with the clipboard as TAB-separated text, column widths.
#include "base/Settings.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include "sheet/CellText.h"

class GridModel;
class TSGridEx;
class QTreeView;

// A grid filled from row lines always offers at least this many data rows.
inline constexpr int MinRows = 30;

// A row line: the data cells from the first non-fixed column to the last, each with the characters
// of codes 0–32 removed from both ends, joined by ","; a line break inside a cell becomes a blank,
// so that the line stays one line of its file.
QString RowLine(const GridModel& grid, int row);
// A row is blank when every cell outside the fixed columns is empty.
bool IsBlankRow(const GridModel& grid, int row);

int LastUsedRow(const GridModel& grid);
void GridToList(GridModel& grid, QStringList& list);
void ListToGrid(GridModel& grid, const QStringList& list);
void GridToCommaList(GridModel& grid, QStringList& list);
void CommaListToGrid(GridModel& grid, const QStringList& list, int minRows);
void NumberRows(GridModel& grid);
void ClearGrid(GridModel& grid);
void SelectRows(GridModel& grid, bool all);
void SelectAllRows(GridModel& grid, bool all);
// The cell of column col in every selected row := text, guarded as typed text is (FilterTypedText:
// characters code page 932 cannot hold are dropped, "," and "'" of row lines replaced). Returns
// the guard's result, so that the caller can say what was refused.
TypedText FillColumn(GridModel& grid, int col, const QString& text);
void SortByColumn(GridModel& grid, int col);

// Makes the row current and returns the screen position of the centre of the cell.
QPoint CellScreenPoint(TSGridEx& grid, int col, int row);

// --- Clipboard: rows end with CR LF, cells are separated by TAB ------------------------------------
bool ClipboardHasText();
QString ClipboardText();
void SetClipboardText(const QString& text);

// The text CopyCellsToClipboard puts on the clipboard. Bit c of columnBits stands for column c;
// 0 takes every column. Line breaks inside a cell become blanks, so each row stays one line.
QString CellsClipboardText(GridModel& grid, quint64 columnBits, bool wholeRows);
void CopyCellsToClipboard(GridModel& grid, quint64 columnBits, bool wholeRows, bool showMessage);

// The rows of cells of clipboard text as spreadsheets write it: TAB between cells; CR LF, CR or LF
// after a row; a cell in double quotes (a quote inside doubled) may hold TABs and line breaks,
// which become blanks. A value or line that the text ends without a line break is taken too.
QList<QStringList> ClipboardCells(const QString& text, bool firstRowOnly);

// The clipboard forms, on a given text (the clipboard routines read the clipboard and call these).
void PasteCellsText(GridModel& grid, const QString& text);
QStringList TextToRows(const QString& text);
QString FirstLineText(const QString& text);
// Inserts one row per line at the current row. Each value goes through the typing guard of its
// column; what the guard refused is returned.
TypedText PasteMappedRows(GridModel& grid, const QStringList& rows, const QList<int>& columnMap);

void PasteClipboardCells(GridModel& grid);
void ClipboardToRows(QStringList& list);
QString ClipboardFirstLine();
TypedText PasteMappedColumns(GridModel& grid, const QList<int>& columnMap);

// The clipboard data assignment: asks which clipboard column goes into which grid column and
// inserts the clipboard lines as new rows at the current row. An empty clipboard is reported and
// opens nothing. Returns whether OK was chosen.
bool AssignClipboardColumns(GridModel& grid, const QString& title);

// --- Column widths in the settings file -------------------------------------------------------------
// Stored as one comma text of widths; a missing or shorter list leaves the other columns alone.
void SaveColumnWidths(const Setting<QString>& setting, const GridModel& grid);
void LoadColumnWidths(const Setting<QString>& setting, GridModel& grid);
void SaveListColumnWidths(const Setting<QString>& setting, const QTreeView* list);
void LoadListColumnWidths(const Setting<QString>& setting, QTreeView* list);
