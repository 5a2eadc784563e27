#pragma once
// A grid to print made of plain lists, and an A4 page at 150 dpi.
#include "print/TablePlan.h"

#include <QList>
#include <QStringList>

class ListSource : public TablePrintSource {
public:
    QList<PrintColumn> cols;
    QList<QStringList> rows;   // data rows only: rows[0] is grid row 1
    bool stripes = false;
    int screen = 0;            // 0 = the sum of the column widths

    // Columns of the given widths captioned "C0", "C1", …; `rowCount` data rows whose cells read
    // "r<row>c<col>".
    static ListSource Make(const QList<int>& widths, int rowCount)
    {
        ListSource s;
        for (int i = 0; i < widths.size(); ++i) {
            PrintColumn c;
            c.caption = QStringLiteral("C%1").arg(i);
            c.width = widths[i];
            s.cols << c;
        }
        for (int r = 1; r <= rowCount; ++r) {
            QStringList line;
            for (int c = 0; c < widths.size(); ++c)
                line << QStringLiteral("r%1c%2").arg(r).arg(c);
            s.rows << line;
        }
        return s;
    }

    int columnCount() const override { return int(cols.size()); }
    int rowCount() const override { return int(rows.size()) + 1; }
    PrintColumn column(int col) const override { return cols.value(col); }
    QString cell(int col, int row) const override { return rows.value(row - 1).value(col); }
    bool striped() const override { return stripes; }
    int screenWidth() const override
    {
        if (screen > 0)
            return screen;
        int sum = 0;
        for (const PrintColumn& c : cols)
            sum += c.width;
        return sum;
    }
};

// A4 portrait (21.0 × 29.7 cm printable) at 150 dpi, and its landscape turn.
inline PrintMetrics A4(bool landscape = false)
{
    return landscape ? PrintMetrics::ForPage(1754, 1240, 150, 150)
                     : PrintMetrics::ForPage(1240, 1754, 150, 150);
}
