#include "base/Backups.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/DataFolderLock.h"
#include "base/Dates.h"
#include "base/Settings.h"
#include "base/ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>

namespace {

const Setting<int> KeepSetting{QStringLiteral("Backup"), QStringLiteral("KeepVersions"), DefaultBackupKeep};
const QString StampFormat = QStringLiteral("yyyyMMdd-hhmmss-zzz");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString CleanFolder(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A label becomes one part of a file name: no dots, no separators.
QString NamePartOf(const QString& label)
{
    QString part = label;
    for (QChar& c : part)
        if (c == u'.' || c == u'/' || c == u'\\' || c == u':' || c < QChar(0x20))
            c = u'_';
    return part;
}

QString BackupName(const QString& fileName, const QDateTime& time, int sequence, const QString& label)
{
    QString name = fileName + u'.' + time.toString(StampFormat);
    if (sequence > 0)
        name += u'-' + QString::number(sequence);
    if (!label.isEmpty())
        name += u'.' + NamePartOf(label);
    return name + QStringLiteral(".bak");
}

bool NewerFirst(const BackupInfo& a, const BackupInfo& b)
{
    if (a.time != b.time)
        return a.time > b.time;
    return a.sequence > b.sequence;
}

BackupLabelScope*& Innermost()
{
    static BackupLabelScope* scope = nullptr;
    return scope;
}

} // namespace

QString BackupFolderName()
{
    return QStringLiteral(u"履歴");
}

QString BackupFolder()
{
    return DataPath(BackupFolderName());
}

bool IsDataFolderFile(const QString& path)
{
    if (DataDir.isEmpty() || path.isEmpty())
        return false;
    return CleanFolder(QFileInfo(path).absolutePath()) == CleanFolder(DataDir);
}

int BackupKeepCount()
{
    return std::clamp(KeepSetting.read(), 1, 999);
}

QString StockUpdateLabel()
{
    return QStringLiteral(u"在庫更新の前");
}

QString RestoreLabel()
{
    return QStringLiteral(u"復元の前");
}

QString SampleLabel()
{
    return QStringLiteral(u"サンプル導入の前");
}

BackupInfo ParseBackupName(const QString& name)
{
    // What a save interrupted in the backup folder leaves ends in ".bak.XXXXXX" and is no version.
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\.(\\d{8}-\\d{6}-\\d{3})(?:-(\\d{1,6}))?(?:\\.([^.]+))?\\.bak$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return {};
    BackupInfo info;
    info.time = QDateTime::fromString(m.captured(2), StampFormat);
    if (!info.time.isValid())
        return {};
    info.fileName = m.captured(1);
    info.sequence = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    info.label = m.captured(4);
    info.path = name;
    return info;
}

QList<BackupInfo> ListBackups(const QString& fileName)
{
    QList<BackupInfo> out;
    const QString folder = BackupFolder();
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo& fi : files) {
        BackupInfo info = ParseBackupName(fi.fileName());
        if (info.isNull() || (!fileName.isEmpty() && info.fileName != fileName))
            continue;
        info.path = fi.absoluteFilePath();
        info.size = fi.size();
        out << info;
    }
    std::sort(out.begin(), out.end(), NewerFirst);
    return out;
}

QStringList BackedUpFileNames()
{
    QStringList names;
    for (const BackupInfo& b : ListBackups())
        if (!names.contains(b.fileName))
            names << b.fileName;
    std::sort(names.begin(), names.end());
    return names;
}

qint64 CountFileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    char last = '\n';
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(chunk.data(), chunk.size());
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        const char* p = chunk.constData();
        const char* end = p + n;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))))) {
            ++lines;
            ++p;
        }
        last = chunk[n - 1];
    }
    return last == '\n' ? lines : lines + 1;
}

namespace {
// KeepBackup; with `mayLink`, for a file that is replaced right after (ReplaceKeepingVersion), the
// version may be a second name of the file's own bytes instead of a copy of them.
QString KeepBackupAs(const QString& path, const QString& label, QString* keptAs, bool mayLink)
{
    if (keptAs)
        keptAs->clear();
    if (!QFileInfo(path).isFile())
        return {};
    const QString fileName = QFileInfo(path).fileName();
    const QString folder = BackupFolder();
    const auto refuse = [&](const QString& why) {
        return QStringLiteral("%1 の控えを履歴フォルダ %2 に残せません（%3）。ファイルは書き込みませんでした。")
            .arg(fileName, Native(folder), why);
    };
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return refuse(QStringLiteral("フォルダを作れません"));

    // Time stamps sort the versions; two in one millisecond get a counter, and a clock set back
    // never puts the new version behind the ones already kept.
    // The moment as the name holds it, so that it compares with the names already there.
    QDateTime now = QDateTime::fromString(CurrentDateTime().toString(StampFormat), StampFormat);
    int sequence = 0;
    const QList<BackupInfo> kept = ListBackups(fileName);
    if (!kept.isEmpty()) {
        const BackupInfo& newest = kept.first();
        if (now <= newest.time) {
            now = newest.time;
            sequence = newest.sequence + 1;
        }
    }
    QString target = folder + u'/' + BackupName(fileName, now, sequence, label);
    while (QFileInfo::exists(target))
        target = folder + u'/' + BackupName(fileName, now, ++sequence, label);

    // A file about to be replaced by a new one under its name can give its bytes to the version
    // without copying them: once on disk (a clean file syncs at once), a second name for them in
    // the backup folder is a whole version at once, and the replacement leaves that name the only
    // one. Not for a link (its target is what gets replaced), nor for bytes that have a name
    // elsewhere already, nor where the system keeps no second names (FAT, some shares): those are
    // copied.
    if (mayLink && !QFileInfo(path).isSymLink()) {
        const QByteArray from = QFile::encodeName(path);
        const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        const bool synced = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 1 && ::fsync(fd) == 0;
        const bool linked = synced && ::link(from.constData(), QFile::encodeName(target).constData()) == 0;
        // A version is seldom read again: its pages need not stay in memory (they are on disk),
        // and the next write of the file reuses them instead of taking new ones.
        if (linked)
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        if (fd >= 0)
            ::close(fd);
        if (linked) {
            if (keptAs)
                *keptAs = target;
            NoteBackupMade(target);
            return {};
        }
    }

    // The old bytes as they are (no decoding, so even a file that cannot be read as text is
    // kept), copied by the system beside the final name and renamed onto it when complete: a
    // version is either whole or not there.
    const QString temp = folder + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral(".part");
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(path).toStdString(), QFile::encodeName(temp).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!error) {
        // On disk before it takes its name, like every file the program writes.
        QFile written(temp);
        if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0)
            error = std::make_error_code(std::errc::io_error);
    }
    if (!error)
        std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(temp);
        return refuse(QString::fromLocal8Bit(error.message()));
    }
    if (keptAs)
        *keptAs = target;
    NoteBackupMade(target);
    return {};
}
} // namespace

