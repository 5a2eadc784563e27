// ストックル: start-up and shutdown.
#include "app/AppInfo.h"
#include "app/FontConfigLoad.h"
#include "app/FrontRequest.h"
#include "app/QuitAfterFirstPaint.h"
#include "app/Translations.h"
#include "app/Startup.h"
#include "app/VtMenuF.h"
#include "base/DataFolderLock.h"
#include "base/InstanceGuard.h"
#include "dialogs/RealDriver.h"
#include "dialogs/SoundPlayer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    // A second copy ends at once, before it shows or writes anything; the user who started it
    // again wants to see the running copy, so that one is asked to come to the front.
    InstanceGuard guard;
    if (!guard.tryAcquire()) {
        QCoreApplication asking(argc, argv);
        AskRunningCopyToFront(QString::fromUtf16(GuardName));
        return 0;
    }

    // Read while the application and the menu are made; the menu's first paint needs it.
    StartFontConfigLoad();
    struct FontConfigWait {
        ~FontConfigWait() { WaitForFontConfig(); }
    } fontConfigWait;
    QApplication app(argc, argv);
    // Whichever way main ends: a sound player still loading is waited for before the
    // application goes.
    struct SoundLoadWait {
        ~SoundLoadWait() { WaitForSoundModule(); }
    } soundLoadWait;
    InstallQtTranslation(app);
    QApplication::setApplicationName(QString::fromUtf16(AppTitle));
    QApplication::setApplicationDisplayName(QString::fromUtf16(AppTitle));
    QApplication::setOrganizationName(QStringLiteral("DeskApp"));
    InstallFontSubstitutions();
    RealDriver& driver = InstallRealDriver();
    VersionText = MakeVersionText(FileVersion());

    // The data folder exists and is ours before anything reads or writes it.
    std::unique_ptr<DataFolderLock> dataLock = PrepareDataFolder();
    if (!dataLock)
        return 0;
    // The samples are offered while the data folder holds nothing, before any screen reads it.
    OfferSamplesOnFirstStart();

    int code = 0;
    {
        std::unique_ptr<Screens> screens = CreateScreens(&driver);
        TVtMenuF* menu = screens->menu.get();
        // Work left unregistered by the last run (a crash or a power cut included) is offered back.
        const QList<int> recovered = OfferRecoveredWork(*screens);
        FrontRequestServer front(QString::fromUtf16(GuardName), [menu]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal ? modal : menu;
        });
        front.listen();
        QuitAfterFirstPaint quitAfterPaint(*screens->menu);
        if (qEnvironmentVariableIsSet("STOCKLE_QUIT_AFTER_PAINT"))
            TVtMenuF::ClosingWaitMs() = 0; // nobody listens to a measurement
        screens->menu->show();
        if (!recovered.isEmpty()) {
            // The sheets brought back open once the menu stands, one after the other.
            QTimer::singleShot(300, menu, [menu, recovered] {
                for (int entry : recovered)
                    menu->MMen(MenuEntry(entry));
            });
        }
        code = app.exec();
        // Every screen saves its settings; the menu plays its closing sound and waits.
        screens.reset();
    }
    // Released only now, so a restarted copy waits until this one has written everything.
    dataLock->release();
    guard.release();
    return code;
}
