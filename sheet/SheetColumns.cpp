/*
 * Sets up a grid's columns from one SheetColumnLook per column. The captions go both into the
 * column definitions and into fixed row 0, and widths come from the screen's lists.
 */
#include "sheet/SheetColumns.h"

#include "sheet/GridModel.h"

using namespace Qt::StringLiterals;

void SetUpSheetColumns(GridModel& grid, const QStringList& captions, const QList<int>& widths,
                       const QList<SheetColumnLook>& looks, const QColor& stripe, int inputCol)
{
    // The number of looks decides the column count. Missing captions come out empty and missing
    // widths come out as 0, through QList::value.
    const int count = int(looks.size());
    grid.setColCount(count);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setGridStyle(gsStriped);
    grid.setStripeColor(stripe);
    grid.setGridInpCol(inputCol);
    for (int c = 0; c < count; ++c) {
        TGridColumn& col = grid.GridColumns()[c];
        const SheetColumnLook& s = looks[c];
        col.setCaption(captions.value(c));
        col.setFixAlignment(taCenter);
        col.setAlignment(s.align);
        col.setDataType(s.type);
        col.setInplKind(s.kind);
        col.setImeMode(s.ime);
        col.setCanEdit(s.canEdit);
        // Each column starts from the plain 12-pixel font. An emphasis size makes it bold at that
        // size and sets a navy text colour.
        QFont f(u"ＭＳ Ｐゴシック"_s);
        f.setPixelSize(12);
        if (s.emphasisPixels > 0) {
            f.setBold(true);
            f.setPixelSize(s.emphasisPixels);
            col.setFontColor(QColor(0, 0, 128));
        }
        col.setFont(f);
        grid.setColWidths(c, widths.value(c));
        grid.setCells(c, 0, captions.value(c));
    }
}
