#include "app/Startup.h"
#include "sheet/PselectListF.h"

#include "app/VtMenuF.h"
#include "base/DataFiles.h"
#include "base/FontChoice.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "data/SampleData.h"
#include "dialogs/CalcEngine.h"
#include "dialogs/PCalcF.h"
#include "dialogs/RealDriver.h"
#include "master/VtMasF.h"
#include "master/VtananewF.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDialog>

namespace {
const QString StartSection = QStringLiteral("Start");
const QString SampleOfferedKey = QStringLiteral("SampleOffered");

void Report(const QString& error)
{
    if (!error.isEmpty())
        ErrorBox(QStringLiteral(u"エラー"), error);
}
} // namespace

bool IsFirstStart()
{
    // A data folder that already holds basic information is somebody's data, whatever the
    // settings file says: the offer would clear it.
    return !ReadSettingBool(StartSection, SampleOfferedKey, false)
           && !(!BasicInfoFile.isEmpty() && QFileInfo::exists(BasicInfoFile));
}

void MarkFirstStartDone()
{
    WriteSettingBool(StartSection, SampleOfferedKey, true);
}

bool OfferSamplesOnFirstStart()
{
    ResolveDataFiles();
    if (!IsFirstStart()) {
        // Data found without the record: this installation is under way, remember it.
        if (!ReadSettingBool(StartSection, SampleOfferedKey, false))
            MarkFirstStartDone();
        return false;
    }
    // Recorded before the offer: a dialog closed any way, or a crash inside it, offers no second time.
    MarkFirstStartDone();
    ChooseSampleData(false);
    return true;
}

void LoadStartupData()
{
    QString error;
    if (!ReadBasicInfo(&error))
        Report(error);
    Report(LoadCategoryTree(CategoryTree));
    QString message;
    if (!LoadMasterList(&message))
        Report(message);
    else if (!message.isEmpty())
        Report(message);
    RebuildMasterNameIndex();
}

Screens::Screens() = default;

Screens::~Screens()
{
    calc.reset();
    master.reset();
    menu.reset();
}

std::unique_ptr<Screens> CreateScreens(RealDriver* driver)
{
    auto screens = std::make_unique<Screens>();
    // 1. The main menu: it resolves the data folder before anything else is created.
    screens->menu = std::make_unique<TVtMenuF>();
    // 2. What the basic information screen loads when it is created.
    LoadStartupData();
    // 4. The kitchen calculator, shown again for every question.
    screens->calc = std::make_unique<TPCalcF>();
    // 6. The item master, opened from the menu's " マスタ－".
    screens->master = std::make_unique<TVtMasF>();
    TVtMasF* master = screens->master.get();
    screens->menu->setScreen(2, [master] { return master->exec() == QDialog::Accepted ? 1 : 0; });
    if (driver) {
        driver->RegisterDialog(KitchenCalcKind(), screens->calc->Handler());
        driver->RegisterDialog(EditItemRowKind(), RunEditItemRow);
        RegisterSheetDialogs(*driver);
        RegisterAppDialogs(*driver);
    }
    return screens;
}

void RegisterAppDialogs(RealDriver& driver)
{
    driver.RegisterDialog(Kind::ChooseFont, [](const Question& q) {
        QFont initial;
        initial.fromString(q.extra.value(QStringLiteral("font")).toString());
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, initial, q.parent);
        Answer a;
        a.button = ok ? 0 : 1;
        if (ok)
            a.text = chosen.toString();
        return a;
    });
}
