#include "app/Startup.h"
#include "sheet/PselectListF.h"

#include "app/PrintConnections.h"
#include "app/VtMenuF.h"
#include "base/DataFiles.h"
#include "base/DataFolderLock.h"
#include "base/TextConv.h"
#include "data/FileOps.h"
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
#include "sheet/PSeleCodeF.h"
#include "baseinfo/BaseInfoDialogs.h"
#include "baseinfo/DataReset.h"
#include "baseinfo/PartnerEntry.h"
#include "baseinfo/TreeEditor.h"
#include "baseinfo/VtSysF.h"
#include "history/RestoreDialog.h"
#include "sheet/GridUtils.h"
#include "controls/ModalResult.h"
#include "master/VtMasF.h"
#include "phone/PhoneCountDialog.h"
#include "sheet/SeleCodeRules.h"
#include "stocktake/StockUpdate.h"
#include "stocktake/VtOrosiF.h"
#include "stocktake/VtReportF.h"
#include "master/VtananewF.h"
#include "order/OrderDialogs.h"
#include "order/VtOrdaF.h"
#include "sheet/InpSgFm.h"
#include "sheet/SheetRecovery.h"
#include "sheet/PSelListVF.h"
#include "print/PrintSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>

namespace {
void Report(const QString& error)
{
    if (!error.isEmpty())
        ErrorBox(QStringLiteral(u"エラー"), error);
}
} // namespace

bool IsFirstStart()
{
    // Any file of the user's in the data folder would be cleared by the offer, which has no cancel.
    return !FolderHoldsData(DataDir);
}

bool OfferSamplesOnFirstStart()
{
    ResolveDataFiles();
    // Nothing is recorded: a choice closed without a set leaves an empty data folder, and the
    // samples are offered again next time.
    if (!IsFirstStart())
        return false;
    ChooseSampleData(false);
    return true;
}

std::unique_ptr<DataFolderLock> PrepareDataFolder()
{
    ResolveDataFiles();
    const QString title = QStringLiteral(u"ストックル");
    if (const QString error = ForceFolder(DataDir); !error.isEmpty()) {
        NoticeBox(title, ListToCommaText({QStringLiteral("デ－タフォルダ %1 を作れません。").arg(QDir::toNativeSeparators(DataDir)),
                                          QStringLiteral("終了します。")}));
        return nullptr;
    }
    auto lock = std::make_unique<DataFolderLock>(DataDir);
    switch (lock->tryAcquire()) {
    case DataFolderLock::Result::Acquired:
        break;
    case DataFolderLock::Result::HeldByOther: {
        const DataLockHolder h = lock->holder();
        const QString who = h.user.isEmpty() && h.host.isEmpty()
                                ? QStringLiteral("ほかの人")
                                : QStringLiteral("%1（%2）").arg(h.user.isEmpty() ? QStringLiteral("?") : h.user,
                                                             h.host.isEmpty() ? QStringLiteral("?") : h.host);
        NoticeBox(title, ListToCommaText({QStringLiteral("デ－タフォルダ %1 は").arg(QDir::toNativeSeparators(DataDir)),
                                          QStringLiteral("%1 が使っています。").arg(who), QString(),
                                          QStringLiteral("同時に使うとデ－タが壊れるため、終了します。")}));
        return nullptr;
    }
    case DataFolderLock::Result::Failed:
        NoticeBox(title, ListToCommaText({QStringLiteral("デ－タフォルダ %1 を使えません: %2").arg(QDir::toNativeSeparators(DataDir), lock->error()),
                                          QStringLiteral("終了します。")}));
        return nullptr;
    }
    // Only now that nobody else can be saving into the folder.
    RemoveSaveLeftovers(DataDir);
    return lock;
}

void LoadStartupData()
{
    // A data folder with none of the files is new: empty data, nothing to report. One that lacks
    // only some of them has lost them, and says so.
    const bool anyData = QFileInfo::exists(BasicInfoFile) || QFileInfo::exists(CategoryFile) || QFileInfo::exists(MasterFile);
    QString error;
    if (!ReadBasicInfo(&error) && anyData)
        Report(error);
    if (const QString treeError = LoadCategoryTree(CategoryTree); anyData)
        Report(treeError);
    QString message;
    const bool masterRead = LoadMasterList(&message);
    if (masterRead || anyData)
        Report(message);
    RebuildMasterNameIndex();
}

Screens::Screens() = default;

Screens::~Screens()
{
    if (menu)
        menu->BeforeQuit = nullptr;
    // Nothing may build a screen again once they go.
    TVtMenuF::BeforeRestartHook() = nullptr;
    TVtOrosiF::ItemMasterHook() = nullptr;
    TVtOrdaF::ItemMasterHook() = nullptr;
    seleCode.reset();
    calc.reset();
    order.reset();
    stocktake.reset();
    master.reset();
    // Writes the print colours with its other settings.
    sys.reset();
    menu.reset();
}

