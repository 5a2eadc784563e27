/*
 * A category selection dialog. It holds a bar of eight tag-indexed tool buttons plus help, a count
 * label, a TTrView showing the dialog's own TreeModel tree_, Ok/中止 buttons and a status hint.
 * setup rebuilds tree_ from the question's lines, levels and a string of '0'/'1' marks; marks()
 * returns the same kind of string. Changes to tree_ run the chained changed hook, which refreshes
 * the count. RunSelectTvDialog restores the window placement before exec() and saves it
 * afterwards. It answers 0 with the marks on Ok, and 1 otherwise.
 */
#include "dialogs/PselectTvF.h"

#include "controls/CuteButton.h"
#include "controls/ToolButtons.h"
#include "controls/TrView.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"
#include "dialogs/SelectTv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TPselectTvF::TPselectTvF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPselectTvF"));
    setWindowTitle(QStringLiteral(u"項目の選択"));
    // No system buttons: the dialog closes through "Ok" and "中止" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(pal);

    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // A button's position in this table is the tag that Tvedit switches on.
    const struct { const char16_t* name; const char16_t* text; const char16_t* hint; } tools[8] = {
        {u"CloseBtn", u"閉", u"Close"},
        {u"Lv1Btn", u"1", u"Lv1"},
        {u"Lv2Btn", u"2", u"Lv2"},
        {u"AllDispBtn", u"全", u"AllDisp"},
        {u"ALLOnBtn", u"On", u"ALLOn"},
        {u"DispOnBtn", u"表On", u"DispOn"},
        {u"ALLOffBtn", u"Off", u"ALLOff"},
        {u"OyaMarkBtn", u"親", u"ﾚﾍﾞﾙ0の親だけに,マ－ク集約"},
    };
    ToolButtonLook look;
    look.minimumSize = QSize(28, 24);
    for (int tag = 0; tag < 8; ++tag) {
        ToolBtn[tag] = MakeToolButton(this, QString::fromUtf16(tools[tag].name), QString::fromUtf16(tools[tag].text),
                                      QString::fromUtf16(tools[tag].hint), look);
        bar->addWidget(ToolBtn[tag]);
        // The spacings group the level buttons (tags 0–3) and the marking buttons (4–6), with tag
        // 7 standing apart.
        if (tag == 3 || tag == 6)
            bar->addSpacing(8);
        // The tag is captured by value, so each button calls Tvedit with its own index.
        connect(ToolBtn[tag], &QToolButton::clicked, this, [this, tag] { Tvedit(tag); });
    }
    OyaMarkBtn = ToolBtn[7];
    bar->addStretch(1);
    HelpBtn = MakeToolButton(this, QStringLiteral("HelpBtn"), QStringLiteral("?"), QStringLiteral(u"ヘルプ"), look);
    bar->addWidget(HelpBtn);
    lay->addLayout(bar);

    CountLb = new QLabel(this);
    CountLb->setAlignment(Qt::AlignCenter);
    CountLb->setAutoFillBackground(true);
    QPalette lp = CountLb->palette();
    lp.setColor(QPalette::Window, QColor(225, 240, 255));
    CountLb->setPalette(lp);
    lay->addWidget(CountLb);

    TrV = new TTrView(this);
    // The view shows tree_ itself, not a further copy.
    TrV->setModel(&tree_);
    TrV->setChekFlg(true);
    TrV->fCutColor = QColor(244, 168, 180);
    TrV->setIndent(19);
    lay->addWidget(TrV, 1);
    // Every change of the copy (a click on a check image, Enter, a tool button) refreshes the count.
    auto viewChanged = tree_.changed;
    // This is read after setModel, so it wraps whatever hook the view installed.
    tree_.changed = [this, viewChanged] {
        // The view's hook may be unset, hence the check. Running it first updates the view before
        // the count is redrawn.
        if (viewChanged)
            viewChanged();
        showCount();
    };

    auto* bottom = new QHBoxLayout;
    BtnOK = new TCuteButton(QStringLiteral("Ok"), this);
    BtnAbort = new TCuteButton(QStringLiteral(u"中止"), this);
    for (TCuteButton* b : {BtnOK, BtnAbort}) {
        b->setHotColor(QColor(255, 128, 64), true);
        b->setFixedSize(75, 25);
    }
    bottom->addStretch(1);
    bottom->addWidget(BtnOK);
    bottom->addWidget(BtnAbort);
    lay->addLayout(bottom);

    StatusBar1 = new QLabel(QStringLiteral(u"　　 ﾁｪｯｸﾎﾞｯｸｽの上をｸﾘｯｸするか、RETｷ-で。"), this);
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    lay->addWidget(StatusBar1);

    connect(BtnOK, &TCuteButton::clicked, this, &QDialog::accept);
    connect(BtnAbort, &TCuteButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QToolButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("HLP000039")); });
    resize(340, 460);
    // The tree is still empty, so the label starts at "0 / 0".
    showCount();
}

