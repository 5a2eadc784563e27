#include "data/FileOps.h"

#include "base/DataFiles.h"
#include "base/TextConv.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cmath>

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

bool RecycleFolder(const QString& path)
{
    if (!ForceFolder(path).isEmpty())
        return false;
    if (useRecycleBin && QFile::moveToTrash(path))
        return true;
    // No recycle bin here (or not on this file system): delete for good.
    return QDir(path).removeRecursively();
}

QString CopyFolderFiles(const QString& source, const QString& target, bool clearTarget)
{
    if (clearTarget) {
        RecycleFolder(target);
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
