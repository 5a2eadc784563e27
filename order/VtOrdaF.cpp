/*
 * Builds the order sheet screen on the SheetScreenFace frame. Above the sheet sit a row of fields
 * (title, order date, manager, and the partner's read-only name, Tel and Fax) and a row of tool
 * buttons; OrderRules does the actual work. Edits in the fields are passed to the rules, and the
 * rules' OnViewChanged calls showState to write their state back; the showing_ flag keeps those
 * writes from being sent back again as edits. Buttons and grid events forward to rules methods and
 * hand over the static hooks that other screens set, and a button whose hook is unset stays
 * disabled. Construction ends in FormCreate, and the destructor runs FormDestroy, which writes all
 * settings in one batch.
 */
#include "order/VtOrdaF.h"

#include "base/Settings.h"
#include "base/TextConv.h"
#include "controls/ComboBoxKw.h"
#include "data/BasicInfo.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"VtOrdaF"_s;

// The field takes no focus, so Tab passes over it, and it is read-only because it only displays
// what showState puts in it.
QLineEdit* ReadOnlyField(QWidget* parent, const QString& name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(width);
    return e;
}
} // namespace

// Each line supplies one of the static hook accessors declared in the header, with the name and
// type given.
SHEET_SCREEN_HOOK(TVtOrdaF, OrderRules::PrintSetup, PrintSetupHook)
SHEET_SCREEN_HOOK(TVtOrdaF, OrderRules::TablePrint, TablePrintHook)
SHEET_SCREEN_HOOK(TVtOrdaF, OrderRules::PrintDocument, PrintDocumentHook)
SHEET_SCREEN_HOOK(TVtOrdaF, OrderRules::SelectTables, SelectTablesHook)
SHEET_SCREEN_HOOK(TVtOrdaF, OrderRules::SearchAdd, SearchAddHook)
SHEET_SCREEN_HOOK(TVtOrdaF, OrderRules::StockUpdate, StockUpdateHook)
using WidgetHook = std::function<void(QWidget*)>;
SHEET_SCREEN_HOOK(TVtOrdaF, WidgetHook, ScreenCopyHook)
using PlainHook = std::function<void()>;
SHEET_SCREEN_HOOK(TVtOrdaF, PlainHook, ItemMasterHook)