std::unique_ptr<Screens> CreateScreens(RealDriver* driver)
{
    auto screens = std::make_unique<Screens>();
    Screens* s = screens.get();
    // 1. The main menu: it resolves the data folder before anything else is created.
    screens->menu = std::make_unique<TVtMenuF>();
    // 2. The basic information screen shows what start-up loads: the basic information, the
    // category tree and the item master lines. They are loaded now, whether or not the screen is
    // ever opened; so are the print colours it keeps, which every print uses.
    LoadStartupData();
    ReadPrintColours(QStringLiteral("VtSysF"));
    // Closing it with OK (registered, or a sample installed) restarts the program.
    screens->sys.whenBuilt([s](TVtSysF& sys) {
        sys.rules().ChooseSample = [] { return ChooseSampleData(true); };
        // The screen's three dialogs: partner entry, category tree editor, data reset.
        sys.rules().EditPartnerLine = [](const QString& title, QString& line) { return EditPartnerLine(title, line); };
        sys.rules().EditCategoryTree = [](TreeModel& tree, const QString& caption) {
            return EditCategoryTree(tree, caption);
        };
        sys.rules().RunDataReset = [rulesOf = &sys] {
            BasicInfoRules& rules = rulesOf->rules();
            DataResetMarks marks;
            if (!RunDataReset(rules.tree(), &marks))
                return false;
            // What the reset leaves to the screen: the parts it shows, cleared as marked.
            if (marks.company)
                rules.Company = rules.Department = EntityTexts{};
            if (marks.managers)
                rules.ManagersLines.clear();
            if (marks.units)
                rules.UnitsLines.clear();
            if (marks.partners)
                ClearGrid(rules.partners());
            return true;
        };
        // Registering the basic information restarts the program: the item master and each sheet
        // with unregistered work offer their own registration first.
        sys.rules().BeforeRestart = [s] { return RegisterBeforeRestart(*s); };
    });
    screens->menu->setScreen(MenuEntry::BasicInformation, [s] { return s->sys->exec() == ModalOk ? 1 : 0; });
    // 4. The kitchen calculator, shown again for every question.
    // The search-and-add dialog of the sheets, shown again for every question.
    // 6. The item master, opened from the menu's " マスタ－".
    screens->menu->setScreen(MenuEntry::ItemMaster, [s] { return s->master->exec() == QDialog::Accepted ? 1 : 0; });
    // 7. The stocktake sheet, opened from " 棚　卸"; its 品目マスタ－保守 shows the item master.
    TVtOrosiF::ItemMasterHook() = [s] { s->master->exec(); };
    // 在庫更新: the counted quantities confirmed into the master; 報告書: the stock summary report.
    TVtOrosiF::StockUpdateHook() = [](const QStringList& rows) { StocktakeToMaster(rows); };
    const auto report = [](TreeModel& tree, const QStringList& rows, int kind, const QString& total,
                           const QString& month) { StockReportShow(tree, rows, kind, total, month); };
    TVtOrosiF::StockReportHook() = report;
    TVtMasF::StockReportHook() = report;
    // 追加: the items of the master picked in the search-and-add dialog.
    const auto searchAdd = [](TreeModel& tree, int node, const QString& quantityFormat) {
        QStringList picked;
        SearchAndAdd(tree, MasterList, picked, node, quantityFormat);
        return picked;
    };
    TVtOrosiF::SearchAddHook() = searchAdd;
    // スマホで数える: the count server and its QR dialog, owned by the screen.
    TVtOrosiF::PhoneCountHook() = [](TVtOrosiF* screen) { PhoneCountDialog::Open(screen); };
    // Unregistered work of the sheets is kept in recovery files while it is typed.
    screens->stocktake.whenBuilt([](TVtOrosiF& stocktake) { stocktake.rules().keepRecovery(); });
    screens->menu->setScreen(MenuEntry::Stocktake, [s] { return s->stocktake->exec() == QDialog::Accepted ? 1 : 0; });
    // 8. The order sheet, opened from " 発　注"; its 品目マスタ－保守 shows the item master too.
    TVtOrdaF::ItemMasterHook() = [s] { s->master->exec(); };
    // 追加 and 在庫更新 of the order sheet: the same search and add, the confirmation list in mode 2.
    TVtOrdaF::SearchAddHook() = searchAdd;
    TVtOrdaF::StockUpdateHook() = [](const QString& status, QStringList& lines, int mode) {
        return ConfirmStockList(status, lines, mode);
    };
    screens->order.whenBuilt([](TVtOrdaF& order) { order.rules().keepRecovery(); });
    screens->menu->BeforeQuit = [s] { return RegisterBeforeQuit(*s); };
    // So does the restart after a restore from the history.
    TVtMenuF::BeforeRestartHook() = [s] { return RegisterBeforeRestart(*s); };
    screens->menu->setScreen(MenuEntry::Order, [s] { return s->order->exec() == QDialog::Accepted ? 1 : 0; });
    if (driver) {
        // The two dialogs are built on their first question.
        driver->RegisterDialog(KitchenCalcKind(), [s](const Question& q) { return s->calc->Handler()(q); });
        driver->RegisterDialog(Kind::SearchAndAdd, [s](const Question& q) { return s->seleCode->Handler()(q); });
        driver->RegisterDialog(EditItemRowKind(), RunEditItemRow);
        RegisterSheetDialogs(*driver);
        RegisterOrderDialogs(*driver);
        RegisterBaseInfoDialogs(*driver);
        RegisterHistoryDialogs(*driver);
        RegisterAppDialogs(*driver);
        RegisterPrintDialogs(*driver);
    }
    ConnectPrinting(*screens);
    return screens;
}

