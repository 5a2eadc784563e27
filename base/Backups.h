#pragma once
// Earlier versions of the data files. Before a data file directly in the data folder is replaced,
// the file as it was is copied byte for byte into the backup folder inside the data folder
// ("履歴"), under its own name and a time stamp; the newest versions of each file are kept and
// older ones dropped. WriteDataFile does this for every registration; a restore puts a kept version
// back after keeping the one it replaces.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The folder's name inside the data folder, and its path (DataDir + "/履歴").
QString BackupFolderName();
QString BackupFolder();

// True for a file directly in the data folder: the files whose versions are kept.
bool IsDataFolderFile(const QString& path);

// How many versions are kept per file: [Backup] KeepVersions of the settings file, 30 when missing,
// held between 1 and 999.
inline constexpr int DefaultBackupKeep = 30;
int BackupKeepCount();

// Why a version was kept, shown beside it when it is not a plain registration.
QString StockUpdateLabel();   // "在庫更新の前"
QString RestoreLabel();       // "復元の前"
QString SampleLabel();        // "サンプル導入の前"

struct BackupInfo {
    QString path;      // the backup file
    QString fileName;  // the data file it is a version of (a name in the data folder)
    QDateTime time;    // when it was kept
    int sequence = 0;  // orders versions kept within the same millisecond
    qint64 size = 0;   // bytes
    QString label;     // why it was kept; empty for a plain registration
    bool isNull() const { return path.isEmpty(); }
};

// Reads a backup's name ("品目Mas.txt.20261216-101502-123[-n][.label].bak"); a null info for any
// other name (also for what an interrupted save left behind).
BackupInfo ParseBackupName(const QString& name);

// The versions kept in the backup folder, newest first; only those of fileName when it is given.
QList<BackupInfo> ListBackups(const QString& fileName = {});
// The data files that have at least one version, sorted.
QStringList BackedUpFileNames();
// The number of lines of a file (a last line without its line end counts), -1 when unreadable.
qint64 CountFileLines(const QString& path);

// Copies the file as it is now into the backup folder (through a temporary file and a rename).
// Nothing to do when the file does not exist. Returns an empty text on success, otherwise the
// reason naming the backup folder; then nothing was kept. keptAs receives the new backup's path.
QString KeepBackup(const QString& path, const QString& label = {}, QString* keptAs = nullptr);
// Keeps every file directly in the data folder (the folder lock aside), e.g. before a sample set
// replaces them all. Stops at the first that cannot be kept and returns why.
QString KeepDataFolderVersions(const QString& label);
// Drops the oldest versions of the file beyond BackupKeepCount; returns the dropped paths.
QStringList PruneBackups(const QString& fileName);

// Replaces a file of the data folder with `bytes`, keeping the file as it was first (with `label`)
// and dropping the oldest versions after. A version that cannot be kept writes nothing; a write
// that fails removes the version just kept, as the file is unchanged. The new bytes are written
// beside the file first; the version is then the replaced file's own bytes under a second name
// where the system allows one (no copy), a copy otherwise.
QString ReplaceKeepingVersion(const QString& path, const QByteArray& bytes, const QString& label,
                              QString* keptAs = nullptr);
// The same with the lines of a text file (WriteEncodedFile): a line that cannot be stored keeps no
// version and writes nothing.
QString ReplaceKeepingVersion(const QString& path, const QStringList& lines, const QString& label,
                              QString* keptAs = nullptr);

// Puts a kept version back in the data folder. The file it replaces is first kept itself (labelled
// RestoreLabel), so a restore can be undone. Returns an empty text on success, otherwise the reason;
// then the data file is as it was. keptAs receives the backup of the replaced file (empty when
// there was no file). The file's reading state is forgotten: it is read afresh before it is
// written again.
QString RestoreBackup(const BackupInfo& backup, QString* keptAs = nullptr);

// While one lives, the versions WriteDataFile keeps carry its label, and it records their paths
// (the undo of a stock update finds the version it made this way). Scopes nest; the innermost
// label counts.
class BackupLabelScope {
public:
    explicit BackupLabelScope(const QString& label);
    ~BackupLabelScope();
    BackupLabelScope(const BackupLabelScope&) = delete;
    BackupLabelScope& operator=(const BackupLabelScope&) = delete;

    const QString& label() const { return label_; }
    // The backups kept while the scope lived, oldest first.
    const QStringList& made() const { return made_; }
    // The last one kept of the data file at path, or a null info.
    BackupInfo madeFor(const QString& path) const;

private:
    friend void NoteBackupMade(const QString& path);
    QString label_;
    QStringList made_;
    BackupLabelScope* outer_ = nullptr;
};
// The label of the innermost scope, empty outside any.
QString CurrentBackupLabel();
// Told to every living scope by WriteDataFile (and tests).
void NoteBackupMade(const QString& path);
