/*
 * Runs the basic information screen: company and department facts, memos, report name, print row
 * counts, the category tree, print colour flags and the partner table. The data lives in rules_.
 * showRules copies it into the widgets with filling_ set, and takeEdits copies widget contents
 * back. Every save, print or data-set path calls takeEdits first. The constructor reads the
 * placement, colour, panel flag, column widths and print colours, and the destructor writes them
 * back. Printing and screen copy go through static hooks, and their buttons are enabled only while
 * a hook is set.
 */
#include "baseinfo/VtSysF.h"

#include "base/Choices.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "controls/WidgetRoutines.h"
#include "controls/CuteButton.h"
#include "controls/ModalResult.h"
#include "controls/ToolButtons.h"
#include "controls/TrView.h"
#include "controls/VColor.h"
#include "controls/WinPlace.h"
#include "data/CategoryTree.h"
#include "dialogs/CompJFm.h"
#include "dialogs/FormChFm.h"
#include "print/PrintCanvas.h"
#include "print/PrintSettings.h"
#include "sheet/CheckBoxCell.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"
#include "sheet/SheetRowOps.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"VtSysF"_s;
const Setting<bool> CkNewMakeSetting{Section, u"CkNewMake"_s, false};
const Setting<QString> GridWidthsSetting{Section, u"SGridEx1"_s, QString()};

QLabel* Heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Empty text gives an empty list rather than one empty line. For example, "" gives {} and "a\nb"
// gives {"a", "b"}.
QStringList MemoLines(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
} // namespace

// A function-local static shared by every instance. It is empty until assigned, and
// updateHookButtons reads it.
std::function<void(QWidget*)>& TVtSysF::ScreenCopyHook()
{
    static std::function<void(QWidget*)> hook;
    return hook;
}

std::function<bool()>& TVtSysF::PrintSetupHook()
{
    static std::function<bool()> hook;
    return hook;
}

QColor TVtSysF::DesignedColor()
{
    return QColor(240, 240, 255);
}

