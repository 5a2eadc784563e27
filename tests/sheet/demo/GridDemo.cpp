// A small window with four striped grids, one per edit mode, for looking at the drawing rules:
// row editing, cell editing (with the ellipsis button), input moving right (the row highlighted, the
// editor open) and input moving down (the column highlighted, a combo control with its list open).
#include "sheet/CheckBoxCell.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"
#include "controls/ComboBoxKw.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Builds one seven-column grid filled with sample rows and returns it; the combo box attached to
// column 3 comes back through comboOut so the caller can open its list later.
TSGridEx* MakeGrid(QWidget* parent, TComboBoxKw** comboOut)
{
    auto* grid = new TSGridEx(parent);
    GridModel& g = grid->grid();
    g.setColCount(7);
    const QStringList captions{QStringLiteral("No"), QStringLiteral("Ck"), QStringLiteral(u"品名"),
                               QStringLiteral(u"分類"), QStringLiteral(u"単価"), QStringLiteral(u"数量"),
                               QStringLiteral(u"発注分類")};
    const int widths[] = {34, 24, 110, 70, 56, 50, 96};
    for (int c = 0; c < 7; ++c) {
        g.GridColumns()[c].setCaption(captions.at(c));
        g.GridColumns()[c].setFixAlignment(taCenter);
        g.setColWidths(c, widths[c]);
    }
    // Column 0's fixed alignment overrides the centred one the loop gave every column.
    g.GridColumns()[0].setFixAlignment(taRightJustify);
    g.GridColumns()[1].setInplKind(ikCheckBox);
    g.GridColumns()[3].setInplKind(ikComboBox);
    g.GridColumns()[3].setAlignment(taCenter);
    for (int c : {4, 5}) {
        g.GridColumns()[c].setDataType(dtInteger);
        g.GridColumns()[c].setAlignment(taRightJustify);
    }
    g.GridColumns()[4].setDisplayMask(QStringLiteral("#,##0"));
    QFont navy = g.GridColumns()[5].Font();
    navy.setBold(true);
    g.GridColumns()[5].setFont(navy);
    g.GridColumns()[6].setInplKind(ikELip);
    g.setGridStyle(gsStriped);
    g.setStripeColor(QColor(240, 248, 255));
    const QStringList rows{
        QStringLiteral(u"1,人参,野菜,1200,3,野菜,"), QStringLiteral(u"0,玉葱,野菜,850,12,"),
        QStringLiteral(u",牛乳,乳製品,2380,6,乳製品,"), QStringLiteral(u"1,鶏もも肉,肉類,15800,2,"),
        QStringLiteral(u"0,米,穀類,4200,1,穀類,"), QStringLiteral(u",バター,乳製品,640,8,"),
        QStringLiteral(u"1,キャベツ,野菜,198,15,"),
    };
    // Seven comma-text lines fill the first rows; raising the row count to 12 afterwards leaves
    // five rows below them with no data.
    ListToGrid(g, rows);
    g.setRowCount(12);
    NumberRows(g);
    auto* check = new TCheckBoxCell;
    check->setCheckColor(Qt::red);
    check->setColor(QColor(255, 225, 255));
    auto* combo = new TComboBoxKw;
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems({QStringLiteral(u"野菜"), QStringLiteral(u"肉類"), QStringLiteral(u"乳製品"), QStringLiteral(u"穀類")});
    // The check box and the combo go to columns 1 and 3, the columns whose in-place kinds were set
    // to ikCheckBox and ikComboBox above.
    g.GridCtrls().AddControl(1, -1, check, QStringLiteral("0"));
    g.GridCtrls().AddControl(3, -1, combo, QString());
    *comboOut = combo;
    grid->setMinimumSize(470, 270);
    return grid;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    QApplication::setFont(f);

    QWidget window;
    window.setWindowTitle(QStringLiteral(u"TSGridEx"));
    auto* layout = new QGridLayout(&window);
    TSGridEx* grids[4];
    TComboBoxKw* combos[4];
    // Grid m goes to layout row m / 2 and column m % 2, so the four grids fill a 2 × 2 square; for
    // example m = 3 lands at row 1, column 1, bottom right.
    for (int m = 0; m < 4; ++m) {
        auto* box = new QWidget(&window);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        grids[m] = MakeGrid(box, &combos[m]);
        auto* label = new QLabel(box);
        v->addWidget(label);
        v->addWidget(grids[m]);
        layout->addWidget(box, m / 2, m % 2);
        GridModel& g = grids[m]->grid();
        // The cast uses the loop index as the mode value, so each of the four grids shows a
        // different mode.
        g.SetEditMode(GridEditMode(m));   // one grid per mode
        // Each mode gets a current cell or selection that makes its highlighting visible: an
        // extension from (2, 3) to (2, 4) in mode 0, a block from (4, 4) to (6, 6) in mode 1, a
        // single current cell in modes 2 and 3.
        switch (m) {
        case 0:
            g.setCurrent(2, 3);
            g.extendTo(2, 4);
            break;
        case 1:
            g.setSelection({4, 4, 6, 6});
            break;
        case 2:
            g.setCurrent(5, 5);
            break;
        case 3:
            g.setCurrent(3, 2);
            break;
        }
        label->setText(QStringLiteral("%1: %2").arg(m).arg(g.EditModeText()));
    }
    window.resize(1000, 640);
    window.show();
    // Half a second after the window is shown, the last grid gets focus and its combo opens its
    // list; grids and combos are captured by reference and stay valid because they live in main
    // until exec returns.
    QTimer::singleShot(500, [&] {
        grids[3]->setFocus();
        combos[3]->showPopup();
    });
    // An optional first argument is a run time in seconds, so 5 quits after 5000 ms; a value that
    // is not a number becomes 0 and quits as soon as the event loop runs.
    if (argc > 1)
        QTimer::singleShot(QString::fromLocal8Bit(argv[1]).toInt() * 1000, &app, &QApplication::quit);
    return app.exec();
}
