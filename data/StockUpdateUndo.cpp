/*
 * Writes stock rows into the item master and then offers to take that write back at once.
 * RowsToMasterStockUndoable snapshots the shared MasterList before the write, runs
 * RowsToMasterStock inside a backup label scope, and reads which backup was made for MasterFile.
 * ChangedStockCount compares the snapshot with the new MasterList to decide whether to show a
 * notice or an undo question. Undoing restores that backup, refills MasterList and sets
 * MasterReloadPending.
 */
#include "data/StockUpdateUndo.h"

#include "base/Backups.h"
#include "base/DataFiles.h"
#include "base/Interaction.h"
#include "base/RowLine.h"
#include "base/TextConv.h"
#include "data/ItemMaster.h"

#include <algorithm>

// Lines are paired by position. Text that differs only in how the stock is written, such as "2"
// and "2.0", parses to the same value and does not count.
int ChangedStockCount(const QStringList& before, const QStringList& after)
{
    const qsizetype common = std::min(before.size(), after.size());
    // Each line past the shorter list counts once. For example, 5 lines before and 7 after start
    // the count at 2.
    int changed = int(std::max(before.size(), after.size()) - common);
    const auto stock = [](const QString& line) {
        return ParseFloat(RowLineField(line, MasterField::Stock).toString());
    };
    for (qsizetype i = 0; i < common; ++i)
        if (before[i] != after[i] && stock(before[i]) != stock(after[i]))
            ++changed;
    return changed;
}

StockWriteResult RowsToMasterStockUndoable(int mode, const QStringList& lines, const QString& title)
{
    StockWriteResult result;
    // Taken before the write because RowsToMasterStock refills MasterList. It is needed both for
    // the count and if reading the file back fails.
    const QStringList before = MasterList;
    BackupInfo kept;
    {
        BackupLabelScope label(StockUpdateLabel());
        result.error = RowsToMasterStock(mode, lines);
        // Read while the label scope is still open. It is null when the write made no backup of
        // MasterFile.
        kept = label.madeFor(MasterFile);
    }
    // On failure, changed stays 0 and no dialog is shown; the caller shows the error.
    if (!result.error.isEmpty())
        return result;
    result.changed = ChangedStockCount(before, MasterList);
    // A master file made by this update had no earlier file to go back to (the master's lines
    // came from somewhere else than the file): nothing to offer.
    if (kept.isNull())
        return result;
    const QString done = QStringLiteral(u"品目ﾏｽﾀ-の在庫を更新しました。");
    // With no stock value changed, only a notice is shown and there is no undo offer, even though
    // the file was rewritten.
    if (result.changed == 0) {
        NoticeBox(title, ListToCommaText({done, QStringLiteral(u"在庫が変わった品目はありません。")}));
        return result;
    }
    const QString count = QStringLiteral(u"在庫が変わった品目は %1 件です。").arg(result.changed);
    if (!ConfirmBox(title,
                    ListToCommaText({done, count, QString(), QStringLiteral(u"今の在庫更新を取り消して、元に戻しますか？"),
                                     QStringLiteral(u"（後からでも、メニュ－の「履」ボタンで「%1」の控えに戻せます）")
                                         .arg(StockUpdateLabel())}),
                    false))
        return result;
    // If the restore fails, undone stays false and changed still reports the update that remains
    // in place.
    if (const QString error = RestoreBackup(kept); !error.isEmpty()) {
        ErrorBox(title, error, QStringLiteral(u"元に戻せませんでした。在庫は更新されたままです。"));
        return result;
    }
    // The lines as they were before the update, read from the file now holding them again.
    if (!LoadMasterList())
        MasterList = before;
    MasterReloadPending = true;
    // The changed count is kept even after undoing, so it still describes the update that was
    // taken back.
    result.undone = true;
    NoticeBox(title, QStringLiteral(u"在庫更新を取り消しました。品目ﾏｽﾀ-は更新の前に戻りました。"));
    return result;
}
