/*
 * Writes and reads the recovery files that hold unregistered work on the stocktake and order
 * sheets. Each file holds a fixed first line, "name=value" lines (sheet, file, saved time, then
 * any others), a separator line and the rows. ReadRecoveryFile checks that layout line by line.
 * RecoveryIsNewer compares the saved time with the registered file, and PutRecoveryAside moves a
 * recovery file out of the way. RecoveryKeeper watches item models, writes what its content
 * callback returns one interval after a change, and removes the file once nothing is unregistered.
 */
#include "sheet/SheetRecovery.h"

#include "base/DataFiles.h"
#include "base/ShiftJis.h"
#include "data/CategorySums.h"
#include "data/TreeModel.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"
#include "sheet/SheetRowOps.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString FirstLine = u"ストックル 登録前の作業内容"_s;
const QString Separator = u"*****"_s;
const QString SheetKey = u"sheet"_s;
const QString FileKey = u"file"_s;
const QString SavedKey = u"saved"_s;

// Reading the cells must not close what is being typed: the committer is left out meanwhile.
class CommitPause {
public:
    // The committer is taken out on construction and put back on destruction, so every way out of
    // the reading scope restores it.
    explicit CommitPause(GridModel& grid) : grid_(grid), saved_(grid.editCommitter()) { grid_.setEditCommitter({}); }
    ~CommitPause() { grid_.setEditCommitter(std::move(saved_)); }
    CommitPause(const CommitPause&) = delete;
    CommitPause& operator=(const CommitPause&) = delete;

private:
    GridModel& grid_;
    std::function<void()> saved_;
};

// A sheet file name of the data folder: no folder part, nothing that leads out of it.
bool IsPlainFileName(const QString& name)
{
    // Blank names, names with either slash and "." or ".." are refused, because the name is later
    // joined to the data folder by DataPath.
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"."_s
           && name != u".."_s;
}

// The saved time is left out of the comparison, so the same work read again counts as unchanged
// even though it would be stamped with a new time.
bool SameWork(const SheetRecovery& a, const SheetRecovery& b)
{
    return a.sheet == b.sheet && a.file == b.file && a.values == b.values && a.rows == b.rows;
}
} // namespace

QString StocktakeRecoveryFile()
{
    return DataPath(u"棚卸表.rcv"_s);
}

QString OrderRecoveryFile()
{
    return DataPath(u"発注表.rcv"_s);
}

QString StocktakeRecoverySheet()
{
    return u"棚卸表"_s;
}

QString OrderRecoverySheet()
{
    return u"発注表"_s;
}

QStringList RecoveryFileLines(const SheetRecovery& content)
{
    // The header order is fixed: first line, sheet, file, saved. The time keeps its milliseconds
    // so that a strict comparison with a file time still works after reading it back.
    QStringList lines{FirstLine, SheetKey + u'=' + content.sheet, FileKey + u'=' + content.file,
                      SavedKey + u'=' + content.saved.toString(Qt::ISODateWithMs)};
    for (auto it = content.values.cbegin(); it != content.values.cend(); ++it)
        lines << it.key() + u'=' + it.value();
    lines << Separator;
    lines << content.rows;
    return lines;
}

RecoveryReadResult ReadRecoveryFile(const QString& path, const QString& sheet)
{
    RecoveryReadResult result;
    const TextFileResult text = ReadTextFile(path);
    if (!text.ok()) {
        result.error = text.error;
        result.badLine = text.badLine;
        return result;
    }
    // A failure clears the content, so a half-read header never reaches the caller. The message
    // names the path and the 1-based line.
    const auto fail = [&](int line, const QString& what) {
        result.error = u"%1 の %2 行目：%3"_s.arg(QDir::toNativeSeparators(path)).arg(line).arg(what);
        result.badLine = line;
        result.content = {};
        return result;
    };
    const QStringList& lines = text.lines;
    if (lines.isEmpty() || lines.first() != FirstLine)
        return fail(1, u"登録前の作業内容のファイルではありません。"_s);
    SheetRecovery& c = result.content;
    bool haveSheet = false, haveFile = false, haveSaved = false;
    // Index 0 is the first line, already checked; lineNo is the 1-based number used in messages.
    qsizetype i = 1;
    for (; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int lineNo = int(i + 1);
        if (line == Separator)
            break;
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=" or with an empty name is refused; the value keeps any further "="
        // signs.
        if (eq <= 0)
            return fail(lineNo, u"「名前=値」の行ではありません。"_s);
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == SheetKey) {
            if (value != sheet)
                return fail(lineNo, u"%1ではなく「%2」の作業内容です。"_s.arg(sheet, value));
            c.sheet = value;
            haveSheet = true;
        } else if (key == FileKey) {
            if (!IsPlainFileName(value))
                return fail(lineNo, u"ファイル名「%1」はデ－タフォルダのファイル名ではありません。"_s.arg(value));
            c.file = value;
            haveFile = true;
        } else if (key == SavedKey) {
            c.saved = QDateTime::fromString(value, Qt::ISODateWithMs);
            if (!c.saved.isValid())
                return fail(lineNo, u"「%1」は日時ではありません。"_s.arg(value));
            haveSaved = true;
        } else {
            c.values.insert(key, value);
        }
    }
    // The loop ran to the end without meeting the separator.
    if (i >= lines.size())
        return fail(int(lines.size()), u"「%1」の行がありません（ファイルの終わりまで）。"_s.arg(Separator));
    if (!haveSheet || !haveFile || !haveSaved) {
        // When several names are missing, only the first is reported, in the order sheet, file,
        // saved.
        const QString missing = !haveSheet ? SheetKey : !haveFile ? FileKey : SavedKey;
        return fail(int(i + 1), u"その前に「%1=」の行がありません。"_s.arg(missing));
    }
    c.rows = lines.mid(i + 1);
    c.firstRowLine = int(i + 2);
    return result;
}