QString KeepBackup(const QString& path, const QString& label, QString* keptAs)
{
    return KeepBackupAs(path, label, keptAs, false);
}

QString KeepDataFolderVersions(const QString& label)
{
    const QStringList names = QDir(DataDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (name == DataFolderLock::FileName())
            continue;
        if (QString error = KeepBackup(DataPath(name), label); !error.isEmpty())
            return error;
        PruneBackups(name);
    }
    return {};
}

QStringList PruneBackups(const QString& fileName)
{
    QStringList dropped;
    const QList<BackupInfo> kept = ListBackups(fileName);
    const int keep = BackupKeepCount();
    for (qsizetype i = keep; i < kept.size(); ++i)
        if (QFile::remove(kept[i].path))
            dropped << kept[i].path;
    return dropped;
}

namespace {
// `write` writes the new file, running the step it is given before the new file takes the name.
QString ReplaceKeepingVersionWith(const QString& path, const QString& label, QString* keptAs,
                                  const std::function<QString(const std::function<QString()>&)>& write)
{
    if (keptAs)
        keptAs->clear();
    // The new bytes are written beside the file first; the old file is kept as a version while it
    // still holds its name, and the new one takes the name last.
    QString kept;
    if (QString error = write([&] { return KeepBackupAs(path, label, &kept, true); }); !error.isEmpty()) {
        // The file is as it was: so is the list of its versions.
        if (!kept.isEmpty())
            QFile::remove(kept);
        return error;
    }
    PruneBackups(QFileInfo(path).fileName());
    if (keptAs)
        *keptAs = kept;
    return {};
}
} // namespace

QString ReplaceKeepingVersion(const QString& path, const QByteArray& bytes, const QString& label, QString* keptAs)
{
    return ReplaceKeepingVersionWith(path, label, keptAs, [&](const std::function<QString()>& keep) {
        return WriteFileBytes(path, bytes, keep);
    });
}

QString ReplaceKeepingVersion(const QString& path, const QStringList& lines, const QString& label, QString* keptAs)
{
    return ReplaceKeepingVersionWith(path, label, keptAs, [&](const std::function<QString()>& keep) {
        return WriteEncodedFile(path, lines, keep);
    });
}

QString RestoreBackup(const BackupInfo& backup, QString* keptAs)
{
    if (keptAs)
        keptAs->clear();
    QFile in(backup.path);
    if (backup.isNull() || !in.open(QIODevice::ReadOnly))
        return QStringLiteral("控え %1 を読めません: %2").arg(Native(backup.path), in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return QStringLiteral("控え %1 を読めません: %2").arg(Native(backup.path), in.errorString());
    in.close();

    const QString target = DataPath(backup.fileName);
    if (QString error = ReplaceKeepingVersion(target, bytes, RestoreLabel(), keptAs); !error.isEmpty())
        return error;
    ForgetFileRead(target);
    return {};
}

BackupLabelScope::BackupLabelScope(const QString& label) : label_(label), outer_(Innermost())
{
    Innermost() = this;
}

BackupLabelScope::~BackupLabelScope()
{
    Innermost() = outer_;
}

BackupInfo BackupLabelScope::madeFor(const QString& path) const
{
    const QString fileName = QFileInfo(path).fileName();
    for (qsizetype i = made_.size() - 1; i >= 0; --i) {
        const QFileInfo fi(made_[i]);
        BackupInfo info = ParseBackupName(fi.fileName());
        if (info.isNull() || info.fileName != fileName || !fi.exists())
            continue;
        info.path = fi.absoluteFilePath();
        info.size = fi.size();
        return info;
    }
    return {};
}

QString CurrentBackupLabel()
{
    return Innermost() ? Innermost()->label() : QString();
}

void NoteBackupMade(const QString& path)
{
    for (BackupLabelScope* s = Innermost(); s; s = s->outer_)
        s->made_ << path;
}
