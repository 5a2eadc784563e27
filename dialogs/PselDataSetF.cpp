/*
 * A clipboard-column assignment dialog. The left table SgTo lists the target grid columns as a
 * number, a heading and the assigned source. The right table SgFrom lists the source entries. The
 * ← button and a double-click on a source both call SgFrom2SgToDSet. That call copies the current
 * source into the current target's third column and then moves both selections down. ⇇ repeats
 * that step for the remaining sources, while Clear and All Clear empty assignments.
 * RunDataSetDialog fills the dialog through setup, runs exec(), and returns Assignments()
 * whichever button closed it.
 */
#include "dialogs/PselDataSetF.h"

#include "controls/ModalResult.h"
#include "controls/VColor.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int ListRowHeight = 24;

// A bold list font, 15 pixels high. Qt substitutes a font if the named family is absent.
QFont ListFont(const QFont& base)
{
    QFont f = base;
    f.setFamily(QStringLiteral(u"ＭＳ Ｐゴシック"));
    f.setPixelSize(15);
    f.setBold(true);
    return f;
}

// Builds a read-only table with one column per entry in widths and no row header. Rows are fixed
// at 24 pixels, and selection is one whole row at a time.
QTableWidget* MakeList(QWidget* parent, const QString& name, const QList<int>& widths, const QColor& fixed)
{
    auto* t = new QTableWidget(0, int(widths.size()), parent);
    t->setObjectName(name);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(ListRowHeight);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setFixedHeight(ListRowHeight);
    t->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < widths.size(); ++c)
        t->setColumnWidth(c, widths.at(c));
    // The last column takes the remaining width, so its given width acts as a minimum.
    t->horizontalHeader()->setStretchLastSection(true);
    t->setFont(ListFont(t->font()));
    t->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }")
                                             .arg(fixed.name()));
    return t;
}

// The default colour is invalid, so cells made without a colour keep the table's background.
QTableWidgetItem* Cell(const QString& text, const QColor& background = {})
{
    auto* item = new QTableWidgetItem(text);
    if (background.isValid())
        item->setBackground(background);
    return item;
}

// Rows out of range, including any row of an empty table, are ignored. The current cell goes to
// the last column, but callers only read currentRow.
void SelectRow(QTableWidget* t, int row)
{
    if (row >= 0 && row < t->rowCount())
        t->setCurrentCell(row, t->columnCount() - 1);
}
}  // namespace

