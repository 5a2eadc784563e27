/*
 * Builds the sheet editor frame and wires it to a SheetEditor (ed_), which holds the rules and
 * calls back through CloseCellControl and OnViewChanged. The constructor lays out a tool bar, a
 * splitter with the category tree on one side and the grid plus a memo panel on the other, hidden
 * cell controls parented to the grid, and a four-panel status bar. The popup menu is built once;
 * PMenu1Popup then finds its entries by caption path through menuAction and adjusts them before
 * each showing. Hosts call FmCreate with their settings section, then FmActivate (which acts
 * once), and FmDestroy when closing.
 */
#include "sheet/InpSgFm.h"

#include "base/Choices.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "controls/ComboBoxKw.h"
#include "controls/ToolButtons.h"
#include "controls/WidgetRoutines.h"
#include "sheet/CheckBoxCell.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"
#include "sheet/SeLiWdFm.h"
#include "sheet/SheetRowOps.h"
#include "sheet/TreeVFm.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The width of the category tree, in the section of the host screen (-1 = the designed one).
const SettingKey<int> TreeWidthKey{QStringLiteral("BunruiTvWidth"), -1};

// The frame's tool bar: flat square buttons.
QToolButton* Tool(QWidget* parent, const QString& name, const QString& text, const QString& hint,
                  QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    // Auto-raised at a minimum of 26×26; without an icon argument, QStyle::SP_CustomBase is passed
    // on to MakeToolButton.
    ToolButtonLook look;
    look.autoRaise = true;
    look.minimumSize = QSize(26, 26);
    look.icon = icon;
    return MakeToolButton(parent, name, text, hint, look);
}
} // namespace

