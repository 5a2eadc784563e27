// The clipboard data assignment dialog over a few columns and a first clipboard line, with two
// assignments made, for looking at it.
#include "dialogs/PselDataSetF.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TPselDataSetF d;
    d.setup(QStringLiteral(u"品目マスタ－"),
            {QStringLiteral("No"), QStringLiteral(u"棚卸Ck"), QStringLiteral(u"品目名"), QStringLiteral(u"読み"),
             QStringLiteral(u"分類"), QStringLiteral(u"単位"), QStringLiteral(u"単価")},
            {QStringLiteral(u"000･白菜"), QStringLiteral(u"001･ﾊｸｻｲ"), QStringLiteral(u"002･葉物"),
             QStringLiteral(u"003･個"), QStringLiteral(u"004･180")},
            24);
    d.SgTo->setCurrentCell(2, 2);
    d.BitBtn1->click();
    d.BitBtn1->click();
    d.show();
    return app.exec();
}
