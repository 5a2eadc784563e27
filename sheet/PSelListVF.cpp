/*
 * Builds and runs the stock confirmation list. ConfirmStockList packs the lines, the status text
 * and the mode into a Question and asks it. RegisterStockListDialog lets the real driver answer
 * that question with RunConfirmStockList, which builds TPSelListVF, fills its grid and returns the
 * remaining lines on OK. The window-free helpers hold the list's rules: grid setup, filling,
 * reading back, the count text and the question text. The form only wires its buttons to them,
 * committing any open cell edit before it deletes rows or asks.
 */
#include "sheet/PSelListVF.h"

#include "base/TextConv.h"
#include "controls/CuteButton.h"
#include "controls/WidgetRoutines.h"
#include "dialogs/RealDriver.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These extra keys are written by ConfirmStockList and read by RunConfirmStockList; they must
// match on both sides.
const QString KeyStatus = QStringLiteral("status");
const QString KeyMode = QStringLiteral("mode");

// Any mode other than Order, an unknown value included, gets the stocktake captions and question.
bool IsOrder(int mode) { return mode == int(StockListMode::Order); }

} // namespace

bool ConfirmStockList(const QString& status, QStringList& lines, int mode)
{
    Question q;
    q.kind = Kind::ConfirmStockList;
    q.lines = lines;
    q.buttons = QStringList{QStringLiteral(u"はい"), QStringLiteral(u"中止")};
    q.extra.insert(KeyStatus, status);
    q.extra.insert(KeyMode, mode);
    const Answer a = Ask(q);
    const bool ok = a.accepted();
    PlayResult(ok);
    // The caller's lines are replaced only on acceptance; on cancel they stay exactly as passed.
    if (ok)
        lines = a.value.toStringList();
    return ok;
}

void StockListSetup(GridModel& grid, int mode)
{
    // Columns 1 and 3 change with the mode: usage date and order quantity for orders, checked and
    // stock quantity otherwise.
    const QStringList captions = {
        QStringLiteral("No"),
        IsOrder(mode) ? QStringLiteral(u"使用日") : QStringLiteral(u"調査済"),
        QStringLiteral(u"品　名"),
        IsOrder(mode) ? QStringLiteral(u"発注量") : QStringLiteral(u"在庫量"),
        QStringLiteral(u"単位"),
    };
    // One width per caption; the same five numbers size the dialog in the constructor.
    const QList<int> widths = {36, 57, 135, 85, 41};
    grid.setColCount(int(captions.size()));
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setRowCount(StockListMinRows);
    grid.setGridStyle(gsStriped);
    grid.setStripeColor(QColor(0xF0, 0xF0, 0xFF));
    grid.setGridInpCol(-1);
    for (int c = 0; c < grid.ColCount(); ++c) {
        TGridColumn& col = grid.GridColumns()[c];
        col.setCaption(captions[c]);
        col.setFixAlignment(taCenter);
        // Only the quantity column is right-justified; every caption is centred.
        col.setAlignment(c == 3 ? taRightJustify : taLeftJustify);
        grid.setColWidths(c, widths[c]);
        // The captions also fill row 0, which is the fixed caption row.
        grid.setCells(c, 0, captions[c]);
    }
    grid.SetEditType(GridEditType::RowSelect);
}

void StockListFill(GridModel& grid, const QStringList& lines)
{
    CommaListToGrid(grid, lines, StockListMinRows);
}

QStringList StockListLines(GridModel& grid)
{
    QStringList lines;
    GridToCommaList(grid, lines);
    return lines;
}

QString StockListCountText(const GridModel& grid)
{
    // Example: with row 7 as the last used row the label reads "   7".
    return QString::asprintf("%4d", LastUsedRow(grid));
}

QString StockListQuestion(int mode, const QString& countText)
{
    // The label is right-aligned with blanks, and blanks part the lines of a message: the count
    // goes in without them so that its line stays whole.
    const QString count = QStringLiteral(u",選択されている品目は%1件です。").arg(countText.trimmed());
    // Example: a count text of "   7" gives ",選択されている品目は7件です。" in either mode.
    if (IsOrder(mode))
        return QStringLiteral(u"表示中の発注デ－タを在庫に加算します。") + count
               + QStringLiteral(u",,選択品目の発注量を在庫に,加算してよろしいですか？");
    return QStringLiteral(u"表示中の棚卸デ－タを在庫量とします。") + count
           + QStringLiteral(u",,選択品目の棚卸量を在庫量としてよろしいですか？");
}