TInpSgFm::TInpSgFm(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TInpSgFm1"));
    setAutoFillBackground(true);

    // Tool bar.
    BkColorCgBtn = Tool(this, u"BkColorCgBtn"_s, u"色"_s, u"画面ﾊﾞｯｸｶﾗ-変更"_s);
    ScCopyBtn = Tool(this, u"ScCopyBtn"_s, u"写"_s, u"画面ｺﾋﾟ-"_s);
    HelpBtn = Tool(this, u"HelpBtn"_s, u"?"_s, u"Help"_s, QStyle::SP_DialogHelpButton);
    SaveBtn = new QPushButton(QStringLiteral(u"登録"), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    FormAbortBtn = new QPushButton(QStringLiteral(u"戻る"), this);
    FormAbortBtn->setObjectName(QStringLiteral("FormAbortBtn"));
    THyouClearBtn = Tool(this, u"THyouClearBtn"_s, u"ク"_s, u"表のクリア－"_s, QStyle::SP_DialogResetButton);
    TPlsBtn = Tool(this, u"TPlsBtn"_s, u"＋"_s, u"空白行の追加"_s);
    TDelBtn = Tool(this, u"TDelBtn"_s, u"－"_s, u"品目削除"_s);
    TEdGyoBtn = Tool(this, u"TEdGyoBtn"_s, u"行"_s, u"選択行の編集"_s);
    TEdCellBtn = Tool(this, u"TEdCellBtn"_s, u"セ"_s, u"選択Ｃｅｌｌの編集"_s);
    TEdYokoBtn = Tool(this, u"TEdYokoBtn"_s, u"→"_s, u"入力後右へ"_s);
    TEdTateBtn = Tool(this, u"TEdTateBtn"_s, u"↓"_s, u"入力後下へ"_s);
    TSearchBtn = Tool(this, u"TSearchBtn"_s, u"検"_s, u"検索"_s, QStyle::SP_FileDialogContentsView);
    DenPrin1 = Tool(this, u"DenPrin1"_s, u"印"_s, u"表示中の表を印刷"_s);
    DenPrin2 = Tool(this, u"DenPrin2"_s, u"選"_s, u"全の表から選択し、印刷"_s);
    TNewMakeBtn = Tool(this, u"TNewMakeBtn"_s, u"新"_s, QString());
    TEditNewBtn = Tool(this, u"TEditNewBtn"_s, u"複"_s, QString());
    TEditBtn = Tool(this, u"TEditBtn"_s, u"編"_s, QString());
    // The four edit-mode buttons share a button group, so checking one unchecks the others. Each
    // button's id and tag is its position (row, cell, right, down = 0–3), and modeButtons_ keeps
    // the same order, so refresh can check modeButtons_.at(mode) for the grid's mode number.
    auto* modes = new QButtonGroup(this);
    int tag = 0;
    for (QToolButton* b : {TEdGyoBtn, TEdCellBtn, TEdYokoBtn, TEdTateBtn}) {
        b->setCheckable(true);
        b->setProperty("tag", tag);
        modes->addButton(b, tag++);
        modeButtons_ << b;
    }
    // The three entry buttons carry their ItemEntry as tag and start hidden; although checkable,
    // TNewMakeBtnClick unchecks them after each click.
    const std::pair<QToolButton*, ItemEntry> entries[] = {
        {TNewMakeBtn, ItemEntry::New}, {TEditNewBtn, ItemEntry::CopyAndNew}, {TEditBtn, ItemEntry::Edit}};
    for (const auto& [b, how] : entries) {
        b->setCheckable(true);
        b->setProperty("tag", static_cast<int>(how));
        b->hide();
    }

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (QWidget* w : std::initializer_list<QWidget*>{BkColorCgBtn, ScCopyBtn, HelpBtn, THyouClearBtn, TPlsBtn,
                                                      TDelBtn, TEdGyoBtn, TEdCellBtn, TEdYokoBtn, TEdTateBtn,
                                                      TSearchBtn, DenPrin1, DenPrin2, TNewMakeBtn, TEditNewBtn,
                                                      TEditBtn})
        bar->addWidget(w);
    // The stretch pushes the register and back buttons to the right end of the bar.
    bar->addStretch(1);
    bar->addWidget(SaveBtn);
    bar->addWidget(FormAbortBtn);

    // Tree and grid.
    TTreeVFm1 = new TTreeVFm(this);
    TTreeVFm1->BunruiTv->fCutColor = QColor(255, 128, 0);
    SGridEx1 = new TSGridEx(this);
    SGridEx1->setObjectName(QStringLiteral("SGridEx1"));
    SGridEx1->grid().setDefaultRowHeight(20);
    // The memo panel stays hidden unless FmCreate is called with memoVisible.
    Panel7 = new QFrame(this);
    auto* memoLay = new QVBoxLayout(Panel7);
    memoLay->addWidget(new QLabel(QStringLiteral(u"発注メモ"), Panel7));
    Memo1 = new QPlainTextEdit(Panel7);
    QPalette mp = Memo1->palette();
    mp.setColor(QPalette::Base, QColor(255, 255, 202));
    Memo1->setPalette(mp);
    memoLay->addWidget(Memo1);
    Panel7->hide();
    auto* right = new QWidget(this);
    auto* rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(0, 0, 0, 0);
    rightLay->addWidget(SGridEx1, 1);
    rightLay->addWidget(Panel7);
    // The tree starts 200 wide, and stretch factor 1 gives extra width to the grid side only;
    // FmCreate may replace these sizes with a stored tree width.
    auto* split = new QSplitter(this);
    split->addWidget(TTreeVFm1);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    TTreeVFm1->resize(200, TTreeVFm1->height());
    split->setSizes({200, 600});
    // The search list is a child of the grid; TSearchBtnClick places it inside the grid's area
    // each time it opens.
    TSeLiWdFm1 = new TSeLiWdFm(SGridEx1);

    // Hidden cell controls the hosts register with the grid.
    CkBox1 = new TCheckBoxCell(SGridEx1->viewport());
    CkBox1->hide();
    // The four combo boxes share one look: 12 visible items and a tinted base colour.
    auto combo = [this] {
        auto* c = new TComboBoxKw(SGridEx1->viewport());
        c->setMaxVisibleItems(12);
        QPalette p = c->palette();
        p.setColor(QPalette::Base, QColor(255, 225, 255));
        c->setPalette(p);
        c->hide();
        return c;
    };
    CBoxGun = combo();
    CBoxTan = combo();
    CBoxTenA = combo();
    CBoxTenB = combo();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    const int widths[4] = {500, 130, 130, 180};
    // Panel 0 takes all spare width (stretch 1) with a minimum width of 100; panels 1–3 keep fixed
    // minimum widths, and panels 1 and 3 are centred.
    for (int i = 0; i < 4; ++i) {
        StatusPanel[i] = new QLabel(this);
        StatusPanel[i]->setMinimumWidth(i == 0 ? 100 : widths[i]);
        if (i == 1 || i == 3)
            StatusPanel[i]->setAlignment(Qt::AlignCenter);
        StatusBar1->addWidget(StatusPanel[i], i == 0 ? 1 : 0);
    }
    StatusPanel[3]->setText(QStringLiteral(u"ストックル"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 0);
    lay->setSpacing(2);
    lay->addLayout(bar);
    lay->addWidget(split, 1);
    lay->addWidget(StatusBar1);

    // Created only after the grid and tree exist, because the editor takes the grid and the tree's
    // model. Its two callbacks let it close an open cell control and ask the frame to refresh its
    // labels.
    ed_ = std::make_unique<SheetEditor>(SGridEx1->grid(), TTreeVFm1->BunruiTv->model());
    ed_->CloseCellControl = [this] { SGridEx1->CloseControl(); };
    ed_->OnViewChanged = [this] { refresh(); };

    buildMenu();

    // Wiring.
    connect(TTreeVFm1->BunruiTv, &TTrView::Change, this, [this](int node) {
        if (ed_->OnTreeChange)
            ed_->OnTreeChange(node);
    });
    connect(SaveBtn, &QPushButton::clicked, this, [this] {
        Q_EMIT SaveBtnClick();
    });
    connect(FormAbortBtn, &QPushButton::clicked, this, &TInpSgFm::FormAbortBtnClick);
    connect(BkColorCgBtn, &QToolButton::clicked, this, &TInpSgFm::BkColorCgBtnClick);
    connect(HelpBtn, &QToolButton::clicked, this, &TInpSgFm::HelpBtnClick);
    // Each hook is tested when its button is clicked, because hosts may set it after construction;
    // updateHookButtons keeps the buttons' enabled state in line with the hooks.
    connect(ScCopyBtn, &QToolButton::clicked, this, [this] { if (ScreenCopyHook) ScreenCopyHook(); });
    connect(DenPrin1, &QToolButton::clicked, this, [this] { if (PrintShownHook) PrintShownHook(); });
    connect(DenPrin2, &QToolButton::clicked, this, [this] { if (PrintChosenHook) PrintChosenHook(); });
    connect(THyouClearBtn, &QToolButton::clicked, this, [this] { THyouClearBtnClick(); });
    connect(TPlsBtn, &QToolButton::clicked, this, [this] { SgGyo_EditCall(RowOp::InsertOne); });
    connect(TDelBtn, &QToolButton::clicked, this, [this] { SgGyo_EditCall(RowOp::Delete); });
    connect(modes, &QButtonGroup::idClicked, this, [this](int mode) { EditModeInit(mode); });
    for (const auto& [b, how] : entries)
        connect(b, &QToolButton::clicked, this, [this, how] { TNewMakeBtnClick(how); });
    connect(TSearchBtn, &QToolButton::clicked, this, &TInpSgFm::TSearchBtnClick);
    connect(SGridEx1, &TSGridEx::OnDblClick, this, [this](TSGridEx* g) { SGridEx1DblClick(g); });
    // Each memo edit sends its lines to the editor. refresh blocks this signal while it writes
    // lines back, so the two never loop.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        ed_->setMemoLines(Memo1->toPlainText().split(u'\n'));
    });
    // The search list's handlers.
    connect(TSeLiWdFm1, &TSeLiWdFm::wordEntered, TSeLiWdFm1, &TSeLiWdFm::SeLiWdKensaku);
    connect(TSeLiWdFm1, &TSeLiWdFm::wordButton, this, &TInpSgFm::searchWordFromCell);
    connect(TSeLiWdFm1, &TSeLiWdFm::resultChosen, this, [this](int line) {
        GridModel& g = SGridEx1->grid();
        g.setCurrent(std::max(g.Col(), g.FixedCols()), line + 1);
        SGridEx1->scrollTo(g.cellIndex(g.Col(), line + 1));
    });
    connect(TSeLiWdFm1, &TSeLiWdFm::topClicked, this, [this] { SGridEx1->grid().MoveTo(MovePos::Top); });
    connect(TSeLiWdFm1, &TSeLiWdFm::bottomClicked, this, [this] { SGridEx1->grid().MoveTo(MovePos::Bottom); });
    connect(TSeLiWdFm1, &TSeLiWdFm::helpClicked, this, [] { ShowHelpTopic(QStringLiteral("HLP000015")); });
    // Whenever the grid's options change, the context-menu policy is recomputed.
    connect(&SGridEx1->grid(), &GridModel::optionsChanged, this, &TInpSgFm::PPmenuChange);
    SGridEx1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Uses the same test as PPmenuChange: the menu opens only when in-place editing is off or is
    // row selection. PMenu1Popup adjusts its entries before exec.
    connect(SGridEx1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!SGridEx1->grid().Editing() || SGridEx1->grid().EditType() == GridEditType::RowSelect) {
            PMenu1Popup();
            PMenu1->exec(SGridEx1->viewport()->mapToGlobal(pos));
        }
    });
    // No hook is set yet, so the print and screen-copy buttons start disabled.
    updateHookButtons();
}