TVtSysF::TVtSysF(QWidget* parent) : QDialog(parent)
{
    setObjectName(Section);
    setWindowTitle(BasicInfoCaption());
    setModal(true);
    setAutoFillBackground(true);

    SGridEx1 = new TSGridEx(this);
    SGridEx1->setObjectName(u"SGridEx1"_s);
    SetUpPartnerGrid(SGridEx1->grid());
    // rules_ works on the partner grid and the shared CategoryTree, and every change it reports is
    // shown again through showRules.
    rules_ = std::make_unique<BasicInfoRules>(SGridEx1->grid(), CategoryTree);
    rules_->Changed = [this] { showRules(); };

    StaticText1 = new QLabel(u"基本情報"_s, this);
    StaticText1->setObjectName(u"StaticText1"_s);
    QFont big = StaticText1->font();
    big.setPixelSize(20);
    big.setBold(true);
    StaticText1->setFont(big);
    RetryBtn = MakeToolButton(this, u"RetryBtn"_s, u"再Read"_s, u"再Read（変更取り消し）"_s);
    SysPrnBtn = MakeToolButton(this, u"SysPrnBtn"_s, u"印刷"_s, u"基本情報プリント"_s);
    CkNewMake = new QCheckBox(u"新規"_s, this);
    CkNewMake->setObjectName(u"CkNewMake"_s);
    NewMakePn = new QFrame(this);
    NewMakePn->setObjectName(u"NewMakePn"_s);
    NewMakePn->setFrameShape(QFrame::StyledPanel);
    NewMakeBtn = new QPushButton(u"新たに始める。"_s, NewMakePn);
    NewMakeBtn->setObjectName(u"NewMakeBtn"_s);
    SanpuleBtn = new QPushButton(u"ｻﾝﾌﾟﾙ参照"_s, NewMakePn);
    SanpuleBtn->setObjectName(u"SanpuleBtn"_s);
    for (QPushButton* b : {NewMakeBtn, SanpuleBtn})
        b->setToolTip(u"今まで入力されたﾃﾞ-ﾀを、ｸﾘｱします。"_s);
    auto* pn = new QHBoxLayout(NewMakePn);
    pn->setContentsMargins(2, 2, 2, 2);
    pn->addWidget(NewMakeBtn);
    pn->addWidget(SanpuleBtn);
    TFormChFm1 = new TFormChFm(this);
    TFormChFm1->setObjectName(u"TFormChFm1"_s);
    TFormChFm1->setHelpTopic(u"HLP000012"_s);
    // The screen decides: 登録 closes only after registering, 戻る closes with abort.
    TFormChFm1->setSaveResult(0);
    TFormChFm1->setAbortResult(0);

    CompJFm1 = new TCompJFm(this);
    CompJFm1->setObjectName(u"CompJFm1"_s);
    CompJFm1->NameLb->setText(u"会社名"_s);
    CompJFm2 = new TCompJFm(this);
    CompJFm2->setObjectName(u"CompJFm2"_s);
    CompJFm2->NameLb->setText(u"部署名"_s);
    // The position in this array gives each edit its tag from 1 to 6. eventFilter uses the tag to
    // choose where Enter goes next.
    const QLineEdit* order[] = {CompJFm1->MeCName, CompJFm1->MeCTel, CompJFm1->MeCFax,
                                CompJFm2->MeCName, CompJFm2->MeCTel, CompJFm2->MeCFax};
    for (int i = 0; i < 6; ++i) {
        auto* e = const_cast<QLineEdit*>(order[i]);
        e->setProperty("tag", i + 1);
        e->installEventFilter(this);
        // textEdited fires only on user typing, not on the setText calls made by FrameInit.
        connect(e, &QLineEdit::textEdited, this, [this] { takeEdits(); });
    }
    for (QLineEdit* e : {CompJFm1->MeCTel, CompJFm1->MeCFax, CompJFm2->MeCTel, CompJFm2->MeCFax})
        e->setAttribute(Qt::WA_InputMethodEnabled, false);

    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(u"Memo3"_s);
    Memo4 = new QPlainTextEdit(this);
    Memo4->setObjectName(u"Memo4"_s);
    for (QPlainTextEdit* m : {Memo3, Memo4})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { takeEdits(); });
    ReportNameEd = new QLineEdit(this);
    ReportNameEd->setObjectName(u"ReportNameED"_s);
    connect(ReportNameEd, &QLineEdit::textEdited, this, [this] { takeEdits(); });
    OrderQtyFmtEd = new QLineEdit(this);
    OrderQtyFmtEd->setObjectName(u"RyouDispfmtED"_s);
    // Shown from rules_ only; takeEdits never reads it back.
    OrderQtyFmtEd->setReadOnly(true);

    SGridEx2 = new TSGridEx(this);
    SGridEx2->setObjectName(u"SGridEx2"_s);
    {
        GridModel& g = SGridEx2->grid();
        // Row 0 holds the headings, and rows 1–3 each hold one print's vertical and horizontal
        // counts in columns 1 and 2, as showRules and takeEdits index them.
        g.setColCount(3);
        g.setRowCount(4);
        g.setRowLineText(false);
        g.setCells(0, 0, u"表印刷行数"_s);
        g.setCells(1, 0, u"縦"_s);
        g.setCells(2, 0, u"横"_s);
        g.GridColumns()[0].setCaption(u"表印刷行数"_s);
        g.setColWidths(0, 80);
        for (int c = 1; c < 3; ++c) {
            g.setColWidths(c, 50);
            g.GridColumns()[c].setDataType(dtInteger);
            g.GridColumns()[c].setAlignment(taRightJustify);
            g.GridColumns()[c].setImeMode(imDisable);
        }
        g.SetEditMode(GridEditMode::InputDown);
        connect(&g, &QAbstractItemModel::dataChanged, this, [this] { takeEdits(); });
    }
    // The height fits four 22 px rows plus 6 px.
    SGridEx2->setFixedHeight(4 * 22 + 6);

    BunruiTv = new TTrView(this);
    BunruiTv->setObjectName(u"BunruiTv"_s);
    // The view shows the shared CategoryTree model itself, so changes made through rules_ appear
    // in it directly.
    BunruiTv->setModel(&CategoryTree);
    BunruiSetBtn = MakeToolButton(this, u"BunruiSetBtn"_s, u"分類設定"_s, u"分類設定"_s);

    PCkBox1 = new QCheckBox(u"表枠　　 カラ－"_s, this);
    PCkBox2 = new QCheckBox(u"報告書　レベル1カラ－"_s, this);
    PCkBox3 = new QCheckBox(u"表印刷　ｽﾀｲﾙ＝ｽﾄﾗｲﾌﾟ"_s, this);
    CBtn1 = new QPushButton(u"MxCol"_s, this);
    CBtn2 = new QPushButton(u"MgCol"_s, this);
    CBtn3 = new QPushButton(u"StCol"_s, this);
    QCheckBox* checks[] = {PCkBox1, PCkBox2, PCkBox3};
    QPushButton* colours[] = {CBtn1, CBtn2, CBtn3};
    for (int i = 0; i < 3; ++i) {
        checks[i]->setObjectName(u"PCkBox%1"_s.arg(i + 1));
        checks[i]->setProperty("tag", i + 1);
        colours[i]->setObjectName(u"CBtn%1"_s.arg(i + 1));
        colours[i]->setAutoFillBackground(true);
        colours[i]->setFlat(true);
        // The flag reaches the print engine at once.
        connect(checks[i], &QCheckBox::toggled, this, [i](bool on) {
            PrintColours& c = CurrentPrintColours();
            (i == 0 ? c.wakPrn : i == 1 ? c.mkgPrn : c.stpPrn) = on;
        });
        connect(colours[i], &QPushButton::clicked, this, [this, i] { colourButton(i); });
    }

    ToolButtonLook look;
    auto tool = [this, &look](const QString& name, const QString& text, const QString& hint) {
        return MakeToolButton(this, name, text, hint, look);
    };
    TNewMakeBtn = tool(u"TNewMakeBtn"_s, u"新規"_s, u"新規作成"_s);
    TEditNewBtn = tool(u"TEditNewBtn"_s, u"ｺﾋﾟ-新規"_s, u"コピ－して新規"_s);
    TEditBtn = tool(u"TEditBtn"_s, u"編集"_s, u"編集"_s);
    const std::pair<QToolButton*, PartnerEntry> entries[] = {
        {TNewMakeBtn, PartnerEntry::New}, {TEditNewBtn, PartnerEntry::CopyNew}, {TEditBtn, PartnerEntry::Edit}};
    // The buttons are checkable but are unchecked again right after the action runs. The tag holds
    // the PartnerEntry value.
    for (const auto& [b, how] : entries) {
        b->setCheckable(true);
        b->setProperty("tag", int(how));
        connect(b, &QToolButton::clicked, this, [this, b, how] {
            rules_->TNewMakeBtnClick(how);
            b->setChecked(false);
            EdHyouEdCheck();
        });
    }
    THyouClearBtn = tool(u"THyouClearBtn"_s, u"ｸﾘｱ"_s, u"表のクリア－"_s);
    TPlsBtn = tool(u"TPlsBtn"_s, u"行+"_s, u"空白行の追加"_s);
    TDelBtn = tool(u"TDelBtn"_s, u"行-"_s, u"品目削除"_s);
    TEdGyoBtn = tool(u"TEdGyoBtn"_s, u"行"_s, u"選択行の編集"_s);
    TEdCellBtn = tool(u"TEdCellBtn"_s, u"ｾﾙ"_s, u"選択Ｃｅｌｌの編集"_s);
    TEdYokoBtn = tool(u"TEdYokoBtn"_s, u"→"_s, u"入力後右へ"_s);
    TEdTateBtn = tool(u"TEdTateBtn"_s, u"↓"_s, u"入力後下へ"_s);
    DenPrin1 = tool(u"DenPrin1"_s, u"印刷"_s, u"表示中の表を印刷"_s);
    // EdHyouEdCheck checks modeButtons_[int(EditModeIndex())], so the ids 0–3 and this button
    // order must follow GridEditMode's values.
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modeButtons_ = {TEdGyoBtn, TEdCellBtn, TEdYokoBtn, TEdTateBtn};
    for (int i = 0; i < 4; ++i) {
        modeButtons_[i]->setCheckable(true);
        modeButtons_[i]->setProperty("tag", i);
        modes->addButton(modeButtons_[i], i);
    }
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) {
        SGridEx1->grid().SetEditModeByTag(modeButtons_[id]);
        EdHyouEdCheck();
        PPmenuChange();
    });
    connect(THyouClearBtn, &QToolButton::clicked, this, [this] { rules_->THyouClearBtnClick(); });
    connect(TPlsBtn, &QToolButton::clicked, this, [this] { SGridEx1->grid().RowEdit(RowOp::InsertOne); });
    connect(TDelBtn, &QToolButton::clicked, this, [this] { SGridEx1->grid().RowEdit(RowOp::Delete); });
    connect(DenPrin1, &QToolButton::clicked, this, &TVtSysF::printTable);
    connect(SysPrnBtn, &QToolButton::clicked, this, &TVtSysF::printAll);
    HyoMaxSpinE = new QSpinBox(this);
    HyoMaxSpinE->setObjectName(u"HyoMaxSpinE"_s);
    HyoMaxSpinE->setRange(1, 9999);
    HyoMaxSpinE->setPrefix(u"表Ｍａｘ "_s);
    connect(HyoMaxSpinE, &QSpinBox::valueChanged, this, [this](int v) {
        // Without the guard, showRules' setValue would send the count straight back into rules_.
        if (!filling_)
            rules_->HyoMaxChange(v);
    });

    // The check cell sits on the grid's viewport and is registered as the check column's control
    // near the end of the constructor.
    CkBox1 = new TCheckBoxCell(SGridEx1->viewport());
    CkBox1->setObjectName(u"CkBox1"_s);
    CkBox1->setCheckColor(Qt::red);
    CkBox1->setColor(QColor(255, 225, 255));

    StatusBar1 = new QStatusBar(this);
    // Panel 1 shows the edit mode text, and panel 3 holds the credit line.
    const int widths[4] = {400, 120, 120, 50};
    for (int i = 0; i < 4; ++i) {
        StatusPanel[i] = new QLabel(StatusBar1);
        StatusPanel[i]->setMinimumWidth(widths[i]);
        StatusBar1->addWidget(StatusPanel[i]);
    }
    StatusPanel[3]->setText(u"ストックル"_s);  // the maker's credit, as on the sheets
    StatusPanel[3]->setMinimumWidth(100);
    // The menu's actions capture the partner grid, so SGridEx1 must exist before this call.
    buildMenu();

    // Layout: the head row, the left column of facts, the tree and units, then the partner table.
    auto* head = new QHBoxLayout;
    head->addWidget(StaticText1);
    head->addWidget(RetryBtn);
    head->addWidget(SysPrnBtn);
    head->addWidget(CkNewMake);
    head->addWidget(NewMakePn);
    head->addStretch(1);
    head->addWidget(TFormChFm1);
    auto* facts = new QVBoxLayout;
    facts->addWidget(CompJFm1);
    facts->addWidget(CompJFm2);
    auto* memos = new QGridLayout;
    memos->addWidget(Heading(this, u"担当責任者"_s), 0, 0);
    memos->addWidget(Heading(this, u"分類名称"_s), 0, 1);
    memos->addWidget(BunruiSetBtn, 0, 2, Qt::AlignRight);
    memos->addWidget(Heading(this, u"単位"_s), 0, 3);
    memos->addWidget(Memo3, 1, 0);
    memos->addWidget(BunruiTv, 1, 1, 1, 2);
    memos->addWidget(Memo4, 1, 3);
    memos->setColumnStretch(1, 2);
    for (QWidget* w : {static_cast<QWidget*>(Memo3), static_cast<QWidget*>(Memo4), static_cast<QWidget*>(BunruiTv)})
        w->setMinimumHeight(170);
    auto* side = new QGridLayout;
    side->addWidget(new QLabel(u"棚卸報告書名"_s, this), 0, 0);
    side->addWidget(ReportNameEd, 0, 1);
    side->addWidget(new QLabel(u"発注量ﾌｫ-ﾏｯﾄ"_s, this), 1, 0);
    side->addWidget(OrderQtyFmtEd, 1, 1);
    side->addWidget(SGridEx2, 2, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        side->addWidget(checks[i], 3 + i, 0);
        side->addWidget(colours[i], 3 + i, 1);
    }
    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(facts);
    left->addLayout(memos, 1);
    upper->addLayout(left, 3);
    upper->addLayout(side, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Heading(this, u"取引先"_s));
    for (QToolButton* b : {TNewMakeBtn, TEditNewBtn, TEditBtn, THyouClearBtn, TPlsBtn, TDelBtn, TEdGyoBtn,
                           TEdCellBtn, TEdYokoBtn, TEdTateBtn, DenPrin1})
        bar->addWidget(b);
    bar->addWidget(HyoMaxSpinE);
    bar->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 0);
    lay->addLayout(head);
    // Stretch 0 here and 1 for SGridEx1 gives every extra height to the partner table.
    lay->addLayout(upper, 0);
    lay->addLayout(bar);
    lay->addWidget(SGridEx1, 1);
    lay->addWidget(StatusBar1);
    resize(920, 720);

    // Wiring.
    connect(RetryBtn, &QToolButton::clicked, this, [this] { rules_->RetryBtnClick(); });
    connect(CkNewMake, &QCheckBox::toggled, this, &TVtSysF::NewMakePnCk);
    connect(NewMakeBtn, &QPushButton::clicked, this, [this] {
        // The 新規 box is unticked, which hides the panel, only when rules_ reports that the reset
        // happened.
        if (rules_->NewMakeBtnClick())
            CkNewMake->setChecked(false);
    });
    connect(SanpuleBtn, &QPushButton::clicked, this, [this] {
        // Loading the sample closes the screen with ModalOk only when it succeeds.
        if (rules_->SanpuleBtnClick())
            done(ModalOk);
    });
    connect(BunruiSetBtn, &QToolButton::clicked, this, [this] { rules_->BunruiSetBtnClick(); });
    connect(TFormChFm1, &TFormChFm::colorClicked, this, [this] {
        setWindowColor(TColorToQColor(TFormChFm1->BkColorChnge()));
    });
    connect(TFormChFm1, &TFormChFm::screenCopyClicked, this, [this] {
        if (ScreenCopyHook())
            ScreenCopyHook()(this);
    });
    connect(TFormChFm1, &TFormChFm::saveClicked, this, &TVtSysF::saveClicked);
    connect(TFormChFm1, &TFormChFm::abortClicked, this, [this] { done(ModalAbort); });
    connect(SGridEx1, &TSGridEx::OnSelectCell, this, [this](TSGridEx*, int col, int row) {
        // The edit type is compared before and after because rules_ may switch it while handling
        // the selection. The mode display is refreshed only when it changed.
        const GridEditType before = SGridEx1->grid().EditType();
        rules_->SGridEx1SelectCell(col, row);
        if (SGridEx1->grid().EditType() != before)
            EdHyouEdCheck();
    });
    connect(SGridEx1, &TSGridEx::OnDblClick, this, [this](TSGridEx*) {
        SGridEx1->ToggleEditType();
        EdHyouEdCheck();
        PPmenuChange();
    });
    connect(SGridEx1, &TSGridEx::OnEllipsisBtnClick, this, [this](TSGridEx*, int col, int row) {
        SGridEx1->grid().setCurrent(col, row);
        rules_->SGridEx1EllipsisBtnClick();
    });
    SGridEx1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SGridEx1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (SGridEx1->contextMenuPolicy() == Qt::CustomContextMenu) {
            PMenu1Popup();
            PMenu1->exec(SGridEx1->viewport()->mapToGlobal(pos));
        }
    });
    // Any change to the grid's options re-decides whether the context menu is offered.
    connect(&SGridEx1->grid(), &GridModel::optionsChanged, this, &TVtSysF::PPmenuChange);

    // Creation: placement, colour, the 新規 panel, column widths, the data, the print colours.
    WinPlace1 = new TWinPlace(this);
    WinPlace1->setObjectName(u"WinPlace1"_s);
    WinPlace1->RestorePlacement();
    const int colour = TFormChFm1->FrameInit(Section);
    // A negative stored colour means none was saved, so the designed colour is used.
    setWindowColor(colour < 0 ? DesignedColor() : TColorToQColor(colour));
    CkNewMake->setChecked(CkNewMakeSetting.read());
    // Called directly because toggled does not fire when the stored value equals the box's initial
    // unticked state.
    NewMakePnCk();
    LoadColumnWidths(GridWidthsSetting, SGridEx1->grid());
    // Start-up has just read the files: show what memory holds.
    rules_->ShowBasicInfo();
    // Loads the shared print colours and shows them on the check boxes and colour buttons.
    CBtnIniRead();
    SGridEx1->grid().GridCtrls().AddControl(int(PartnerColumn::Check), -1, CkBox1, u"0"_s);
    NumberRows(SGridEx1->grid());
    CategoryTree.ShowLevel(1);
    updateHookButtons();
}

