#pragma once
// The lock that keeps a second user (another account, or another machine on a shared drive) out
// of a data folder in use. The single-copy guard lives in each user's runtime folder and cannot
// see them. The lock file records who holds it; a lock whose process has died on this machine is
// taken over, as the guard does.
#include <QString>

struct DataLockHolder {
    qint64 pid = 0;
    QString user;
    QString host;
    QString program;  // the holder's process name, to tell a reused process id from the holder
};

class DataFolderLock {
public:
    enum class Result { Acquired, HeldByOther, Failed };

    explicit DataFolderLock(const QString& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Result tryAcquire();
    bool isHeld() const { return held_; }
    // Removes the lock file when it is still this process's.
    void release();
    // After HeldByOther: who holds it. After Failed: why.
    DataLockHolder holder() const { return holder_; }
    QString error() const { return error_; }
    QString path() const { return path_; }

    // The lock file's name inside the data folder.
    static QString FileName();
    // What this process writes into the lock file.
    static DataLockHolder Me();
    static QByteArray Format(const DataLockHolder& h);
    static DataLockHolder Parse(const QByteArray& bytes);

private:
    bool isStale(const DataLockHolder& h, const QByteArray& content) const;
    QString path_;
    bool held_ = false;
    DataLockHolder holder_;
    QString error_;
};
