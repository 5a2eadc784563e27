#pragma once
// The counted stock of a stocktake sheet written back into the item master: the surveyed rows
// listed for confirmation, then their quantities put into the master stock.
#include <QString>
#include <QStringList>

// The confirmation line of every surveyed row (field 0, blanks trimmed, is "1"): the comma text of
// mark, mark, name, counted quantity and unit. Empty lines are skipped.
QStringList StocktakeConfirmLines(const QStringList& rows);

// What became of a stock update.
enum class StockUpdateResult {
    NothingSurveyed, // no row carries the survey mark: the user was told, nothing changed
    Cancelled,       // the confirmation list was left with 中止: nothing changed
    Written,         // the master stock was set and the master file saved
    Undone,          // written, then taken back at once: master file and lines are as before
    SaveFailed,      // the master stock was set in memory but the file could not be written (shown)
};

// The stock button of the stocktake sheet, after the grid was flushed into `rows`: lists the
// surveyed rows for confirmation and, on OK, sets the master stock of the rows left in the list
// (mode 1) and saves the master file; then offers to take the update back at once.
StockUpdateResult StocktakeToMaster(const QStringList& rows);
