/*
 * Builds the stocktake screen and wires it to StocktakeRules, which does the work. The constructor
 * makes the frame first, then the rules on the frame's sheet editor, then the month, manager and
 * date fields, the total labels and the button row. Each button handler passes its static hook to
 * the rules. Field edits reach the rules through change signals, and the rules call back through
 * OnViewChanged so showState copies their state onto the widgets. The showing_ flag stops that
 * copy from flowing back into the rules.
 */
#include "stocktake/VtOrosiF.h"

#include "base/Settings.h"
#include "base/TextConv.h"
#include "controls/ComboBoxKw.h"
#include "data/BasicInfo.h"
#include "sheet/CheckBoxCell.h"
#include "sheet/GridModel.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"
#include "stocktake/StocktakeFile.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// The frame receives this as the screen's settings section.
const QString Section = u"VtOrosiF"_s;

// Builds one total label: right-aligned, sunken panel, bold 16-pixel dark-blue text, at least 130
// pixels wide. Both LbGoukei1 and LbGoukei2 use it.
QLabel* TotalLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(130);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(16);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(p);
    return l;
}
} // namespace

// Each line backs one of the static hooks the header declares; updateHookButtons enables or
// disables the buttons from whether these hooks are set.
SHEET_SCREEN_HOOK(TVtOrosiF, StocktakeRules::PrintSetup, PrintSetupHook)
SHEET_SCREEN_HOOK(TVtOrosiF, StocktakeRules::TablePrint, TablePrintHook)
SHEET_SCREEN_HOOK(TVtOrosiF, StocktakeRules::SelectTables, SelectTablesHook)
SHEET_SCREEN_HOOK(TVtOrosiF, StocktakeRules::StockReport, StockReportHook)
SHEET_SCREEN_HOOK(TVtOrosiF, StocktakeRules::SearchAdd, SearchAddHook)
SHEET_SCREEN_HOOK(TVtOrosiF, StocktakeRules::StockUpdate, StockUpdateHook)
using WidgetHook = std::function<void(QWidget*)>;
// ScreenCopyHook is also handed to the frame in the constructor's options.
SHEET_SCREEN_HOOK(TVtOrosiF, WidgetHook, ScreenCopyHook)
using PlainHook = std::function<void()>;
SHEET_SCREEN_HOOK(TVtOrosiF, PlainHook, ItemMasterHook)
using ScreenHook = std::function<void(TVtOrosiF*)>;
SHEET_SCREEN_HOOK(TVtOrosiF, ScreenHook, PhoneCountHook)

