/*
 * Writes a stocktake sheet's counted quantities back into the master stock. The surveyed rows are
 * listed for confirmation, the confirmed lines are written with an undo offer, and each outcome
 * becomes one StockUpdateResult.
 */
#include "stocktake/StockUpdate.h"

#include "base/Fields.h"
#include "base/Interaction.h"
#include "base/TextConv.h"
#include "data/ItemMaster.h"
#include "data/StockUpdateUndo.h"
#include "sheet/PSelListVF.h"

QStringList StocktakeConfirmLines(const QStringList& rows)
{
    QStringList lines;
    for (const QString& row : rows) {
        if (row.isEmpty())
            continue;
        // SplitToFields fills the shared Fields list, and each row overwrites the previous row's
        // fields.
        SplitToFields(u',', row);
        if (TrimBlanks(Fields[0]) != QStringLiteral("1"))
            continue;
        // The mark goes in twice, followed by the name, the quantity (field 3) and the unit (field
        // 4).
        lines << ListToCommaText({Fields[0], Fields[0], Fields[1], Fields[3], Fields[4]});
    }
    return lines;
}

StockUpdateResult StocktakeToMaster(const QStringList& rows)
{
    QStringList lines = StocktakeConfirmLines(rows);
    if (lines.isEmpty()) {
        NoticeBox(QStringLiteral(u"確認"), QStringLiteral(u"品目ﾏｽﾀ-・在庫へ上書きするには、")
                                                + QStringLiteral(u",、各品目の調査済みﾁｪｯｸﾏ-ｸが必要です。"));
        return StockUpdateResult::NothingSurveyed;
    }
    if (!ConfirmStockList(QStringLiteral(u"　棚卸・在庫量-＞品目ﾏｽﾀ-・在庫へ。在庫に上書きしないﾃﾞ-ﾀは削除！"),
                          lines, int(StockListMode::Stocktake)))
        return StockUpdateResult::Cancelled;
    // A non-empty error text is the only sign of failure; undone tells whether the update was
    // taken back.
    const StockWriteResult written = RowsToMasterStockUndoable(1, lines, QStringLiteral(u"確認"));
    if (!written.error.isEmpty()) {
        ErrorBox(QStringLiteral(u"確認"), written.error);
        return StockUpdateResult::SaveFailed;
    }
    return written.undone ? StockUpdateResult::Undone : StockUpdateResult::Written;
}
