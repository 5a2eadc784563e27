/*
 * Loads the sound module once per process on a background thread. SoundModuleLoading fixes the
 * folder list and starts a thread that runs LoadModule, which publishes its entry, or null,
 * through a promise. The resulting future is kept in a function-local static, so every caller
 * shares the same load. LoadModule keeps the failure reasons under a mutex for SoundModuleError.
 * WaitForSoundModule waits only when a load has already begun.
 */
#include "dialogs/SoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMutex>
#include <QPromise>
#include <QThread>
#include <atomic>
#include <memory>

namespace {
QMutex errorLock;
// Lets WaitForSoundModule avoid starting a load just to wait for it.
std::atomic<bool> loadingStarted{false};
QString& LastError()
{
    static QString error;
    return error;
}

QStringList& ExtraFolders()
{
    static QStringList folders;
    return folders;
}

CreateSoundPlayerFn LoadModule(const QStringList& folders)
{
    QStringList tried;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        // Never unloaded: the players it makes live to the end of the process.
        auto* library = new QLibrary(QDir(folder).filePath(QString::fromLatin1(SoundModuleName)));
        if (library->load()) {
            if (auto create = reinterpret_cast<CreateSoundPlayerFn>(library->resolve(CreateSoundPlayerEntry)))
                return create;
        }
        tried << library->errorString();
        delete library;
    }
    const QMutexLocker locker(&errorLock);
    // The failure reasons are joined one per line. A successful load leaves the text unchanged.
    LastError() = tried.join(u'\n');
    return nullptr;
}
} // namespace

void AddSoundModuleFolder(const QString& folder)
{
    ExtraFolders() << folder;
}

QFuture<CreateSoundPlayerFn> SoundModuleLoading()
{
    static const QFuture<CreateSoundPlayerFn> loading = [] {
        // Beside the program, as delivered; then where a test program was told to look.
        const QStringList folders = QStringList{QCoreApplication::applicationDirPath()} + ExtraFolders();
        // Set before the thread starts, so a wait after this point finds a future that will
        // finish.
        loadingStarted = true;
        auto promise = std::make_shared<QPromise<CreateSoundPlayerFn>>();
        QFuture<CreateSoundPlayerFn> future = promise->future();
        promise->start();
        QThread* thread = QThread::create([promise, folders] {
            promise->addResult(LoadModule(folders));
            promise->finish();
        });
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start(QThread::LowPriority);
        return future;
    }();
    return loading;
}

void WaitForSoundModule()
{
    if (loadingStarted)
        SoundModuleLoading().waitForFinished();
}

QString SoundModuleError()
{
    const QMutexLocker locker(&errorLock);
    return LastError();
}
