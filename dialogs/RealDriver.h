#pragma once
// The interaction seam's real driver: shows the program's dialogs, plays the wave files beside the
// program, moves the mouse pointer and opens the help window. Layers above register their own
// dialogs by kind.
#include "base/Interaction.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class HelpWindow;
class SoundPlayer;
template <typename T>
class QFutureWatcher;
using CreateSoundPlayerFn = SoundPlayer* (*)();

class RealDriver : public InteractionDriver {
public:
    using Handler = std::function<Answer(const Question&)>;

    // Registers the dialogs of this layer: "ConfirmBox", "NoticeBox", "InfoBox", "AskYesNo",
    // "ChooseSaveFile", "ChooseOpenFile", "ChooseFromList", "WorkModeAsk", "ChooseColor",
    // "AssignClipboardColumns", "SelectCategories", "SelectTreeMarks".
    RealDriver();
    ~RealDriver() override;

    // A later registration of the same kind replaces the earlier one.
    void RegisterDialog(const QString& kind, Handler handler);
    bool hasDialog(const QString& kind) const { return handlers_.contains(kind); }

    // A question of a kind nobody registered is answered "closed".
    Answer ask(const Question& question) override;
    // The file is looked for beside the program; a missing file or device is silent, and a new
    // sound stops the one playing. The player is loaded with the first sound there is a file
    // for; that sound starts once it is (the latest one asked for meanwhile).
    void playSound(Sound sound, const QString& file) override;
    void movePointer(const QPoint& globalPos, const QString& target) override;
    QPoint pointerPos() override;
    void showHelp(const QString& topic) override;

    HelpWindow* helpWindow() const;
    // The wave file last started and not stopped since; empty while silent.
    QString playingFile() const;

private:
    QHash<QString, Handler> handlers_;
    void startPlayer(CreateSoundPlayerFn create);

    std::unique_ptr<SoundPlayer> player_;
    std::unique_ptr<QFutureWatcher<CreateSoundPlayerFn>> loading_;
    // Asked for while the player loads.
    QString pendingPath_;
    QString playingFile_;
    QPointer<HelpWindow> help_;
};

// Creates the program's real driver once and installs it as the seam's driver. Call it after the
// QApplication exists; it returns the driver so that later layers can register their dialogs.
// The driver is never destroyed, so sounds and questions keep working while the screens close.
RealDriver& InstallRealDriver();

// The standard answers of the platform's message box, the file choosers and the colour dialog,
// as the real driver gives them.
Answer RunInfoBox(const Question& question);
Answer RunYesNoBox(const Question& question);
Answer RunFileChooser(const Question& question, bool save);
Answer RunColorDialog(const Question& question);
// "desc|*.a;*.b|desc2|*.c" (the designs' form) or Qt's "desc (*.a *.b);;desc2 (*.c)" in Qt's form.
QString QtFileFilter(const QString& filter);