TVtSysF::~TVtSysF()
{
    // The batch is held for the whole destructor, so every settings write below happens inside it.
    SettingsBatch batch;
    TFormChFm1->FrameClose(Section);
    WinPlace1->SavePlacement();
    CkNewMakeSetting.write(CkNewMake->isChecked());
    SaveColumnWidths(GridWidthsSetting, SGridEx1->grid());
    CBtnIniWrite();
    PlaySound(Sound::ScreenClosed);
}

void TVtSysF::updateHookButtons()
{
    // This is re-run on each show, since a hook may be assigned after the screen was built.
    TFormChFm1->ScCopyBtn->setEnabled(bool(ScreenCopyHook()));
    SysPrnBtn->setEnabled(bool(PrintSetupHook()));
    DenPrin1->setEnabled(bool(PrintSetupHook()));
}

void TVtSysF::setWindowColor(const QColor& c)
{
    SetWindowColor({this}, c);
    TFormChFm1->setColor(QColorToTColor(c));
}

void TVtSysF::showRules()
{
    // While filling_ is set, the textChanged, dataChanged and valueChanged signals raised by these
    // setters neither copy half-filled widgets back nor call HyoMaxChange.
    filling_ = true;
    const BasicInfoRules& r = *rules_;
    CompJFm1->FrameInit(r.Company.Name, r.Company.Tel, r.Company.Fax, true);
    CompJFm2->FrameInit(r.Department.Name, r.Department.Tel, r.Department.Fax, true);
    Memo3->setPlainText(r.ManagersLines.join(u'\n'));
    Memo4->setPlainText(r.UnitsLines.join(u'\n'));
    ReportNameEd->setText(r.ReportName);
    OrderQtyFmtEd->setText(r.OrderQtyFormat);
    GridModel& g = SGridEx2->grid();
    const QString labels[3] = {u"品目M"_s, u"棚卸表"_s, u"発注表"_s};
    for (int i = 0; i < 3; ++i) {
        g.setCells(0, i + 1, labels[i]);
        g.setCells(1, i + 1, r.PrintRowTexts[i][0]);
        g.setCells(2, i + 1, r.PrintRowTexts[i][1]);
    }
    // The table maximum is one less than the grid's row count. The spin box clamps the value to
    // its range of 1 to 9999.
    HyoMaxSpinE->setValue(SGridEx1->grid().RowCount() - 1);
    filling_ = false;
}

