#pragma once
// The wave player behind the real driver. It lives in a module of its own (the audio stack and
// everything it pulls in), loaded the first time a sound is to be played, so that a start needs
// none of it.
#include <QFuture>
#include <QString>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the wave file, stopping the one playing; a file that cannot be played is silent.
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;
};

// The module's one entry: a new player, owned by the caller.
using CreateSoundPlayerFn = SoundPlayer* (*)();
inline constexpr char CreateSoundPlayerEntry[] = "StockleCreateSoundPlayer";
// The module's file name beside the program.
inline constexpr char SoundModuleName[] = "stockle_sound";

// Another folder to look for the module in after the program's own, for programs that do not
// live beside it (the test programs of the build). Only before the first load.
void AddSoundModuleFolder(const QString& folder);
// Loads the module once per process, on a thread of its own, the first time it is asked for;
// the result is the entry, or null when the module cannot be loaded (sounds stay silent then).
QFuture<CreateSoundPlayerFn> SoundModuleLoading();
// Before the process ends: waits for a load that is under way, so that no library is still being
// loaded while the program's own statics go.
void WaitForSoundModule();
// Where the module was looked for last, and why it could not be loaded (empty when it was).
QString SoundModuleError();
