#include "master/VtMasF.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "base/TextConv.h"
#include "controls/ComboBoxKw.h"
#include "controls/TrView.h"
#include "controls/WinPlace.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/ItemMaster.h"
#include "dialogs/CompJFm.h"
#include "master/MasterColumns.h"
#include "sheet/CheckBoxCell.h"
#include "sheet/GridUtils.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"
#include "sheet/SeLiWdFm.h"
#include "sheet/TreeVFm.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"VtMasF"_s;
// The window colour (BGR; -1 = the designed one).
const Setting<int> BkColorSetting{Section, u"BkColor"_s, -1};
const QString Caption = u"品目マスタ－"_s;
constexpr int SheetKindMaster = 2;
constexpr int CategoryFieldMaster = 3;
constexpr int ComboListWidth = 100;

void FillCombo(TComboBoxKw* combo, const QString& commaText)
{
    combo->clear();
    combo->addItems(CommaTextToList(commaText, true));
    combo->view()->setMinimumWidth(ComboListWidth);
}
} // namespace

std::function<bool(int&)>& TVtMasF::PrintSetupHook()
{
    static std::function<bool(int&)> hook;
    return hook;
}

std::function<void(const MasterTablePrint&)>& TVtMasF::TablePrintHook()
{
    static std::function<void(const MasterTablePrint&)> hook;
    return hook;
}

std::function<bool(const QString&, const QStringList&, const QList<int>&, QString&)>& TVtMasF::SelectTablesHook()
{
    static std::function<bool(const QString&, const QStringList&, const QList<int>&, QString&)> hook;
    return hook;
}

std::function<void(QWidget*)>& TVtMasF::ScreenCopyHook()
{
    static std::function<void(QWidget*)> hook;
    return hook;
}

std::function<void(TreeModel&, const QStringList&, int, const QString&, const QString&)>& TVtMasF::StockReportHook()
{
    static std::function<void(TreeModel&, const QStringList&, int, const QString&, const QString&)> hook;
    return hook;
}

TVtMasF::TVtMasF(QWidget* parent) : QDialog(parent)
{
    setObjectName(Section);
    setWindowTitle(Caption);
    setModal(true);
    setAutoFillBackground(true);

    TCompJFm1 = new TCompJFm(this);
    TCompJFm1->setObjectName(u"TCompJFm1"_s);
    TCompJFm1->NameLb->setText(u"部署"_s);
    // Department names run longer than a company field's designed width; show them whole.
    TCompJFm1->MeCName->setFixedWidth(260);
    auto tool = [this](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setMinimumSize(64, 30);
        return b;
    };
    RetryBtn = tool(u"RetryBtn"_s, u"再Read"_s, u"再Read（変更取り消し）"_s);
    HoukokuBtn = tool(u"HoukokuBtn"_s, u"在庫報告"_s, u"在庫報告書"_s);

    TInpSgFm1 = new TInpSgFm(this);
    TInpSgFm1->TTreeVFm1->BunruiTv->fCutColor = QColor(244, 168, 180);
    TInpSgFm1->TSeLiWdFm1->KnjChbox->setText(u"漢"_s);
    TInpSgFm1->TNewMakeBtn->setToolTip(u"新規作成"_s);
    TInpSgFm1->TEditNewBtn->setToolTip(u"コピ－して新規"_s);
    TInpSgFm1->TEditBtn->setToolTip(u"編集"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(TCompJFm1);
    top->addStretch(1);
    top->addWidget(RetryBtn, 0, Qt::AlignBottom);
    top->addWidget(HoukokuBtn, 0, Qt::AlignBottom);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 0);
    lay->setSpacing(2);
    lay->addLayout(top);
    lay->addWidget(TInpSgFm1, 1);

    WinPlace1 = new TWinPlace(this);
    WinPlace1->setObjectName(u"WinPlace1"_s);

    connect(RetryBtn, &QToolButton::clicked, this, &TVtMasF::RetryBtnClick);
    connect(HoukokuBtn, &QToolButton::clicked, this, &TVtMasF::HoukokuBtnClick);
    connect(TInpSgFm1, &TInpSgFm::SaveBtnClick, this, &TVtMasF::TInpSgFm1SaveBtnClick);
    connect(TInpSgFm1, &TInpSgFm::BkColorCgBtnClick, this, &TVtMasF::TInpSgFm1BkColorCgBtnClick);
    connect(TInpSgFm1, &TInpSgFm::HelpBtnClick, this, &TVtMasF::TInpSgFm1HelpBtnClick);
    connect(TInpSgFm1, &TInpSgFm::closeRequested, this, [this] { reject(); });
    TInpSgFm1->editor().OnTreeChange = [this](int node) { TTreeVFm1BunruiTvChange(node); };

    resize(1000, 640);
    FormCreate();
}

TVtMasF::~TVtMasF()
{
    FormDestroy();
}

QColor TVtMasF::DesignedColor()
{
    return QColor(226, 236, 222);
}

QColor TVtMasF::windowColor() const
{
    return palette().color(QPalette::Window);
}