void TVtSysF::takeEdits()
{
    if (filling_)
        return;
    BasicInfoRules& r = *rules_;
    r.Company = {CompJFm1->MeCName->text(), CompJFm1->MeCTel->text(), CompJFm1->MeCFax->text()};
    r.Department = {CompJFm2->MeCName->text(), CompJFm2->MeCTel->text(), CompJFm2->MeCFax->text()};
    r.ManagersLines = MemoLines(Memo3);
    r.UnitsLines = MemoLines(Memo4);
    r.ReportName = ReportNameEd->text();
    const GridModel& g = SGridEx2->grid();
    for (int i = 0; i < 3; ++i)
        r.PrintRowTexts[i] = {g.Cells(1, i + 1), g.Cells(2, i + 1)};
}

void TVtSysF::VtSysDataSet()
{
    takeEdits();
    rules_->VtSysDataSet();
}

bool TVtSysF::VtSysSave_Check()
{
    takeEdits();
    // Commits any cell still being edited, so the check sees the typed value.
    SGridEx1->grid().CommitEdit();
    SGridEx2->grid().CommitEdit();
    return rules_->VtSysSave_Check();
}

void TVtSysF::saveClicked()
{
    // A failed check leaves the screen open.
    if (VtSysSave_Check())
        done(ModalOk);
}