namespace {
struct RecoverySheet {
    QString path;
    QString sheet;
    RecoveryReadResult (*read)(const QString&);
    std::function<void(const SheetRecovery&)> bringBack;
    MenuEntry entry;
};

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QList<int> OfferRecoveredWork(Screens& screens)
{
    // A sheet is built only for work brought back to it.
    Screens* s = &screens;
    const QList<RecoverySheet> sheets{
        {StocktakeRecoveryFile(), StocktakeRecoverySheet(), &ReadStocktakeRecovery,
         [s](const SheetRecovery& w) { s->stocktake->rules().setPendingRecovery(w); }, MenuEntry::Stocktake},
        {OrderRecoveryFile(), OrderRecoverySheet(), &ReadOrderRecovery,
         [s](const SheetRecovery& w) { s->order->rules().setPendingRecovery(w); }, MenuEntry::Order},
    };
    QList<int> opened;
    for (const RecoverySheet& s : sheets) {
        if (!QFileInfo::exists(s.path))
            continue;
        const RecoveryReadResult r = s.read(s.path);
        if (!r.ok()) {
            // Kept as it is under another name, so that the sheet's next keeping cannot write over it.
            const QString aside = PutRecoveryAside(s.path, QStringLiteral(".damaged"), false);
            const QStringList lines{r.error, QString(), QStringLiteral(u"登録されていない%1の作業内容は戻せません。").arg(s.sheet),
                     aside.isEmpty() ? QStringLiteral(u"ファイルはそのまま残しています。")
                                     : QStringLiteral(u"ファイルは %1 として残しました。").arg(ShownPath(aside))};
            PlaySound(Sound::Refused);
            NoticeBox(QStringLiteral(u"確認"), ListToCommaText(lines));
            continue;
        }
        if (!RecoveryIsNewer(r.content)) {
            // Registered after it was written: nothing to bring back.
            PutRecoveryAside(s.path, QStringLiteral(".old"), true);
            continue;
        }
        const QStringList question{
            QStringLiteral(u"登録されていない%1の").arg(s.sheet), QStringLiteral(u"作業内容が残っています。"),
            QStringLiteral(u"（%1　%2）").arg(r.content.file, r.content.saved.toString(QStringLiteral("yyyy/MM/dd hh:mm"))),
            QString(), QStringLiteral(u"この作業内容を戻しますか？")};
        if (ConfirmBox(QStringLiteral(u"作業内容の復旧"), ListToCommaText(question), true)) {
            s.bringBack(r.content);
            opened << int(s.entry);
        } else {
            // Not wanted now; the last one declined stays beside the data.
            PutRecoveryAside(s.path, QStringLiteral(".old"), true);
        }
    }
    return opened;
}

bool RegisterBeforeRestart(Screens& screens)
{
    // A screen never built holds nothing unregistered.
    if (TVtMasF* master = screens.master.built(); master && !master->rules().RegisterBeforeQuit())
        return false;
    if (TVtOrosiF* stocktake = screens.stocktake.built(); stocktake && !stocktake->rules().RegisterBeforeRestart())
        return false;
    if (TVtOrdaF* order = screens.order.built(); order && !order->rules().RegisterBeforeRestart())
        return false;
    return true;
}

bool RegisterBeforeQuit(Screens& screens)
{
    if (!RegisterBeforeRestart(screens))
        return false;
    if (TVtSysF* sys = screens.sys.built(); sys && !sys->rules().RegisterBeforeQuit())
        return false;
    // What stays unregistered is kept for the next start; if it cannot be, the user decides.
    TVtOrosiF* stocktake = screens.stocktake.built();
    TVtOrdaF* order = screens.order.built();
    for (RecoveryKeeper* keeper : {stocktake ? stocktake->rules().recovery() : nullptr, order ? order->rules().recovery() : nullptr}) {
        if (!keeper)
            continue;
        const QString error = keeper->flush();
        if (error.isEmpty())
            continue;
        const QStringList lines{QStringLiteral(u"登録していない作業内容を控えのファイルに書けません。"), error, QString(),
                                QStringLiteral(u"このまま終了すると、その作業内容は失われます。"),
                                QStringLiteral(u"終了しますか？")};
        if (!ConfirmBox(QStringLiteral(u"確認"), ListToCommaText(lines), false))
            return false;
    }
    return true;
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
