#include "master/MasterScreenRules.h"

#include "print/NodeTablesChoice.h"

#include "print/Printer.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/ItemMaster.h"
#include "data/RowLineRead.h"
#include "data/TreeModel.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString RegisterTitle = u"品目マスタ－の登録"_s;
}

QString MasterScreenCaption()
{
    return u"品目マスタ－"_s;
}

MasterScreenRules::MasterScreenRules(SheetEditor& editor) : ed_(editor)
{
    // Any change of the grid after a registration is handed over again on closing.
    GridModel* grid = &ed_.grid();
    auto changed = [this] { gridChanged_ = true; };
    watches_ = {QObject::connect(grid, &QAbstractItemModel::dataChanged, changed),
                QObject::connect(grid, &QAbstractItemModel::rowsInserted, changed),
                QObject::connect(grid, &QAbstractItemModel::rowsRemoved, changed),
                QObject::connect(grid, &QAbstractItemModel::columnsInserted, changed),
                QObject::connect(grid, &QAbstractItemModel::columnsRemoved, changed),
                QObject::connect(grid, &QAbstractItemModel::modelReset, changed),
                QObject::connect(grid, &QAbstractItemModel::layoutChanged, changed)};
}

MasterScreenRules::~MasterScreenRules()
{
    for (const QMetaObject::Connection& c : watches_)
        QObject::disconnect(c);
}

void MasterScreenRules::activate(const std::function<void()>& setUpFace)
{
    handedOver_ = false;
    // A stock operation rewrote the master file: load it afresh.
    if (MasterReloadPending) {
        MasterReloadPending = false;
        ed_.requireSetUpAgain();
    }
    if (ed_.isActivated()) {
        PlaySound(Sound::Ok);
    } else {
        if (setUpFace)
            setUpFace();
        loadMaster();
        PlaySound(Sound::ScreenOpened);
    }
    ed_.StatusBarFNameSet(MasterFile);
    ed_.BunruiTvSelectNewIndex(0, true);
}

void MasterScreenRules::loadMaster()
{
    // The master list in memory is what the file holds: take its lines rather than reading them again.
    if (int apostrophes = 0; MasterListHoldsFile(&apostrophes)) {
        ed_.SetSGridRows(MasterList, true);
        registeredRows_ = masterRows();
        if (apostrophes > 0)
            NoticeBox(u"確認"_s, QuoteText(ApostropheNotice(MasterFile, apostrophes)));
        return;
    }
    const QString error = ed_.LoadSGrid(MasterFile, true);
    if (!error.isEmpty()) {
        // The rows held so far stay; with none, the grid shows its blank rows.
        ed_.SgSelkeiSet();
        NoticeBox(MasterScreenCaption(), QuoteText(error));
    }
    registeredRows_ = masterRows();
}

QStringList MasterScreenRules::masterRows()
{
    // With the root selected and shown, the tree's change event would show it a second time.
    if (ed_.tree().selected() == 0 && ed_.currentNode() == 0)
        ed_.SgBunruiTvSelect(0);
    else
        ed_.SgBunruiTvSelect_Call(0);
    return ed_.currentNode() == 0 ? ed_.sheetRows() : ed_.AllRows();
}

MasterScreenRules::Registered MasterScreenRules::registerMaster()
{
    // A master file that could not be read is not written over by rows that did not come from it,
    // unless the user chooses to start it anew (the old file is kept). Otherwise the screen stays open.
    if (!WriteOverRefusal(MasterFile).isEmpty() && !AskStartFileAnew(RegisterTitle, MasterFile))
        return Registered::NotWritten;
    if (!ConfirmBox(RegisterTitle, u"品目マスタ－を登録しますか。？"_s, true))
        return Registered::Declined;
    MasterList = masterRows();
    gridChanged_ = false;
    // The name index follows on the next lookup (FindItem), built once for these lines.
    const QString error = SaveMasterList();
    // The file now holds exactly these rows: nothing to reload on the next visit.
    MasterReloadPending = false;
    if (!error.isEmpty()) {
        NoticeBox(RegisterTitle, QuoteText(error));
        return Registered::NotWritten;
    }
    // The rows shown are the master list now; closing right after hands over nothing new.
    handedOver_ = true;
    registeredRows_ = MasterList;
    return Registered::Yes;
}

