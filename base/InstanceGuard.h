#pragma once
// The single-copy guard "EX_Mutex": a lock file in the user's runtime folder. The running copy
// holds it for its whole life; a lock left by a copy that died is taken over.
#include <QString>
#include <memory>

class QLockFile;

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
    std::unique_ptr<QLockFile> lock_;
};
