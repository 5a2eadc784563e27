#include "order/OrderRules.h"

#include "sheet/SheetColumns.h"

using namespace Qt::StringLiterals;

QStringList OrderColumnCaptions()
{
    return {u"No"_s, u"使用日"_s, u"品名"_s, u"発注A･量"_s, u"発注B･量"_s, u"合計量"_s, u"単位"_s, u"備考"_s};
}

QList<int> OrderColumnWidths()
{
    return {36, 61, 171, 91, 71, 64, 43, 258};
}

// No, 使用日, 品名, 発注A･量, 発注B･量, 合計量, 単位, 備考.
namespace {
const QList<SheetColumnLook> Looks = {
    {taCenter, dtString, ikEdit, imDisable, false, 0},
    {taCenter, dtString, ikELip, imDisable, true, 0},
    {taLeftJustify, dtString, ikEdit, imHira, true, 0},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, 16},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, 16},
    {taRightJustify, dtInteger, ikEdit, imDisable, true, 16},
    {taCenter, dtString, ikComboBox, imHira, true, 0},
    {taLeftJustify, dtString, ikEdit, imHira, true, 0},
};
} // namespace

void SetUpOrderGrid(GridModel& grid)
{
    // Stripes 0xFFF0F0 as blue, green, red; typing starts in the supplier A quantity.
    SetUpSheetColumns(grid, OrderColumnCaptions(), OrderColumnWidths(), Looks, QColor(0xF0, 0xF0, 0xFF),
                      OrderField::QuantityA);
}
