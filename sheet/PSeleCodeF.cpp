/*
 * A search-and-add dialog with a category tree, tabs over an item list, and a basket of chosen
 * lines. All three are kept in step with rules_. Execute, reached through Handler, calls Prepare
 * to load the tree, the caller's lines and the format into rules_. It then runs the dialog modally
 * and returns rules_.resultLines() on OK. Choosing a node or a tab refills the item list from
 * rules_.listed. Taking an item, or double-clicking a basket line, opens the kitchen calculator,
 * and a confirmed quantity goes to rules_.take before the basket is redrawn. The basket frame can
 * also edit its own rows; basketChangedByFrame copies them back, and filling_ stops a redraw from
 * being read back.
 */
#include "sheet/PSeleCodeF.h"

#include "base/Settings.h"
#include "controls/TrView.h"
#include "controls/VColor.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"
#include "data/CategoryTree.h"
#include "dialogs/CalcEngine.h"
#include "dialogs/FormChFm.h"
#include "sheet/GridUtils.h"
#include "sheet/SelvList0Fm.h"
#include "sheet/TreeVFm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// This section holds all the settings below and is also passed to the button frame for its stored
// state.
const QString Section = QStringLiteral("PSeleCodeF");
const Setting<int> TreeVWidthSetting{Section, QStringLiteral("TreeVWidth"), 170};
const Setting<int> BunruiTvWidthSetting{Section, QStringLiteral("BunruiTvWidth"), 170};
const Setting<int> ShokuPWidthSetting{Section, QStringLiteral("ShokuPWidth"), 210};
// The stored column widths of the basket list.
const Setting<QString> BasketColumnsSetting{Section, QStringLiteral("SkV_Fm1.lv"), QString()};

// Basket columns: order key, name, quantity, unit, line index.
enum BasketColumn { KeyCol = 0, NameCol = 1, QtyCol = 2, UnitCol = 3, LineCol = 4 };

int LineIndexOf(const QListWidgetItem* item)
{
    // Each list item keeps its line index in Qt::UserRole; a null item gives -1, which callers
    // treat as "nothing chosen".
    return item ? item->data(Qt::UserRole).toInt() : -1;
}
} // namespace