TPselectTvF::~TPselectTvF()
{
    // The view outlives the copy it shows (children go after the members): let go of it first.
    TrV->setModel(nullptr);
}

void TPselectTvF::setup(const Question& q)
{
    if (!q.title.isEmpty())
        setWindowTitle(q.title);
    // A missing or non-positive fontSize keeps the dialog's font.
    const int size = q.extra.value(QStringLiteral("fontSize")).toInt();
    if (size > 0) {
        QFont f = font();
        f.setPointSize(size);
        setFont(f);
    }
    OyaMarkBtn->setVisible(q.extra.value(QStringLiteral("oyaMark")).toBool());
    // A levels list shorter than lines reads as 0 for the missing entries, so those lines become
    // top-level items.
    const QVariantList levels = q.extra.value(QStringLiteral("levels")).toList();
    const QString marks = q.extra.value(QStringLiteral("marks")).toString();
    TreeModel copy;
    for (int i = 0; i < q.lines.size(); ++i) {
        // Levels that would jump are pulled back, so that any question gives a valid tree.
        int level = std::max(0, levels.value(i).toInt());
        // For levels 0 then 3, the second line is lowered one step at a time until canAppendAt
        // accepts it.
        while (!copy.canAppendAt(level))
            --level;
        copy.append(q.lines.at(i), level);
    }
    for (int i = 0; i < copy.count(); ++i)
        copy.SetMark(i, i < marks.size() && marks.at(i) == u'1' ? 1 : 0);
    if (!copy.isEmpty())
        copy.select(0);
    // The assignment keeps the view's change hook (and the count refresh chained to it).
    tree_ = copy;
    showCount();
}

QString TPselectTvF::marks() const
{
    // The result has one character per item, so it round-trips with the marks string that setup
    // reads.
    QString out(tree_.count(), u'0');
    for (int i = 0; i < tree_.count(); ++i)
        if (tree_.isMarked(i))
            out[i] = u'1';
    return out;
}

void TPselectTvF::Tvedit(int tag)
{
    switch (tag) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Tags 0–3 pass the tag itself as the level to ShowLevel.
        TrV->ShowLevel(tag);
        break;
    case 4:
        tree_.MarkAll();
        break;
    case 5:
        tree_.SetVisibleMarks(true);
        break;
    case 6:
        tree_.UnmarkAll();
        break;
    case 7:
        MarkCountedTopItems(tree_);
        break;
    default:
        // An unknown tag returns before the count refresh.
        return;
    }
    showCount();
}

void TPselectTvF::showCount()
{
    // For example, 3 marked items out of 12 show as "3 / 12".
    CountLb->setText(QString::asprintf("%d / %d", tree_.markedCount(), tree_.count()));
}

void TPselectTvF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // This runs on every show: it expands to level 3 (as tag 3 does), focuses Ok and points at it.
    TrV->ShowLevel(3);
    BtnOK->setFocus();
    PointAt(BtnOK, 1);
    showCount();
}

Answer RunSelectTvDialog(const Question& question)
{
    TPselectTvF dlg(question.parent);
    // The placement is restored before setup and saved after exec() whatever the result, so a
    // cancelled dialog still keeps its moved position.
    TWinPlace place(&dlg);
    place.RestorePlacement();
    dlg.setup(question);
    const int result = dlg.exec();
    place.SavePlacement();
    if (result != QDialog::Accepted)
        return Answer{1, {}, {}};
    return Answer{0, dlg.marks(), {}};
}
