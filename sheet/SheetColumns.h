#pragma once
// The column set-up the sheet screens share: one look per column, applied with the captions and
// widths of the screen to a striped grid with one fixed row and column.
#include "sheet/GridColumn.h"

#include <QColor>
#include <QList>
#include <QStringList>

class GridModel;

struct SheetColumnLook {
    TAlignment align;
    TInputDataType type;
    TInplaceKind kind;
    TImeMode ime;
    bool canEdit;
    int emphasisPixels;  // 0: the plain 12-pixel font; else a bold navy font of that pixel size
};

// Sets the grid's columns (count = looks.size()), captions into row 0, widths, the stripe colour
// and the column typing starts in.
void SetUpSheetColumns(GridModel& grid, const QStringList& captions, const QList<int>& widths,
                       const QList<SheetColumnLook>& looks, const QColor& stripe, int inputCol);
