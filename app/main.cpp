// ストックル: start-up and shutdown.
#include "app/AppInfo.h"
#include "app/MainWindow.h"
#include "base/DataFiles.h"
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
    InstallRealDriver();
    VersionText = MakeVersionText(FileVersion());

    int code = 0;
    {
        MainWindow window;
        window.show();
        code = app.exec();
    }
    guard.release();
    return code;
}
