#include "order/VtOrdaF.h"

#include "base/Interaction.h"
#include "base/Settings.h"
#include "base/TextConv.h"
#include "controls/WidgetRoutines.h"
#include "controls/ComboBoxKw.h"
#include "controls/ToolButtons.h"
#include "controls/VColor.h"
#include "controls/WinPlace.h"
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
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"VtOrdaF"_s;
// The window colour (BGR; -1 = the designed one).
const Setting<int> BkColorSetting{Section, u"BkColor"_s, -1};

QLabel* Caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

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

#define ORDER_HOOK(Type, Name)         \
    Type& TVtOrdaF::Name()             \
    {                                  \
        static Type hook;              \
        return hook;                   \
    }
ORDER_HOOK(OrderRules::PrintSetup, PrintSetupHook)
ORDER_HOOK(OrderRules::TablePrint, TablePrintHook)
ORDER_HOOK(OrderRules::PrintDocument, PrintDocumentHook)
ORDER_HOOK(OrderRules::SelectTables, SelectTablesHook)
ORDER_HOOK(OrderRules::SearchAdd, SearchAddHook)
ORDER_HOOK(OrderRules::StockUpdate, StockUpdateHook)
using WidgetHook = std::function<void(QWidget*)>;
ORDER_HOOK(WidgetHook, ScreenCopyHook)
using PlainHook = std::function<void()>;
ORDER_HOOK(PlainHook, ItemMasterHook)
#undef ORDER_HOOK

TVtOrdaF::TVtOrdaF(QWidget* parent) : QDialog(parent)
{
    setObjectName(Section);
    setWindowTitle(OrderCaption());
    setModal(true);
    setAutoFillBackground(true);

    TInpSgFm1 = new TInpSgFm(this);
    TInpSgFm1->setObjectName(u"TInpSgFm1"_s);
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
    StaitCbox->addItems(OrderRules::TitleItems());
    StaitCbox->setEditable(true);
    StaitCbox->setMinimumWidth(120);
    CompName = ReadOnlyField(this, u"CompName"_s, 160);
    CompTel = ReadOnlyField(this, u"CompTel"_s, 110);
    CompFax = ReadOnlyField(this, u"CompFax"_s, 110);

    ToolButtonLook wide;
    wide.minimumSize = QSize(64, 30);
    auto tool = [this, &wide](const QString& name, const QString& text, const QString& hint) {
        return MakeToolButton(this, name, text, hint, wide);
    };
    NewMakeBtn = tool(u"NewMakeBtn"_s, u"新規作成"_s, u"発注表を新規作成します。"_s);
    TmasCallBtn = tool(u"TmasCallBtn"_s, u"品目マスタ－保守"_s, u"品目マスタ－保守"_s);
    TuikaBtn = tool(u"TuikaBtn"_s, u"追加"_s, u"棚卸品目を追加する"_s);
    ZaikoSetBtn = tool(u"ZaikoSetBtn"_s, u"在庫更新"_s, u"発注表の内容を在庫に加算する"_s);
    DenDayChangeBtn = tool(u"DenDayChangeBtn"_s, u"使用日変更"_s, u"使用日の変更"_s);

    auto* fields = new QHBoxLayout;
    fields->addWidget(StaitCbox);
    fields->addWidget(Caption(this, u"発注日"_s));
    fields->addWidget(DateTimePicker1);
    fields->addWidget(Caption(this, u"責任者"_s));
    fields->addWidget(sManCbox);
    fields->addStretch(1);
    fields->addWidget(Caption(this, u"取引先"_s));
    fields->addWidget(CompName);
    fields->addWidget(Caption(this, u"Tel"_s));
    fields->addWidget(CompTel);
    fields->addWidget(Caption(this, u"Fax"_s));
    fields->addWidget(CompFax);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {NewMakeBtn, TmasCallBtn, TuikaBtn, ZaikoSetBtn, DenDayChangeBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 0);
    lay->setSpacing(2);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    lay->addWidget(TInpSgFm1, 1);

    WinPlace1 = new TWinPlace(this);
    WinPlace1->setObjectName(u"WinPlace1"_s);

    connect(NewMakeBtn, &QToolButton::clicked, this, &TVtOrdaF::NewMakeBtnClick);
    connect(TmasCallBtn, &QToolButton::clicked, this, &TVtOrdaF::TmasCallBtnClick);
    connect(TuikaBtn, &QToolButton::clicked, this, &TVtOrdaF::TuikaBtnClick);
    connect(ZaikoSetBtn, &QToolButton::clicked, this, &TVtOrdaF::ZaikoSetBtnClick);
    connect(DenDayChangeBtn, &QToolButton::clicked, this, &TVtOrdaF::DenDayChangeBtnClick);
    connect(TInpSgFm1, &TInpSgFm::SaveBtnClick, this, &TVtOrdaF::TFormChFm1SaveBtnClick);
    connect(TInpSgFm1, &TInpSgFm::BkColorCgBtnClick, this, &TVtOrdaF::TInpSgFm1BkColorCgBtnClick);
    connect(TInpSgFm1, &TInpSgFm::HelpBtnClick, this, &TVtOrdaF::TInpSgFm1HelpBtnClick);
    // 戻る: the frame stored the rows into the partner's list; nothing is asked.
    connect(TInpSgFm1, &TInpSgFm::closeRequested, this, [this] { reject(); });
    connect(TInpSgFm1->SGridEx1, &TSGridEx::OnKeyDown, this, &TVtOrdaF::TInpSgFm1SGridEx1KeyDown);
    connect(TInpSgFm1->SGridEx1, &TSGridEx::OnEllipsisBtnClick, this, &TVtOrdaF::TInpSgFm1SGridEx1EllipsisBtnClick);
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
    rules_->OnViewChanged = [this] { showState(); };

    resize(1000, 640);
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

QColor TVtOrdaF::windowColor() const
{
    return palette().color(QPalette::Window);
}

void TVtOrdaF::setWindowColor(const QColor& c)
{
    SetWindowColor({this, TInpSgFm1}, c);
}

void TVtOrdaF::FormCreate()
{
    WinPlace1->RestorePlacement();
    const int color = BkColorSetting.read();
    setWindowColor(color < 0 ? DesignedColor() : TColorToQColor(color));
    SetUpOrderGrid(TInpSgFm1->SGridEx1->grid());
    TInpSgFm1->SGridEx1->grid().setRowCount(39);
    TInpSgFm1->FmCreate(Section, SheetKind::Order, OrderField::Name, false);
    rules_->FormCreate();
    updateHookButtons();
}

void TVtOrdaF::updateHookButtons()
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
        TInpSgFm1->ScreenCopyHook = [this] { TFormChFm1ScCopyBtnClick(); };
    else
        TInpSgFm1->ScreenCopyHook = nullptr;
    TInpSgFm1->updateHookButtons();
    TuikaBtn->setEnabled(bool(SearchAddHook()));
    ZaikoSetBtn->setEnabled(bool(StockUpdateHook()));
    TmasCallBtn->setEnabled(bool(ItemMasterHook()));
}