TPSelListVF::TPSelListVF(int mode, QWidget* parent) : QDialog(parent), mode_(mode)
{
    setObjectName(QStringLiteral("TPSelListVF"));
    setWindowTitle(QStringLiteral(u"確認"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE1, 0xE1, 0xFF));
    setPalette(pal);

    auto* lay = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    LbKensuu = new QLabel(this);
    LbKensuu->setObjectName(QStringLiteral("LbKensuu"));
    QFont bold = LbKensuu->font();
    bold.setBold(true);
    LbKensuu->setFont(bold);
    SpeedButton1 = new TCuteButton(QStringLiteral(u"削除"), this);
    SpeedButton1->setToolTip(QStringLiteral(u"選択行の削除"));
    OkBtn = new TCuteButton(QStringLiteral(u"はい"), this);
    NoBtn = new TCuteButton(QStringLiteral(u"中止"), this);
    tools->addWidget(new QLabel(QStringLiteral(u"件数"), this));
    tools->addWidget(LbKensuu);
    tools->addSpacing(12);
    tools->addWidget(SpeedButton1);
    tools->addStretch(1);
    tools->addWidget(OkBtn);
    tools->addWidget(NoBtn);
    // All three buttons share the hot colour and a fixed 75 by 25 size.
    for (TCuteButton* b : {SpeedButton1, OkBtn, NoBtn}) {
        b->setHotColor(QColor(255, 128, 64), true);
        b->setFixedSize(75, 25);
    }
    lay->addLayout(tools);

    SGridEx1 = new TSGridEx(this);
    SGridEx1->setObjectName(QStringLiteral("SGridEx1"));
    StockListSetup(SGridEx1->grid(), mode);
    lay->addWidget(SGridEx1, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    lay->addWidget(StatusBar1);

    connect(SpeedButton1, &TCuteButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(OkBtn, &TCuteButton::clicked, this, [this] { OkBtnClick(); });
    // Cancel rejects at once, without a second question.
    connect(NoBtn, &TCuteButton::clicked, this, &QDialog::reject);
    // A double-click edits the cell as the extended grid always does.
    resize(36 + 57 + 135 + 85 + 41 + 60, 560);
}

void TPSelListVF::setLines(const QStringList& lines)
{
    // The count label is refreshed after each fill so it always matches the grid.
    StockListFill(SGridEx1->grid(), lines);
    MaxLabelSet();
}

QStringList TPSelListVF::lines() const
{
    return StockListLines(SGridEx1->grid());
}

void TPSelListVF::MaxLabelSet()
{
    LbKensuu->setText(StockListCountText(SGridEx1->grid()));
}

void TPSelListVF::SpeedButton1Click()
{
    // The cell being edited is committed first, so its text is not lost when rows are deleted and
    // recounted.
    SGridEx1->grid().CommitEdit();
    SGridEx1->grid().RowEdit(RowOp::Delete);
    MaxLabelSet();
}

void TPSelListVF::OkBtnClick()
{
    SGridEx1->grid().CommitEdit();
    MaxLabelSet();
    // The dialog closes only on a yes; otherwise it stays open so more rows can be removed.
    if (ConfirmBox(QStringLiteral(u"確認"), StockListQuestion(mode_, LbKensuu->text()), false))
        accept();
}

void TPSelListVF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // OK takes the keyboard focus each time the dialog is shown.
    OkBtn->setFocus();
    PointAt(OkBtn, 1);
}

Answer RunConfirmStockList(const Question& question)
{
    // A missing mode reads as 0, which is treated as stocktake.
    TPSelListVF dlg(question.extra.value(KeyMode).toInt(), question.parent);
    dlg.StatusBar1->setText(question.extra.value(KeyStatus).toString());
    dlg.setLines(question.lines);
    // Cancel answers with button 1 and no value; OK answers with button 0 and the rows left in the
    // grid.
    if (dlg.exec() != QDialog::Accepted)
        return Answer{1, {}, {}};
    return Answer{0, {}, dlg.lines()};
}

void RegisterStockListDialog(RealDriver& driver)
{
    driver.RegisterDialog(Kind::ConfirmStockList, RunConfirmStockList);
}