void TVtSysF::printAll()
{
    // Nothing is printed when no hook is set or when the hook returns false.
    if (!PrintSetupHook() || !PrintSetupHook()())
        return;
    takeEdits();
    // Printing everything adds the inventory information sheet before the partner table.
    // printTable prints only the partner table.
    rules_->TanaJyouhouPrn();
    rules_->TorihikiJPrin();
}

void TVtSysF::printTable()
{
    if (!PrintSetupHook() || !PrintSetupHook()())
        return;
    takeEdits();
    rules_->TorihikiJPrin();
}

void TVtSysF::CBtnIniRead()
{
    ReadPrintColours(Section);
    const PrintColours& c = CurrentPrintColours();
    PCkBox1->setChecked(c.wakPrn);
    PCkBox2->setChecked(c.mkgPrn);
    PCkBox3->setChecked(c.stpPrn);
    const int colours[3] = {c.wakColor, c.mkgColor, c.stpColor};
    QPushButton* buttons[3] = {CBtn1, CBtn2, CBtn3};
    for (int i = 0; i < 3; ++i) {
        QPalette p = buttons[i]->palette();
        // Stored colours are integers converted with ColorFromBgr before they reach the palette.
        p.setColor(QPalette::Button, ColorFromBgr(colours[i]));
        buttons[i]->setPalette(p);
    }
}

