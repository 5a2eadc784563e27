#pragma once
// The editing operations of the sheet frame's menu, by name. The row and cell operations are the
// grid's own (RowOp, CellOp in sheet/GridModel.h); the clipboard entries are the frame's.
#include "sheet/GridModel.h"

// The clipboard entries of the frame's menu.
enum class ClipboardOp : int {
    CopyChosenColumns = 1,   // rows: chosen columns to the clipboard
    InsertAssignedRows = 2,  // rows: clipboard data inserted through the assignment dialog
    CopyCells = 3,           // cells: the selection to the clipboard
    OverwriteCells = 4       // cells: clipboard cells written over the selection
};
