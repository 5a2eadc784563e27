/*
 * Keeps a record, in one process-wide hash keyed by cleaned absolute path, of how each data file
 * was last read, and uses it to guard writes. ReadDataFile reads the file and records the outcome.
 * WriteDataFile checks that record first and refuses to overwrite a file that failed to read, then
 * keeps a version of any file directly in the data folder. AskStartFileAnew lets the user get past
 * a refusal by copying the broken file aside and marking it StartedAnew, and ForgetFileRead and
 * ResetFileReadStates drop records.
 */
#include "base/DataFileState.h"

#include "base/Backups.h"
#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/TextConv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

QHash<QString, FileReadRecord>& States()
{
    static QHash<QString, FileReadRecord> states;
    return states;
}

QString Key(const QString& path)
{
    // Relative paths and differently spelt paths to one file share a single record.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void NoteFileRead(const QString& path, const TextFileResult& result)
{
    FileReadRecord rec;
    // A failed read of a file that does not exist counts as Missing, not Failed, so it never
    // blocks a write.
    if (result.ok())
        rec.state = FileReadState::Loaded;
    else if (!QFileInfo::exists(path))
        rec.state = FileReadState::Missing;
    else {
        rec.state = FileReadState::Failed;
        rec.error = result.error;
        rec.line = result.badLine;
    }
    // insert replaces any earlier record, so only the latest read counts.
    States().insert(Key(path), rec);
}

FileReadRecord FileReadStatus(const QString& path)
{
    return States().value(Key(path));
}

void ForgetFileRead(const QString& path)
{
    States().remove(Key(path));
}

TextFileResult ReadDataFile(const QString& path, const LineVisitor& visit)
{
    TextFileResult r = ReadTextFile(path, visit);
    NoteFileRead(path, r);
    return r;
}

QString WriteOverRefusal(const QString& path)
{
    const FileReadRecord rec = FileReadStatus(path);
    // A broken file that has since disappeared holds nothing to lose.
    if (rec.state != FileReadState::Failed || !QFileInfo::exists(path))
        return {};
    const QString where = rec.line > 0 ? QStringLiteral("%1 の %2 行目").arg(Native(path)).arg(rec.line) : Native(path);
    return QStringLiteral("%1 を読み込めなかったため、このファイルには書き込みません。"
                          "画面の内容はファイルから読んだものではなく、保存するとファイルのデ－タが失われます。")
        .arg(where);
}

QString WriteDataFile(const QString& path, const QStringList& lines)
{
    if (QString refusal = WriteOverRefusal(path); !refusal.isEmpty())
        return refusal;
    // Files outside the data folder are written directly, with no version kept.
    if (!IsDataFolderFile(path))
        return WriteTextFile(path, lines);
    // A line that cannot be stored refuses the write before any version is kept.
    return ReplaceKeepingVersion(path, lines, CurrentBackupLabel());
}

QString DatedKeepName(const QString& path)
{
    const QString stamp = CurrentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = path + u'.' + stamp;
    // Names taken within the same second get -1, -2 and so on until one is free.
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = path + u'.' + stamp + u'-' + QString::number(n);
    return name;
}

bool AskStartFileAnew(const QString& title, const QString& path)
{
    const FileReadRecord rec = FileReadStatus(path);
    // Only a Failed record for a file that still exists needs the question; in every other case
    // work starts at once.
    if (rec.state != FileReadState::Failed || !QFileInfo::exists(path))
        return true;
    const QString keep = DatedKeepName(path);
    QStringList lines{QStringLiteral("%1 は読み込めていません。").arg(Native(path))};
    if (rec.line > 0)
        lines << QStringLiteral("%1 行目に Shift-JIS でない文字があります。").arg(rec.line);
    lines << QString() << QStringLiteral("ファイルを直して読み直すまで、登録はできません。")
          << QStringLiteral("このファイルを使わずに新しく始めますか？")
          << QStringLiteral("（今のファイルは %1 として残します）").arg(QFileInfo(keep).fileName());
    if (!ConfirmBox(title, ListToCommaText(lines), false))
        return false;
    // When the copy fails nothing is marked, so writes to this path stay refused.
    if (!QFile::copy(path, keep)) {
        NoticeBox(title, ListToCommaText({QStringLiteral("%1 を %2 に残せませんでした。").arg(Native(path), Native(keep)),
                                          QStringLiteral("何も書き込みません。")}));
        return false;
    }
    FileReadRecord started;
    started.state = FileReadState::StartedAnew;
    started.keptAs = keep;
    // The StartedAnew record replaces the Failed one, so WriteOverRefusal no longer refuses this
    // path.
    States().insert(Key(path), started);
    return true;
}

void ResetFileReadStates()
{
    States().clear();
}
