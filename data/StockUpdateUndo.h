#pragma once
// A stock update written into the item master with its way back: the master as it was is kept in
// the history under "在庫更新の前", and right after the save the user is told how many items'
// stock changed and may take the update back at once.
#include <QString>
#include <QStringList>

struct StockWriteResult {
    QString error;     // the master could not be saved (not yet shown)
    int changed = 0;   // items whose stock changed in value
    bool undone = false; // the user took the update back: master file and lines are as before
};

// RowsToMasterStock(mode, lines), then, when the master was saved over an earlier file, the count
// of changed items and the offer to undo (ConfirmBox with title, NO by default; with no change a
// NoticeBox saying so). Undoing restores the kept version byte for byte (the updated one is kept
// in turn) and reads the master again.
StockWriteResult RowsToMasterStockUndoable(int mode, const QStringList& lines, const QString& title);

// The number of item lines whose stock differs in value between two lists of the same items (a
// stock only written in another format, "2" as "2.0", is no change); extra lines count too.
int ChangedStockCount(const QStringList& before, const QStringList& after);