void TVtSysF::CBtnIniWrite()
{
    WritePrintColours(Section);
}

void TVtSysF::colourButton(int index)
{
    PrintColours& c = CurrentPrintColours();
    // A reference into the shared record, while the chooser works on a copy, so a cancelled choice
    // leaves the colour unchanged.
    int& colour = index == 0 ? c.wakColor : index == 1 ? c.mkgColor : c.stpColor;
    int chosen = colour;
    if (!ChooseColor(chosen))
        return;
    // The print engine takes the new colour at once.
    colour = chosen;
    QPushButton* b = index == 0 ? CBtn1 : index == 1 ? CBtn2 : CBtn3;
    QPalette p = b->palette();
    p.setColor(QPalette::Button, ColorFromBgr(chosen));
    b->setPalette(p);
}

void TVtSysF::NewMakePnCk()
{
    NewMakePn->setVisible(CkNewMake->isChecked());
}

void TVtSysF::EdHyouEdCheck()
{
    GridModel& g = SGridEx1->grid();
    StatusPanel[1]->setText(g.EditModeText());
    const int i = int(g.EditModeIndex());
    // A mode index outside the four buttons leaves the buttons as they are.
    if (i >= 0 && i < modeButtons_.size())
        modeButtons_[i]->setChecked(true);
}

