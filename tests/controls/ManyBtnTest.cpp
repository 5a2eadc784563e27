// TManyBtn as a widget: mouse rules, events and drawing.
#include "controls/ManyBtn.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Twenty cells in four columns make five rows. The points used in these tests treat cells as about
// 55 by 44 pixels: (60,50) falls in column 2 of row 2, which is cell (2-1)*4+2 = 6, captioned "8".
// (60,180) falls in row 5, which is cell 18, with no caption.
struct Keypad {
    TManyBtn btn;
    Keypad()
    {
        btn.resize(223, 220);
        btn.setCells(20);
        btn.setCols(4);
        btn.setIsAutoCaption(TAutoCaption::acCalcSho);
    }
};

// Pixels of a cell's inside (bevel excluded) that differ from the cell's face colour.
int inkInside(TManyBtn& btn, int cell)
{
    // grab() renders the widget through its own painting, so the count reflects what was actually
    // drawn.
    const QImage img = btn.grab().toImage();
    // Shrinking by 2 on every side keeps the bevel lines out of the count.
    const QRect r = btn.CellRect(cell).adjusted(2, 2, -2, -2);
    // Any pixel that is not exactly the Button colour counts as ink, antialiased caption edges
    // included.
    const QRgb face = btn.palette().color(QPalette::Button).rgb();
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) != face)
                ++ink;
    // Zero means the inside of the cell holds nothing but the face colour.
    return ink;
}

}  // namespace

