#include "master/VtMasF.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "base/Settings.h"
#include "base/TextConv.h"
#include "controls/ComboBoxKw.h"
#include "controls/TrView.h"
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

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"VtMasF"_s;
// The rows are item lines: their category is the line field the frame groups them by.
constexpr int CategoryFieldMaster = MasterField::Category;
constexpr int ComboListWidth = 100;

void FillCombo(TComboBoxKw* combo, const QString& commaText)
{
    combo->clear();
    combo->addItems(CommaTextToList(commaText, true));
    combo->view()->setMinimumWidth(ComboListWidth);
}
} // namespace

SHEET_SCREEN_HOOK(TVtMasF, MasterScreenRules::PrintSetup, PrintSetupHook)
SHEET_SCREEN_HOOK(TVtMasF, MasterScreenRules::TablePrint, TablePrintHook)
SHEET_SCREEN_HOOK(TVtMasF, MasterScreenRules::SelectTables, SelectTablesHook)
SHEET_SCREEN_HOOK(TVtMasF, MasterScreenRules::StockReport, StockReportHook)
using WidgetHook = std::function<void(QWidget*)>;
SHEET_SCREEN_HOOK(TVtMasF, WidgetHook, ScreenCopyHook)

TVtMasF::TVtMasF(QWidget* parent)
    : SheetScreenFace(parent, {Section, MasterScreenCaption(), DesignedColor(), u"HLP000030"_s, &ScreenCopyHook()})
{
    TCompJFm1 = new TCompJFm(this);
    TCompJFm1->setObjectName(u"TCompJFm1"_s);
    TCompJFm1->NameLb->setText(u"部署"_s);
    // Department names run longer than a company field's designed width; show them whole.
    TCompJFm1->MeCName->setFixedWidth(260);
    RetryBtn = makeButton(u"RetryBtn"_s, u"再Read"_s, u"再Read（変更取り消し）"_s);
    HoukokuBtn = makeButton(u"HoukokuBtn"_s, u"在庫報告"_s, u"在庫報告書"_s);

    // The frame comes after the department and the buttons in the focus order.
    makeFrame();
    rules_ = std::make_unique<MasterScreenRules>(TInpSgFm1->editor());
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
    layOut({top});

    connect(RetryBtn, &QToolButton::clicked, this, &TVtMasF::RetryBtnClick);
    connect(HoukokuBtn, &QToolButton::clicked, this, &TVtMasF::HoukokuBtnClick);
    connect(TInpSgFm1, &TInpSgFm::SaveBtnClick, this, &TVtMasF::TInpSgFm1SaveBtnClick);
    TInpSgFm1->editor().OnTreeChange = [this](int node) { TTreeVFm1BunruiTvChange(node); };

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

void TVtMasF::setWindowColor(const QColor& c)
{
    SheetScreenFace::setWindowColor(c);
    // The department's read-only edits wear the window colour.
    if (TInpSgFm1->editor().isActivated())
        TCompJFm1->FrameInit(TanaBase.Department, false);
}

void TVtMasF::FormCreate()
{
    // An empty master still offers its blank rows to type into.
    createSheet(SetUpMasterGrid, MinRows + 1, SheetKind::ItemMaster, CategoryFieldMaster);
    for (QToolButton* b : {TInpSgFm1->TNewMakeBtn, TInpSgFm1->TEditNewBtn, TInpSgFm1->TEditBtn})
        b->show();
    updateHookButtons();
}

void TVtMasF::updateHookButtons()
{
    offerFrameHooks(PrintSetupHook() && TablePrintHook(), bool(SelectTablesHook()));
    HoukokuBtn->setEnabled(bool(StockReportHook()));
}

void TVtMasF::showEvent(QShowEvent* e)
{
    // A new opening hands its rows over again on its way out.
    if (!e->spontaneous())
        closing_ = false;
    SheetScreenFace::showEvent(e);
}

void TVtMasF::FormActivate()
{
    rules_->activate([this] { FormIniSet(); });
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
    controls.AddControl(MasterGridColumn(MasterField::Check), -1, TInpSgFm1->CkBox1, u"0"_s);
    controls.AddControl(MasterGridColumn(MasterField::Category), -1, TInpSgFm1->CBoxGun, u"0"_s);
    controls.AddControl(MasterGridColumn(MasterField::Unit), -1, TInpSgFm1->CBoxTan, u"0"_s);
    controls.AddControl(MasterGridColumn(MasterField::SupplierA), -1, TInpSgFm1->CBoxTenA, u"0"_s);
    controls.AddControl(MasterGridColumn(MasterField::SupplierB), -1, TInpSgFm1->CBoxTenB, u"0"_s);
    TCompJFm1->FrameInit(TanaBase.Department, false);
    ColumnCaptions = MasterCaptionText();
}

void TVtMasF::TInpSgFm1SaveBtnClick()
{
    // A save that could not be done keeps the screen open, so that the user can mend the row the
    // message names; a NO closes it as usual.
    switch (rules_->registerMaster()) {
    case MasterScreenRules::Registered::Yes:
        accept();
        break;
    case MasterScreenRules::Registered::Declined:
        reject();
        break;
    case MasterScreenRules::Registered::NotWritten:
        break;
    }
}

void TVtMasF::RetryBtnClick()
{
    rules_->reread();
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
    rules_->close();
}

void TVtMasF::FormDestroy()
{
    SettingsBatch batch; // the whole screen's settings in one write
    TInpSgFm1->FmDestroy();
    saveLook();
}

void TVtMasF::TInpSgFm1SGridEx1DblClick(QObject* sender)
{
    TInpSgFm1->SGridEx1DblClick(sender);
}

void TVtMasF::TTreeVFm1BunruiTvChange(int node)
{
    TInpSgFm1->BunruiTvChange(this, node);
}

void TVtMasF::DenPrin1Click()
{
    rules_->printShown(PrintSetupHook(), TablePrintHook());
}

void TVtMasF::DenPrin2Click()
{
    rules_->printChosen(SelectTablesHook(), PrintSetupHook(), TablePrintHook());
}

void TVtMasF::HoukokuBtnClick()
{
    rules_->stockReport(StockReportHook());
}
