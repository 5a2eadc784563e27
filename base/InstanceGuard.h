#pragma once
// The single-copy guard "EX_Mutex": a lock on a file in the user's runtime folder. The running
// copy holds it for its whole life; the system drops it when that process ends, however it ends,
// so a copy that died leaves nothing to take over. It guards no data: nothing of it is synced.
#include <QString>

inline constexpr char16_t GuardName[] = u"EX_Mutex";

class InstanceGuard {
public:
    explicit InstanceGuard(const QString& name = QString::fromUtf16(GuardName));
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Takes the guard without waiting; false when another living copy holds it.
    bool tryAcquire();
    bool isHeld() const;
    void release();

    // Whether some living process holds the guard right now (the relauncher asks this).
    static bool isTaken(const QString& name = QString::fromUtf16(GuardName));
    static QString lockPath(const QString& name);

private:
    QString path_;
    int fd_ = -1;
};