void TVtMasF::setWindowColor(const QColor& c)
{
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(TInpSgFm1)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
    }
    // The department's read-only edits wear the window colour.
    if (TInpSgFm1->editor().Activated)
        TCompJFm1->FrameInit(TanaBase.Department, false);
}

void TVtMasF::FormCreate()
{
    WinPlace1->RestorePlacement();
    const int color = BkColorSetting.read();
    setWindowColor(color < 0 ? DesignedColor() : BgrColor(color));
    SetUpMasterGrid(TInpSgFm1->SGridEx1->grid());
    // An empty master still offers its blank rows to type into.
    TInpSgFm1->SGridEx1->grid().setRowCount(MinRows + 1);
    TInpSgFm1->FmCreate(Section, SheetKindMaster, CategoryFieldMaster, false);
    for (QToolButton* b : {TInpSgFm1->TNewMakeBtn, TInpSgFm1->TEditNewBtn, TInpSgFm1->TEditBtn})
        b->show();
    updateHookButtons();
}

void TVtMasF::updateHookButtons()
{
    if (PrintSetupHook() && TablePrintHook())
        TInpSgFm1->PrintShownHook = [this] { DenPrin1Click(); };
    else
        TInpSgFm1->PrintShownHook = nullptr;
    if (PrintSetupHook() && TablePrintHook() && SelectTablesHook())
        TInpSgFm1->PrintChosenHook = [this] { DenPrin2Click(); };
    else
        TInpSgFm1->PrintChosenHook = nullptr;
    if (ScreenCopyHook())
        TInpSgFm1->ScreenCopyHook = [this] { TInpSgFm1ScCopyBtnClick(); };
    else
        TInpSgFm1->ScreenCopyHook = nullptr;
    TInpSgFm1->updateHookButtons();
    HoukokuBtn->setEnabled(bool(StockReportHook()));
}

void TVtMasF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each opening of the screen is one activation; returning from one of its own dialogs is not.
    if (!e->spontaneous()) {
        closing_ = false;
        updateHookButtons();
        FormActivate();
    }
}

void TVtMasF::FormActivate()
{
    SheetEditor& ed = TInpSgFm1->editor();
    // A stock operation rewrote the master file: load it afresh.
    if (MasterReloadPending) {
        MasterReloadPending = false;
        ed.Activated = false;
    }
    if (ed.Activated) {
        PlaySound(Sound::Ok);
    } else {
        FormIniSet();
        PlaySound(Sound::ScreenOpened);
    }
    TInpSgFm1->StatusBarFNameSet(MasterFile);
    TInpSgFm1->BunruiTvSelectNewIndex(0, true);
}

void TVtMasF::FormIniSet()
{
    TInpSgFm1->FmActivate();
    FillCombo(TInpSgFm1->CBoxGun, TanaBase.CategoryNames);
    FillCombo(TInpSgFm1->CBoxTan, TanaBase.Units);
    FillCombo(TInpSgFm1->CBoxTenA, PartnerNamesText);
    FillCombo(TInpSgFm1->CBoxTenB, PartnerNamesText);
    TCtrlGridCtrls& controls = TInpSgFm1->SGridEx1->grid().GridCtrls();
    controls.Clear();
    controls.AddControl(1, -1, TInpSgFm1->CkBox1, u"0"_s);
    controls.AddControl(4, -1, TInpSgFm1->CBoxGun, u"0"_s);
    controls.AddControl(5, -1, TInpSgFm1->CBoxTan, u"0"_s);
    controls.AddControl(11, -1, TInpSgFm1->CBoxTenA, u"0"_s);
    controls.AddControl(12, -1, TInpSgFm1->CBoxTenB, u"0"_s);
    TCompJFm1->FrameInit(TanaBase.Department, false);
    ColumnCaptions = MasterCaptionText();
    const QString error = TInpSgFm1->LoadSGrid(MasterFile, true);
    if (!error.isEmpty()) {
        // The rows held so far stay; with none, the grid shows its blank rows.
        TInpSgFm1->SgSelkeiSet();
        NoticeBox(Caption, QuoteText(error));
    }
}

QStringList TVtMasF::MasterRows()
{
    SheetEditor& ed = TInpSgFm1->editor();
    ed.SgBunruiTvSelect_Call(0);
    return ed.CurrentNode == 0 ? ed.SheetRows : ed.AllRows();
}

bool TVtMasF::VtMasSave_Check()
{
    saveFailed_ = false;
    // A master file that could not be read is not written over by rows that did not come from it,
    // unless the user chooses to start it anew (the old file is kept). Otherwise the screen stays open.
    if (!WriteOverRefusal(MasterFile).isEmpty() && !AskStartFileAnew(u"品目マスタ－の登録"_s, MasterFile)) {
        saveFailed_ = true;
        return false;
    }
    if (!ConfirmBox(u"品目マスタ－の登録"_s, u"品目マスタ－を登録しますか。？"_s, true))
        return false;
    MasterList = MasterRows();
    RebuildMasterNameIndex();
    const QString error = SaveMasterList();
    // The file now holds exactly these rows: nothing to reload on the next visit.
    MasterReloadPending = false;
    if (!error.isEmpty()) {
        saveFailed_ = true;
        NoticeBox(u"品目マスタ－の登録"_s, QuoteText(error));
        return false;
    }
    return true;
}

