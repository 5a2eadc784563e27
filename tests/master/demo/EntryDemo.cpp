// Shows the item entry dialog with one row of the kitchen sample, for looking at it.
#include "master/MasterColumns.h"
#include "master/VtananewF.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic")});
    TVtananewF form;
    form.InpHyouFmInit1(QStringLiteral(u"編　集"), MasterCaptionText(), QStringLiteral(u"野菜,肉類,魚介類"),
                        QStringLiteral(u"個,kg,本"), QStringLiteral(u"八百屋,青果市場"));
    form.DataSet(QStringLiteral(u"編　集"),
                 QStringLiteral(u"7,1,キャベツ,ｷｬﾍﾞﾂ,野菜,個,1玉,150,5,10,3,八百屋,青果市場,春キャベツ"));
    form.show();
    return app.exec();
}