void MasterScreenRules::reread()
{
    if (!ConfirmBox(u"確認"_s, u"品目マスタ－を、,立ち上げ時の状態に戻していいですか？"_s, false))
        return;
    const QString error = ed_.LoadSGrid(MasterFile, true);
    if (!error.isEmpty())
        NoticeBox(MasterScreenCaption(), QuoteText(error));
    registeredRows_ = masterRows();
    ed_.BunruiTvSelectNewIndex(0, true);
}

void MasterScreenRules::close()
{
    if (!ed_.isActivated())
        return;
    if (std::exchange(handedOver_, false) && !gridChanged_)
        return;
    MasterList = masterRows();
    RebuildMasterNameIndex();
}

bool MasterScreenRules::hasUnregisteredRows() const
{
    // A stock operation saved the master list, handed-over rows included.
    if (!ed_.isActivated() || MasterReloadPending || MasterListHoldsFile())
        return false;
    return MasterList != registeredRows_;
}

bool MasterScreenRules::RegisterBeforeQuit()
{
    if (!hasUnregisteredRows())
        return true;
    // Not starting an unreadable file anew is not registering, as NO is: the end goes on.
    if (!WriteOverRefusal(MasterFile).isEmpty() && !AskStartFileAnew(RegisterTitle, MasterFile))
        return true;
    if (!ConfirmBox(RegisterTitle, u"品目マスタ－を登録しますか。？"_s, true))
        return true;
    // The screen is closed: the master list holds its rows.
    if (const QString error = SaveMasterList(); !error.isEmpty()) {
        NoticeBox(RegisterTitle, QuoteText(error));
        return false;
    }
    MasterReloadPending = false;
    registeredRows_ = MasterList;
    return true;
}

MasterTablePrint MasterScreenRules::tablePrintJob()
{
    const int n = LastUsedRow(ed_.grid());
    MasterTablePrint job;
    job.rows = n + 1;
    job.orientation = ed_.printOrientation();
    const TPrintRows& perPage = TanaBase.PrintRows[0];
    job.rowsPerPage = ed_.printOrientation() == 0 ? perPage.Portrait : perPage.Landscape;
    job.title = MasterScreenCaption();
    job.subtitle = u"分類：%1    %2件"_s.arg(ed_.shownNodeName()).arg(n);
    job.footers = {u"%1 / ( %2 )"_s.arg(TanaBase.Company.Name, TanaBase.Department.Name),
                   u"調査日 "_s + QDateFromDate(Today()).toString(u"yyyy/MM/dd"_s), QString()};
    return job;
}

void MasterScreenRules::printShown(const PrintSetup& setup, const TablePrint& print)
{
    PrintShownNode(ed_, setup, [&] {
        if (print)
            print(tablePrintJob());
    });
}

void MasterScreenRules::printChosen(const SelectTables& select, const PrintSetup& setup, const TablePrint& print)
{
    // The choice is kept for next time as soon as it is made, even when the page set-up is cancelled.
    QString marks = ed_.printChoice();
    PrintChosenNodes(ed_, select, setup, &marks, [&] {
        if (print)
            print(tablePrintJob());
    });
    ed_.setPrintChoice(marks);
}

void MasterScreenRules::stockReport(const StockReport& report)
{
    if (!report)
        return;
    ed_.SgBunruiTvSelect_Call(0);
    SumNodeCounts(ed_.tree());
    report(ed_.tree(), ed_.sheetRows(), 2, QString(), QString());
}