void TVtOrdaF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        updateHookButtons();
        FormActivate();
    }
}

void TVtOrdaF::FormActivate()
{
    if (!rules_->activate([this] { FormIniRead(); }))
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TVtOrdaF::FormIniRead()
{
    showing_ = true;
    sManCbox->clear();
    sManCbox->addItems(rules_->managers());
    showing_ = false;
    TInpSgFm1->CBoxTan->clear();
    TInpSgFm1->CBoxTan->addItems(CommaTextToList(TanaBase.Units, true));
    TCtrlGridCtrls& controls = TInpSgFm1->SGridEx1->grid().GridCtrls();
    controls.Clear();
    controls.AddControl(OrderField::Unit, -1, TInpSgFm1->CBoxTan, u"0"_s);
    showState();
}

void TVtOrdaF::showState()
{
    showing_ = true;
    if (sManCbox->currentText() != rules_->manager())
        sManCbox->setCurrentText(rules_->manager());
    if (StaitCbox->currentText() != rules_->title())
        StaitCbox->setCurrentText(rules_->title());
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
    TInpSgFm1->FmDestroy();
    rules_->FormDestroy();
    BkColorSetting.write(QColorToTColor(windowColor()));
    WinPlace1->SavePlacement();
}

void TVtOrdaF::NewMakeBtnClick()
{
    rules_->NewMakeBtnClick();
}

void TVtOrdaF::TmasCallBtnClick()
{
    rules_->OrdaBunruiTv_Pushu();
    if (ItemMasterHook())
        ItemMasterHook()();
}

void TVtOrdaF::TuikaBtnClick()
{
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
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return;
    const GridModel& g = sender->grid();
    rules_->EnterKey(g.Col(), g.Row());
}

void TVtOrdaF::TInpSgFm1SGridEx1EllipsisBtnClick(TSGridEx*, int col, int row)
{
    rules_->EllipsisBtnClick(col, row);
}

void TVtOrdaF::TInpSgFm1BkColorCgBtnClick()
{
    setWindowColor(TInpSgFm1->BkColorChnge());
}

void TVtOrdaF::TFormChFm1ScCopyBtnClick()
{
    if (ScreenCopyHook())
        ScreenCopyHook()(this);
}

void TVtOrdaF::TInpSgFm1HelpBtnClick()
{
    ShowHelpTopic(u"HLP000029"_s);
}

void TVtOrdaF::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
