// Shows the basic information screen on a small kitchen data set, for looking at it. With the
// arguments "print FILE.pdf" it prints the basic information sheet and the partner table into that file.
#include "baseinfo/VtSysF.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "print/Printer.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitutions(u"ＭＳ ゴシック"_s, {u"IPAGothic"_s});
    QFont::insertSubstitutions(u"ＭＳ Ｐゴシック"_s, {u"IPAPGothic"_s});
    TanaBase.Company = {false, u"山の上食堂"_s, u"03-1111-2222"_s, u"03-1111-2223"_s, {}, {}};
    TanaBase.Department = {false, u"厨房"_s, u"03-1234-5678"_s, u"03-1234-5679"_s, {}, {}};
    TanaBase.Managers = u"森田一郎,川村次郎"_s;
    TanaBase.Units = u"個,本,袋,缶,箱,㎏"_s;
    TanaBase.ReportName = u"棚卸報告書"_s;
    TanaBase.OrderQtyFormat = u"6.1f"_s;
    TanaBase.PrintRows = {TPrintRows{40, 28}, TPrintRows{36, 24}, TPrintRows{30, 20}};
    PartnerLines = {u"\"  1\",1,八百屋,03-0000-0001,03-0000-0011,yao@example.jp,\"野菜,果物,\""_s,
                    u"\"  2\",0,\"肉屋 本店\",03-0000-0002,,,\"肉,\""_s,
                    u"\"  3\",1,乾物屋,,03-0000-0003,,"_s};
    ReadTreeLines(CategoryTree, {u"全体"_s, u"\t野菜"_s, u"\t\t葉物"_s, u"\t\t根菜"_s, u"\t果物"_s, u"\t肉"_s,
                                 u"\t調味料"_s});
    RefreshCategoryLists(CategoryTree);
    TVtSysF screen;
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == u"print"_s) {
        SetPrintOutputFile(QString::fromLocal8Bit(argv[2]));
        PrintJob job;
        screen.rules().TanaJyouhouPrn();
        screen.rules().TorihikiJPrin();
        return 0;
    }
    screen.show();
    return app.exec();
}