// A default-constructed button is 100 by 100 with one cell in one column, that cell current,
// captions centred horizontally and transparency off.
TEST(ManyBtn, CreatedAt100By100)
{
    TManyBtn btn;
    EXPECT_EQ(btn.size(), QSize(100, 100));
    EXPECT_EQ(btn.Cells(), 1);
    EXPECT_EQ(btn.Cols(), 1);
    EXPECT_EQ(btn.CurrentCell(), 1);
    EXPECT_EQ(btn.Alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(btn.Trnsparent());
}

TEST(ManyBtn, APressOnACaptionedCellFiresAndSelects)
{
    Keypad k;
    QSignalSpy down(&k.btn, &TManyBtn::OnMouseDown);
    // (60,50) lies in cell 6, so the press selects it and Caption() becomes that cell's "8".
    QTest::mouseClick(&k.btn, Qt::LeftButton, {}, QPoint(60, 50));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(k.btn.CurrentCell(), 6);
    EXPECT_EQ(k.btn.Caption(), QStringLiteral("8"));
    // (200,200) is column 4 of row 5, which is cell 20, captioned "R". The right button also fires
    // OnMouseDown and passes the button as the first argument.
    QTest::mouseClick(&k.btn, Qt::RightButton, {}, QPoint(200, 200));
    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(k.btn.Caption(), QStringLiteral("R"));
}

TEST(ManyBtn, MissesFireNothing)
{
    Keypad k;
    // Cell 6 is selected first so the test can show that neither miss moves the selection.
    k.btn.SelectCell(6);
    QSignalSpy down(&k.btn, &TManyBtn::OnMouseDown);
    QTest::mouseClick(&k.btn, Qt::LeftButton, {}, QPoint(60, 180));  // cell 18, no caption
    QTest::mouseClick(&k.btn, Qt::LeftButton, {}, QPoint(221, 30));  // right of the last column
    EXPECT_EQ(down.count(), 0);
    EXPECT_EQ(k.btn.CurrentCell(), 6);
    // CellAt reports 0 for a captionless cell, the same value a point outside every cell gives.
    EXPECT_EQ(k.btn.CellAt(QPoint(60, 180)), 0);
}

TEST(ManyBtn, PressedLookWithoutRadio)
{
    Keypad k;
    // A press with no release keeps the cell held down.
    QTest::mousePress(&k.btn, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_TRUE(k.btn.model().pressedLook());
    EXPECT_TRUE(k.btn.model().drawnPressed(6));
    QTest::mouseRelease(&k.btn, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_FALSE(k.btn.model().pressedLook());
    EXPECT_FALSE(k.btn.model().drawnPressed(6));

    // Leaving the pressed cell while the button is held raises it again.
    QTest::mousePress(&k.btn, Qt::LeftButton, {}, QPoint(60, 50));
    // The button argument NoButton with LeftButton in the button state is a drag with the left
    // button held. (70,60) is still inside cell 6.
    QMouseEvent inside(QEvent::MouseMove, QPointF(70, 60), QPointF(70, 60), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&k.btn, &inside);
    EXPECT_TRUE(k.btn.model().pressedLook());
    // (150,60) lies in column 3, outside the pressed cell.
    QMouseEvent outside(QEvent::MouseMove, QPointF(150, 60), QPointF(150, 60), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&k.btn, &outside);
    EXPECT_FALSE(k.btn.model().pressedLook());
    QTest::mouseRelease(&k.btn, Qt::LeftButton, {}, QPoint(150, 60));
}

TEST(ManyBtn, RadioKeepsTheCurrentCellPressed)
{
    Keypad k;
    // With radio allowed, a released cell stays drawn pressed even though pressedLook, the held
    // state, is off again.
    k.btn.setAllowRadio(true);
    // (10,10) is in cell 1.
    QTest::mouseClick(&k.btn, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(k.btn.CurrentCell(), 1);
    EXPECT_FALSE(k.btn.model().pressedLook());
    EXPECT_TRUE(k.btn.model().drawnPressed(1));
    k.btn.SelectCell(7);
    EXPECT_TRUE(k.btn.model().drawnPressed(7));
    EXPECT_FALSE(k.btn.model().drawnPressed(1));
    EXPECT_EQ(k.btn.Caption(), QStringLiteral("9"));
    k.btn.SelectCell(0);  // outside 1..Cells: nothing
    EXPECT_EQ(k.btn.CurrentCell(), 7);
}

TEST(ManyBtn, CaptionsAreDrawnOnlyWhenTheyFit)
{
    Keypad k;
    // Cell 6 carries the caption "8", so some ink is expected inside it.
    EXPECT_GT(inkInside(k.btn, 6), 0);
    EXPECT_EQ(inkInside(k.btn, 18), 0);  // no caption, no button
    k.btn.setCellCaption(6, QStringLiteral("WWWWWWWWWWWWWWWW"));
    EXPECT_EQ(inkInside(k.btn, 6), 0);   // too wide: not drawn
    QSignalSpy down(&k.btn, &TManyBtn::OnMouseDown);
    QTest::mouseClick(&k.btn, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(down.count(), 1);          // but the cell still reacts
    EXPECT_EQ(k.btn.Caption(), QStringLiteral("WWWWWWWWWWWWWWWW"));
}

TEST(ManyBtn, BevelsOfRaisedAndPressedCells)
{
    Keypad k;
    QImage img = k.btn.grab().toImage();
    const QRect r = k.btn.CellRect(6);
    // A raised cell is drawn with a white left edge and black right and bottom edges. The test
    // checks 10 pixels in from the corners.
    EXPECT_EQ(QColor(img.pixel(r.left(), r.top() + 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(r.right(), r.top() + 10)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(r.left() + 10, r.bottom())), QColor(Qt::black));
    k.btn.setAllowRadio(true);
    // Under radio, SelectCell alone draws the cell pressed without any mouse input, and the bevel
    // colours swap.
    k.btn.SelectCell(6);
    img = k.btn.grab().toImage();
    EXPECT_EQ(QColor(img.pixel(r.left(), r.top() + 10)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(r.right(), r.top() + 10)), QColor(Qt::white));
}

TEST(ManyBtn, TransparentShowsWhatIsBehind)
{
    // The parent fills itself with pure red, so any pixel that shows through can be recognised.
    QWidget parent;
    parent.resize(240, 240);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 0));
    parent.setPalette(pal);
    // The button is parented, so it is deleted together with `parent`.
    auto* btn = new TManyBtn(&parent);
    btn->setGeometry(0, 0, 223, 220);
    btn->setCells(20);
    btn->setCols(4);
    btn->setIsAutoCaption(TAutoCaption::acCalcSho);
    QImage img = parent.grab().toImage();
    // (80,200) is in cell 18, which has no caption. While the button is opaque, that cell is still
    // painted in the face colour.
    EXPECT_NE(QColor(img.pixel(80, 200)), QColor(255, 0, 0));  // cell 18 filled with the face colour
    btn->setTrnsparent(true);
    img = parent.grab().toImage();
    EXPECT_EQ(QColor(img.pixel(80, 200)), QColor(255, 0, 0));
    // (222,100) is right of the last column (x = 221 is already outside it), so the parent shows
    // there once the button is transparent.
    EXPECT_EQ(QColor(img.pixel(222, 100)), QColor(255, 0, 0));
}
