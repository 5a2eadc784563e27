// ストックル: start-up and shutdown.
#include "app/AppInfo.h"
#include "app/Startup.h"
#include "app/VtMenuF.h"
#include "base/DataFolderLock.h"
#include "base/InstanceGuard.h"
#include "dialogs/RealDriver.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A second copy ends at once, silently, before it shows or writes anything.
    InstanceGuard guard;
    if (!guard.tryAcquire())
        return 0;

    QApplication app(argc, argv);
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
        screens->menu->show();
        code = app.exec();
        // Every screen saves its settings; the menu plays its closing sound and waits.
        screens.reset();
    }
    // Released only now, so a restarted copy waits until this one has written everything.
    dataLock->release();
    guard.release();
    return code;
}
