// The grid's kept cell pictures: a cell drawn from its picture looks exactly as the same cell laid
// out and drawn in place, in every drawing state, after every change of what a cell shows, and on
// every kind of target; the pictures stay within their budget.
#include "GridPaintStates.h"

#include "sheet/GridCellDelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

using namespace gridpaint;

GridCellDelegate* DelegateOf(TSGridEx& grid)
{
    return qobject_cast<GridCellDelegate*>(grid.itemDelegate());
}

// Where two images differ first, for the failure message; empty when they are equal.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    QPoint first(-1, -1);
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c)
            if (x.pixel(c, r) != y.pixel(c, r)) {
                if (count++ == 0)
                    first = QPoint(c, r);
            }
    if (!count)
        return {};
    return QStringLiteral("%1 pixels differ, first at (%2, %3): %4 vs %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(x.pixel(first), 8, 16)
        .arg(y.pixel(first), 8, 16);
}

QImage Render(TSGridEx& grid, QImage::Format format)
{
    QImage image(grid.size(), format);
    image.fill(Qt::black);
    QPainter p(&image);
    grid.render(&p);
    return image;
}

// A grid in a state, set up from scratch; `pictures` off draws every cell in place.
struct StateGrid {
    TSGridEx grid;
    explicit StateGrid(const std::function<void(TSGridEx&)>& setUp, bool pictures, QSize size = QSize(620, 330))
    {
        DelegateOf(grid)->setCellCacheEnabled(pictures);
        grid.resize(size);
        SetUpSheet(grid);
        Settle(grid);
        setUp(grid);
        Settle(grid);
    }
};

TEST(GridPaint, EveryStateDrawsTheSameFromPicturesAsInPlace)
{
    for (const auto& [name, setUp] : States()) {
        SCOPED_TRACE(name.toStdString());
        StateGrid direct(setUp, false);
        const QImage grabbed = direct.grid.grab().toImage();
        const QImage rgb32 = Render(direct.grid, QImage::Format_RGB32);
        const QImage argb = Render(direct.grid, QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(DelegateOf(direct.grid)->cellCacheHits(), 0u);

        StateGrid kept(setUp, true);
        // The first paint notes the cells, the second pictures them, the later ones copy them.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(FirstDifference(kept.grid.grab().toImage(), grabbed), QString());
            EXPECT_EQ(FirstDifference(Render(kept.grid, QImage::Format_RGB32), rgb32), QString());
            EXPECT_EQ(FirstDifference(Render(kept.grid, QImage::Format_ARGB32_Premultiplied), argb), QString());
        }
        EXPECT_GT(DelegateOf(kept.grid)->cellCacheHits(), 0u) << "no cell was drawn from a picture";
    }
}