TPSeleCodeF::TPSeleCodeF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PSeleCodeF"));
    setWindowTitle(QStringLiteral(u"検索＆追加"));
    setAutoFillBackground(true);
    setWindowColor(QColorToTColor(QColor(225, 240, 255)));

    // Header: the item under the cursor and the button frame.
    auto* header = new QFrame(this);
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, QColor(200, 219, 255));
    header->setPalette(hp);
    auto* hl = new QHBoxLayout(header);
    hl->setContentsMargins(4, 2, 4, 2);
    // Each header field is a caption over a read-only line edit that cannot take the focus, so
    // keyboard navigation skips the header.
    auto field = [&](const QString& caption, int width) {
        auto* box = new QVBoxLayout;
        box->setSpacing(0);
        box->addWidget(new QLabel(caption, header));
        auto* e = new QLineEdit(header);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(width);
        box->addWidget(e);
        hl->addLayout(box);
        return e;
    };
    Le1 = field(QStringLiteral(u"品名"), 200);
    Le2 = field(QStringLiteral(u"規格"), 90);
    Le3 = field(QStringLiteral(u"単価"), 80);
    Le4 = field(QStringLiteral(u"在庫"), 130);
    hl->addStretch(1);
    TFormChFm1 = new TFormChFm(header);
    hl->addWidget(TFormChFm1);

    // Tree | tabs over the item list | basket.
    Splitter = new QSplitter(Qt::Horizontal, this);
    TTreeVFm1 = new TTreeVFm(Splitter);
    TTreeVFm1->BunruiTv->setModel(&rules_.tree());
    auto* middle = new QWidget(Splitter);
    auto* ml = new QVBoxLayout(middle);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    TabC1 = new QTabBar(middle);
    TabC1->setObjectName(QStringLiteral("TabC1"));
    TabC1->setDrawBase(false);
    TabC1->setExpanding(false);
    // The tabs are fixed at 22 px wide; the text of the current tab is passed to rules_.listed as
    // a filter.
    TabC1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 22px; max-width: 22px; padding: 2px 0px; }"
                                 "QTabBar::tab:selected { background: white; font-weight: bold; }"));
    for (const QString& tab : SearchTabs())
        TabC1->addTab(tab);
    ml->addWidget(TabC1);
    ListV1 = new QListWidget(middle);
    ListV1->setObjectName(QStringLiteral("ListV1"));
    ListV1->setViewMode(QListView::ListMode);
    ListV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette lp = ListV1->palette();
    lp.setColor(QPalette::Base, QColor(172, 253, 190));
    ListV1->setPalette(lp);
    QFont lf(QStringLiteral(u"ＭＳ ゴシック"));
    lf.setPixelSize(15);
    lf.setBold(true);
    ListV1->setFont(lf);
    ListV1->setContextMenuPolicy(Qt::CustomContextMenu);
    ml->addWidget(ListV1, 1);
    ListPopup = new QMenu(this);
    // The list's context menu offers only closing with OK or cancelling.
    ListPopup->addAction(QStringLiteral(u"登　録"), this, &QDialog::accept);
    ListPopup->addAction(QStringLiteral(u"中　止"), this, &QDialog::reject);

    Sel_ShokuP = new QWidget(Splitter);
    auto* bl = new QVBoxLayout(Sel_ShokuP);
    bl->setContentsMargins(0, 0, 0, 0);
    SkV_Fm1 = new TSelvList0Fm(Sel_ShokuP);
    SkV_Fm1->setObjectName(QStringLiteral("SkV_Fm1"));
    // The five columns follow BasketColumn, and basketChangedByFrame reads them back by those
    // indices.
    SkV_Fm1->Lv->setColumnCount(5);
    SkV_Fm1->Lv->setHeaderLabels({QStringLiteral("no"), QStringLiteral(u"食品名"), QStringLiteral(u"量"),
                                  QStringLiteral(u"単位"), QStringLiteral("cd")});
    // The order key only orders the lines; it is not shown.
    SkV_Fm1->Lv->setColumnHidden(KeyCol, true);
    SkV_Fm1->Lv->header()->resizeSection(NameCol, 96);
    SkV_Fm1->Lv->header()->resizeSection(QtyCol, 44);
    SkV_Fm1->Lv->header()->resizeSection(UnitCol, 32);
    SkV_Fm1->Lv->header()->resizeSection(LineCol, 30);
    bl->addWidget(SkV_Fm1);
    // The middle pane takes all resizing, while the tree and the basket keep their widths.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setStretchFactor(2, 0);
    Splitter->setChildrenCollapsible(true);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    const int widths[3] = {500, 200, 200};
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(this);
        // Panel 0 stretches with a minimum width of 100; panels 1 and 2 are at least 200 wide.
        StatusPanel[i]->setMinimumWidth(i == 0 ? 100 : widths[i]);
        status->addWidget(StatusPanel[i], i == 0 ? 1 : 0);
    }
    StatusPanel[2]->setText(QStringLiteral(u"ストックル"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 0);
    lay->setSpacing(2);
    lay->addWidget(header);
    lay->addWidget(Splitter, 1);
    lay->addWidget(status);

    // The window colour is the button frame's; the help topic is the frame's too.
    const int stored = TFormChFm1->FrameInit(Section);
    // A negative stored value means no stored colour, and the default colour stays.
    if (stored >= 0)
        setWindowColor(stored);
    TFormChFm1->setHelpTopic(QStringLiteral("HLP000023"));
    // "登録" closes with OK, "戻る" without.
    TFormChFm1->setSaveResult(ModalOk);
    TFormChFm1->setAbortResult(ModalCancel);
    connect(TFormChFm1, &TFormChFm::saveClicked, this, &QDialog::accept);
    connect(TFormChFm1, &TFormChFm::abortClicked, this, &QDialog::reject);
    // The chosen colour goes through setWindowColor, which ignores a negative result.
    connect(TFormChFm1, &TFormChFm::colorClicked, this, [this] { setWindowColor(TFormChFm1->BkColorChnge()); });
    connect(TFormChFm1, &TFormChFm::screenCopyClicked, this, [this] {
        // The screen copy hook is optional and is skipped when it is not set.
        if (ScreenCopy)
            ScreenCopy(this);
    });

    connect(TTreeVFm1->BunruiTv, &TTrView::Change, this, [this](int node) {
        // Tree changes before the first show are ignored; kSeShoKuInit sets setUp_ and does the
        // first fill itself.
        if (setUp_)
            BunruiTvSelect(node);
    });
    // A tab change refills the list for the node currently selected in the tree.
    connect(TabC1, &QTabBar::currentChanged, this, [this] { BunruiTvSelect(rules_.tree().selected()); });
    connect(ListV1, &QListWidget::currentItemChanged, this, [this] { MListSelectGet(); });
    connect(ListV1, &QListWidget::itemDoubleClicked, this, [this] { takeCurrentItem(); });
    connect(ListV1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ListPopup->popup(ListV1->viewport()->mapToGlobal(p)); });
    // The filter turns Enter on the list into taking the current item.
    ListV1->installEventFilter(this);

    connect(SkV_Fm1->Lv, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const int row = SkV_Fm1->Lv->indexOfTopLevelItem(item);
        // The row must exist in the rules' basket too, or the double-click is ignored.
        if (row < 0 || row >= rules_.basket().size())
            return;
        rules_.selectLine(row);
        const QRect r = SkV_Fm1->Lv->visualItemRect(item);
        // The pointer returns to this line's centre once the calculator closes.
        returnPoint_ = SkV_Fm1->Lv->viewport()->mapToGlobal(r.center());
        // A copy is taken because kShoCalcCall can call rules_.take and then rebuild the basket.
        const BasketLine line = rules_.basket().at(row);
        kShoCalcCall(line.lineIndex, line.quantity, true);
    });
    connect(SkV_Fm1->Lv, &QTreeWidget::currentItemChanged, this, [this] {
        // While fillBasket rebuilds the list, the current-item changes it causes must not
        // overwrite the rules' selected line.
        if (!filling_)
            rules_.selectLine(SkV_Fm1->Lv->indexOfTopLevelItem(SkV_Fm1->Lv->currentItem()));
    });
    // The basket frame deletes and moves lines on its own (Delete, its buttons, dragging): the
    // rules follow it.
    QAbstractItemModel* basketModel = SkV_Fm1->Lv->model();
    connect(basketModel, &QAbstractItemModel::rowsRemoved, this, &TPSeleCodeF::basketChangedByFrame);
    connect(basketModel, &QAbstractItemModel::rowsInserted, this, &TPSeleCodeF::basketChangedByFrame);
    connect(basketModel, &QAbstractItemModel::rowsMoved, this, &TPSeleCodeF::basketChangedByFrame);
    connect(basketModel, &QAbstractItemModel::modelReset, this, &TPSeleCodeF::basketChangedByFrame);
    connect(Splitter, &QSplitter::splitterMoved, this, [this] {
        // The width is only remembered while the basket has lines and a real width, so collapsing
        // the pane when it empties keeps the last useful width.
        const int w = Splitter->sizes().value(2);
        if (!rules_.basket().isEmpty() && w >= 10)
            basketWidth_ = w;
    });

    winPlace_ = new TWinPlace(this);
    winPlace_->RestorePlacement();
    resize(900, 560);
}