TVtOrdaF::TVtOrdaF(QWidget* parent)
    : SheetScreenFace(parent, {Section, OrderCaption(), DesignedColor(), u"HLP000029"_s, &ScreenCopyHook()})
{
    // The frame comes first in the focus order, before the sheet's fields and buttons.
    makeFrame();
    // The rules take the editor of TInpSgFm1, so they can be built only after makeFrame has
    // created it.
    rules_ = std::make_unique<OrderRules>(TInpSgFm1->editor());

    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(u"DateTimePicker1"_s);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(u"yy/MM/dd"_s);
    sManCbox = new TComboBoxKw(this);
    sManCbox->setObjectName(u"sManCbox"_s);
    sManCbox->setEditable(true);
    sManCbox->setMinimumWidth(120);
    StaitCbox = new TComboBoxKw(this);
    StaitCbox->setObjectName(u"StaitCbox"_s);
    // The title list comes from the rules, but the combo is editable, so other text is accepted
    // too.
    StaitCbox->addItems(OrderRules::TitleItems());
    StaitCbox->setEditable(true);
    StaitCbox->setMinimumWidth(120);
    CompName = ReadOnlyField(this, u"CompName"_s, 160);
    CompTel = ReadOnlyField(this, u"CompTel"_s, 110);
    CompFax = ReadOnlyField(this, u"CompFax"_s, 110);

    NewMakeBtn = makeButton(u"NewMakeBtn"_s, u"新規作成"_s, u"発注表を新規作成します。"_s);
    TmasCallBtn = makeButton(u"TmasCallBtn"_s, u"品目マスタ－保守"_s, u"品目マスタ－保守"_s);
    TuikaBtn = makeButton(u"TuikaBtn"_s, u"追加"_s, u"棚卸品目を追加する"_s);
    ZaikoSetBtn = makeButton(u"ZaikoSetBtn"_s, u"在庫更新"_s, u"発注表の内容を在庫に加算する"_s);
    DenDayChangeBtn = makeButton(u"DenDayChangeBtn"_s, u"使用日変更"_s, u"使用日の変更"_s);

    auto* fields = new QHBoxLayout;
    fields->addWidget(StaitCbox);
    fields->addWidget(makeCaption(u"発注日"_s));
    fields->addWidget(DateTimePicker1);
    fields->addWidget(makeCaption(u"責任者"_s));
    fields->addWidget(sManCbox);
    fields->addStretch(1);
    fields->addWidget(makeCaption(u"取引先"_s));
    fields->addWidget(CompName);
    fields->addWidget(makeCaption(u"Tel"_s));
    fields->addWidget(CompTel);
    fields->addWidget(makeCaption(u"Fax"_s));
    fields->addWidget(CompFax);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {NewMakeBtn, TmasCallBtn, TuikaBtn, ZaikoSetBtn, DenDayChangeBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // 戻る (connected there): the frame stored the rows into the partner's list; nothing is asked.
    layOut({fields, buttons});

    connect(NewMakeBtn, &QToolButton::clicked, this, &TVtOrdaF::NewMakeBtnClick);
    connect(TmasCallBtn, &QToolButton::clicked, this, &TVtOrdaF::TmasCallBtnClick);
    connect(TuikaBtn, &QToolButton::clicked, this, &TVtOrdaF::TuikaBtnClick);
    connect(ZaikoSetBtn, &QToolButton::clicked, this, &TVtOrdaF::ZaikoSetBtnClick);
    connect(DenDayChangeBtn, &QToolButton::clicked, this, &TVtOrdaF::DenDayChangeBtnClick);
    connect(TInpSgFm1, &TInpSgFm::SaveBtnClick, this, &TVtOrdaF::TFormChFm1SaveBtnClick);
    connect(TInpSgFm1->SGridEx1, &TSGridEx::OnKeyDown, this, &TVtOrdaF::TInpSgFm1SGridEx1KeyDown);
    connect(TInpSgFm1->SGridEx1, &TSGridEx::OnEllipsisBtnClick, this, &TVtOrdaF::TInpSgFm1SGridEx1EllipsisBtnClick);
    // While showState or FormIniRead is writing into these widgets, showing_ is true, and the
    // change signals would otherwise send the same values back into the rules.
    connect(sManCbox, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!showing_)
            rules_->setManager(t);
    });
    connect(StaitCbox, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!showing_)
            rules_->setTitle(t);
    });
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!showing_)
            rules_->setOrderDate(d);
    });
    // Any change the rules make to their view state is redrawn through showState.
    rules_->OnViewChanged = [this] { showState(); };

    // FormCreate runs last because updateHookButtons needs every button to exist already.
    FormCreate();
}

TVtOrdaF::~TVtOrdaF()
{
    FormDestroy();
}

QColor TVtOrdaF::DesignedColor()
{
    return QColor(232, 240, 226);
}

void TVtOrdaF::FormCreate()
{
    // The sheet is created before the rules' FormCreate, which works on its editor.
    createSheet(SetUpOrderGrid, 39, SheetKind::Order, OrderField::Name);
    rules_->FormCreate();
    updateHookButtons();
}

void TVtOrdaF::updateHookButtons()
{
    // The first flag needs both print setup and table print, because DenPrin1Click passes both
    // hooks.
    offerFrameHooks(PrintSetupHook() && TablePrintHook(), bool(SelectTablesHook()));
    TuikaBtn->setEnabled(bool(SearchAddHook()));
    ZaikoSetBtn->setEnabled(bool(StockUpdateHook()));
    TmasCallBtn->setEnabled(bool(ItemMasterHook()));
}

void TVtOrdaF::FormActivate()
{
    // activate receives FormIniRead as its callback, and its result goes to closeUnless.
    closeUnless(rules_->activate([this] { FormIniRead(); }));
}

