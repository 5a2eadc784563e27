#pragma once
// The drawing operations of the printouts on any QPainter (a printer page, a PDF page, an image).
// Sizes are font points, positions and pen widths dots of the painter's device.
#include "print/PageLayout.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;

// The printouts' font: "ＭＳ ゴシック" (fixed pitch; mapped to IPA Gothic where it is missing).
QFont PrintFont(int pointSize = 10);

// The print colours of the table printouts, colours as 0xBBGGRR.
struct PrintColours {
    int wakColor = 0xFFF5EC;   // caption row and fixed column
    bool wakPrn = true;        // whether that fill is printed
    int mkgColor = 0xF4F8FF;   // marked rows
    bool mkgPrn = true;        // kept with the colour; marked rows are filled regardless
    int stpColor = 0xE6FFFF;   // stripes
    bool stpPrn = true;        // kept with the colour; stripes are filled regardless
    bool operator==(const PrintColours&) const = default;
};
// The colours the table printouts use now (read from and written to the settings by
// ReadPrintColours / WritePrintColours; the basic information screen changes them in between).
PrintColours& CurrentPrintColours();

QColor ColorFromBgr(int bgr);

// Begins a page on the painter: clear brush, white background, solid black pen, the print font.
void ResetCanvas(QPainter& painter);
// The text with its top-left corner at (x, y); an invalid colour or a size of −1 keeps the
// painter's current one.
void DrawPrintText(QPainter& painter, int x, int y, const QString& text, const QColor& color = {},
                   int size = -1);
// The width of a text in dots at a size.
int PrintTextWidth(QPainter& painter, const QString& text, int size);
// A rectangle; the brush is clear again afterwards.
void DrawPrintRect(QPainter& painter, const DotRect& rect, Qt::PenStyle penStyle, int penWidth,
                   const QColor& brushColor, Qt::BrushStyle brushStyle);
// A rectangle with rounded corners of 30 × 30 dots.
void DrawPrintRoundRect(QPainter& painter, const DotRect& rect, int penWidth,
                        const QColor& brushColor, Qt::BrushStyle brushStyle);
// Line i at (left, top + i × pitch) while that does not pass the bottom.
void DrawPrintTextLines(QPainter& painter, const DotRect& rect, int pitch, const QStringList& lines,
                        const QColor& color = {}, int size = -1);
// The punch mark: "<" at size 7 at the left edge, halfway down the page.
void DrawPunchMark(QPainter& painter, const PrintMetrics& metrics, const PageLayout& layout);