void TVtMasF::TInpSgFm1SaveBtnClick()
{
    const bool saved = VtMasSave_Check();
    // A save that could not be done keeps the screen open, so that the user can mend the row the
    // message names; a NO closes it as usual.
    if (saveFailed_)
        return;
    if (saved)
        accept();
    else
        reject();
}

void TVtMasF::RetryBtnClick()
{
    if (!ConfirmBox(u"確認"_s, u"品目マスタ－を、,立ち上げ時の状態に戻していいですか？"_s, false))
        return;
    const QString error = TInpSgFm1->LoadSGrid(MasterFile, true);
    if (!error.isEmpty())
        NoticeBox(Caption, QuoteText(error));
    TInpSgFm1->BunruiTvSelectNewIndex(0, true);
}

void TVtMasF::done(int r)
{
    // Every way out (戻る, 登録, the close box) hands the rows over once.
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    QDialog::done(r);
}

void TVtMasF::FormClose()
{
    if (!TInpSgFm1->editor().Activated)
        return;
    MasterList = MasterRows();
    RebuildMasterNameIndex();
}

void TVtMasF::FormDestroy()
{
    SettingsBatch batch; // the whole screen's settings in one write
    TInpSgFm1->FmDestroy();
    BkColorSetting.write(ColorBgr(windowColor()));
    WinPlace1->SavePlacement();
}

void TVtMasF::TInpSgFm1BkColorCgBtnClick()
{
    setWindowColor(TInpSgFm1->BkColorChnge());
}

void TVtMasF::TInpSgFm1ScCopyBtnClick()
{
    if (ScreenCopyHook())
        ScreenCopyHook()(this);
}

void TVtMasF::TInpSgFm1HelpBtnClick()
{
    ShowHelpTopic(u"HLP000030"_s);
}

void TVtMasF::TInpSgFm1SGridEx1DblClick(QObject* sender)
{
    TInpSgFm1->SGridEx1DblClick(sender);
}

void TVtMasF::TTreeVFm1BunruiTvChange(int node)
{
    TInpSgFm1->BunruiTvChange(this, node);
}

MasterTablePrint TVtMasF::TablePrintJob()
{
    const SheetEditor& ed = TInpSgFm1->editor();
    const int n = LastUsedRow(TInpSgFm1->SGridEx1->grid());
    MasterTablePrint job;
    job.rows = n + 1;
    job.orientation = ed.PrintOrientation;
    const TPrintRows& perPage = TanaBase.PrintRows[0];
    job.rowsPerPage = ed.PrintOrientation == 0 ? perPage.Portrait : perPage.Landscape;
    job.title = windowTitle();
    job.subtitle = u"分類：%1    %2件"_s.arg(ed.ShownNodeName).arg(n);
    job.footers = {u"%1 / ( %2 )"_s.arg(TanaBase.Company.Name, TanaBase.Department.Name),
                   u"調査日 "_s + QDateFromDate(Today()).toString(u"yyyy/MM/dd"_s), QString()};
    return job;
}

void TVtMasF::DenPrin()
{
    if (TablePrintHook())
        TablePrintHook()(TablePrintJob());
}

void TVtMasF::DenPrin1Click()
{
    if (!PrintSetupHook())
        return;
    SheetEditor& ed = TInpSgFm1->editor();
    int orientation = ed.PrintOrientation;
    if (!PrintSetupHook()(orientation))
        return;
    ed.PrintOrientation = orientation;
    DenPrin();
}

void TVtMasF::DenPrin2Click()
{
    if (!PrintSetupHook() || !SelectTablesHook())
        return;
    SheetEditor& ed = TInpSgFm1->editor();
    TreeModel& tree = ed.tree();
    ed.SgBunruiTvSelect_Call(0);
    SumNodeCounts(tree);
    // The root is left out: item k − 1 of the choice is node k.
    QStringList items;
    QList<int> counts;
    for (int k = 1; k < tree.count(); ++k) {
        items << tree.text(k);
        counts << CategoryRowCounts.value(k);
    }
    QString marks = ed.PrintChoice;
    if (!SelectTablesHook()(u"印刷する表の選択"_s, items, counts, marks))
        return;
    ed.PrintChoice = marks;
    int orientation = ed.PrintOrientation;
    if (!PrintSetupHook()(orientation))
        return;
    ed.PrintOrientation = orientation;
    for (int k = 1; k < tree.count(); ++k)
        if (marks.mid(k - 1, 1) == u"1"_s) {
            ed.SgBunruiTvSelect(k);
            DenPrin();
        }
    ed.SgBunruiTvSelect_Call(0);
}

void TVtMasF::HoukokuBtnClick()
{
    if (!StockReportHook())
        return;
    SheetEditor& ed = TInpSgFm1->editor();
    ed.SgBunruiTvSelect_Call(0);
    SumNodeCounts(ed.tree());
    StockReportHook()(ed.tree(), ed.SheetRows, 2, QString(), QString());
}