void TVtOrdaF::FormIniRead()
{
    // Clearing and refilling the manager list changes its current text, so showing_ keeps that
    // change away from the rules.
    showing_ = true;
    sManCbox->clear();
    sManCbox->addItems(rules_->managers());
    showing_ = false;
    // The unit choices come from the comma-separated TanaBase.Units.
    TInpSgFm1->CBoxTan->clear();
    TInpSgFm1->CBoxTan->addItems(CommaTextToList(TanaBase.Units, true));
    TCtrlGridCtrls& controls = TInpSgFm1->SGridEx1->grid().GridCtrls();
    // Clearing first means that reading again does not register the unit combo a second time.
    controls.Clear();
    controls.AddControl(OrderField::Unit, -1, TInpSgFm1->CBoxTan, u"0"_s);
    // showState brings back the manager text that clear() removed.
    showState();
}

void TVtOrdaF::showState()
{
    showing_ = true;
    // Only a value that differs is written, so a field whose text already matches the rules is
    // left untouched.
    if (sManCbox->currentText() != rules_->manager())
        sManCbox->setCurrentText(rules_->manager());
    if (StaitCbox->currentText() != rules_->title())
        StaitCbox->setCurrentText(rules_->title());
    // An invalid order date from the rules leaves the picker on the date it shows now.
    if (rules_->orderDate().isValid() && DateTimePicker1->date() != rules_->orderDate())
        DateTimePicker1->setDate(rules_->orderDate());
    CompName->setText(rules_->partnerName());
    CompTel->setText(rules_->partnerTel());
    CompFax->setText(rules_->partnerFax());
    showing_ = false;
}

void TVtOrdaF::FormDestroy()
{
    SettingsBatch batch; // the whole screen's settings in one write
    // Inside the batch, the frame is saved first, then the rules, then the look.
    TInpSgFm1->FmDestroy();
    rules_->FormDestroy();
    saveLook();
}

void TVtOrdaF::NewMakeBtnClick()
{
    rules_->NewMakeBtnClick();
}

void TVtOrdaF::TmasCallBtnClick()
{
    rules_->OrdaBunruiTv_Pushu();
    // The hook is checked before the call because calling an empty std::function throws.
    if (ItemMasterHook())
        ItemMasterHook()();
}

void TVtOrdaF::TuikaBtnClick()
{
    // The row count is taken before the search hook runs, so only an actual addition moves the
    // pointer.
    const int before = LastUsedRow(TInpSgFm1->SGridEx1->grid());
    rules_->TuikaBtnClick(SearchAddHook());
    const GridModel& g = TInpSgFm1->SGridEx1->grid();
    // The pointer goes to the name of the first item added.
    if (LastUsedRow(g) != before)
        TInpSgFm1->SGridEx1->PointMouseAt(OrderField::Name, g.Row(), PointerSpot::Centre);
}

void TVtOrdaF::ZaikoSetBtnClick()
{
    rules_->ZaikoSetBtnClick(StockUpdateHook());
}

void TVtOrdaF::DenDayChangeBtnClick()
{
    rules_->DenDayChangeBtnClick();
}

void TVtOrdaF::DenPrin1Click()
{
    rules_->DenPrin1Click(PrintSetupHook(), TablePrintHook());
}

void TVtOrdaF::DenPrin2Click()
{
    rules_->DenPrin2Click(SelectTablesHook(), PrintSetupHook(), TablePrintHook(), PrintDocumentHook());
}

void TVtOrdaF::TFormChFm1SaveBtnClick()
{
    // When nothing was registered the window stays open.
    if (rules_->OrdaSave_Check())
        accept();
}

void TVtOrdaF::TInpSgFm1SGridEx1KeyDown(TSGridEx* sender, QKeyEvent* e)
{
    // Only Return and keypad Enter reach the rules; all other keys are left to the grid.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return;
    const GridModel& g = sender->grid();
    rules_->EnterKey(g.Col(), g.Row());
}

void TVtOrdaF::TInpSgFm1SGridEx1EllipsisBtnClick(TSGridEx*, int col, int row)
{
    rules_->EllipsisBtnClick(col, row);
}

void TVtOrdaF::TFormChFm1ScCopyBtnClick()
{
    // The frame's own screen-copy handler does the work.
    TInpSgFm1ScCopyBtnClick();
}
