// Prints a sample table and an outline into PDF files for looking at: print_demo <folder>.
#include "data/TreeModel.h"
#include "print/Printer.h"
#include "print/TablePrint.h"
#include "print/TreeOutlinePrint.h"
#include "sheet/GridModel.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without a folder argument, the PDFs are written to the current directory.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    GridModel g;
    g.setColCount(6);
    // The loop below fills rows 1 to 59 and leaves row 0 unset.
    g.setRowCount(60);
    g.setGridStyle(gsStriped);
    const QStringList caps = {QStringLiteral("No"), QStringLiteral(u"品名"), QStringLiteral(u"規格"),
                              QStringLiteral(u"単位"), QStringLiteral(u"数量"), QStringLiteral(u"金額")};
    const QList<int> widths = {30, 160, 100, 40, 60, 80};
    for (int c = 0; c < 6; ++c) {
        g.GridColumns()[c].setCaption(caps[c]);
        g.GridColumns()[c].setFixAlignment(taCenter);
        g.setColWidths(c, widths[c]);
    }
    g.GridColumns()[0].setAlignment(taRightJustify);
    g.GridColumns()[4].setAlignment(taRightJustify);
    g.GridColumns()[5].setAlignment(taRightJustify);
    for (int r = 1; r < 60; ++r) {
        g.setCells(0, r, QString::number(r));
        g.setCells(1, r, QStringLiteral(u"キャベツ%1").arg(r));
        g.setCells(2, r, QStringLiteral(u"1玉"));
        g.setCells(3, r, QStringLiteral(u"個"));
        g.setCells(4, r, QString::number(r * 3));
        // %L1 formats with the locale's digit grouping. For example, row 2 gives 2468, shown as
        // 2,468 in an English locale.
        g.setCells(5, r, QStringLiteral("%L1").arg(r * 1234));
    }
    TablePrintOptions o;
    o.title = QStringLiteral(u"棚卸表");
    o.subtitle = QStringLiteral(u"食材部　野菜");
    o.dateLine = QStringLiteral(u"実施日 2026/12/01");
    o.totalLine = QStringLiteral(u"合計 1,234,567円");
    o.organisation = QStringLiteral(u"ストックル食堂　厨房");
    o.rowsPerPage = 40;
    // Row 10 is marked for a red line so the sample shows that option.
    o.redLineRows = {10};
    // Each print goes to the file set just before it, so the output file is switched between the
    // two prints.
    SetPrintOutputFile(dir + QStringLiteral("/table.pdf"));
    TablePrint(GridPrintSource(g), o);
    TreeModel t;
    t.append(QStringLiteral(u"食品"), 0);
    t.append(QStringLiteral(u"野菜"), 1);
    t.append(QStringLiteral(u"肉"), 1);
    t.append(QStringLiteral(u"資材"), 0);
    SetPrintOutputFile(dir + QStringLiteral("/outline.pdf"));
    TreeOutlinePrint(t, QStringLiteral(u"分類"), 15, 4);
    return 0;
}
