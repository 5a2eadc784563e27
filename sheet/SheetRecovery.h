#pragma once
// Work on a sheet that is not registered yet, kept in a recovery file in the data folder so that a
// power cut or a crash loses at most the last half minute of typing.
//
// The file is a fixed first line, "key=value" lines (which sheet, the sheet file the work belongs
// to, when it was written, and the screen's own values such as the month), a separator line, then
// the sheet's rows exactly as its own file holds them. No listing of sheet files picks it up: its
// extension is neither "zik" nor "ord".
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class GridModel;
class QAbstractItemModel;
class SheetEditor;

// What a recovery file holds.
struct SheetRecovery {
    QString sheet;                  // which sheet: "棚卸表" or "発注表"
    QString file;                   // the sheet file the work belongs to, without folder
    QDateTime saved;                // when the file was written
    QMap<QString, QString> values;  // the screen's own values (month, manager …)
    QStringList rows;               // the rows in the sheet file's format
    int firstRowLine = 0;           // the file's line of rows.first() (1-based)
    bool operator==(const SheetRecovery&) const = default;
};

struct RecoveryReadResult {
    SheetRecovery content;
    QString error;   // empty when read; otherwise names the file and the line
    int badLine = 0;
    bool ok() const { return error.isEmpty(); }
};

// The recovery files of the two sheets in the data folder.
QString StocktakeRecoveryFile();
QString OrderRecoveryFile();
// The sheet names the files carry.
QString StocktakeRecoverySheet();
QString OrderRecoverySheet();

// The lines of a recovery file.
QStringList RecoveryFileLines(const SheetRecovery& content);
// Reads a recovery file of the given sheet. A file that is not one (first line, an unknown or
// broken header line, no separator, another sheet, no valid time) or whose bytes are not code page
// 932 gives an error naming the file and the line; the file itself is never touched.
RecoveryReadResult ReadRecoveryFile(const QString& path, const QString& sheet);
// Whether the work was written after the sheet file it belongs to was last registered (written);
// true when that file does not exist.
bool RecoveryIsNewer(const SheetRecovery& content);
// Renames the file beside itself with the suffix added; the content stays as it is. With replace
// an older file of that name goes; without, a number follows the suffix until the name is free.
// Returns the new path, or an empty text when it could not be renamed.
QString PutRecoveryAside(const QString& path, const QString& suffix, bool replace);

// The whole sheet as it stands, the grid included, without closing a cell being typed into and
// without changing what is shown.
QStringList SheetRowsAsTheyStand(SheetEditor& editor);
// The grid's rows as comma text (as the order sheet keeps them), left as they are.
QStringList GridCommaRowsAsTheyStand(GridModel& grid);

// Writes a sheet's recovery file while it holds unregistered work: the first change after a write
// starts a single-shot timer, and when it fires the file is written (or removed, when the work
// was registered or undone meanwhile). Registering removes the file; the program's end writes it.
class RecoveryKeeper : public QObject {
public:
    // What to write, or the reason it cannot be written (in error).
    using Content = std::function<SheetRecovery(QString* error)>;
    // unregistered: whether the sheet holds work not registered; content: what to write.
    RecoveryKeeper(QString path, std::function<bool()> unregistered, Content content, QObject* parent = nullptr);

    // The longest time between a change and its write (30 seconds; tests shorten it).
    static int& IntervalMs();

    const QString& path() const { return path_; }
    // Every change of the model arms the timer.
    void watch(QAbstractItemModel* model);
    // A change of the sheet: arms the timer when it is not running.
    void noteChange();
    bool pending() const { return timer_.isActive(); }
    // Writes the file now when the sheet holds unregistered work, removes it when it does not.
    // Empty on success, else the reason (nothing was written then).
    QString flush();
    // The work was registered: the file goes, the timer stops.
    void discard();
    // Called with the reason when a timed write failed; the first failure after a success only,
    // so that a full disk does not interrupt every half minute. Unset: nothing is shown.
    std::function<void(const QString&)> OnWriteFailed;

private:
    void timeout();

    QString path_;
    std::function<bool()> unregistered_;
    Content content_;
    QTimer timer_;
    SheetRecovery written_; // what the file holds, time aside
    bool failed_ = false;
};
