/*
 * Shows a stock summary as a dialog. The constructor builds a top bar, a six-column grid, a status
 * label and a copy menu, then restores the window placement, column choice and print orientation
 * from the settings section. FormInit fills the grid from the table made by MakeStockReport and
 * copies its company, caption, month and total into the bar. The first show runs FormActivate,
 * which restores the background colour and column widths. The destructor writes the settings back,
 * but the colour and widths only after that first activation. Printing and the clipboard copy read
 * the grid together with the stored table.
 */
#include "stocktake/VtReportF.h"

#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "controls/CuteButton.h"
#include "controls/VColor.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"
#include "data/TreeModel.h"
#include "dialogs/FormChFm.h"
#include "print/PrintSettings.h"
#include "print/TablePrint.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"
#include "sheet/SheetRowOps.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The settings group, also used as the dialog's object name and as the key for the colour frame
// and the print orientation.
const QString Section = QStringLiteral("VtReportF");
// Bitmask of the columns the clipboard copy takes. It defaults to 0, is read in the constructor
// and is written back by FormDestroy.
const Setting<int> KeyColumnBits{Section, QStringLiteral("SgKSelV"), 0};
const Setting<QString> KeyWidths{Section, QStringLiteral("SGridEx1"), QString()};

// Captions and Widths are indexed by the same column number, so both need at least as many entries
// as the grid has columns. Index 0 is the fixed row-number column.
const QStringList Captions = {QStringLiteral("No"), QStringLiteral(u"品目分類"), QStringLiteral(u"品目数"),
                              QStringLiteral(u"在庫数"), QStringLiteral(u"在庫金額"), QStringLiteral(u"備考")};
const QList<int> Widths = {40, 236, 58, 71, 79, 279};
constexpr int RemarkColumn = 5;

void SetUpReportGrid(GridModel& g)
{
    // The column count comes from Captions, so adding a caption also needs a width in Widths.
    g.setColCount(int(Captions.size()));
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setGridStyle(gsStriped);
    g.setStripeColor(QColor(0xDF, 0xEF, 0xFF));
    g.setDefaultRowHeight(20);
    g.setGridInpCol(-1);
    QFont outline(QStringLiteral(u"ＭＳ ゴシック"));
    outline.setPointSize(10);
    for (int c = 0; c < g.ColCount(); ++c) {
        TGridColumn& col = g.GridColumns()[c];
        col.setCaption(Captions[c]);
        col.setFixAlignment(taCenter);
        // Columns 2 to 4, the count, quantity and amount, are right-justified; the others are
        // left-justified.
        col.setAlignment(c >= 2 && c <= 4 ? taRightJustify : taLeftJustify);
        // Only the remarks column accepts typing.
        col.setCanEdit(c == RemarkColumn);
        if (c == 1)
            col.setFont(outline);
        g.setColWidths(c, Widths[c]);
    }
    g.SetEditType(GridEditType::RowSelect);
}

} // namespace

TVtReportF::TVtReportF(QWidget* parent) : QDialog(parent)
{
    setObjectName(Section);
    setWindowTitle(QStringLiteral(u"在庫集計表"));
    setAutoFillBackground(true);

    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    CompLb = new QLabel(this);
    CompLb->setObjectName(QStringLiteral("CompLb"));
    QFont big = CompLb->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    CompLb->setFont(big);
    tanaTukiCBox = new QComboBox(this);
    tanaTukiCBox->setObjectName(QStringLiteral("tanaTukiCBox"));
    tanaTukiCBox->setEditable(true);
    tanaTukiCBox->addItems(MonthItems());
    LbGoukei2 = new QLabel(this);
    LbGoukei2->setObjectName(QStringLiteral("LbGoukei2"));
    LbGoukei2->setFont(big);
    LbGoukei2->setMinimumWidth(110);
    LbGoukei2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PrintBtn = new TCuteButton(QStringLiteral(u"印刷"), this);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    PrintBtn->setFixedSize(75, 25);
    PrintBtn->setHotColor(QColor(255, 128, 64));
    TFormChFm1 = new TFormChFm(this);
    TFormChFm1->SaveBtn->hide();
    TFormChFm1->setHelpTopic(QStringLiteral("HLP000072"));
    bar->addWidget(CompLb);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral(u"棚卸月"), this));
    bar->addWidget(tanaTukiCBox);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral(u"合計"), this));
    bar->addWidget(LbGoukei2);
    bar->addWidget(PrintBtn);
    bar->addStretch(1);
    bar->addWidget(TFormChFm1);
    lay->addLayout(bar);

    SGridEx1 = new TSGridEx(this);
    SGridEx1->setObjectName(QStringLiteral("SGridEx1"));
    SetUpReportGrid(SGridEx1->grid());
    lay->addWidget(SGridEx1, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    lay->addWidget(StatusBar1);

    PopupMenu1 = new QMenu(this);
    // Copy to the clipboard, which goes through N1Click and the stored column choice.
    PopupMenu1->addAction(QStringLiteral(u"クリップボ－ドへｺﾋﾟ-"), this, [this] { N1Click(); });
    SGridEx1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SGridEx1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(SGridEx1->viewport()->mapToGlobal(p)); });

    connect(PrintBtn, &TCuteButton::clicked, this, [this] { PrintBtnClick(); });
    connect(TFormChFm1, &TFormChFm::colorClicked, this, [this] { TFormChFm1BkColorCgBtnClick(); });
    connect(TFormChFm1, &TFormChFm::screenCopyClicked, this, [this] { ScreenCopyPrint(this); });

    // Creation: placement and the column choice.
    place_ = new TWinPlace(this);
    // The placement is restored before the resize below, so a restored size smaller than 800×600
    // is raised per side; for example 700×650 becomes 800×650.
    place_->RestorePlacement();
    columnBits_ = KeyColumnBits.read();
    // Read here and again in FormActivate.
    orientation_ = ReadPrintOrientation(Section);
    resize(std::max(width(), 800), std::max(height(), 600));
}

