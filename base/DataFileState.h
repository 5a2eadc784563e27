#pragma once
// Whether a data file may be written over. A file whose last reading failed holds data the
// program never saw; writing over it would replace that data with whatever is on screen. So every
// data file remembers how its last reading went, and a write is refused until the file has been
// read whole again or the user has chosen, after a question naming the file and line, to start it
// anew (the old file is then kept beside it under a dated name).
#include "base/ShiftJis.h"

#include <QString>
#include <QStringList>

enum class FileReadState {
    NotRead,     // not read in this run: nothing on screen stands in for it
    Missing,     // there was no file: there is nothing to write over
    Loaded,      // read whole
    Failed,      // exists but could not be read: never written over
    StartedAnew, // the user chose to replace it; the old file was kept beside it
};

struct FileReadRecord {
    FileReadState state = FileReadState::NotRead;
    QString error;   // the reading error, naming the file (and the line when known)
    int line = 0;    // the broken line, 0 when the file could not be opened at all
    QString keptAs;  // StartedAnew: where the old file was kept
};

// Reads a data file (ReadTextFile) and remembers how it went.
TextFileResult ReadDataFile(const QString& path, const LineVisitor& visit = {});
// Writes a data file (WriteTextFile) unless its last reading failed; then nothing is written and
// the reason is returned. A file directly in the data folder is first kept as it was in the backup
// folder (KeepBackup, labelled with CurrentBackupLabel); when that cannot be done nothing is
// written and the reason names the backup folder. After the write the oldest versions beyond the
// kept number are dropped.
QString WriteDataFile(const QString& path, const QStringList& lines);

// Remembers the outcome of a reading done elsewhere.
void NoteFileRead(const QString& path, const TextFileResult& result);
FileReadRecord FileReadStatus(const QString& path);
// Forgets how the file's last reading went (it was replaced from outside, e.g. by a restore).
void ForgetFileRead(const QString& path);
// Empty when the file may be written; otherwise why not.
QString WriteOverRefusal(const QString& path);
// For a file whose reading failed: asks (title, naming the file and the line) whether to start it
// anew. On OK the old file is copied beside it under a dated name and the file may be written;
// true then. A copy that cannot be made is reported and nothing changes.
bool AskStartFileAnew(const QString& title, const QString& path);
// The name the old file is kept under: path + "." + yyyyMMdd-hhmmss (a counter when taken).
QString DatedKeepName(const QString& path);

// Forgets every file (tests, and after the data folder was replaced).
void ResetFileReadStates();
