/*
 * Connects question kinds to the real dialogs of the running program. The constructor maps each
 * kind to a handler, and ask() answers by looking the kind up. Sounds play through a player
 * created lazily from a module that loads on another thread. The driver also moves the pointer and
 * keeps a single help window, which it re-parents under the current modal widget.
 * InstallRealDriver creates one instance that lives to the end of the process and installs it. The
 * free functions here answer info, yes/no, file and colour questions.
 */
#include "dialogs/RealDriver.h"

#include "base/Choices.h"
#include "base/DataFiles.h"
#include "controls/VColor.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/PMesCheckF.h"
#include "dialogs/PselCboxF.h"
#include "dialogs/PselCmdF.h"
#include "dialogs/PselDataSetF.h"
#include "dialogs/PselectTvF.h"
#include "dialogs/SelectTv.h"
#include "dialogs/SoundPlayer.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QFutureWatcher>
#include <utility>

namespace {
// A non-empty ProgramDir takes precedence over the executable's folder.
QString programFolder()
{
    return ProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramDir;
}

// Falls back to the active window, which may also be null.
QWidget* dialogParent(const Question& q)
{
    return q.parent ? q.parent : QApplication::activeWindow();
}
}

RealDriver::RealDriver()
{
    // Confirm and Notice share RunCheckDialog, and both tree kinds share RunSelectTvDialog.
    RegisterDialog(Kind::Confirm, RunCheckDialog);
    RegisterDialog(Kind::Notice, RunCheckDialog);
    RegisterDialog(Kind::Info, RunInfoBox);
    RegisterDialog(Kind::YesNo, RunYesNoBox);
    RegisterDialog(Kind::SaveFile, [](const Question& q) { return RunFileChooser(q, true); });
    RegisterDialog(Kind::OpenFile, [](const Question& q) { return RunFileChooser(q, false); });
    RegisterDialog(Kind::ChooseList, RunChoiceDialog);
    RegisterDialog(Kind::WorkMode, RunWorkModeDialog);
    RegisterDialog(Kind::ChooseColor, RunColorDialog);
    RegisterDialog(AssignClipboardKind(), RunDataSetDialog);
    RegisterDialog(Kind::SelectCategories, RunSelectTvDialog);
    RegisterDialog(Kind::SelectTreeMarks, RunSelectTvDialog);
}

RealDriver::~RealDriver()
{
    // The watcher goes first, so its finished handler cannot call startPlayer once the player is
    // gone.
    loading_.reset();
    player_.reset();
    delete help_;
}

void RealDriver::RegisterDialog(const QString& kind, Handler handler)
{
    handlers_.insert(kind, std::move(handler));
}

Answer RealDriver::ask(const Question& question)
{
    const auto it = handlers_.constFind(question.kind);
    // An unknown kind or an empty handler gives a default Answer without showing anything.
    if (it == handlers_.constEnd() || !it.value())
        return Answer{};
    return it.value()(question);
}

void RealDriver::playSound(Sound, const QString& file)
{
    // Every call stops the current sound and forgets any pending one. An empty or missing file
    // therefore only stops playback.
    if (player_)
        player_->stop();
    pendingPath_.clear();
    playingFile_.clear();
    if (file.isEmpty())
        return;
    // Files are looked up relative to the program folder. A missing file plays nothing, and
    // playingFile_ stays empty.
    const QString path = QDir(programFolder()).filePath(file);
    if (!QFileInfo::exists(path))
        return;
    playingFile_ = file;
    if (player_) {
        player_->play(path);
        return;
    }
    // While the module is still loading, a later call only replaces pendingPath_, so only the
    // latest request plays once loading ends.
    pendingPath_ = path;
    if (loading_)
        return;
    // The audio stack loads on a thread of its own; a start does not wait for it.
    const QFuture<CreateSoundPlayerFn> module = SoundModuleLoading();
    // A module that has already loaded starts the player at once, without a watcher.
    if (module.isFinished()) {
        startPlayer(module.result());
        return;
    }
    loading_ = std::make_unique<QFutureWatcher<CreateSoundPlayerFn>>();
    QObject::connect(loading_.get(), &QFutureWatcherBase::finished, loading_.get(), [this] {
        // The result is read before the watcher is released.
        const CreateSoundPlayerFn create = loading_->result();
        // Not here: the watcher is inside its own signal.
        loading_.release()->deleteLater();
        startPlayer(create);
    });
    loading_->setFuture(module);
}