// Every change of what a cell shows, made after the pictures were taken, is drawn as a grid that
// never had pictures draws it.
TEST(GridPaint, ChangesAfterThePicturesAreDrawn)
{
    const std::vector<std::pair<const char*, std::function<void(TSGridEx&)>>> changes{
        {"column font", [](TSGridEx& g) { g.grid().GridColumns()[2].setFont(PixelFont(QStringLiteral("Serif"), 12, true)); }},
        {"same font, other size", [](TSGridEx& g) {
             QFont f = g.grid().GridColumns()[3].Font();
             f.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() + 2 : 15);
             g.grid().GridColumns()[3].setFont(f);
         }},
        {"font colour", [](TSGridEx& g) { g.grid().GridColumns()[4].setFontColor(QColor(0, 128, 0)); }},
        {"column colour", [](TSGridEx& g) { g.grid().GridColumns()[5].setColor(QColor(255, 228, 225)); }},
        {"alignment", [](TSGridEx& g) {
             g.grid().GridColumns()[2].setAlignment(taRightJustify);
             g.grid().GridColumns()[4].setAlignment(taCenter);
         }},
        {"display mask", [](TSGridEx& g) { g.grid().GridColumns()[4].setDisplayMask(QStringLiteral("0000000")); }},
        {"cell texts", [](TSGridEx& g) {
             g.grid().setCells(2, 1, QStringLiteral(u"新しい品名"));
             g.grid().setCells(4, 3, QStringLiteral("42"));
             g.grid().setCells(7, 2, QString());
         }},
        {"column width", [](TSGridEx& g) { g.grid().setColWidths(2, 60); }},
        {"row height", [](TSGridEx& g) { g.grid().setDefaultRowHeight(26); }},
        {"stripes", [](TSGridEx& g) {
             g.grid().setGridStyle(gsStriped);
             g.grid().setStripeColor(QColor(240, 248, 255));
         }},
        {"selection and its colour", [](TSGridEx& g) {
             g.grid().setCellSelectColor(QColor(255, 215, 0));
             g.grid().SetEditMode(GridEditMode::Cells);
             g.grid().setSelection({2, 2, 4, 5});
         }},
        {"scroll", [](TSGridEx& g) { g.verticalScrollBar()->setValue(3); }},
        {"widget font", [](TSGridEx& g) {
             QFont f = g.font();
             f.setPointSize(f.pointSize() > 0 ? f.pointSize() + 3 : 14);
             g.setFont(f);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        StateGrid kept([](TSGridEx&) {}, true);
        for (int round = 0; round < 3; ++round)
            Render(kept.grid, QImage::Format_RGB32);
        ASSERT_GT(DelegateOf(kept.grid)->cellCacheHits(), 0u);
        change(kept.grid);
        Settle(kept.grid);

        StateGrid direct(change, false);
        const QImage expected = Render(direct.grid, QImage::Format_RGB32);
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(FirstDifference(Render(kept.grid, QImage::Format_RGB32), expected), QString());
    }
}

// The pictures follow the target: alternating formats and a scaled painter (drawn in place).
TEST(GridPaint, TargetsOfOtherFormatsAndScales)
{
    StateGrid direct([](TSGridEx&) {}, false);
    StateGrid kept([](TSGridEx&) {}, true);
    const auto scaled = [](TSGridEx& grid) {
        QImage image(grid.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(2, 2);
        grid.render(&p);
        return image;
    };
    const auto translated = [](TSGridEx& grid) {
        QImage image(grid.size() + QSize(7, 5), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        grid.render(&p, QPoint(7, 5));
        return image;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(FirstDifference(Render(kept.grid, QImage::Format_RGB32), Render(direct.grid, QImage::Format_RGB32)),
                  QString());
        EXPECT_EQ(FirstDifference(Render(kept.grid, QImage::Format_ARGB32_Premultiplied),
                                  Render(direct.grid, QImage::Format_ARGB32_Premultiplied)),
                  QString());
        EXPECT_EQ(FirstDifference(scaled(kept.grid), scaled(direct.grid)), QString());
        EXPECT_EQ(FirstDifference(translated(kept.grid), translated(direct.grid)), QString());
        EXPECT_EQ(FirstDifference(Render(kept.grid, QImage::Format_RGB16), Render(direct.grid, QImage::Format_RGB16)),
                  QString());
    }
}

// Cells drawn by the delegate outside a paint of the grid (as a drag picture is), on another
// painter: they follow that painter, not the grid's last paint.
TEST(GridPaint, CellsDrawnOutsideAPaintOfTheGrid)
{
    StateGrid direct([](TSGridEx&) {}, false);
    StateGrid kept([](TSGridEx&) {}, true);
    for (int round = 0; round < 3; ++round) {
        Render(direct.grid, QImage::Format_RGB32);
        Render(kept.grid, QImage::Format_RGB32);
    }
    const auto cells = [](TSGridEx& grid, QImage::Format format, qreal scale) {
        QImage image(400, 120, format);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(scale, scale);
        QStyleOptionViewItem option;
        option.palette = grid.palette();
        for (int col = 1; col < grid.grid().ColCount(); ++col) {
            option.rect = QRect(2 + 22 * col, 4 + 3 * col, 110, 20);
            grid.itemDelegate()->paint(&p, option, grid.grid().cellIndex(col, col % 4 + 1));
        }
        return image;
    };
    for (const auto& [format, scale] : {std::pair{QImage::Format_RGB32, 1.0}, std::pair{QImage::Format_RGB32, 2.0},
                                        std::pair{QImage::Format_RGB16, 1.0},
                                        std::pair{QImage::Format_ARGB32_Premultiplied, 1.5}}) {
        SCOPED_TRACE(scale);
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(FirstDifference(cells(kept.grid, format, scale), cells(direct.grid, format, scale)), QString());
    }
}

// Scrolling through many different texts keeps the pictures within their budget, and the texts
// still come out right at the end.
TEST(GridPaint, PicturesStayWithinTheirBudget)
{
    TSGridEx grid;
    GridModel& g = grid.grid();
    g.setColCount(6);
    g.setRowCount(3001);
    for (int c = 0; c < 6; ++c)
        g.setColWidths(c, 150);
    for (int r = 1; r < g.RowCount(); ++r)
        for (int c = 1; c < 6; ++c)
            g.setCells(c, r, QStringLiteral(u"品目 %1-%2 の長い名前").arg(r).arg(c));
    grid.resize(800, 900);
    Settle(grid);
    GridCellDelegate* d = DelegateOf(grid);
    qsizetype most = 0;
    for (int top = 0; top < 3000; top += 20) {
        grid.verticalScrollBar()->setValue(top);
        for (int round = 0; round < 3; ++round)
            Render(grid, QImage::Format_RGB32);
        most = std::max(most, d->cellCacheBytes());
    }
    EXPECT_GT(d->cellCacheHits(), 0u);
    EXPECT_LE(most, qsizetype(4 * 1024 * 1024));

    const QImage kept = Render(grid, QImage::Format_RGB32);
    d->setCellCacheEnabled(false);
    EXPECT_EQ(FirstDifference(kept, Render(grid, QImage::Format_RGB32)), QString());
}

// A host drawing over a cell finds the cell's font and pen set, whether the cell came from its
// picture or not.
TEST(GridPaint, HostDrawingOverACellFindsItsFontAndPen)
{
    StateGrid kept([](TSGridEx& grid) { grid.grid().GridColumns()[4].setFontColor(QColor(0, 0, 128)); }, true);
    QList<std::pair<QFont, QColor>> seen;
    QObject::connect(&kept.grid, &TSGridEx::OnDrawCell, &kept.grid,
                     [&](TSGridEx*, QPainter* p, int col, int row, const QRect&) {
                         if (col == 4 && row == 1)
                             seen.append({p->font(), p->pen().color()});
                     });
    for (int round = 0; round < 3; ++round)
        Render(kept.grid, QImage::Format_RGB32);
    ASSERT_EQ(seen.size(), 3);
    for (const auto& [font, pen] : seen) {
        EXPECT_EQ(font.family(), kept.grid.grid().GridColumns()[4].Font().family());
        EXPECT_EQ(pen, QColor(0, 0, 128));
    }
}

// With STOCKLE_GRID_PAINT_RECORD set to a folder, the states are written there as PNG files; with
// STOCKLE_GRID_PAINT_REFERENCE set to such a folder, they are compared with the files in it (the
// way to compare the drawing of two builds on one machine).
TEST(GridPaint, StatesAgainstARecordedBuild)
{
    const QString record = qEnvironmentVariable("STOCKLE_GRID_PAINT_RECORD");
    const QString reference = qEnvironmentVariable("STOCKLE_GRID_PAINT_REFERENCE");
    if (record.isEmpty() && reference.isEmpty())
        GTEST_SKIP() << "no folder to record into or compare with";
    if (!record.isEmpty())
        QDir().mkpath(record);
    int compared = 0;
    for (const RenderedState& r : RenderAll()) {
        if (!record.isEmpty()) {
            EXPECT_TRUE(r.image.save(record + u'/' + r.name + QStringLiteral(".png")));
        }
        if (!reference.isEmpty()) {
            const QString file = reference + u'/' + r.name + QStringLiteral(".png");
            if (!QFileInfo::exists(file))
                continue;
            SCOPED_TRACE(file.toStdString());
            EXPECT_EQ(FirstDifference(r.image, QImage(file)), QString());
            ++compared;
        }
    }
    if (!reference.isEmpty()) {
        EXPECT_GT(compared, 0) << "no recorded state found in " << reference.toStdString();
    }
}

} // namespace
