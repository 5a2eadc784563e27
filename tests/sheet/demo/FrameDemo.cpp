// A window with one sheet editor frame over a sample data set, for looking at the tree and grid:
//   sheet_frame_demo <sample folder, e.g. build/bin/食材T> [node]
#include "base/DataFiles.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"
#include "sheet/TreeVFm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Requests for the ＭＳ ゴシック family fall back to IPAGothic, and the application default becomes
// IPAPGothic at 10 points.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitution(u"ＭＳ ゴシック"_s, u"IPAGothic"_s);
    app.setFont(QFont(u"IPAPGothic"_s, 10));
    // With no arguments the sample folder is 食材T, relative to the working directory, and node 2 is
    // selected; a node argument that is not a number gives 0.
    const QString sample = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"食材T"_s;
    const int node = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2;
    // Only the plain files of the sample folder are copied, into text/ of a temporary folder that
    // is removed when program goes out of scope at the end of main; subfolders are skipped.
    QTemporaryDir program;
    QDir(program.path()).mkdir(u"text"_s);
    for (const QString& f : QDir(sample).entryList(QDir::Files))
        QFile::copy(sample + u'/' + f, program.path() + u"/text/"_s + f);
    // The order matters: the program folder is set first, the data file paths are resolved from
    // it, and only then are the basic info and the category tree read.
    SetProgramDir(program.path());
    ResolveDataFiles();
    ReadBasicInfo();
    LoadCategoryTree(CategoryTree);

    TInpSgFm frame;
    GridModel& g = frame.SGridEx1->grid();
    const QStringList captions{u"No"_s, u"Ck"_s, u"品目名"_s, u"ﾖﾐ"_s, u"分類"_s, u"単位"_s, u"規格"_s,
                               u"単価"_s, u"発注点"_s, u"発注量"_s, u"在庫"_s, u"取引先A"_s, u"取引先B"_s, u"備考"_s};
    // The column count comes from the caption list, and widths needs at least as many entries
    // because the loop indexes both with the same c.
    g.setColCount(int(captions.size()));
    g.setFixedCols(1);
    const int widths[] = {36, 26, 120, 80, 80, 40, 60, 56, 48, 48, 48, 80, 80, 100};
    for (int c = 0; c < captions.size(); ++c) {
        g.GridColumns()[c].setCaption(captions.at(c));
        g.setColWidths(c, widths[c]);
    }
    frame.TNewMakeBtn->show();
    frame.TEditNewBtn->show();
    frame.TEditBtn->show();
    frame.TTreeVFm1->BunruiTv->fCutColor = QColor(244, 168, 180);
    frame.FmCreate(u"TVtMasF"_s, SheetKind::ItemMaster, 3, false);
    frame.resize(1100, 620);
    frame.setWindowTitle(u"品目マスタ－"_s);
    frame.show();
    frame.FmActivate();
    frame.LoadSGrid(MasterFile, true);
    frame.StatusBarFNameSet(MasterFile);
    frame.BunruiTvSelectNewIndex(0, true);
    frame.TTreeVFm1->BunruiTv->ShowLevel(3);
    frame.BunruiTvSelectIdx(node);
    return app.exec();
}