TPSeleCodeF::~TPSeleCodeF()
{
    SettingsBatch batch;
    winPlace_->SavePlacement();
    BunruiTvWidthSetting.write(TTreeVFm1->BunruiTv->width());
    // basketWidth_ is stored rather than the pane's size, because the pane is 0 wide whenever the
    // basket is empty.
    ShokuPWidthSetting.write(basketWidth_);
    TreeVWidthSetting.write(TTreeVFm1->width());
    SaveListColumnWidths(BasketColumnsSetting, SkV_Fm1->Lv);
    TFormChFm1->FrameClose(Section);
    // The tree view outlives the rules' tree (children go after the members): let go of it first.
    TTreeVFm1->BunruiTv->setModel(nullptr);
    // The basket list empties itself while it is destroyed, after the members are gone.
    SkV_Fm1->Lv->model()->disconnect(this);
    // The splitter is a child too and goes after the members, and its splitterMoved handler reads
    // rules_ and basketWidth_.
    disconnect(Splitter, nullptr, this, nullptr);
}

void TPSeleCodeF::setWindowColor(int color)
{
    // A negative colour leaves the palette unchanged.
    if (color < 0)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TColorToQColor(color));
    setPalette(pal);
}

std::function<Answer(const Question&)> TPSeleCodeF::Handler()
{
    // The handler captures this, so it may only be called while the dialog exists.
    return [this](const Question& q) { return Execute(q); };
}

