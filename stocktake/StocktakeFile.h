#pragma once
// The stocktake file (*.zik) and the small texts of the stocktake sheet: one row line of eight
// fields per item, no header; the grid's columns; the month names and the yen total.
#include "base/ShiftJis.h"

#include <QString>
#include <QStringList>

class GridModel;

// Fields of a stocktake row; grid column = field + 1 (column 0 is "No").
namespace StocktakeField {
enum : int { Check = 0, Name = 1, Category = 2, Quantity = 3, Unit = 4, Price = 5, Amount = 6, Remark = 7, Count = 8 };
}
constexpr int StocktakeColumn(int field) { return field + 1; }
inline constexpr int StocktakeColumns = StocktakeColumn(StocktakeField::Count);

// A line holds at most this many separators; more is a broken line, not a stocktake row.
inline constexpr int MaxRowSeparators = 100;

// Reads a stocktake file whole. A missing file, bytes that are not Shift-JIS or a line with more
// separators than a row line can hold give an error naming the file and the line, and no lines;
// the file is then refused as a target of later writes until it reads cleanly. Apostrophes inside
// fields are kept as "’"; `apostropheLines` receives how many lines were so changed.
TextFileResult ReadStocktakeFile(const QString& path, int* apostropheLines = nullptr);

// The row a new sheet makes of one item master line: "0,name,category,,unit,price,,"; empty when
// the item is not marked for the stock survey (field 0 exactly "1").
QString StocktakeRowFromMaster(const QString& masterLine);

// " １月" … " ９月", "１０月", "１１月", "１２月".
QStringList StocktakeMonthItems();
// The item of a month (1–12).
QString StocktakeMonthText(int month);
// The month item a stored text stands for: the settings file drops the leading blank of " ３月",
// so blanks are not compared. A text that is no month stays as it is.
QString StocktakeMonthItem(const QString& text);

// The yen total: the yen sign, the sum rounded half up with thousands separators ("¥0" for none).
QString YenTotalText(double sum);

// Shapes the grid for the stocktake sheet: nine columns with one fixed column and one heading row,
// stripes, the designed widths, input from the count column, and per column its caption, alignment,
// data type, whether it may be typed into and its font.
void SetUpStocktakeGrid(GridModel& grid);
QStringList StocktakeColumnCaptions();
QList<int> StocktakeColumnWidths();
