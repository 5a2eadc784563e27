#include "order/OrderRules.h"

#include "sheet/GridColumn.h"
#include "sheet/GridModel.h"

using namespace Qt::StringLiterals;

QStringList OrderColumnCaptions()
{
    return {u"No"_s, u"使用日"_s, u"品名"_s, u"発注A･量"_s, u"発注B･量"_s, u"合計量"_s, u"単位"_s, u"備考"_s};
}

QList<int> OrderColumnWidths()
{
    return {36, 61, 171, 91, 71, 64, 43, 258};
}

namespace {
struct ColumnSpec {
    TAlignment align;
    TInputDataType type;
    TInplaceKind kind;
    TImeMode ime;
    bool canEdit;
    bool quantity;
};
// No, 使用日, 品名, 発注A･量, 発注B･量, 合計量, 単位, 備考.
const ColumnSpec Specs[OrderColumns] = {
    {taCenter, dtString, ikEdit, imDisable, false, false},
    {taCenter, dtString, ikELip, imDisable, true, false},
    {taLeftJustify, dtString, ikEdit, imHira, true, false},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, true},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, true},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, true},
    {taCenter, dtString, ikComboBox, imHira, true, false},
    {taLeftJustify, dtString, ikEdit, imHira, true, false},
};
} // namespace

void SetUpOrderGrid(GridModel& grid)
{
    const QStringList captions = OrderColumnCaptions();
    const QList<int> widths = OrderColumnWidths();
    grid.setColCount(OrderColumns);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setGridStyle(gsStriped);
    grid.setStripeColor(QColor(0xF0, 0xF0, 0xFF)); // 0xFFF0F0 as blue, green, red
    grid.setGridInpCol(OrderField::QuantityA);
    for (int c = 0; c < OrderColumns; ++c) {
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
        if (s.quantity) {
            f.setBold(true);
            f.setPixelSize(16);
            col.setFontColor(QColor(0, 0, 128));
        }
        col.setFont(f);
        grid.setColWidths(c, widths[c]);
        grid.setCells(c, 0, captions[c]);
    }
}
