#include "base/DataFolderLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path, bool* ok = nullptr)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? f.readAll() : QByteArray();
}

QString ProcessName(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll()).trimmed();
}

// A process that has ended but was not yet reaped by its parent still answers kill(pid, 0).
bool Ended(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : '?';
    return state == 'Z' || state == 'X';
}

QString UserName()
{
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

} // namespace

QString DataFolderLock::FileName()
{
    return QStringLiteral(".stockle.lock");
}

DataLockHolder DataFolderLock::Me()
{
    DataLockHolder me;
    me.pid = QCoreApplication::applicationPid();
    me.user = UserName();
    me.host = QSysInfo::machineHostName();
    me.program = ProcessName(me.pid);
    return me;
}

QByteArray DataFolderLock::Format(const DataLockHolder& h)
{
    return QByteArray::number(h.pid) + '\n' + h.user.toUtf8() + '\n' + h.host.toUtf8() + '\n' + h.program.toUtf8() + '\n';
}

DataLockHolder DataFolderLock::Parse(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    DataLockHolder h;
    h.pid = lines.value(0).trimmed().toLongLong();
    h.user = QString::fromUtf8(lines.value(1).trimmed());
    h.host = QString::fromUtf8(lines.value(2).trimmed());
    h.program = QString::fromUtf8(lines.value(3).trimmed());
    return h;
}

DataFolderLock::DataFolderLock(const QString& folder) : path_(folder + u'/' + FileName()) {}

DataFolderLock::~DataFolderLock()
{
    release();
}

bool DataFolderLock::isStale(const DataLockHolder& h, const QByteArray& content) const
{
    if (h.pid <= 0 || h.host.isEmpty()) {
        // Empty or garbled: a holder may be writing it this moment; only an old one is left over.
        const QDateTime written = QFileInfo(path_).lastModified();
        return content.isEmpty() && written.isValid() && written.secsTo(QDateTime::currentDateTime()) > 10;
    }
    // A process on another machine cannot be asked: its lock holds.
    if (h.host != QSysInfo::machineHostName())
        return false;
    if (Ended(h.pid))
        return true;
    // The id may have been given to another program since.
    const QString running = ProcessName(h.pid);
    return !h.program.isEmpty() && !running.isEmpty() && running != h.program;
}

DataFolderLock::Result DataFolderLock::tryAcquire()
{
    if (held_)
        return Result::Acquired;
    error_.clear();
    holder_ = {};
    const QByteArray native = QFile::encodeName(path_);
    const DataLockHolder me = Me();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const QByteArray content = Format(me);
            const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
            // Not synced: the lock matters only while its process lives, and others see it once
            // it is closed. After a power cut its holder is gone; an empty or lost lock file is
            // taken for stale then (see isStale).
            ::close(fd);
            if (!written) {
                error_ = QString::fromLocal8Bit(std::strerror(errno));
                ::unlink(native.constData());
                return Result::Failed;
            }
            held_ = true;
            return Result::Acquired;
        }
        if (errno != EEXIST) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return Result::Failed;
        }
        bool readable = false;
        const QByteArray content = ReadAll(path_, &readable);
        if (!readable)
            continue; // removed meanwhile: try again
        holder_ = Parse(content);
        if (!isStale(holder_, content))
            return Result::HeldByOther;
        // Take the stale lock over by moving it away under a name of our own, so that two copies
        // taking it over at once cannot remove each other's fresh lock unseen.
        const QByteArray moved = native + ".stale." + QByteArray::number(me.pid);
        if (::rename(native.constData(), moved.constData()) != 0)
            continue;
        if (ReadAll(QFile::decodeName(moved)) != content) {
            // Somebody's fresh lock: put it back unless yet another one is there already.
            if (::link(moved.constData(), native.constData()) != 0) {
                ::unlink(moved.constData());
                error_ = QStringLiteral("lock changed while it was taken over");
                return Result::Failed;
            }
        }
        ::unlink(moved.constData());
    }
    return Result::HeldByOther;
}

void DataFolderLock::release()
{
    if (!held_)
        return;
    held_ = false;
    // Only our own lock: one taken over by somebody else is theirs now.
    if (Parse(ReadAll(path_)).pid == Me().pid)
        QFile::remove(path_);
}
