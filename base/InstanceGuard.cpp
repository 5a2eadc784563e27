#include "base/InstanceGuard.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

QString InstanceGuard::lockPath(const QString& name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + u'/' + name + QStringLiteral(".lock");
}

InstanceGuard::InstanceGuard(const QString& name) : lock_(std::make_unique<QLockFile>(lockPath(name)))
{
    // Never stale by age: only a lock whose process has died is taken over.
    lock_->setStaleLockTime(0);
}

InstanceGuard::~InstanceGuard()
{
    release();
}

bool InstanceGuard::tryAcquire()
{
    return lock_->isLocked() || lock_->tryLock(0);
}

bool InstanceGuard::isHeld() const
{
    return lock_->isLocked();
}

void InstanceGuard::release()
{
    if (lock_->isLocked())
        lock_->unlock();
}

bool InstanceGuard::isTaken(const QString& name)
{
    QLockFile probe(lockPath(name));
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}
