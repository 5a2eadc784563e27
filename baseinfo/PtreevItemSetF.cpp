/*
 * A dialog for editing the category tree: a TTrView with level, delete, print and help tools, and
 * a side panel with a text edit for the selected item's name and buttons to add, delete, load,
 * save, accept or cancel. TrVChange copies the selection into the text edit and the status panel,
 * and LaEd1Enter writes the edit's text back into the selected item. An event filter ties the keys
 * into a naming loop: Enter in the edit names the item and Enter on 新規作成 adds the next one.
 * RunCategoryTreeEditor passes the tree in through the question's "tree" extra and returns it as
 * the answer's value. The window placement is restored on construction and saved on destruction.
 */
#include "baseinfo/PtreevItemSetF.h"

#include "baseinfo/TreeEditor.h"

#include "base/DataFiles.h"
#include "controls/CuteButton.h"
#include "controls/ToolButtons.h"
#include "controls/TrView.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"
#include "data/CategoryTree.h"
#include "print/PrintSettings.h"
#include "print/TreeOutlinePrint.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor HoverColour(255, 128, 64);
}

TPtreevItemSetF::TPtreevItemSetF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PtreevItemSetF"));
    resize(520, 480);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    const auto tool = [this, bar](const char* name, const QString& text, const QString& hint) {
        QToolButton* b = MakeToolButton(this, QString::fromLatin1(name), text, hint);
        bar->addWidget(b);
        return b;
    };
    ToolButton1 = tool("ToolButton1", QStringLiteral("Close"), QStringLiteral(u"全て閉じる"));
    ToolButton2 = tool("ToolButton2", QStringLiteral("Lv1"), QStringLiteral(u"レベル1まで開く"));
    ToolButton3 = tool("ToolButton3", QStringLiteral("Lv2"), QStringLiteral(u"レベル2まで開く"));
    ToolButton4 = tool("ToolButton4", QStringLiteral("All"), QStringLiteral(u"全て開く"));
    bar->addSeparator();
    ToolButton5 = tool("ToolButton5", QStringLiteral("Del"), QStringLiteral(u"削除"));
    ToolButton6 = tool("ToolButton6", QStringLiteral("Prn"), QStringLiteral(u"印刷"));
    ToolButton8 = tool("ToolButton8", QStringLiteral("?"), QStringLiteral(u"ヘルプ"));
    const QList<QToolButton*> levels{ToolButton1, ToolButton2, ToolButton3, ToolButton4};
    // The tag is also the level given to ShowLevel: Close gives 0, Lv1 1, Lv2 2 and All 3.
    for (int tag = 0; tag < levels.size(); ++tag) {
        levels[tag]->setProperty("Tag", tag);
        connect(levels[tag], &QToolButton::clicked, this, [this, tag] { ToolButtonLevelClick(tag); });
    }
    connect(ToolButton5, &QToolButton::clicked, this, &TPtreevItemSetF::CuteButton3Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TPtreevItemSetF::ToolButton6Click);
    connect(ToolButton8, &QToolButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("HLP000005")); });
    outer->addWidget(bar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    TrV = new TTrView(this);
    TrV->setObjectName(QStringLiteral("TrV"));
    TrV->setChekFlg(false);
    TrV->fCutColor = Qt::black;
    TrV->setIndent(19);
    TrV->editKeys = true;
    TrV->dragMoves = true;
    TrV->readOnly = false;
    // The event filter catches Right in the tree and Enter in LaEd1 and on CuteButton1.
    TrV->installEventFilter(this);
    body->addWidget(TrV, 1);

    auto* panel = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral(u"      文字列"), this);
    panel->addWidget(label);
    LaEd1 = new QLineEdit(this);
    LaEd1->setObjectName(QStringLiteral("LaEd1"));
    SetInputMode(LaEd1, 6);
    LaEd1->installEventFilter(this);
    panel->addWidget(LaEd1);
    const auto button = [this, panel](const char* name, const QString& text) {
        auto* b = new TCuteButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(140, 28);
        b->setHotColor(HoverColour);
        panel->addWidget(b);
        return b;
    };
    CuteButton1 = button("CuteButton1", QStringLiteral(u"新規作成"));
    CuteButton1->installEventFilter(this);
    CuteButton2 = button("CuteButton2", QStringLiteral(u"ｻﾌﾞｱｲﾃﾑの作成"));
    CuteButton3 = button("CuteButton3", QStringLiteral(u"削　除"));
    panel->addSpacing(16);
    LoadBtn = button("LoadBtn", QStringLiteral(u"読み込み"));
    SaveBtn = button("SaveBtn", QStringLiteral(u"書き込み"));
    panel->addStretch(1);
    CuteButton5 = button("CuteButton5", QStringLiteral("OK"));
    CuteButton6 = button("CuteButton6", QStringLiteral(u"ｷｬﾝｾﾙ"));
    body->addLayout(panel);
    outer->addLayout(body, 1);

    connect(CuteButton1, &QAbstractButton::clicked, this, &TPtreevItemSetF::CuteButton1Click);
    connect(CuteButton2, &QAbstractButton::clicked, this, &TPtreevItemSetF::CuteButton2Click);
    connect(CuteButton3, &QAbstractButton::clicked, this, &TPtreevItemSetF::CuteButton3Click);
    connect(LoadBtn, &QAbstractButton::clicked, this, &TPtreevItemSetF::LoadBtnClick);
    connect(SaveBtn, &QAbstractButton::clicked, this, &TPtreevItemSetF::SaveBtnClick);
    // OK and ｷｬﾝｾﾙ only end the dialog, and RunCategoryTreeEditor reads the tree after exec
    // returns.
    connect(CuteButton5, &QAbstractButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(CuteButton6, &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Both a change of selection and an in-place rename refresh the text edit and the status
    // panel.
    connect(TrV, &TTrView::Change, this, &TPtreevItemSetF::TrVChange);
    connect(TrV, &TTrView::itemTextEdited, this, &TPtreevItemSetF::TrVChange);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // TrVChange replaces or clears this text when the dialog is first shown.
    StatusPanel1 = new QLabel(QStringLiteral("Tait"), StatusBar1);
    StatusPanel1->setFixedWidth(200);
    StatusPanel2 = new QLabel(QStringLiteral(u"ストックル　品目分類の設定"), StatusBar1);
    StatusBar1->addWidget(StatusPanel1);
    StatusBar1->addWidget(StatusPanel2, 1);
    outer->addWidget(StatusBar1);

    place_ = new TWinPlace(this);
    place_->RestorePlacement();
}

TPtreevItemSetF::~TPtreevItemSetF()
{
    place_->SavePlacement();
}

void TPtreevItemSetF::CuteButton1Click()
{
    TrV->AddItem();
    // The new item is named in the text edit: an in-place editor would take the focus back.
    TrV->finishEditing(true);
    TrVChange();
    LaEd1->setFocus();
}

void TPtreevItemSetF::CuteButton2Click()
{
    TrV->AddSubItem();
}

void TPtreevItemSetF::CuteButton3Click()
{
    TrV->DeleteItem();
    TrVChange();
}

void TPtreevItemSetF::LoadBtnClick()
{
    QString path;
    if (!ChooseOpenFile(QStringLiteral("tvt"), path))
        return;
    TreeModel read;
    const QString error = LoadTree(read, path, true);
    if (!error.isEmpty()) {
        // A broken file changes nothing here: the tree being edited stays as it was.
        ErrorBox(QStringLiteral(u"読み込み"), error, QStringLiteral(u"分類ファイルを読み込めません。"));
        return;
    }
    TreeModel& model = TrV->model();
    if (read.count() == 1 && read.text(0).isEmpty()) {
        // Nothing to read: one new item to be named.
        model.clear();
        model.AddItem();
    } else {
        // A tree that was read replaces the edited one whole, opened fully, with its first item
        // selected.
        model = read;
        model.ExpandAll();
        TrV->selectItem(0);
    }
    TrVChange();
}

void TPtreevItemSetF::SaveBtnClick()
{
    // The open in-place edit is committed first, so the file gets the text being typed.
    TrV->finishEditing(true);
    QString path;
    if (!ChooseSaveFile(QStringLiteral("tvt"), path))
        return;
    const QString error = SaveTree(TrV->model(), path);
    if (!error.isEmpty())
        ErrorBox(QStringLiteral(u"書き込み"), error, QStringLiteral(u"分類ファイルを書き込めません。"));
}

void TPtreevItemSetF::ToolButtonLevelClick(int tag)
{
    TrV->ShowLevel(tag);
}

void TPtreevItemSetF::ToolButton6Click()
{
    // As with saving, a pending in-place edit is committed so that the printout shows it.
    TrV->finishEditing(true);
    PrintOrientation orientation = PrintOrientation::Portrait;
    if (!PrintSetupAsk(orientation, this))
        return;
    TreeOutlinePrint(TrV->model(), windowTitle(), 15, 4);
}

void TPtreevItemSetF::LaEd1Enter()
{
    // Nothing is renamed without a valid selection, but the focus still moves to CuteButton1. The
    // open in-place editor is finished before the edit's text replaces the item's.
    const TreeModel& model = TrV->model();
    const int sel = model.selected();
    if (model.isValid(sel)) {
        TrV->finishEditing(true);
        TrV->model().setText(sel, LaEd1->text());
        TrVChange();
    }
    // With the focus on CuteButton1, the next Enter adds a new item through the event filter and
    // puts the focus back in LaEd1.
    CuteButton1->setFocus();
    PointAt(CuteButton1, 1);
}

void TPtreevItemSetF::TrVChange()
{
    const TreeModel& model = TrV->model();
    const int sel = model.selected();
    // Without a valid selection both the edit and the status panel are cleared.
    if (!model.isValid(sel)) {
        LaEd1->clear();
        StatusPanel1->clear();
        return;
    }
    LaEd1->setText(model.text(sel));
    // An item with children shows SubtreeNames of its subtree in the status panel; a leaf shows
    // its own text.
    StatusPanel1->setText(model.hasChildren(sel) ? SubtreeNames(model, sel) : model.text(sel));
}

bool TPtreevItemSetF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Right jumps from the tree to the text edit with its text selected, but only when no
        // in-place editor is open. Returning true keeps the key from the tree.
        if (watched == TrV && key == Qt::Key_Right && !TrV->editor()) {
            LaEd1->setFocus();
            LaEd1->selectAll();
            return true;
        }
        if (watched == LaEd1 && enter) {
            LaEd1Enter();
            return true;
        }
        if (watched == CuteButton1 && enter) {
            CuteButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPtreevItemSetF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // activated_ makes the setup run on the first show only, so showing the dialog again keeps its
    // expansion and selection.
    if (activated_)
        return;
    activated_ = true;
    TrV->ShowLevel(1);
    // An empty tree has no item 0 to select, and TrVChange then clears the panel.
    if (!TrV->model().isEmpty())
        TrV->selectItem(0);
    TrVChange();
    TrV->setFocus();
}

void TPtreevItemSetF::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The status panel follows the tree's width, with a floor of 60 pixels.
    StatusPanel1->setFixedWidth(qMax(60, TrV->width()));
}

void TPtreevItemSetF::keyPressEvent(QKeyEvent* e)
{
    // Esc does not end the editor: only OK and ｷｬﾝｾﾙ do.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

Answer RunCategoryTreeEditor(const Question& q)
{
    TPtreevItemSetF dialog(q.parent);
    dialog.setWindowTitle(q.title);
    // The tree arrives as a variant in the question's "tree" extra and is unpacked into the
    // dialog's model.
    TreeFromVariant(q.extra.value(QStringLiteral("tree")), dialog.TrV->model());
    Answer a;
    // On OK a pending in-place edit is committed before the tree is packed into the answer with
    // button 0. Any other end gives button 1 and no tree.
    if (dialog.exec() == QDialog::Accepted) {
        dialog.TrV->finishEditing(true);
        a.button = 0;
        a.value = TreeToVariant(dialog.TrV->model());
    } else {
        a.button = 1;
    }
    return a;
}