TVtOrosiF::TVtOrosiF(QWidget* parent)
    : SheetScreenFace(parent, {Section, StocktakeCaption(), DesignedColor(), u"HLP000028"_s, &ScreenCopyHook()})
{
    // The frame comes first in the focus order, before the sheet's fields and buttons.
    makeFrame();
    // This must follow makeFrame, because the rules keep a reference to the editor inside
    // TInpSgFm1.
    rules_ = std::make_unique<StocktakeRules>(TInpSgFm1->editor());

    tanaTukiCBox = new TComboBoxKw(this);
    tanaTukiCBox->setObjectName(u"tanaTukiCBox"_s);
    // The combo is editable, so a typed month reaches setMonth as well as a chosen one.
    tanaTukiCBox->addItems(StocktakeMonthItems());
    tanaTukiCBox->setEditable(true);
    sManCbox = new TComboBoxKw(this);
    sManCbox->setObjectName(u"sManCbox"_s);
    sManCbox->setEditable(true);
    sManCbox->setMinimumWidth(120);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(u"DateTimePicker1"_s);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(u"yyyy/MM/dd"_s);

    NewMakeBtn = makeButton(u"NewMakeBtn"_s, u"新規作成"_s, u"棚卸表を新規作成します。"_s);
    TmasCallBtn = makeButton(u"TmasCallBtn"_s, u"品目マスタ－保守"_s, u"品目マスタ－保守"_s);
    TuikaBtn = makeButton(u"TuikaBtn"_s, u"追加"_s, u"棚卸品目を追加する"_s);
    ClearBtn = makeButton(u"ClearBtn"_s, u"在庫量クリア"_s, u"選択表の在庫量をクリア－します。"_s);
    ZaikoSetBtn = makeButton(u"ZaikoSetBtn"_s, u"在庫更新"_s, u"調査済み在庫量を品目ﾏｽﾀ-在庫にｺﾋﾟ-する"_s);
    HoukokuBtn = makeButton(u"HoukokuBtn"_s, u"棚卸報告書"_s, u"棚卸報告書"_s);
    PhoneBtn = makeButton(u"PhoneBtn"_s, u"スマホ"_s, u"スマホで数える"_s);

    LbGoukei1 = TotalLabel(this, u"LbGoukei1"_s);
    LbGoukei2 = TotalLabel(this, u"LbGoukei2"_s);
    BunruiLb = new QLabel(this);
    BunruiLb->setObjectName(u"BunruiLb"_s);
    BunruiLb->setMinimumWidth(100);

    auto* fields = new QHBoxLayout;
    fields->addWidget(makeCaption(u"棚卸月"_s));
    fields->addWidget(tanaTukiCBox);
    fields->addWidget(makeCaption(u"責任者"_s));
    fields->addWidget(sManCbox);
    fields->addWidget(makeCaption(u"調査日"_s));
    fields->addWidget(DateTimePicker1);
    fields->addStretch(1);
    fields->addWidget(BunruiLb);
    fields->addWidget(makeCaption(u"計"_s));
    fields->addWidget(LbGoukei1);
    fields->addWidget(makeCaption(u"合計"_s));
    fields->addWidget(LbGoukei2);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {NewMakeBtn, TmasCallBtn, TuikaBtn, ClearBtn, ZaikoSetBtn, HoukokuBtn, PhoneBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // 戻る (connected there) leaves the rows in the frame for the next visit; nothing is asked.
    layOut({fields, buttons});

    connect(NewMakeBtn, &QToolButton::clicked, this, &TVtOrosiF::NewMakeBtnClick);
    connect(TmasCallBtn, &QToolButton::clicked, this, &TVtOrosiF::TmasCallBtnClick);
    connect(TuikaBtn, &QToolButton::clicked, this, &TVtOrosiF::TuikaBtnClick);
    connect(ClearBtn, &QToolButton::clicked, this, &TVtOrosiF::ClearBtnClick);
    connect(ZaikoSetBtn, &QToolButton::clicked, this, &TVtOrosiF::ZaikoSetBtnClick);
    connect(HoukokuBtn, &QToolButton::clicked, this, &TVtOrosiF::HoukokuBtnClick);
    // The hook is checked again at click time because it is a static that may be emptied after the
    // button was enabled, and calling an empty std::function throws.
    connect(PhoneBtn, &QToolButton::clicked, this, [this] {
        if (PhoneCountHook())
            PhoneCountHook()(this);
    });
    connect(TInpSgFm1, &TInpSgFm::SaveBtnClick, this, &TVtOrosiF::TInpSgFm1SaveBtnClick);
    connect(TInpSgFm1->SGridEx1, &TSGridEx::OnKeyDown, this, &TVtOrosiF::TInpSgFm1SGridEx1KeyDown);
    // While showState or FormIniRead fill the widgets, showing_ is true, so those programmatic
    // changes are not written back into the rules.
    connect(tanaTukiCBox, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!showing_)
            rules_->setMonth(t);
    });
    connect(sManCbox, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!showing_)
            rules_->setManager(t);
    });
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!showing_)
            rules_->setSurveyDate(d);
    });
    // Any change inside the rules is redrawn through showState.
    rules_->OnViewChanged = [this] { showState(); };

    // This comes last, after every button exists, because FormCreate ends in updateHookButtons,
    // which touches them.
    FormCreate();
}

TVtOrosiF::~TVtOrosiF()
{
    FormDestroy();
}

QColor TVtOrosiF::DesignedColor()
{
    return QColor(222, 232, 244);
}

void TVtOrosiF::FormCreate()
{
    // The sheet is made first, then the rules set their date and file name, then the buttons
    // reflect the hooks set at this moment.
    createSheet(SetUpStocktakeGrid, 31, SheetKind::Stocktake, StocktakeField::Category);
    rules_->FormCreate();
    updateHookButtons();
}

void TVtOrosiF::updateHookButtons()
{
    // Printing the shown table needs both the setup and print hooks; printing chosen tables also
    // needs SelectTables.
    offerFrameHooks(PrintSetupHook() && TablePrintHook(), bool(SelectTablesHook()));
    HoukokuBtn->setEnabled(bool(StockReportHook()));
    TuikaBtn->setEnabled(bool(SearchAddHook()));
    ZaikoSetBtn->setEnabled(bool(StockUpdateHook()));
    TmasCallBtn->setEnabled(bool(ItemMasterHook()));
    PhoneBtn->setEnabled(bool(PhoneCountHook()));
}

