#include "base/InstanceGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// An open description of the guard's file, or -1.
int OpenGuardFile(const QString& path, int flags)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A lock on the file's open description: another process, or another description in this one,
// cannot take it while this one holds it.
bool LockWithoutWaiting(int fd, int how)
{
    int r;
    do
        r = ::flock(fd, how | LOCK_NB);
    while (r != 0 && errno == EINTR);
    return r == 0;
}
} // namespace

QString InstanceGuard::lockPath(const QString& name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + u'/' + name + QStringLiteral(".lock");
}

InstanceGuard::InstanceGuard(const QString& name) : path_(lockPath(name)) {}

InstanceGuard::~InstanceGuard()
{
    release();
}

bool InstanceGuard::tryAcquire()
{
    if (fd_ >= 0)
        return true;
    const int fd = OpenGuardFile(path_, O_RDWR | O_CREAT);
    if (fd < 0)
        return false;
    if (!LockWithoutWaiting(fd, LOCK_EX)) {
        ::close(fd);
        return false;
    }
    // Who holds it, for a person looking; the lock itself is what counts.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), size_t(pid.size())) < 0) {
        // Only information: the lock is held all the same.
    }
    fd_ = fd;
    return true;
}

bool InstanceGuard::isHeld() const
{
    return fd_ >= 0;
}

void InstanceGuard::release()
{
    if (fd_ < 0)
        return;
    // The file stays: removing it could let a copy that opened it just before lock a file
    // nobody else sees any more.
    ::close(fd_);
    fd_ = -1;
}

bool InstanceGuard::isTaken(const QString& name)
{
    const int fd = OpenGuardFile(lockPath(name), O_RDONLY);
    if (fd < 0)
        return false;
    const bool free = LockWithoutWaiting(fd, LOCK_SH);
    ::close(fd);
    return !free;
}
