#include "stocktake/StocktakeFile.h"

#include "sheet/GridColumn.h"
#include "sheet/GridModel.h"

using namespace Qt::StringLiterals;

QStringList StocktakeColumnCaptions()
{
    return {u"No"_s, u"Ck"_s, u"品　名"_s, u"分　類"_s, u"在　庫"_s, u"単　位"_s, u"単価"_s, u"在庫金額"_s, u"備考"_s};
}

QList<int> StocktakeColumnWidths()
{
    return {40, 23, 180, 50, 90, 40, 78, 102, 165};
}

namespace {
struct ColumnSpec {
    TAlignment align;
    TInputDataType type;
    TInplaceKind kind;
    TImeMode ime;
    bool canEdit;
    bool navyBold;
};
// No, Ck, 品名, 分類, 在庫, 単位, 単価, 在庫金額, 備考.
const ColumnSpec Specs[StocktakeColumns] = {
    {taCenter, dtString, ikEdit, imDisable, false, false},
    {taCenter, dtString, ikCheckBox, imDisable, true, false},
    {taLeftJustify, dtString, ikEdit, imHira, false, false},
    {taCenter, dtString, ikEdit, imDisable, false, false},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, true},
    {taCenter, dtString, ikEdit, imDisable, false, false},
    {taRightJustify, dtInteger, ikEdit, imDisable, false, false},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, true},
    {taLeftJustify, dtString, ikEdit, imHira, true, false},
};
} // namespace

void SetUpStocktakeGrid(GridModel& grid)
{
    const QStringList captions = StocktakeColumnCaptions();
    const QList<int> widths = StocktakeColumnWidths();
    grid.setColCount(StocktakeColumns);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setGridStyle(gsStriped);
    grid.setStripeColor(QColor(0xE8, 0xF3, 0xFF)); // 0xFFF3E8 as blue, green, red
    grid.setGridInpCol(StocktakeColumn(StocktakeField::Quantity));
    for (int c = 0; c < StocktakeColumns; ++c) {
        TGridColumn& col = grid.GridColumns()[c];
        const ColumnSpec& s = Specs[c];
        col.setCaption(captions[c]);
        col.setFixAlignment(taCenter);
        col.setAlignment(s.align);
        col.setDataType(s.type);
        col.setInplKind(s.kind);
        col.setImeMode(s.ime);
        col.setCanEdit(s.canEdit);
        QFont f(u"ＭＳ Ｐゴシック"_s);
        f.setPixelSize(12);
        if (s.navyBold) {
            f.setBold(true);
            col.setFontColor(QColor(0, 0, 128));
        }
        col.setFont(f);
        grid.setColWidths(c, widths[c]);
        grid.setCells(c, 0, captions[c]);
    }
}
