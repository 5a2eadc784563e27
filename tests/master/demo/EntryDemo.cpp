// Shows the item entry dialog with one row of the kitchen sample, for looking at it. With the
// argument "grid" it shows the item master grid in input mode instead. What was entered is printed
// when the window closes, so typing through a real input method can be checked.
#include "master/MasterColumns.h"
#include "master/VtananewF.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic")});
    QTextStream out(stdout);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("grid")) {
        TSGridEx grid;
        GridModel& g = grid.grid();
        SetUpMasterGrid(g);
        g.setRowCount(8);
        NumberRows(g);
        grid.resize(900, 240);
        grid.show();
        g.SetEditMode(GridEditMode::InputRight);
        g.setCurrent(2, 1);
        const int rc = app.exec();
        g.CommitEdit();
        for (int r = 1; r < g.RowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < g.ColCount(); ++c)
                cells << g.Cells(c, r);
            out << cells.join(u'|') << Qt::endl;
        }
        return rc;
    }
    TVtananewF form;
    form.InpHyouFmInit1(QStringLiteral(u"編　集"), MasterCaptionText(), QStringLiteral(u"野菜,肉類,魚介類"),
                        QStringLiteral(u"個,kg,本"), QStringLiteral(u"八百屋,青果市場"));
    form.DataSet(QStringLiteral(u"編　集"),
                 QStringLiteral(u"7,1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,1玉,150,5,10,3,八百屋,青果市場,春キャベツ"));
    form.show();
    const int rc = app.exec();
    out << form.DataGet() << Qt::endl;
    return rc;
}