void TPSeleCodeF::Prepare(const Question& q)
{
    TreeModel tree;
    ReadTreeLines(tree, q.extra.value(QStringLiteral("tree")).toStringList());
    // The lines of this call, not those of the first: the master may have changed in between, and
    // a line index must name the line the caller holds.
    rules_.begin(tree, q.lines, q.extra.value(QStringLiteral("format")).toString());
    // The node to preselect defaults to 0 when the question gives none.
    node_ = q.extra.value(QStringLiteral("node"), 0).toInt();
    fillBasket();
}

Answer TPSeleCodeF::Execute(const Question& q)
{
    Prepare(q);
    const int r = exec();
    // Cancel answers with button 1 and no value; OK answers with button 0 and the rules' result
    // lines.
    if (r != QDialog::Accepted)
        return Answer{1, {}, {}};
    return Answer{0, {}, rules_.resultLines()};
}

void TPSeleCodeF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // This runs on every show, not just the first one.
    kSeShoKuInit();
}

void TPSeleCodeF::kSeShoKuInit()
{
    if (!setUp_) {
        setUp_ = true;
        int basket = ShokuPWidthSetting.read();
        // A stored basket width below 10 falls back to 210.
        basketWidth_ = basket < 10 ? 210 : basket;
        // Example: at a width of 900 with a tree of 170 and a basket of 210, the middle gets 520
        // (at least 100). The basket starts at 0 until SkV_Fm1DispCk gives it basketWidth_.
        const int treeWidth = std::max(TreeVWidthSetting.read(), BunruiTvWidthSetting.read());
        Splitter->setSizes({treeWidth, std::max(100, width() - treeWidth - basketWidth_), 0});
        LoadListColumnWidths(BasketColumnsSetting, SkV_Fm1->Lv);
        TTreeVFm1->TvFrameActivate(1);
    }
    // The question's node is preselected only when it exists in the tree.
    if (rules_.tree().isValid(node_))
        TTreeVFm1->BunruiTv->selectItem(node_);
    BunruiTvSelect(rules_.tree().selected() >= 0 ? rules_.tree().selected() : 0);
    PointAt(ListV1, 1);
    // Every show starts with an empty basket, even after Prepare filled it, so the basket pane
    // starts hidden.
    rules_.clearBasket();
    fillBasket();
}

void TPSeleCodeF::BunruiTvSelect(int node)
{
    // The tree is selected only when its selection differs, so a call that came from the tree's
    // own change does not select again.
    if (rules_.tree().isValid(node) && rules_.tree().selected() != node)
        TTreeVFm1->BunruiTv->selectItem(node);
    // With no current tab, the first tab's text is used.
    const QString tab = TabC1->tabText(std::max(0, TabC1->currentIndex()));
    const QList<QPixmap> images = TreeFolderImages();
    ListV1->clear();
    const QList<int> lines = rules_.listed(std::max(0, node), tab);
    for (int i : lines) {
        const ItemRecord r = rules_.record(i);
        auto* item = new QListWidgetItem(r.ItemName, ListV1);
        item->setData(Qt::UserRole, i);
        const int pos = rules_.categoryPosition(i);
        const int level = rules_.tree().isValid(pos) ? rules_.tree().level(pos) : 0;
        // The item's tree level picks a folder image, clamped to the last image. A category
        // position outside the tree counts as level 0.
        if (!images.isEmpty())
            item->setIcon(images.at(std::min<int>(level, images.size() - 1)));
    }
    if (ListV1->count() > 0)
        ListV1->setCurrentRow(0);
    else
        MListSelectGet();
    TTreeVFm1->ListKensuu(int(lines.size()), false);
}

QList<int> TPSeleCodeF::listedLines() const
{
    QList<int> out;
    // Line indices in the order the list shows them.
    for (int i = 0; i < ListV1->count(); ++i)
        out << LineIndexOf(ListV1->item(i));
    return out;
}

void TPSeleCodeF::MListSelectGet()
{
    const int line = LineIndexOf(ListV1->currentItem());
    // With no current item all four header fields are cleared.
    if (line < 0) {
        for (QLineEdit* e : {Le1, Le2, Le3, Le4})
            e->clear();
        return;
    }
    const ItemRecord r = rules_.record(line);
    Le1->setText(r.ItemName);
    Le2->setText(r.Spec);
    Le3->setText(r.Price);
    Le4->setText(StockFieldText(r.Stock, r.Unit));
}