bool RecoveryIsNewer(const SheetRecovery& content)
{
    const QFileInfo registered(DataPath(content.file));
    // The recovery counts as newer when there is no registered file, or when its saved time is
    // strictly later than that file's modification time.
    return !registered.exists() || content.saved > registered.lastModified();
}

QString PutRecoveryAside(const QString& path, const QString& suffix, bool replace)
{
    // With replace, an old aside file is removed first, and the call gives empty text if that
    // removal fails. Otherwise the name gets a number: path+suffix, then path+suffix+"2", "3", and
    // so on. The result is the new name, or empty text when the rename fails.
    QString aside = path + suffix;
    if (replace) {
        if (QFileInfo::exists(aside) && !QFile::remove(aside))
            return {};
    } else {
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = path + suffix + QString::number(n);
    }
    return QFile::rename(path, aside) ? aside : QString();
}

QStringList SheetRowsAsTheyStand(SheetEditor& editor)
{
    CommitPause pause(editor.grid());
    QStringList rows = editor.sheetRows();
    const int node = editor.currentNode();
    if (node >= 0) {
        // A row typed under a category belongs to it, as when the grid is merged back.
        const QString shown = node > 0 && editor.tree().isValid(node) ? editor.tree().text(node) : QString();
        // Only when a node is shown are the grid's rows merged into the copy. At the root the
        // shown text is empty, so typed rows keep the category they carry.
        MergeGridRows(editor.grid(), rows, node, AnyOtherNode, editor.categoryField(), shown);
    }
    SortRowsByCategory(rows, editor.categoryField());
    return rows;
}

QStringList GridCommaRowsAsTheyStand(GridModel& grid)
{
    CommitPause pause(grid);
    QStringList rows;
    GridToCommaList(grid, rows);
    return rows;
}

// --- RecoveryKeeper -------------------------------------------------------------------------------

RecoveryKeeper::RecoveryKeeper(QString path, std::function<bool()> unregistered, Content content, QObject* parent)
    : QObject(parent), path_(std::move(path)), unregistered_(std::move(unregistered)), content_(std::move(content))
{
    // Single shot: each burst of changes gives one write, and noteChange arms the timer again
    // afterwards.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::timeout);
}

int& RecoveryKeeper::IntervalMs()
{
    // The interval is one static value for every keeper; it is returned by reference so it can be
    // set.
    static int ms = 30000;
    return ms;
}

void RecoveryKeeper::watch(QAbstractItemModel* model)
{
    const auto note = [this] { noteChange(); };
    connect(model, &QAbstractItemModel::dataChanged, this, note);
    connect(model, &QAbstractItemModel::rowsInserted, this, note);
    connect(model, &QAbstractItemModel::rowsRemoved, this, note);
    connect(model, &QAbstractItemModel::modelReset, this, note);
    connect(model, &QAbstractItemModel::layoutChanged, this, note);
}

void RecoveryKeeper::noteChange()
{
    // Started by the first change only: steady typing is written every interval, not postponed.
    if (!timer_.isActive())
        timer_.start(IntervalMs());
}

QString RecoveryKeeper::flush()
{
    timer_.stop();
    // A keeper without an unregistered callback is treated as having nothing unregistered.
    if (!unregistered_ || !unregistered_()) {
        // Nothing unregistered (any more): nothing to bring back.
        if (QFileInfo::exists(path_))
            QFile::remove(path_);
        written_ = {};
        return {};
    }
    QString error;
    SheetRecovery content = content_(&error);
    if (!error.isEmpty())
        return error;
    // Nothing is written when the work equals what was last written and that file is still there.
    if (SameWork(content, written_) && QFileInfo::exists(path_))
        return {};
    content.saved = QDateTime::currentDateTime();
    error = WriteTextFile(path_, RecoveryFileLines(content));
    if (!error.isEmpty())
        return error;
    written_ = content;
    return {};
}

void RecoveryKeeper::discard()
{
    timer_.stop();
    if (QFileInfo::exists(path_))
        QFile::remove(path_);
    written_ = {};
}

void RecoveryKeeper::timeout()
{
    const QString error = flush();
    if (error.isEmpty()) {
        failed_ = false;
        return;
    }
    // Only the first failure in a row of failures is reported; any successful write resets this.
    if (!std::exchange(failed_, true) && OnWriteFailed)
        OnWriteFailed(error);
}