TVtReportF::~TVtReportF()
{
    // The settings are written when the dialog object goes, for example when StockReportShow
    // returns.
    FormDestroy();
}

void TVtReportF::FormInit(const TreeModel& tree, const QStringList& rows, const QString& total,
                          const QString& month, int kind)
{
    // The table is kept so DenPrin can use its marked and red-line rows.
    table_ = MakeStockReport(tree, rows, kind, total, month);
    GridModel& g = SGridEx1->grid();
    g.beginBulk();
    // One row for the header plus one spare row. For example, 10 table rows give 12 grid rows: the
    // header at 0, data at 1–10 and row 11 with no data.
    g.setRowCount(int(table_.cells.size()) + 2);
    ClearGrid(g);
    // The captions are written again after the clear.
    for (int c = 0; c < g.ColCount(); ++c)
        g.setCells(c, 0, Captions[c]);
    for (int i = 0; i < table_.cells.size(); ++i)
        for (int c = 0; c < table_.cells[i].size(); ++c)
            g.setCells(c + 1, i + 1, table_.cells[i][c]);
    NumberRows(g);
    g.endBulk();
    CompLb->setText(table_.company);
    setWindowTitle(table_.caption);
    tanaTukiCBox->setCurrentText(table_.month);
    LbGoukei2->setText(table_.total);
}

void TVtReportF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // activated_ limits FormActivate to the first show, and it also decides what FormDestroy
    // saves.
    if (!activated_)
        FormActivate();
}

void TVtReportF::FormActivate()
{
    activated_ = true;
    // A negative result from FrameInit leaves the palette unchanged; see applyColor.
    applyColor(TFormChFm1->FrameInit(Section));
    // The saved widths replace the Widths defaults set in the constructor.
    LoadColumnWidths(KeyWidths, SGridEx1->grid());
    for (int c = 0; c < SGridEx1->grid().ColCount(); ++c)
        SGridEx1->grid().setCells(c, 0, Captions[c]);
    orientation_ = ReadPrintOrientation(Section);
    SGridEx1->setFocus();
    // Points at row 1, the first data row below the header.
    PointAt(SGridEx1, 1);
}

void TVtReportF::FormDestroy()
{
    // The writes below happen while this batch object is alive.
    SettingsBatch batch;
    place_->SavePlacement();
    KeyColumnBits.write(columnBits_);
    // A dialog that was never shown does not overwrite the saved colour or widths with the
    // constructor's defaults.
    if (activated_) {
        TFormChFm1->FrameClose(Section);
        SaveColumnWidths(KeyWidths, SGridEx1->grid());
    }
    WritePrintOrientation(Section, orientation_);
}

void TVtReportF::applyColor(int color)
{
    // Negative means no colour was chosen.
    if (color < 0)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TColorToQColor(color));
    setPalette(pal);
}

void TVtReportF::TFormChFm1BkColorCgBtnClick()
{
    applyColor(TFormChFm1->BkColorChnge());
}

bool TVtReportF::DenPrin()
{
    GridModel& g = SGridEx1->grid();
    // Commits the edit so a remark still being typed reaches the printout.
    g.CommitEdit();
    const int n = LastUsedRow(g);
    TablePrintOptions o;
    // Row 0 is the header, so the count is the last used row plus one. With rowsPerPage the same,
    // for example last used row 10, all 11 rows go on a single page.
    o.rowCount = n + 1;
    o.rowsPerPage = n + 1;
    // The stored flag 1 means landscape; any other value means portrait.
    o.orientation = orientation_ == 1 ? PrintOrientation::Landscape : PrintOrientation::Portrait;
    o.markedRows = table_.markedRows;
    o.redLineRows = table_.redLineRows;
    o.title = QStringLiteral(u" %1  　  %2").arg(windowTitle(), tanaTukiCBox->currentText());
    o.subtitle = CompLb->text();
    o.organisation = CompLb->text();
    o.totalLine = QStringLiteral(u"合計 %1").arg(LbGoukei2->text());
    o.dateLine = QStringLiteral(u"作成日 %1").arg(CurrentDateTime().date().toString(QStringLiteral("yyyy/MM/dd")));
    // Every column on the one page, whatever part of the grid the window shows.
    return TablePrint(GridPrintSource(g), o);
}

void TVtReportF::PrintBtnClick()
{
    // DenPrin runs only when PrintSetupAsk returns true. PrintSetupAsk is given orientation_,
    // which DenPrin then reads.
    if (PrintSetupAsk(orientation_, this))
        DenPrin();
}

void TVtReportF::N1Click()
{
    CopyChosenColumns(SGridEx1->grid(), columnBits_);
}

bool StockReportShow(const TreeModel& tree, const QStringList& rows, int kind, const QString& total,
                     const QString& month)
{
    // A stack object, so its destructor saves the settings as soon as the modal run ends.
    TVtReportF form(QApplication::activeWindow());
    form.FormInit(tree, rows, total, month, kind);
    return form.exec() == QDialog::Accepted;
}