void TVtOrosiF::FormActivate()
{
    // The rules call FormIniRead only on a first activation; a false result, from a cancelled
    // work-mode choice, closes the window.
    closeUnless(rules_->activate([this] { FormIniRead(); }));
}

void TVtOrosiF::FormIniRead()
{
    // The rules have read the basic information and the stored texts.
    showing_ = true;
    // clear() and addItems change the current text; without showing_ that change would overwrite
    // the rules' stored manager.
    sManCbox->clear();
    sManCbox->addItems(rules_->managers());
    showing_ = false;
    TInpSgFm1->CBoxGun->clear();
    TInpSgFm1->CBoxGun->addItems(CommaTextToList(TanaBase.CategoryNames, true));
    TInpSgFm1->CBoxTan->clear();
    TInpSgFm1->CBoxTan->addItems(CommaTextToList(TanaBase.Units, true));
    // The cell controls are cleared first so repeated calls do not add the check box twice; only
    // the check column gets CkBox1.
    TCtrlGridCtrls& controls = TInpSgFm1->SGridEx1->grid().GridCtrls();
    controls.Clear();
    controls.AddControl(StocktakeColumn(StocktakeField::Check), -1, TInpSgFm1->CkBox1, u"0"_s);
    // This puts the stored month and manager back into the refilled combos.
    showState();
}

void TVtOrosiF::showState()
{
    showing_ = true;
    // Each value is compared before it is set so unchanged widgets emit no signals.
    if (tanaTukiCBox->currentText() != rules_->month())
        tanaTukiCBox->setCurrentText(rules_->month());
    if (sManCbox->currentText() != rules_->manager())
        sManCbox->setCurrentText(rules_->manager());
    // An invalid survey date leaves the picker's current date in place.
    if (rules_->surveyDate().isValid() && DateTimePicker1->date() != rules_->surveyDate())
        DateTimePicker1->setDate(rules_->surveyDate());
    LbGoukei1->setText(rules_->total1());
    LbGoukei2->setText(rules_->total2());
    BunruiLb->setText(rules_->categoryLabel());
    showing_ = false;
}

void TVtOrosiF::FormDestroy()
{
    // The frame, the rules and saveLook all write settings here; the batch gathers them into one
    // write when it leaves scope at the end of this method.
    SettingsBatch batch; // the whole screen's settings in one write
    TInpSgFm1->FmDestroy();
    rules_->FormDestroy();
    saveLook();
}

void TVtOrosiF::NewMakeBtnClick()
{
    rules_->NewMakeBtnClick();
}

void TVtOrosiF::TmasCallBtnClick()
{
    // The return value is not used; the call flushes the grid into the rows before the item master
    // opens.
    rules_->flushedRows();
    if (ItemMasterHook())
        ItemMasterHook()();
}

void TVtOrosiF::TuikaBtnClick()
{
    rules_->TuikaBtnClick(SearchAddHook());
}

void TVtOrosiF::ClearBtnClick()
{
    rules_->ClearBtnClick();
}

void TVtOrosiF::ZaikoSetBtnClick()
{
    rules_->ZaikoSetBtnClick(StockUpdateHook());
}

void TVtOrosiF::HoukokuBtnClick()
{
    rules_->HoukokuBtnClick(StockReportHook());
}

void TVtOrosiF::DenPrin1Click()
{
    rules_->printShown(PrintSetupHook(), TablePrintHook());
}

void TVtOrosiF::DenPrin2Click()
{
    rules_->printChosen(SelectTablesHook(), PrintSetupHook(), TablePrintHook());
}

void TVtOrosiF::TInpSgFm1SaveBtnClick()
{
    // The screen closes only when the registration actually wrote the file.
    if (rules_->OrosiSave_Check())
        accept();
}

void TVtOrosiF::TInpSgFm1SGridEx1KeyDown(TSGridEx* sender, QKeyEvent* e)
{
    // Only Return or Enter reach the rules; the cell is the grid's current column and row.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return;
    const GridModel& g = sender->grid();
    rules_->EnterKey(g.Col(), g.Row());
}

void TVtOrosiF::TInpSgFm1SGridEx1DblClick(QObject* sender)
{
    TInpSgFm1->SGridEx1DblClick(sender);
}