void TPSeleCodeF::takeCurrentItem()
{
    QListWidgetItem* item = ListV1->currentItem();
    const int line = LineIndexOf(item);
    if (line < 0)
        return;
    returnPoint_ = ListV1->viewport()->mapToGlobal(ListV1->visualItemRect(item).center());
    // The basket's current row becomes the selected line before the new item is taken.
    rules_.selectLine(SkV_Fm1->Lv->indexOfTopLevelItem(SkV_Fm1->Lv->currentItem()));
    // A new item opens the calculator with an empty quantity.
    kShoCalcCall(line, QString(), false);
}

void TPSeleCodeF::kShoCalcCall(int lineIndex, const QString& quantityText, bool fromBasket)
{
    const ItemRecord r = rules_.record(lineIndex);
    KitchenCalc(r.ItemName, r.Unit, r.Spec, false, quantityText, r.Price);
    // The basket changes only when the calculator was confirmed. The pointer is moved back in
    // either case, to the basket or to the list.
    if (CalcOk) {
        rules_.take(lineIndex, CalcText, fromBasket);
        fillBasket();
    }
    Driver().movePointer(returnPoint_, fromBasket ? QStringLiteral("SkV_Fm1") : QStringLiteral("ListV1"));
}

void TPSeleCodeF::fillBasket()
{
    // filling_ stays set through the whole rebuild, so the model signals and the current-item
    // handler ignore it.
    filling_ = true;
    QTreeWidget* lv = SkV_Fm1->Lv;
    lv->clear();
    const QList<BasketLine>& lines = rules_.basket();
    for (int i = 0; i < lines.size(); ++i) {
        const BasketLine& b = lines.at(i);
        // The hidden key is the position as "%5d" (position 3 gives "    3"); the last column
        // holds the line index that basketChangedByFrame reads back.
        auto* it = new QTreeWidgetItem(lv, {QString::asprintf("%5d", i), b.name, b.quantity, b.unit,
                                            QString::number(b.lineIndex)});
        it->setTextAlignment(QtyCol, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (rules_.selectedLine() >= 0)
        lv->setCurrentItem(lv->topLevelItem(rules_.selectedLine()));
    SkV_Fm1->DispCount();
    // The flag is cleared before the pane check, which only resizes the splitter.
    filling_ = false;
    SkV_Fm1DispCk();
}

void TPSeleCodeF::basketChangedByFrame()
{
    if (filling_)
        return;
    // The frame's list is the truth after its own changes: read it back, in its order.
    QTreeWidget* lv = SkV_Fm1->Lv;
    SeleCodeRules& r = rules_;
    QList<BasketLine> now;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lv->topLevelItem(i);
        // The name, quantity, unit and line index are read back; the hidden key is ignored, since
        // the order of the rows is already the order.
        now << BasketLine{it->text(NameCol), it->text(QtyCol), it->text(UnitCol), it->text(LineCol).toInt()};
    }
    r.clearBasket();
    for (const BasketLine& b : now)
        r.appendLine(b);
    // The selected line follows the frame's current row, -1 when there is none.
    r.selectLine(lv->indexOfTopLevelItem(lv->currentItem()));
    SkV_Fm1DispCk();
}

void TPSeleCodeF::SkV_Fm1DispCk()
{
    QList<int> sizes = Splitter->sizes();
    // The splitter needs all three panes for the resize below.
    if (sizes.size() < 3)
        return;
    const bool show = !rules_.basket().isEmpty();
    const int want = show ? basketWidth_ : 0;
    Sel_ShokuP->setVisible(show);
    if (sizes[2] != want) {
        // Example: sizes {170, 520, 0} with basketWidth_ 210 become {170, 310, 210}. When the
        // basket empties again they go back to {170, 520, 0}, so the total never changes.
        sizes[1] = std::max(0, sizes[1] + sizes[2] - want);
        sizes[2] = want;
        Splitter->setSizes(sizes);
    }
}

bool TPSeleCodeF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListV1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter takes the current item and is consumed; every other key goes on to the list as
        // usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            takeCurrentItem();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
