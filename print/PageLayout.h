#pragma once
// Page geometry of the printouts in printer dots: what the printer offers (metrics), centimetres
// turned into dots, and the page layouts of tables and forms. Widget-free.
#include <QRect>

enum class PrintOrientation : int { Portrait = 0, Landscape = 1 };

// A rectangle given by its edges, as the printouts measure them (right and bottom are edges,
// not the last dot inside as in QRect).
struct DotRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const DotRect&) const = default;
};

// What a printer (or any page device) offers, read before every table and page. Every position
// of a printout is measured from the top-left corner of the printable area.
struct PrintMetrics {
    int widthDots = 0, heightDots = 0;             // printable area
    double widthMm = 0, heightMm = 0;
    int paperWidthDots = 0, paperHeightDots = 0;   // physical page
    double paperWidthMm = 0, paperHeightMm = 0;
    int dpiX = 0, dpiY = 0;
    int offsetXDots = 0, offsetYDots = 0;          // printable area within the paper
    int marginRightDots = 0, marginBottomDots = 0; // unprintable right and bottom margins
    int scalePercent = 100;                        // 100 when the driver gives none
    double dotsPerCm = 0;                          // printable width in dots ÷ in millimetres × 10

    // A page of the given printable size in dots at this resolution with no unprintable margins
    // (images in tests, the PDF device of the benchmarks).
    static PrintMetrics ForPage(int widthDots, int heightDots, int dpiX, int dpiY);
    bool valid() const { return widthDots > 0 && heightDots > 0 && dotsPerCm > 0; }
};

// 0 for 0 cm, otherwise the centimetres in dots, rounded to the nearest dot. The same factor
// serves vertical distances.
int CmToDots(const PrintMetrics& metrics, double cm);

// The layout of one page in dots.
struct PageLayout {
    int leftMargin = 0, rightMargin = 0, headingBottom = 0, topMargin = 0, footerHeight = 0,
        bottomMargin = 0;
    DotRect table, heading, footer;
    int rowHeight = 0;
    int rows = 0;
    int pageHeight = 0, pageWidth = 0;  // the printable area
};

// Page layout of the table printout. rows = 0 takes 80 rows in portrait and 30 in landscape;
// rowHeightCm = 0 derives the row height from the room between heading and footer.
PageLayout TablePageLayout(const PrintMetrics& metrics, PrintOrientation orientation, int rows,
                           double leftCm, double rightCm, double topCm, double headingBottomCm,
                           double footerHeightCm, double bottomMarginCm, double rowHeightCm = 0);
// The layout of form-like printouts: as the table layout, except that the table area reaches
// down to the bottom margin and the heading ends headingGapCm + 0.15 cm above the table.
PageLayout FormPageLayout(const PrintMetrics& metrics, PrintOrientation orientation, int rows,
                          double leftCm, double rightCm, double topCm, double headingBottomCm,
                          double footerHeightCm, double bottomMarginCm, double rowHeightCm,
                          double headingGapCm);

// The layout every table printout uses: 55 rows, margins 1.8 / 0.5 cm, heading 0.3–2.3 cm,
// footer 0.5 cm, bottom margin 0.3 cm.
PageLayout StandardTableLayout(const PrintMetrics& metrics, PrintOrientation orientation);
