/*
 * Lets the user look up lines of a text list by a word and pick one. SearchLiWdCall stores the
 * lines and shows the frame. SeLiWdKensaku fills LV with every line that contains the word box's
 * text, and column 0 carries each line's index. Choosing a row by click, activation or the arrow
 * keys stores that index in found_ and emits resultChosen. Enter in the word box is swallowed and
 * passed on as wordEntered. The other buttons forward to signals, except Clear, which empties the
 * word and re-runs the search, and 中止, which only hides the frame.
 */
#include "sheet/SeLiWdFm.h"

#include "base/Interaction.h"
#include "controls/WidgetRoutines.h"
#include "sheet/SheetEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

TSeLiWdFm::TSeLiWdFm(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TSeLiWdFm1"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The colour shows only because auto-fill is on, so the frame paints its own background over
    // the grid beneath it.
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(pal);
    setFrameShape(QFrame::Panel);
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    SeLiWdEd = new QLineEdit(this);
    QFont wf = SeLiWdEd->font();
    wf.setBold(true);
    wf.setPixelSize(19);
    SeLiWdEd->setFont(wf);
    SeLiWdEd->setToolTip(QStringLiteral(u"検索語として編集し、RETキ－"));
    // The filter sends the word box's Enter and double-click through eventFilter before the line
    // edit sees them.
    SeLiWdEd->installEventFilter(this);
    KnjChbox = new QCheckBox(this);
    KnjChbox->setToolTip(QStringLiteral(u"日本語入力ﾓ-ﾄﾞ"));
    // Each button is parented to the frame, so it is freed with the frame and needs no other
    // owner.
    auto button = [this](const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    SEWoedGet = button(QStringLiteral(u"語"), QStringLiteral(u"検索語の取得"));
    ClearBtn = button(QStringLiteral("C"), QStringLiteral("Clear"));
    HelpBtn = button(QStringLiteral("?"), QStringLiteral(u"名称クリア－"));
    TopBtn = button(QStringLiteral("T"), QStringLiteral("Top"));
    BottomBtn = button(QStringLiteral("B"), QStringLiteral("Botom"));
    BtnAbort = button(QStringLiteral(u"中止"), QStringLiteral(u"検索中止"));
    LV = new QTreeWidget(this);
    LV->setHeaderLabels({QStringLiteral("No"), QStringLiteral("Data")});
    LV->setRootIsDecorated(false);
    LV->header()->resizeSection(0, 46);
    LV->header()->resizeSection(1, 150);
    CountLb = new QLabel(this);
    auto* row = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(KnjChbox), static_cast<QWidget*>(SEWoedGet),
                       static_cast<QWidget*>(ClearBtn), static_cast<QWidget*>(HelpBtn),
                       static_cast<QWidget*>(TopBtn), static_cast<QWidget*>(BottomBtn),
                       static_cast<QWidget*>(BtnAbort)})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(CountLb);
    lay->addWidget(SeLiWdEd, 0, 0);
    lay->addLayout(row, 1, 0);
    lay->addWidget(LV, 2, 0);

    // An empty word makes SearchLinesFor return nothing, so Clear leaves LV empty and the counter
    // reads "0 / n".
    connect(ClearBtn, &QToolButton::clicked, this, [this] {
        SeLiWdEd->clear();
        SeLiWdKensaku();
    });
    // Hiding keeps lines_ and the listed results, so the next show starts from them.
    connect(BtnAbort, &QToolButton::clicked, this, &QWidget::hide);
    connect(KnjChbox, &QCheckBox::clicked, this, &TSeLiWdFm::KnjOnOff);
    connect(SEWoedGet, &QToolButton::clicked, this, &TSeLiWdFm::wordButton);
    connect(TopBtn, &QToolButton::clicked, this, &TSeLiWdFm::topClicked);
    connect(BottomBtn, &QToolButton::clicked, this, &TSeLiWdFm::bottomClicked);
    connect(HelpBtn, &QToolButton::clicked, this, &TSeLiWdFm::helpClicked);
    // A result is chosen by the arrow keys as much as by a click.
    connect(LV, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now) {
        // Clearing LV reports a null current item, and that must not count as a choice.
        if (now)
            LVSelectItem();
    });
    // A click or activation on a row that is already current changes nothing in
    // currentItemChanged, so these report the choice again.
    connect(LV, &QTreeWidget::itemClicked, this, [this] { LVSelectItem(); });
    connect(LV, &QTreeWidget::itemActivated, this, [this] { LVSelectItem(); });
    // The frame stays hidden until SearchLiWdCall shows it.
    hide();
}

void TSeLiWdFm::FrameInit()
{
    // Only the first call after construction or FrameDestroy empties lines_; later calls keep it.
    if (inited_)
        return;
    inited_ = true;
    lines_.clear();
}

void TSeLiWdFm::SearchLiWdCall(const QStringList& lines)
{
    FrameInit();
    // The lines are replaced on every call, whether or not the frame was set up before.
    lines_ = lines;
    show();
    raise();
    // setChecked does not emit clicked, so KnjOnOff is called by hand below to set the input mode.
    KnjChbox->setChecked(true);
    SeLiWdEd->setFocus();
    PointAt(SeLiWdEd, 1);
    KnjOnOff();
    CountLbDisp();
}

void TSeLiWdFm::SeLiWdKensaku()
{
    // found_ drops back to 0 until a row of the new result is chosen.
    found_ = 0;
    LV->clear();
    // For lines {"abc", "xbz", "q"} and the word "b", LV gets the rows "0 abc" and "1 xbz".
    for (int i : SearchLinesFor(lines_, SeLiWdEd->text()))
        new QTreeWidgetItem(LV, {QString::number(i), lines_.at(i)});
    CountLbDisp();
}

void TSeLiWdFm::KnjOnOff()
{
    SetInputMode(SeLiWdEd, KnjChbox->isChecked() ? 6 : 1);
}

void TSeLiWdFm::CountLbDisp()
{
    // The text is results over all lines, e.g. "2 / 3" for the search above.
    CountLb->setText(QString::asprintf("%d / %d", int(LV->topLevelItemCount()), int(lines_.size())));
}

void TSeLiWdFm::LVSelectItem()
{
    QTreeWidgetItem* it = LV->currentItem();
    if (!it)
        return;
    // The index is read from column 0, not from the row's position, so it names the line in lines_
    // whatever row the result sits on.
    found_ = it->text(0).toInt();
    Q_EMIT resultChosen(found_);
}

void TSeLiWdFm::FrameDestroy()
{
    lines_.clear();
    inited_ = false;
}

bool TSeLiWdFm::eventFilter(QObject* o, QEvent* e)
{
    // Only the word box is handled here; every other watched object goes straight to QFrame.
    if (o == SeLiWdEd) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Returning true keeps the key from the line edit, so the search on Enter is left
                // to whoever handles wordEntered.
                Q_EMIT wordEntered();
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            // The double-click is not consumed, so the line edit still handles it as it normally
            // would after the search runs.
            SeLiWdKensaku();
        }
    }
    return QFrame::eventFilter(o, e);
}
