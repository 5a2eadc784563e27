#pragma once
// The way back to an earlier version of a data file: the versions kept in the history folder are
// listed per file (time, size, number of items or lines, why it was kept), and a chosen one is put
// back after a question. The file it replaces is kept first, so a restore can be undone the same
// way. The item master, the basic information and the category file are read at start only: after
// restoring one of them the program restarts (the menu asks).
#include "base/Backups.h"
#include "base/Interaction.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Kind {
inline const QString RestoreBackup = QStringLiteral("RestoreBackup");
}

// One row of the restore list.
struct BackupRow {
    BackupInfo info;
    qint64 lines = -1;  // -1 when the backup could not be read
};

// The versions of a data file, newest first, with their line counts.
QList<BackupRow> BackupRows(const QString& fileName);
// The row's column texts: time ("2026/12/16 10:15:02"), size ("1,234 バイト"), count ("12 品目"
// for the item master, "12 行" otherwise), why it was kept ("登録の前" for a plain registration).
QStringList BackupRowTexts(const BackupRow& row);
// The restore list's column captions.
QStringList BackupColumnCaptions();

// True for the files the program reads only at start (item master, basic information, category file).
bool RestoreNeedsRestart(const QString& fileName);

enum class RestoreOutcome {
    NothingKept,  // there is no version yet (the user was told)
    Closed,       // the list was closed without a choice
    Declined,     // the question was answered NO
    Failed,       // the restore could not be done (shown); nothing changed
    Restored,     // a file was put back
};

// The restore from the main menu. Question: kind RestoreBackup, title "履歴から元に戻す", lines = the
// data files that have versions, extra "rows" = for each file (same order) a list of rows, each a
// map with "path", "columns" (the texts of BackupRowTexts); buttons "元に戻す", "閉じる". Answer:
// button 0 and text = the chosen version's path. Then the question naming file and version, and
// the restore. restoredFile receives the file name put back.
RestoreOutcome RunRestore(QString* restoredFile = nullptr);

// After a restore of a file read only at start: asks whether to restart now (OK by default).
bool AskRestartAfterRestore(const QString& fileName);
