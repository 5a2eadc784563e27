#include "data/FileOps.h"

#include "base/Backups.h"
#include "base/DataFiles.h"
#include "base/DataFolderLock.h"
#include "base/Dates.h"
#include "base/TextConv.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <sys/stat.h>

namespace {
bool useRecycleBin = true;
}

void SetUseRecycleBin(bool on)
{
    useRecycleBin = on;
}

void ListFilesDeep(const QString& folder, const QString& extension, QStringList& list)
{
    const QString ext = extension.startsWith(u'.') ? extension.mid(1) : extension;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (extension.isEmpty() || fi.suffix().compare(ext, Qt::CaseInsensitive) == 0)
            list << fi.filePath();
    }
}

int ListFiles(const QString& folder, const QString& extension, const QString& namePart, bool digitAfterPart,
              QStringList& list)
{
    int added = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    const int partBytes = Cp932Width(namePart);
    for (const QFileInfo& fi : files) {
        const QString name = fi.fileName();
        if (fi.suffix().compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        if (!namePart.isEmpty() && !name.contains(namePart))
            continue;
        if (digitAfterPart) {
            // The character that starts at the byte right after the part's length.
            int bytes = 0;
            qsizetype k = 0;
            while (k < name.size() && bytes < partBytes)
                bytes += Cp932CharWidth(name[k++]);
            if (bytes != partBytes || k >= name.size() || !IsAsciiDigit(name[k]))
                continue;
        }
        list << name;
        ++added;
    }
    return added;
}

bool CopyIfExists(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return false;
    if (QFileInfo::exists(target) && QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    // Copy beside the target first, so a failed copy leaves the old target in place.
    const QString temp = target + QStringLiteral(".copying");
    QFile::remove(temp);
    if (!QFile::copy(source, temp))
        return false;
    QFile::setPermissions(temp, QFile::permissions(temp) | QFileDevice::WriteOwner);
    // rename(2) replaces the target in one step: there is no moment without either file.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

QString ForceFolder(const QString& path)
{
    if (QFileInfo(path).isDir() || (!path.isEmpty() && QDir().mkpath(path)))
        return {};
    return QStringLiteral("Cannot create ") + QDir::toNativeSeparators(path);
}

namespace {
// A name beside path that does not exist yet: path + ".yyyyMMdd-hhmmss" (+ "-n").
QString DatedAsideName(const QString& path)
{
    const QString base = path + u'.' + CurrentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

bool SameDevice(const QStringList& paths)
{
    dev_t first = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        struct stat st;
        if (::stat(QFile::encodeName(paths[i]).constData(), &st) != 0)
            return false;
        if (i == 0)
            first = st.st_dev;
        else if (st.st_dev != first)
            return false;
    }
    return true;
}
} // namespace

QString UsableHomeTrash(const QString& path)
{
    // QFile::moveToTrash picks a trash on the file's own mount when that is not the home one, and
    // when it can make none it works in the current folder: "files" and "info" appeared beside the
    // program. So the home trash is used only where a plain rename reaches it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    const QString trash = data + QStringLiteral("/Trash");
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return {};
    if (!SameDevice({path, QDir::homePath(), trash}))
        return {};
    return trash;
}

bool RecycleFolder(const QString& path, QString* keptAt)
{
    if (keptAt)
        keptAt->clear();
    if (!ForceFolder(path).isEmpty())
        return false;
    QDir folder(path);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const bool holdsLock = entries.contains(DataFolderLock::FileName());
    // The versions kept of the data files stay in the data folder: they are the way back.
    const bool holdsBackups = entries.contains(BackupFolderName())
                              && QDir::cleanPath(folder.absolutePath()) == QDir::cleanPath(QDir(DataDir).absolutePath());
    const QString aside = DatedAsideName(QDir::cleanPath(folder.absolutePath()));
    if (!holdsLock && !holdsBackups) {
        if (!QDir().rename(folder.absolutePath(), aside))
            return false;
    } else {
        // The lock stays where it is: another user must never find the folder unguarded.
        // The rest is moved piece by piece.
        if (!QDir().mkdir(aside))
            return false;
        for (const QString& name : entries) {
            if (name == DataFolderLock::FileName() || (holdsBackups && name == BackupFolderName()))
                continue;
            if (!folder.rename(name, aside + u'/' + name)) {
                if (keptAt)
                    *keptAt = aside;
                return false;
            }
        }
    }
    if (QDir(aside).isEmpty()) {
        QDir().rmdir(aside);
        return true;
    }
    if (useRecycleBin && !UsableHomeTrash(aside).isEmpty() && QFile::moveToTrash(aside) && !QFileInfo::exists(aside))
        return true;
    if (keptAt)
        *keptAt = aside;
    return true;
}

QString CopyFolderFiles(const QString& source, const QString& target, bool clearTarget, QString* keptAt)
{
    if (keptAt)
        keptAt->clear();
    if (clearTarget) {
        // Old data that could not be set aside is never copied over.
        if (!RecycleFolder(target, keptAt))
            return QStringLiteral("%1 を空にできません。何もコピ－しませんでした。").arg(QDir::toNativeSeparators(target));
        if (QString error = ForceFolder(target); !error.isEmpty())
            return error;
    }
    QStringList files;
    if (QFileInfo(source).isDir())
        ListFilesDeep(source, QString(), files);
    const QString folder = QDir(target).absolutePath();
    for (const QString& file : std::as_const(files))
        CopyIfExists(file, folder + u'/' + QFileInfo(file).fileName()); // a failed copy is skipped
    return {};
}

int DeleteDataTextFiles(const QString& word)
{
    QStringList names;
    const int found = ListFiles(DataDir, QStringLiteral("txt"), word, false, names);
    for (const QString& name : std::as_const(names))
        DeleteFileByName(DataPath(name));
    return found;
}

DateValue FileDay(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return 0;
    return std::round(DateFromQDateTime(fi.lastModified()));
}

bool DeleteFileByName(const QString& path)
{
    return QFile::remove(path);
}

QString ProgramBaseName()
{
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return QFileInfo(path).completeBaseName();
}