TInpSgFm::~TInpSgFm() = default;

void TInpSgFm::buildMenu()
{
    PMenu1 = new QMenu(this);
    PMenu1->setObjectName(QStringLiteral("PMenu1"));
    // The same five entries edit rows or cells; the row and cell operations share their numbers.
    struct EditEntry {
        QString caption;
        QStyle::StandardPixmap icon;
        RowOp rowOp;
        CellOp cellOp;
    };
    // Each entry yields two actions: one in the row submenu, tagged and triggered with its RowOp,
    // and one in the cell submenu, tagged with its CellOp and sent to the grid's CellEdit.
    const EditEntry edits[] = {
        {u"切り取り"_s, QStyle::SP_DialogDiscardButton, RowOp::Cut, CellOp::Cut},
        {u"コピ－"_s, QStyle::SP_FileDialogNewFolder, RowOp::Copy, CellOp::Copy},
        {u"貼り付け"_s, QStyle::SP_DialogSaveButton, RowOp::Paste, CellOp::Paste},
        {u"削除"_s, QStyle::SP_TrashIcon, RowOp::Delete, CellOp::Delete},
        {u"クリア－"_s, QStyle::SP_DialogResetButton, RowOp::Clear, CellOp::Clear},
    };
    QMenu* rows = PMenu1->addMenu(QStringLiteral(u"行編集"));
    QMenu* cells = PMenu1->addMenu(QStringLiteral(u"編集"));
    // The icons come from the style's image files: read when a menu first opens, not while every
    // screen is being created at start-up.
    QList<std::pair<QAction*, QStyle::StandardPixmap>> rowIcons, cellIcons;
    for (const EditEntry& e : edits) {
        QAction* a = rows->addAction(e.caption);
        a->setProperty("tag", int(e.rowOp));
        connect(a, &QAction::triggered, this, [this, op = e.rowOp] { SgGyo_EditCall(op); });
        rowIcons.append({a, e.icon});
        QAction* c = cells->addAction(e.caption);
        c->setProperty("tag", int(e.cellOp));
        connect(c, &QAction::triggered, this, [this, op = e.cellOp] { SGridEx1->grid().CellEdit(op); });
        cellIcons.append({c, e.icon});
    }
    // Qt::SingleShotConnection disconnects after the first aboutToShow, so each submenu loads its
    // icons once. The action/icon lists are copied into the lambda, because the local lists end
    // with buildMenu.
    for (auto [menu, icons] : {std::pair{rows, rowIcons}, std::pair{cells, cellIcons}})
        connect(
            menu, &QMenu::aboutToShow, this,
            [this, icons] {
                for (const auto& [action, icon] : icons)
                    action->setIcon(style()->standardIcon(icon));
            },
            Qt::SingleShotConnection);
    QMenu* rowClip = rows->addMenu(QStringLiteral(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作"));
    QMenu* cellClip = cells->addMenu(QStringLiteral(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作"));
    // Adds one clipboard action, tagged with its ClipboardOp, that hands the operation to the
    // editor.
    auto clip = [this](QMenu* m, const QString& caption, ClipboardOp op) {
        QAction* a = m->addAction(caption);
        a->setProperty("tag", static_cast<int>(op));
        connect(a, &QAction::triggered, this,
                [this, op] { ed_->ClipboardCall(op); });
        return a;
    };
    clip(rowClip, QStringLiteral(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ-"), ClipboardOp::CopyChosenColumns);
    clip(rowClip, QStringLiteral(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(行挿入)"), ClipboardOp::InsertAssignedRows);
    clip(cellClip, QStringLiteral(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ-"), ClipboardOp::CopyCells);
    clip(cellClip, QStringLiteral(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(上書き)"), ClipboardOp::OverwriteCells);
    QMenu* pos = PMenu1->addMenu(QStringLiteral(u"位置"));
    // The four position actions get tags 1–4 in caption order, and MoveToByTag reads that tag.
    // Captions are matched literally by menuAction paths, so they must stay as written.
    int tag = 1;
    for (const QString& s : {u"Start"_s, u"Top"_s, u"Botom"_s, u"End"_s}) {
        QAction* a = pos->addAction(s);
        a->setProperty("tag", tag++);
        connect(a, &QAction::triggered, this, [this, a] { MoveToByTag(a, SGridEx1->grid()); });
    }
    connect(PMenu1->addAction(QStringLiteral(u"選択項目のデ－タｾｯﾄ")), &QAction::triggered, this,
            [this] { SetColumnData(SGridEx1->grid(), ed_->kind()); });
    for (RowOp op : {RowOp::InsertOne, RowOp::InsertFive}) {
        QAction* a = PMenu1->addAction(op == RowOp::InsertOne ? QStringLiteral(u"空白行挿入(1)")
                                                                : QStringLiteral(u"空白行挿入(5)"));
        a->setProperty("tag", int(op));
        connect(a, &QAction::triggered, this, [this, op] { SgGyo_EditCall(op); });
    }
    connect(PMenu1->addAction(QStringLiteral(u"全てを選択")), &QAction::triggered, this, [this] {
        SelectAllRows(SGridEx1->grid(), true);
    });
    connect(PMenu1->addAction(QStringLiteral(u"選択解除")), &QAction::triggered, this, [this] {
        SelectAllRows(SGridEx1->grid(), false);
    });
    QMenu* sort = PMenu1->addMenu(QStringLiteral(u"ソ－ト"));
    const std::pair<QString, SortStep> sorts[] = {{u"選択項目によるソ－ト"_s, SortStep::ByChosenColumn},
                                                  {u"ソ－ト結果を元に戻す"_s, SortStep::UndoLast}};
    for (const auto& [caption, step] : sorts) {
        QAction* a = sort->addAction(caption);
        a->setProperty("tag", static_cast<int>(step));
        connect(a, &QAction::triggered, this, [this, step] { CedSortClick(step); });
    }
    // PMenu1Popup reaches this action through its caption, not its object name.
    QAction* dup = PMenu1->addAction(QStringLiteral(u"品目重複Ck"));
    dup->setObjectName(QStringLiteral("JyuFukuCk"));
    connect(dup, &QAction::triggered, this, [this] { JyuFukuCkClick(); });
}

QAction* TInpSgFm::menuAction(const QString& path) const
{
    // Walks the path one segment at a time. Each segment must equal an action's text exactly in
    // the current menu; the walk then descends into that action's submenu. For "ソ－ト/ソ－ト結果を元に戻す" it
    // finds the sort submenu's action, then the undo action inside it. A segment with no match
    // gives nullptr. When a found action has no submenu, the loop stops and returns that action,
    // without checking any later segments.
    const QStringList parts = path.split(u'/');
    QMenu* menu = PMenu1;
    QAction* found = nullptr;
    for (qsizetype i = 0; i < parts.size() && menu; ++i) {
        found = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == parts.at(i)) {
                found = a;
                break;
            }
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

void TInpSgFm::PMenu1Popup()
{
    // Only the submenu for the grid's current edit mode (rows or cells) is visible. Captions here
    // must equal those in buildMenu, or menuAction returns nullptr.
    const GridEditMode mode = SGridEx1->grid().EditModeIndex();
    menuAction(u"行編集"_s)->setVisible(mode == GridEditMode::Rows);
    menuAction(u"編集"_s)->setVisible(mode == GridEditMode::Cells);
    menuAction(u"ソ－ト/ソ－ト結果を元に戻す"_s)->setEnabled(ed_->canUndoSort());
    // Both "from clipboard" entries are enabled only while the clipboard holds text.
    const bool text = ClipboardHasText();
    menuAction(u"行編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(行挿入)"_s)
        ->setEnabled(text);
    menuAction(u"編集/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ操作/ｸﾘｯﾌﾟﾎﾞ-ﾄﾞから(上書き)"_s)->setEnabled(text);
    // The duplicate check is hidden on Order sheets.
    menuAction(u"品目重複Ck"_s)->setVisible(ed_->kind() != SheetKind::Order);
    PlaySound(Sound::PointerMoved);
}

void TInpSgFm::PPmenuChange()
{
    // The menu belongs to the grid only while its in-place editing is off.
    SGridEx1->setContextMenuPolicy(SGridEx1->grid().Editing() && SGridEx1->grid().EditType() != GridEditType::RowSelect
                                       ? Qt::NoContextMenu
                                       : Qt::CustomContextMenu);
}

void TInpSgFm::SGridEx1DblClick(QObject*)
{
    // Toggles the edit type, lets the editor check the table-edit state, then recomputes the menu
    // policy for the new edit type.
    SGridEx1->ToggleEditType();
    EdHyouEdCheck();
    PPmenuChange();
}

QColor TInpSgFm::BkColorChnge()
{
    const QColor now = palette().color(QPalette::Window);
    // The colour travels as a TColor int through ChooseColor. If the dialog is cancelled, the
    // palette is unchanged and the current colour is returned.
    int c = QColorToTColor(now);
    if (ChooseColor(c)) {
        QPalette p = palette();
        p.setColor(QPalette::Window, TColorToQColor(c));
        setPalette(p);
    }
    return palette().color(QPalette::Window);
}

void TInpSgFm::FmCreate(const QString& section, SheetKind kind, int categoryField, bool memoVisible)
{
    // The editor is set up first; the frame then applies what it shows.
    ed_->FmCreate(section, kind, categoryField, memoVisible);
    const int width = TreeWidthKey.in(section).read();
    // Only a positive stored width is applied; the default -1 keeps the constructor's sizes. The
    // grid side gets the rest, but at least 200. Example: splitter 900, stored 250 → {250, 650};
    // splitter 300 → {250, 200}.
    if (width > 0)
        if (auto* split = qobject_cast<QSplitter*>(TTreeVFm1->parentWidget()))
            split->setSizes({width, std::max(200, split->width() - width)});
    Panel7->setVisible(memoVisible);
    TSearchBtn->setVisible(kind != SheetKind::Order);
}

void TInpSgFm::FmActivate()
{
    // Later activations return here, so the row-mode button is checked only on the first
    // activation.
    if (ed_->isActivated())
        return;
    ed_->FmActivate();
    TEdGyoBtn->setChecked(true);
    refresh();
}

void TInpSgFm::FmDestroy()
{
    SettingsBatch batch; // the frame's settings in one write
    // The editor writes its settings first, inside the same batch as the frame's.
    ed_->FmDestroy();
    // Before the first showing the tree has no width of its own yet: the stored one stays.
    if (shown_)
        TreeWidthKey.in(ed_->section()).write(TTreeVFm1->width());
    TSeLiWdFm1->FrameDestroy();
}

void TInpSgFm::TSearchBtnClick()
{
    PlaySound(Sound::PointerMoved);
    const QStringList lines = ed_->SearchLines();
    // The list is placed a third of the way across the grid, 24 down and 260 high, with width
    // min(420, ⅔ of the grid). A 900-wide grid gives x 300, width 420; a 480-wide grid gives x
    // 160, width 320.
    TSeLiWdFm1->setGeometry(SGridEx1->width() / 3, 24, std::min(420, SGridEx1->width() * 2 / 3), 260);
    TSeLiWdFm1->SearchLiWdCall(lines);
}

void TInpSgFm::searchWordFromCell()
{
    GridModel& g = SGridEx1->grid();
    // In row mode the word comes from column 2, otherwise from the current column; it is trimmed,
    // selected in the search edit, and the pointer is moved to it.
    const int col = g.EditModeIndex() == GridEditMode::Rows ? 2 : g.Col();
    TSeLiWdFm1->SeLiWdEd->setText(g.Cells(col, g.Row()).trimmed());
    TSeLiWdFm1->SeLiWdEd->setFocus();
    TSeLiWdFm1->SeLiWdEd->selectAll();
    PointAt(TSeLiWdFm1->SeLiWdEd, 1);
}

void TInpSgFm::FormAbortBtnClick()
{
    // The editor handles the abort before the host is asked to close.
    ed_->FormAbortBtnClick();
    Q_EMIT closeRequested();
}

void TInpSgFm::TNewMakeBtnClick(ItemEntry how)
{
    // The editor gets the grid's current colour, as a TColor, before its entry handler runs. All
    // three entry buttons are then unchecked, so none stays down.
    ed_->setGridColor(QColorToTColor(SGridEx1->grid().Color()));
    ed_->TNewMakeBtnClick(how);
    for (QToolButton* b : {TNewMakeBtn, TEditNewBtn, TEditBtn})
        b->setChecked(false);
}

void TInpSgFm::updateHookButtons()
{
    DenPrin1->setEnabled(bool(PrintShownHook));
    DenPrin2->setEnabled(bool(PrintChosenHook));
    ScCopyBtn->setEnabled(bool(ScreenCopyHook));
}

void TInpSgFm::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // shown_ tells FmDestroy that the tree now has a real width worth storing. The hook buttons
    // are re-checked because hooks may have been set after construction.
    shown_ = true;
    updateHookButtons();
}

void TInpSgFm::refresh()
{
    TTreeVFm1->LbKensuu->setText(ed_->countText());
    StatusPanel[1]->setText(ed_->editModeStatus());
    StatusPanel[2]->setText(ed_->fileNameText());
    // The mode number indexes modeButtons_. A value outside 0–3 changes no button.
    const int mode = int(SGridEx1->grid().EditModeIndex());
    if (mode >= 0 && mode < modeButtons_.size())
        modeButtons_.at(mode)->setChecked(true);
    // Only Order sheets write the editor's memo lines back, and only when they differ from the
    // shown text. The blocker keeps textChanged from sending those same lines straight back to the
    // editor.
    if (ed_->kind() == SheetKind::Order && Memo1->toPlainText().split(u'\n') != ed_->memoLines()) {
        const QSignalBlocker block(Memo1);
        Memo1->setPlainText(ed_->memoLines().join(u'\n'));
    }
}
