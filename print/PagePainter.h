#pragma once
// Draws one planned page of a table printout on any QPainter.
#include "print/PrintCanvas.h"
#include "print/TablePlan.h"

class QPainter;

// The heading, the ruled table with fills, lines and texts, the footer and the punch mark of one
// page. `printDate` is the date shown under the page number.
void PaintTablePage(QPainter& painter, const PrintMetrics& metrics, const TablePlan& plan,
                    const PlannedPage& page, const TablePrintSource& source,
                    const TablePrintOptions& options, const PrintColours& colours,
                    const QString& printDate);