TPselDataSetF::TPselDataSetF(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PselDataSetF"));
    setWindowTitle(QStringLiteral(u"デ－タの代入セット"));
    const QColor window(169, 211, 211);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, window);
    setPalette(pal);
    setAutoFillBackground(true);

    SgTo = MakeList(this, QStringLiteral("SgTo"), {40, 107, 132}, window);
    SgTo->setHorizontalHeaderLabels({QStringLiteral("No"), QString(), QStringLiteral(u"転送先項目")});
    // The minimum width is 303: the three column widths plus 24.
    SgTo->setMinimumWidth(40 + 107 + 132 + 24);
    SgFrom = MakeList(this, QStringLiteral("SgFrom"), {156}, QColor(244, 244, 255));
    SgFrom->setHorizontalHeaderLabels({QStringLiteral(u"転送元項目")});
    SgFrom->setMinimumWidth(156 + 24);

    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setReadOnly(true);
    LabeledEdit1->setAlignment(Qt::AlignRight);
    LabeledEdit1->setMaximumWidth(80);

    BitBtn1 = new QPushButton(QStringLiteral(u"←"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral(u"選択中の項目ﾃﾞ-ﾀを、品目マスタ－項目に"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral(u"⇇"));
    SpeedButton1->setToolTip(QStringLiteral(u"こんな事は、無いけれど"));
    ClearBtn = new QPushButton(QStringLiteral("Clear"), this);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    ClearBtn->setToolTip(QStringLiteral("Clear"));
    AllClearBtn = new QPushButton(QStringLiteral("All Clear"), this);
    AllClearBtn->setObjectName(QStringLiteral("AllClearBtn"));
    AllClearBtn->setToolTip(QStringLiteral(u"やり直し"));
    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn3 = new QPushButton(QStringLiteral(u"中止"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(
        QStringLiteral(u"　　ｸﾘｯﾎﾞ-ﾄﾞのデ－タと、貼り付け先項目を合わせます。（ｸﾘｯﾌﾟﾎﾞ-ﾄﾞデ－タ項目のﾀﾞﾌﾞﾙｸﾘｯｸ）"),
        StatusBar1));

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(BitBtn1);
    middle->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
    middle->addSpacing(12);
    middle->addWidget(ClearBtn);
    middle->addWidget(AllClearBtn);
    middle->addStretch();

    auto* count = new QHBoxLayout;
    auto* countLabel = new QLabel(QStringLiteral(u"転送元行数"), this);
    countLabel->setBuddy(LabeledEdit1);
    count->addWidget(countLabel);
    count->addWidget(LabeledEdit1);
    count->addStretch();
    count->addWidget(BitBtn2);
    count->addWidget(BitBtn3);

    auto* lists = new QHBoxLayout;
    lists->addWidget(SgTo, 3);
    lists->addLayout(middle);
    lists->addWidget(SgFrom, 2);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(8, 8, 8, 0);
    all->addLayout(lists, 1);
    all->addLayout(count);
    all->addWidget(StatusBar1);
    resize(620, 440);

    connect(SgFrom, &QTableWidget::cellDoubleClicked, this, [this] { SgFromDblClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SgFrom2SgToDSet(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
    connect(AllClearBtn, &QPushButton::clicked, this, [this] { AllClearBtnClick(); });
    // OK ends with ModalOk and 中止 with ModalAbort. RunDataSetDialog treats only ModalOk as
    // success.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalOk); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(ModalAbort); });
}

void TPselDataSetF::setup(const QString& title, const QStringList& targets, const QStringList& sources,
                          int lineCount)
{
    // This is the same colour as the window; it shades the number and heading columns.
    const QColor fixed(169, 211, 211);
    // The title becomes the heading of column 1, which the constructor left blank.
    SgTo->setHorizontalHeaderItem(1, new QTableWidgetItem(title));
    SgTo->setRowCount(int(targets.size()));
    for (int i = 0; i < targets.size(); ++i) {
        SgTo->setItem(i, 0, Cell(QString::number(i + 1), fixed));
        SgTo->setItem(i, 1, Cell(targets.at(i), fixed));
        // Every row gets an empty item in column 2, so the assignment and clear code can set text
        // on it without creating one.
        SgTo->setItem(i, 2, Cell(QString()));
    }
    SgFrom->setRowCount(int(sources.size()));
    for (int i = 0; i < sources.size(); ++i)
        SgFrom->setItem(i, 0, Cell(sources.at(i)));
    // Right-aligned in four characters, so 12 shows as "  12".
    LabeledEdit1->setText(QString::asprintf("%4d", lineCount));
    SelectRow(SgTo, 0);
    SelectRow(SgFrom, 0);
}

QString TPselDataSetF::Assignment(int i) const
{
    const QTableWidgetItem* item = SgTo->item(i, 2);
    // A missing item, for example for a row out of range, reads as empty.
    return item ? item->text() : QString();
}

QStringList TPselDataSetF::Assignments() const
{
    QStringList out;
    for (int i = 0; i < SgTo->rowCount(); ++i)
        out << Assignment(i);
    return out;
}

void TPselDataSetF::SgFrom2SgToDSet()
{
    // Nothing happens unless both tables have a current row.
    const int to = SgTo->currentRow(), from = SgFrom->currentRow();
    if (to < 0 || from < 0)
        return;
    SgTo->item(to, 2)->setText(SgFrom->item(from, 0)->text());
    // Each selection stops on its last row. With 5 targets and to = 4, min(5, 4) keeps the
    // selection on row 4.
    SelectRow(SgTo, std::min(to + 1, SgTo->rowCount() - 1));
    SelectRow(SgFrom, std::min(from + 1, SgFrom->rowCount() - 1));
}

void TPselDataSetF::SgFromDblClick()
{
    SgFrom2SgToDSet();
    // After the copy, the current source is already the next one.
    const int from = SgFrom->currentRow();
    if (from < 0)
        return;
    // The pointer follows the source the next double-click will take.
    const QRect r = SgFrom->visualItemRect(SgFrom->item(from, 0));
    // The cell rectangle is in viewport coordinates, so it is mapped to screen coordinates before
    // the pointer moves.
    PointAtXY(SgFrom->viewport()->mapToGlobal(r.center()));
}

void TPselDataSetF::SpeedButton1Click()
{
    // The remaining sources go to the following targets in order.
    const int from = SgFrom->currentRow();
    if (from < 0)
        return;
    // The loop runs rowCount - from times, and each call takes the current source and advances.
    // Both selections stop on their last rows. If the targets run out first, the remaining sources
    // are written one after another into the last target. If the sources run out first, the
    // remaining calls copy the last source into the following targets.
    for (int i = from; i < SgFrom->rowCount(); ++i)
        SgFrom2SgToDSet();
}

void TPselDataSetF::ClearBtnClick()
{
    // With no current row, item(-1, 2) is null and nothing is cleared.
    if (QTableWidgetItem* item = SgTo->item(SgTo->currentRow(), 2))
        item->setText(QString());
}

void TPselDataSetF::AllClearBtnClick()
{
    for (int i = 0; i < SgTo->rowCount(); ++i)
        SgTo->item(i, 2)->setText(QString());
    // After a full clear, both lists start again from their first rows.
    SelectRow(SgTo, 0);
    SelectRow(SgFrom, 0);
}

Answer RunDataSetDialog(const Question& q)
{
    TPselDataSetF dialog(q.parent);
    dialog.setup(q.title, q.lines, q.extra.value(QStringLiteral("sources")).toStringList(),
                 q.extra.value(QStringLiteral("lineCount")).toInt());
    const int result = dialog.exec();
    Answer a;
    // Button 1 covers 中止 and any other close. value is filled even then, so callers must check
    // button.
    a.button = result == ModalOk ? 0 : 1;
    a.value = dialog.Assignments();
    return a;
}
