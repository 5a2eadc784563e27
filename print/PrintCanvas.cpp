/*
 * Holds the drawing calls every printout shares: the fixed-pitch print font, the process-wide
 * print colours, page reset, text, rectangles and the punch mark. Text calls change the painter's
 * font size and pen and leave them changed, so later calls inherit them. The rectangle calls save
 * and restore the painter and end with no brush.
 */
#include "print/PrintCanvas.h"

#include "controls/VColor.h"

#include <QFontMetrics>
#include <QPainter>

QFont PrintFont(int pointSize)
{
    const QString family = QStringLiteral(u"ＭＳ ゴシック");
    // The program's start-up maps the Windows font names; a printout made without it (a tool,
    // a test) still needs the fixed-pitch font, or the outlines lose their columns.
    if (QFont::substitutes(family).isEmpty())
        QFont::insertSubstitutions(family, {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                                            QStringLiteral("Noto Sans Mono CJK JP")});
    QFont f(family);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // A point size of 0 or less gives 10.
    f.setPointSize(pointSize > 0 ? pointSize : 10);
    return f;
}

PrintColours& CurrentPrintColours()
{
    // One instance for the whole process; ReadPrintColours and WritePrintColours work on it.
    static PrintColours colours;
    return colours;
}

// The mask drops everything above the low 24 bits, e.g. 0x01FFF5EC is read as 0xFFF5EC.
QColor ColorFromBgr(int bgr) { return TColorToQColor(bgr & 0xFFFFFF); }

void ResetCanvas(QPainter& painter)
{
    painter.setBackground(Qt::white);
    // Transparent mode, so text does not paint the white background behind its glyphs.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setFont(PrintFont(10));
}

namespace {

void ApplyText(QPainter& painter, const QColor& color, int size)
{
    if (size > 0) {
        QFont f = painter.font();
        f.setPointSize(size);
        painter.setFont(f);
    }
    if (color.isValid())
        painter.setPen(QPen(color));
}

}  // namespace

void DrawPrintText(QPainter& painter, int x, int y, const QString& text, const QColor& color, int size)
{
    ApplyText(painter, color, size);
    const QFontMetrics fm(painter.font(), painter.device());
    // The metrics are taken on the device, so the ascent is in the device's dots and y works as
    // the text's top.
    painter.drawText(QPoint(x, y + fm.ascent()), text);
}

int PrintTextWidth(QPainter& painter, const QString& text, int size)
{
    QFont f = painter.font();
    if (size > 0)
        f.setPointSize(size);
    // Measures on a copy of the font, so the painter's font is left as it was.
    return QFontMetrics(f, painter.device()).horizontalAdvance(text);
}

void DrawPrintRect(QPainter& painter, const DotRect& rect, Qt::PenStyle penStyle, int penWidth,
                   const QColor& brushColor, Qt::BrushStyle brushStyle)
{
    painter.save();
    // Negative widths are clamped to 0, which QPen draws as a cosmetic one-pixel line.
    QPen pen(Qt::black, std::max(0, penWidth), penStyle);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(brushStyle == Qt::NoBrush ? QBrush() : QBrush(brushColor, brushStyle));
    painter.drawRect(rect.toQRect());
    painter.restore();
    // After restore, so the painter ends with no brush even if one was set before the call.
    painter.setBrush(Qt::NoBrush);
}

void DrawPrintRoundRect(QPainter& painter, const DotRect& rect, int penWidth, const QColor& brushColor,
                        Qt::BrushStyle brushStyle)
{
    painter.save();
    painter.setPen(QPen(Qt::black, std::max(0, penWidth)));
    painter.setBrush(brushStyle == Qt::NoBrush ? QBrush() : QBrush(brushColor, brushStyle));
    // 30 × 30 dots is the corner's ellipse, so the radius is half of it.
    painter.drawRoundedRect(rect.toQRect(), 15, 15, Qt::AbsoluteSize);
    painter.restore();
    painter.setBrush(Qt::NoBrush);
}

void DrawPrintTextLines(QPainter& painter, const DotRect& rect, int pitch, const QStringList& lines,
                        const QColor& color, int size)
{
    for (int i = 0; i < lines.size(); ++i) {
        // Computed in 64 bits so that a large i × pitch cannot overflow an int.
        const qint64 y = rect.top + qint64(i) * pitch;
        // With a pitch of 0 or less every line would land on the first, so only that one is drawn.
        if (y > rect.bottom || (pitch <= 0 && i > 0))
            break;
        DrawPrintText(painter, rect.left, int(y), lines[i], color, size);
    }
}

void DrawPunchMark(QPainter& painter, const PrintMetrics& metrics, const PageLayout& layout)
{
    // For example, a page height of 3300 dots at 118.1 dots/cm gives (3300 + 118 − 30) / 2 = 1694.
    DrawPrintText(painter, CmToDots(metrics, 0.5), (layout.pageHeight + CmToDots(metrics, 1) - 30) / 2,
                  QStringLiteral("<"), Qt::black, 7);
}
