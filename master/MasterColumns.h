#pragma once
// The item master grid's column captions, shared by the screen and the item entry dialog.
#include <QString>
#include <QList>
#include <QStringList>

#include "data/ItemMaster.h"

// The grid column of an item line field: column 0 is the fixed "No" column, field k is column k + 1.
constexpr int MasterGridColumn(int field) { return field + 1; }
// The columns of the item master grid: "No" and one per item line field.
constexpr int MasterGridColumns = MasterGridColumn(MasterField::Count);

// "No", "Ck", "品名", … "備考": the 14 columns in order.
QStringList MasterColumnCaptions();
// The caption list handed to the entry dialog: every caption followed by ",".
QString MasterCaptionText();

class GridModel;

// The designed column widths of the item master grid.
QList<int> MasterColumnWidths();
// Shapes the grid for the item master: 14 columns with one fixed column and one heading row,
// stripes, input from column 2, and per column its caption, alignment, data type, editor kind,
// input method and font (headings centred, every column editable).
void SetUpMasterGrid(GridModel& grid);