void RealDriver::startPlayer(CreateSoundPlayerFn create)
{
    // The player is created only once. If create is empty, no player is made, but the pending path
    // is still cleared.
    if (create && !player_)
        player_.reset(create());
    const QString path = std::exchange(pendingPath_, QString());
    if (player_ && !path.isEmpty())
        player_->play(path);
}

void RealDriver::movePointer(const QPoint& globalPos, const QString&)
{
    QCursor::setPos(globalPos);
}

QPoint RealDriver::pointerPos()
{
    return QCursor::pos();
}

QString RealDriver::playingFile() const
{
    return playingFile_;
}

HelpWindow* RealDriver::helpWindow() const
{
    return help_;
}

void RealDriver::showHelp(const QString& topic)
{
    // Help asked for on a modal screen belongs to that screen: it lies above it and takes input,
    // where a window of its own would stand blocked behind it.
    QWidget* owner = QApplication::activeModalWidget();
    // When the help window is itself the modal widget, its parent becomes the owner, so the window
    // is never parented to itself.
    if (owner && owner == help_)
        owner = help_->parentWidget();
    if (!help_)
        help_ = new HelpWindow(owner);
    else if (help_->parentWidget() != owner)
        help_->setParent(owner, help_->windowFlags());
    help_->showTopic(HelpFilePath(), topic);
}

RealDriver& InstallRealDriver()
{
    // Kept to the very end of the process: the main menu plays its closing sound while it is
    // destroyed, after the event loop has ended.
    static RealDriver* driver = new RealDriver;
    // Each call installs the same single instance again.
    SetInteractionDriver(driver);
    return *driver;
}

Answer RunInfoBox(const Question& q)
{
    // An empty title shows the application's display name. There is only a Yes button, and the
    // answer is always 0.
    QMessageBox box(QMessageBox::Information, q.title.isEmpty() ? QApplication::applicationDisplayName() : q.title,
                    q.lines.join(u'\n'), QMessageBox::Yes, dialogParent(q));
    box.exec();
    return Answer{0, {}, {}};
}

Answer RunYesNoBox(const Question& q)
{
    QMessageBox box(QMessageBox::Information, q.title.isEmpty() ? QApplication::applicationDisplayName() : q.title,
                    q.lines.join(u'\n'), QMessageBox::Yes | QMessageBox::No, dialogParent(q));
    // Only defaultButton 1 makes No the default; any other value makes it Yes.
    box.setDefaultButton(q.defaultButton == 1 ? QMessageBox::No : QMessageBox::Yes);
    const int r = box.exec();
    return Answer{r == QMessageBox::Yes ? 0 : 1, {}, {}};
}

// Turns "Text|*.txt;*.csv|All|*.*" into "Text (*.txt *.csv);;All (*.*)". A last name without
// patterns is dropped, and a filter with no '|' is returned unchanged.
QString QtFileFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}

Answer RunFileChooser(const Question& q, bool save)
{
    const QString folder = q.extra.value(QStringLiteral("folder")).toString();
    const QString fileName = q.extra.value(QStringLiteral("fileName")).toString();
    QFileDialog dialog(dialogParent(q), q.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts any name, while opening accepts only an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    const QString filter = QtFileFilter(q.extra.value(QStringLiteral("filter")).toString());
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    const QString suffix = q.extra.value(QStringLiteral("defaultSuffix")).toString();
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix.startsWith(u'.') ? suffix.mid(1) : suffix);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // The overwrite prompt stays unless confirmOverwrite is given as false.
    if (save && !q.extra.value(QStringLiteral("confirmOverwrite"), true).toBool())
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return Answer{-1, {}, {}};
    // The first selected path goes in the answer's text.
    return Answer{0, dialog.selectedFiles().first(), {}};
}

Answer RunColorDialog(const Question& q)
{
    const QColor start = TColorToQColor(q.extra.value(QStringLiteral("color"), -1).toInt());
    // A start colour that converts to an invalid colour falls back to white.
    const QColor c = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), dialogParent(q));
    if (!c.isValid())
        return Answer{-1, {}, {}};
    // A cancelled dialog returns an invalid colour and so answers -1. A chosen colour goes back
    // through QColorToTColor into value.
    return Answer{0, {}, QColorToTColor(c)};
}
