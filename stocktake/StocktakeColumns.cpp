/*
 * Describes the stocktake grid's nine columns, their captions, designed widths and per-column
 * looks, and hands all three to SetUpSheetColumns. The three lists are matched by position, so
 * they must keep the same column order and the same length.
 */
#include "stocktake/StocktakeFile.h"

#include "sheet/SheetColumns.h"

using namespace Qt::StringLiterals;

QStringList StocktakeColumnCaptions()
{
    return {u"No"_s, u"Ck"_s, u"品　名"_s, u"分　類"_s, u"在　庫"_s, u"単　位"_s, u"単価"_s, u"在庫金額"_s, u"備考"_s};
}

QList<int> StocktakeColumnWidths()
{
    return {40, 23, 180, 50, 90, 40, 78, 102, 165};
}

// No, Ck, 品名, 分類, 在庫, 単位, 単価, 在庫金額, 備考.
namespace {
// Only the Ck column uses a check box, and only 品名 and 備考 take the imHira input mode; every other
// column has its input mode disabled.
const QList<SheetColumnLook> Looks = {
    {taCenter, dtString, ikEdit, imDisable, false, 0},
    {taCenter, dtString, ikCheckBox, imDisable, true, 0},
    {taLeftJustify, dtString, ikEdit, imHira, false, 0},
    {taCenter, dtString, ikEdit, imDisable, false, 0},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, 12},
    {taCenter, dtString, ikEdit, imDisable, false, 0},
    {taRightJustify, dtInteger, ikEdit, imDisable, false, 0},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, 12},
    {taLeftJustify, dtString, ikEdit, imHira, true, 0},
};
} // namespace

void SetUpStocktakeGrid(GridModel& grid)
{
    // Stripes 0xFFF3E8 as blue, green, red; typing starts in the count column.
    SetUpSheetColumns(grid, StocktakeColumnCaptions(), StocktakeColumnWidths(), Looks, QColor(0xE8, 0xF3, 0xFF),
                      StocktakeColumn(StocktakeField::Quantity));
}
