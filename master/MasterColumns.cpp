/*
 * Holds the item master grid's column set: the captions, a per-column spec table, the widths, and
 * SetUpMasterGrid, which applies them to a GridModel. SetUpMasterGrid reads captions, widths and
 * Specs by the same column index c, from 0 up to MasterGridColumns - 1. All three must therefore
 * list the columns in the same order, with at least MasterGridColumns entries each.
 */
#include "master/MasterColumns.h"

#include "sheet/GridColumn.h"
#include "sheet/GridModel.h"

QStringList MasterColumnCaptions()
{
    return {QStringLiteral("No"),        QStringLiteral("Ck"),       QStringLiteral(u"品名"),
            QStringLiteral(u"読み"),     QStringLiteral(u"分類"),    QStringLiteral(u"単位"),
            QStringLiteral(u"規格"),     QStringLiteral(u"単価"),    QStringLiteral(u"発注点"),
            QStringLiteral(u"発注量"),   QStringLiteral(u"在庫"),    QStringLiteral(u"仕入A"),
            QStringLiteral(u"仕入B"),    QStringLiteral(u"備考")};
}

QString MasterCaptionText()
{
    QString text;
    const QStringList captions = MasterColumnCaptions();
    // Every caption, the last included, is followed by a comma, so the text ends "…,備考,".
    for (const QString& c : captions)
        text += c + u',';
    return text;
}

namespace {

// One row of Specs per grid column: cell alignment, data type, in-place editor kind, input method
// mode and a font code.
struct ColumnSpec {
    TAlignment align;
    TInputDataType type;
    TInplaceKind kind;
    TImeMode ime;
    int font;  // 0 standard, 1 bold, 2 navy bold italic
};

// No, Ck, 品名, 読み, 分類, 単位, 規格, 単価, 発注点, 発注量, 在庫, 仕入A, 仕入B, 備考.
const ColumnSpec Specs[MasterGridColumns] = {
    {taCenter, dtString, ikEdit, imDisable, 0},
    {taCenter, dtString, ikCheckBox, imDisable, 0},
    {taLeftJustify, dtString, ikEdit, imHira, 0},
    {taLeftJustify, dtString, ikEdit, imSKata, 0},
    {taCenter, dtString, ikComboBox, imDisable, 0},
    {taCenter, dtString, ikComboBox, imDisable, 0},
    {taLeftJustify, dtString, ikEdit, imDisable, 0},
    {taRightJustify, dtInteger, ikEdit, imDisable, 1},
    {taRightJustify, dtInteger, ikEdit, imDisable, 2},
    {taRightJustify, dtInteger, ikEdit, imDisable, 2},
    // A combo kind without a registered control: edited as text.
    {taRightJustify, dtInteger, ikComboBox, imDisable, 2},
    {taLeftJustify, dtString, ikComboBox, imDisable, 0},
    {taLeftJustify, dtString, ikComboBox, imDisable, 0},
    {taLeftJustify, dtString, ikEdit, imHira, 0},
};

// A pixel size rather than a point size keeps the cell text at 12 pixels whatever the screen's
// resolution.
QFont StandardFont()
{
    QFont f(QStringLiteral(u"ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    return f;
}

} // namespace

QList<int> MasterColumnWidths()
{
    return {41, 27, 104, 57, 38, 35, 64, 54, 58, 58, 64, 41, 39, 102};
}

void SetUpMasterGrid(GridModel& grid)
{
    const QStringList captions = MasterColumnCaptions();
    const QList<int> widths = MasterColumnWidths();
    grid.setColCount(MasterGridColumns);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setGridStyle(gsStriped);
    grid.setStripeColor(QColor(240, 248, 255));
    grid.setGridInpCol(-1);
    for (int c = 0; c < MasterGridColumns; ++c) {
        TGridColumn& col = grid.GridColumns()[c];
        const ColumnSpec& s = Specs[c];
        col.setCaption(captions[c]);
        col.setFixAlignment(taCenter);
        col.setAlignment(s.align);
        col.setDataType(s.type);
        col.setInplKind(s.kind);
        col.setImeMode(s.ime);
        col.setCanEdit(true);
        // Each column gets its own font copy, built from the font code: 0 leaves the standard
        // font, 1 makes it bold, and 2 makes it bold and italic in navy. For example, 単価 (code 1)
        // is bold only, while 発注点 (code 2) is bold italic navy.
        QFont f = StandardFont();
        if (s.font >= 1)
            f.setBold(true);
        if (s.font == 2)
            f.setItalic(true);
        col.setFont(f);
        if (s.font == 2)
            col.setFontColor(QColor(0, 0, 128)); // navy
        grid.setColWidths(c, widths[c]);
        // The caption is also written into row 0, the single fixed heading row.
        grid.setCells(c, 0, captions[c]);
    }
}