void TVtSysF::PPmenuChange()
{
    // The menu belongs to the grid in the row and cell modes, not while typing.
    const GridModel& g = SGridEx1->grid();
    const bool typing = g.EditModeIndex() == GridEditMode::InputRight || g.EditModeIndex() == GridEditMode::InputDown;
    // With NoContextMenu the grid emits no customContextMenuRequested, so the popup cannot open
    // while typing.
    SGridEx1->setContextMenuPolicy(typing ? Qt::NoContextMenu : Qt::CustomContextMenu);
}

void TVtSysF::buildMenu()
{
    PMenu1 = new QMenu(this);
    PMenu1->setObjectName(u"PMenu1"_s);
    GridModel* g = &SGridEx1->grid();
    // Each caption is paired with a row operation for the 行編集 submenu and a cell operation for the
    // 編集 submenu. These two submenus must be added first, because PMenu1Popup reads them as
    // actions 0 and 1.
    struct EditEntry {
        QString caption;
        RowOp rowOp;
        CellOp cellOp;
    };
    const EditEntry edits[] = {{u"切り取り"_s, RowOp::Cut, CellOp::Cut},
                               {u"コピ－"_s, RowOp::Copy, CellOp::Copy},
                               {u"貼り付け"_s, RowOp::Paste, CellOp::Paste},
                               {u"削除"_s, RowOp::Delete, CellOp::Delete},
                               {u"クリア－"_s, RowOp::Clear, CellOp::Clear}};
    QMenu* rows = PMenu1->addMenu(u"行編集"_s);
    QMenu* cells = PMenu1->addMenu(u"編集"_s);
    for (const EditEntry& e : edits) {
        QAction* a = rows->addAction(e.caption);
        a->setProperty("tag", int(e.rowOp));
        connect(a, &QAction::triggered, this, [g, op = e.rowOp] { g->RowEdit(op); });
        QAction* c = cells->addAction(e.caption);
        c->setProperty("tag", int(e.cellOp));
        connect(c, &QAction::triggered, this, [g, op = e.cellOp] { g->CellEdit(op); });
    }
    QMenu* rowClip = rows->addMenu(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作"_s);
    QMenu* cellClip = cells->addMenu(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作"_s);
    int columnBits = 0;
    // Each action gets its own copy of columnBits, starting at 0.
    auto clip = [this, g, columnBits](QMenu* m, const QString& caption, ClipboardOp op) mutable {
        QAction* a = m->addAction(caption);
        // The caption doubles as the object name, so PMenu1Popup can find the two paste actions by
        // caption. The names listed there must match these captions exactly.
        a->setObjectName(caption);
        a->setProperty("tag", int(op));
        connect(a, &QAction::triggered, this, [g, op, columnBits]() mutable { ClipboardOperation(*g, op, columnBits); });
    };
    clip(rowClip, u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ-"_s, ClipboardOp::CopyChosenColumns);
    clip(rowClip, u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(行挿入)"_s, ClipboardOp::InsertAssignedRows);
    clip(cellClip, u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ-"_s, ClipboardOp::CopyCells);
    clip(cellClip, u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(上書き)"_s, ClipboardOp::OverwriteCells);
    QMenu* pos = PMenu1->addMenu(u"位置"_s);
    // Start, Top, Botom and End get tags 1 to 4, which MoveToByTag reads from the action.
    int tag = 1;
    for (const QString& s : {u"Start"_s, u"Top"_s, u"Botom"_s, u"End"_s}) {
        QAction* a = pos->addAction(s);
        a->setProperty("tag", tag++);
        connect(a, &QAction::triggered, this, [g, a] { MoveToByTag(a, *g); });
    }
    connect(PMenu1->addAction(u"選択項目のデ－タｾｯﾄ"_s), &QAction::triggered, this,
            [g] { SetColumnData(*g, SheetKind::PartnerTable); });
    for (RowOp op : {RowOp::InsertOne, RowOp::InsertFive}) {
        QAction* a = PMenu1->addAction(op == RowOp::InsertOne ? u"空白行挿入(1)"_s : u"空白行挿入(5)"_s);
        a->setProperty("tag", int(op));
        connect(a, &QAction::triggered, this, [g, op] { g->RowEdit(op); });
    }
    connect(PMenu1->addAction(u"全てを選択"_s), &QAction::triggered, this, [this] { rules_->SelectAllColumns(); });
    connect(PMenu1->addAction(u"選択解除"_s), &QAction::triggered, this, [this] { rules_->ClearSelection(); });
    QMenu* sort = PMenu1->addMenu(u"ソ－ト"_s);
    connect(sort->addAction(u"選択項目によるソ－ト"_s), &QAction::triggered, this, [this] { rules_->SortByChosenColumn(); });
    QAction* undo = sort->addAction(u"ソ－ト結果を元に戻す"_s);
    undo->setObjectName(u"UndoSort"_s);
    connect(undo, &QAction::triggered, this, [this] { rules_->UndoSort(); });
}

void TVtSysF::PMenu1Popup()
{
    const GridEditMode mode = SGridEx1->grid().EditModeIndex();
    const QList<QAction*> top = PMenu1->actions();
    // Only the submenu matching the current mode is shown, so neither appears in the typing modes.
    top.at(0)->setVisible(mode == GridEditMode::Rows);
    top.at(1)->setVisible(mode == GridEditMode::Cells);
    if (QAction* undo = PMenu1->findChild<QAction*>(u"UndoSort"_s))
        undo->setVisible(rules_->canUndoSort());
    // The two paste actions are hidden while the clipboard holds no text.
    const bool text = ClipboardHasText();
    for (const QString& name : {u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(行挿入)"_s, u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(上書き)"_s})
        if (QAction* a = PMenu1->findChild<QAction*>(name))
            a->setVisible(text);
    PlaySound(Sound::PointerMoved);
}

void TVtSysF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events from the window system, such as a restore, are ignored, and only shows made by
    // the application do this work.
    if (e->spontaneous())
        return;
    updateHookButtons();
    // The first show starts cell editing at column 2, row 1, and plays the opening sound. Later
    // shows play the OK sound instead.
    if (!activated_) {
        activated_ = true;
        SGridEx1->grid().GoCellEdit(2, 1);
        CategoryTree.ShowLevel(1);
        EdHyouEdCheck();
        PPmenuChange();
        PlaySound(Sound::ScreenOpened);
    } else {
        PlaySound(Sound::Ok);
    }
}

void TVtSysF::keyPressEvent(QKeyEvent* e)
{
    // Enter belongs to the edits and grids, never to a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

bool TVtSysF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Widgets without a tag give 0 and fall through to the default handling.
            const int tag = watched->property("tag").toInt();
            QWidget* next[] = {CompJFm1->MeCTel, CompJFm1->MeCFax, CompJFm2->MeCName,
                               CompJFm2->MeCTel, CompJFm2->MeCFax, Memo3};
            if (tag >= 1 && tag <= 6) {
                // For example, Enter in the company name (tag 1) moves to the company telephone,
                // and Enter in the department fax (tag 6) moves to Memo3.
                next[tag - 1]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TVtSysF::done(int r)
{
    // OK, abort, sample loading and any other close all pass through here, so the closing sound is
    // played before the result is set.
    PlaySound(Sound::ScreenClosed);
    QDialog::done(r);
}
