#pragma once
// Grids in many drawing states, rendered into images: striped and column colours, the selected and
// focused colours, row select, the input-mode highlight, display masks, the three alignments,
// check-box, ellipsis and control cells, multi-line texts, Japanese and Latin texts longer than
// their cells, fixed rows and columns, column fonts and font colours, a scrolled grid and a
// grid-wide font. Each state is drawn twice: grabbed as the screen draws it, and rendered into an
// RGB32 image (another target format and resolution of the fonts).
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <functional>
#include <utility>
#include <vector>

namespace gridpaint {

struct RenderedState {
    QString name;
    QImage image;
};

inline QFont PixelFont(const QString& family, int px, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Eight columns: No, Ck (check box), 品名, 読み, 数量 (right), 単位 (centre), 日付 (mask), 備考 (ellipsis).
inline void SetUpSheet(TSGridEx& grid)
{
    GridModel& g = grid.grid();
    g.setColCount(8);
    g.setRowCount(40);
    const QStringList captions{QStringLiteral("No"),     QStringLiteral("Ck"),     QStringLiteral(u"品名"),
                               QStringLiteral(u"読み"),  QStringLiteral(u"数量"),  QStringLiteral(u"単位"),
                               QStringLiteral(u"日付"),  QStringLiteral(u"備考")};
    const int widths[] = {34, 24, 110, 70, 60, 44, 80, 90};
    for (int c = 0; c < 8; ++c) {
        g.GridColumns()[c].setCaption(captions.at(c));
        g.setColWidths(c, widths[c]);
    }
    g.GridColumns()[1].setInplKind(ikCheckBox);
    g.GridColumns()[4].setAlignment(taRightJustify);
    g.GridColumns()[4].setDataType(dtInteger);
    g.GridColumns()[5].setAlignment(taCenter);
    g.GridColumns()[6].setDisplayMask(QStringLiteral("0000/00/00"));
    g.GridColumns()[4].setDisplayMask(QStringLiteral("#,##0;-#,##0"));
    g.GridColumns()[7].setInplKind(ikELip);
    NumberRows(g);
    const QStringList names{QStringLiteral(u"キャベツ"), QStringLiteral("Tomato ketchup, large bottle"),
                            QStringLiteral(u"豚肩ロース（スライス）国産 業務用 大容量パック"),
                            QStringLiteral(u"牛乳 1L"), QStringLiteral(u"line one\nline two"),
                            QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), QStringLiteral(u"ｶﾀｶﾅ ﾊﾝｶｸ"), QString(),
                            QStringLiteral(u"  leading blanks"), QStringLiteral(u"全角　空白")};
    const QStringList units{QStringLiteral(u"個"), QStringLiteral("kg"), QStringLiteral(u"ﾊﾟｯｸ"),
                            QStringLiteral(u"本"), QString()};
    for (int r = 1; r < g.RowCount(); ++r) {
        const int k = r - 1;
        g.setCells(1, r, k % 3 == 0 ? QStringLiteral("1") : k % 3 == 1 ? QStringLiteral("0") : QStringLiteral("x"));
        g.setCells(2, r, names.at(k % names.size()));
        g.setCells(3, r, k % 4 == 0 ? QStringLiteral(u"ｷｬﾍﾞﾂ") : QStringLiteral("yomi%1").arg(k));
        g.setCells(4, r, k % 5 == 4 ? QString() : QString::number((k * 7919) % 100000 - (k % 7 == 0 ? 50 : 0)));
        g.setCells(5, r, units.at(k % units.size()));
        g.setCells(6, r, k % 3 == 2 ? QString() : QStringLiteral("2026%1%2").arg(k % 12 + 1, 2, 10, QChar(u'0')).arg(k % 28 + 1, 2, 10, QChar(u'0')));
        g.setCells(7, r, k % 2 ? QStringLiteral(u"備考 %1 — a longer remark than the cell").arg(k) : QStringLiteral("ok"));
    }
}

// Shows the grid and lets it settle (geometry, the deferred control evaluation).
inline void Settle(TSGridEx& grid)
{
    grid.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

inline QImage RenderRgb32(TSGridEx& grid)
{
    QImage image(grid.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    grid.render(&p);
    return image;
}

// Every state: a name and a set-up of a fresh grid (already filled by SetUpSheet).
inline std::vector<std::pair<QString, std::function<void(TSGridEx&)>>> States()
{
    std::vector<std::pair<QString, std::function<void(TSGridEx&)>>> s;
    s.emplace_back(QStringLiteral("plain"), [](TSGridEx&) {});
    s.emplace_back(QStringLiteral("striped"), [](TSGridEx& grid) {
        grid.grid().setGridStyle(gsStriped);
        grid.grid().setStripeColor(QColor(240, 248, 255));
    });
    s.emplace_back(QStringLiteral("column_colours_fonts"), [](TSGridEx& grid) {
        GridModel& g = grid.grid();
        g.GridColumns()[2].setColor(QColor(255, 250, 205));
        g.GridColumns()[3].setColor(QColor(230, 230, 250));
        g.GridColumns()[2].setFont(PixelFont(QStringLiteral(u"ＭＳ Ｐゴシック"), 12));
        g.GridColumns()[3].setFont(PixelFont(QStringLiteral("Sans"), 11, false, true));
        g.GridColumns()[4].setFont(PixelFont(QStringLiteral("Serif"), 13, true));
        g.GridColumns()[4].setFontColor(QColor(0, 0, 128));
        g.GridColumns()[5].setFontColor(QColor(200, 0, 0));
        g.GridColumns()[7].setFont(PixelFont(QStringLiteral("Monospace"), 10));
    });
    s.emplace_back(QStringLiteral("selection_cells"), [](TSGridEx& grid) {
        GridModel& g = grid.grid();
        g.SetEditMode(GridEditMode::Cells);
        g.setSelection({2, 3, 5, 6});
        g.GridColumns()[4].setFontColor(QColor(0, 0, 128));
    });
    s.emplace_back(QStringLiteral("focus_ellipsis"), [](TSGridEx& grid) {
        GridModel& g = grid.grid();
        g.SetEditMode(GridEditMode::Cells);
        g.setCurrent(7, 4);
    });
    s.emplace_back(QStringLiteral("row_select"), [](TSGridEx& grid) {
        GridModel& g = grid.grid();
        g.SetEditMode(GridEditMode::Rows);
        g.setRowSelect(true);
        g.setCurrent(3, 5);
        g.extendTo(3, 7);
    });
    s.emplace_back(QStringLiteral("input_right"), [](TSGridEx& grid) {
        grid.grid().setGridStyle(gsStriped);
        grid.grid().setStripeColor(QColor(240, 248, 255));
        grid.grid().SetEditMode(GridEditMode::InputRight);
        grid.grid().setCurrent(4, 3);
    });
    s.emplace_back(QStringLiteral("input_down"), [](TSGridEx& grid) {
        grid.grid().SetEditMode(GridEditMode::InputDown);
        grid.grid().setCurrent(5, 2);
    });
    s.emplace_back(QStringLiteral("control_cell"), [](TSGridEx& grid) {
        GridModel& g = grid.grid();
        auto* combo = new QComboBox(&grid);
        combo->addItems({QStringLiteral(u"個"), QStringLiteral("kg")});
        g.GridCtrls().AddControl(5, -1, combo, QString());
        g.SetEditMode(GridEditMode::InputDown);
        g.setCurrent(5, 3);
    });
    s.emplace_back(QStringLiteral("fixed_two_rows_two_cols"), [](TSGridEx& grid) {
        GridModel& g = grid.grid();
        g.setFixedRows(2);
        g.setFixedCols(2);
        g.GridColumns()[2].setFixCellFont(PixelFont(QStringLiteral("Serif"), 12, true));
        g.GridColumns()[3].setFixAlignment(taRightJustify);
        g.setCells(4, 1, QStringLiteral(u"二段目"));
    });
    s.emplace_back(QStringLiteral("scrolled"), [](TSGridEx& grid) {
        grid.verticalScrollBar()->setValue(7);
        grid.horizontalScrollBar()->setValue(45);
    });
    s.emplace_back(QStringLiteral("no_fixed"), [](TSGridEx& grid) {
        grid.grid().setFixedRows(0);
        grid.grid().setFixedCols(0);
        grid.grid().setGridStyle(gsStriped);
        grid.grid().setStripeColor(QColor(255, 240, 240));
    });
    s.emplace_back(QStringLiteral("grid_font_changed"), [](TSGridEx& grid) {
        for (int c = 0; c < grid.grid().ColCount(); ++c)
            grid.grid().GridColumns()[c].setFont(PixelFont(QStringLiteral("Sans"), 14));
        grid.grid().setCellSelectColor(QColor(255, 200, 200));
        grid.grid().setCellForcusColor(QColor(200, 255, 200));
        grid.grid().SetEditMode(GridEditMode::Cells);
        grid.grid().setCurrent(2, 2);
    });
    s.emplace_back(QStringLiteral("masked_texts_changed"), [](TSGridEx& grid) {
        // Texts written after a first paint: nothing drawn earlier may stay.
        RenderRgb32(grid);
        GridModel& g = grid.grid();
        g.setCells(6, 1, QStringLiteral("20260101"));
        g.setCells(2, 1, QStringLiteral(u"書き換えた品名"));
        g.setCells(4, 2, QStringLiteral("-123"));
        g.GridColumns()[6].setDisplayMask(QStringLiteral("0000-00-00"));
        g.GridColumns()[2].setFont(PixelFont(QStringLiteral("Serif"), 12, true));
        g.GridColumns()[4].setAlignment(taCenter);
    });
    return s;
}

// Renders every state both ways, after two paints of each: "<state>.grab" and "<state>.rgb32".
inline std::vector<RenderedState> RenderAll(const QSize& size = QSize(620, 330))
{
    std::vector<RenderedState> out;
    for (const auto& [name, setUp] : States()) {
        TSGridEx grid;
        grid.resize(size);
        SetUpSheet(grid);
        Settle(grid);
        setUp(grid);
        Settle(grid);
        // Painted a few times first, as a grid on the screen is, so kept pictures are used.
        for (int i = 0; i < 2; ++i) {
            (void)grid.grab();
            (void)RenderRgb32(grid);
        }
        out.push_back({name + QStringLiteral(".grab"), grid.grab().toImage()});
        out.push_back({name + QStringLiteral(".rgb32"), RenderRgb32(grid)});
    }
    return out;
}

} // namespace gridpaint
