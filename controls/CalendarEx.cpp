/*
 * Draws and drives the month grid: every paint, click, key and tooltip asks the CalendarModel for
 * cell codes, colours, texts and flags. Pixels are mapped to cells with the sizes FitCalendarCells
 * derives from the current size. Selection changes go through the model's setters, whose result
 * decides in changed() whether to repaint and emit OnChange. The control keeps its size at exactly
 * seven cells plus seven lines each way, so fitCells runs after construction, after each resize
 * and after a line-width change.
 */
#include "controls/CalendarEx.h"

#include "base/Dates.h"

#include <QDate>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Model for the date CurrentDateTime returns, so the control opens on that month with that day
// selected.
CalendarModel todayModel()
{
    const QDate d = CurrentDateTime().date();
    return CalendarModel(d.year(), d.month(), d.day());
}

}  // namespace

TCalendarEx::TCalendarEx(QWidget* parent) : QWidget(parent), model_(todayModel())
{
    setFocusPolicy(Qt::StrongFocus);
    // Room for seven 24 × 18 cells with a 1-pixel line after each: 7 × 24 + 7 = 175 by 7 × 18 + 7
    // = 133.
    resize(7 * 24 + 7, 7 * 18 + 7);
    fitCells();
}

// Repaints and emits OnChange only when the model setter reported a change, so setting the value
// already shown is silent.
void TCalendarEx::changed(bool didChange)
{
    if (!didChange)
        return;
    update();
    Q_EMIT OnChange();
}

void TCalendarEx::setYear(int year)
{
    changed(model_.setYear(year));
}

void TCalendarEx::setMonth(int month)
{
    changed(model_.setMonth(month));
}

void TCalendarEx::setDay(int day)
{
    changed(model_.setDay(day));
}

void TCalendarEx::setTypeOfDayList(const QStringList& lines)
{
    // List changes only repaint; they alter colours and names but not the selection, so OnChange
    // is not emitted.
    model_.setTypeOfDayList(lines);
    update();
}

void TCalendarEx::setSpecialDayList(const QStringList& lines)
{
    model_.setSpecialDayList(lines);
    update();
}

void TCalendarEx::setGridLineWidth(int width)
{
    // Negative widths are clamped to 0; the cells are refitted because each cell is followed by
    // one line.
    lineWidth_ = qMax(0, width);
    fitCells();
    update();
}

int TCalendarEx::ColWidth() const
{
    // Derived from the current size on each call rather than stored, so it always matches the last
    // resize.
    return FitCalendarCells(width(), height(), lineWidth_).colWidth;
}

int TCalendarEx::RowHeight() const
{
    return FitCalendarCells(width(), height(), lineWidth_).rowHeight;
}

void TCalendarEx::fitCells()
{
    // Resizing here re-enters resizeEvent and fitCells once more; the second pass finds no
    // remainder and stops, e.g. a width of 180 with 1-pixel lines becomes 175.
    const CalendarFit fit = FitCalendarCells(width(), height(), lineWidth_);
    // The control gives up the remainders so that the seven cells fill it exactly.
    if (fit.width != width() || fit.height != height())
        resize(fit.width, fit.height);
}

void TCalendarEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCells();
}

QRect TCalendarEx::CellRect(int col, int row) const
{
    const int w = ColWidth(), h = RowHeight();
    // Each column takes its width plus one line, so with 24-pixel cells and 1-pixel lines column 2
    // starts at x = 50.
    return QRect(col * (w + lineWidth_), row * (h + lineWidth_), w, h);
}

bool TCalendarEx::CellAt(const QPoint& pos, int& col, int& row) const
{
    const int w = ColWidth(), h = RowHeight();
    // Cells of zero or negative size, as in a control narrower than its lines, map no point.
    if (pos.x() < 0 || pos.y() < 0 || w <= 0 || h <= 0)
        return false;
    // A point on the line after a cell counts as that cell.
    col = pos.x() / (w + lineWidth_);
    row = pos.y() / (h + lineWidth_);
    return col < 7 && row < 7;
}

void TCalendarEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor lines(192, 192, 192);
    // The whole control is painted in the line colour first; the cells drawn over it leave the
    // lines showing in the gaps.
    p.fillRect(rect(), lines);
    const int selCol = SelectedCol();
    const int selRow = SelectedRow();
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 7; ++col) {
            const QRect r = CellRect(col, row);
            const QColor colour = model_.cellColor(col, row);
            // Row 0 is the heading and is never drawn as selected.
            const bool selected = row > 0 && col == selCol && row == selRow;
            if (row == 0)
                p.fillRect(r, palette().color(QPalette::Button));
            else if (selected)
                p.fillRect(r, colour);  // the selected cell is filled with its colour
            else
                p.fillRect(r, Qt::white);
            // The selected cell has white text on its colour; every other cell uses the colour for
            // its text on white.
            p.setPen(selected ? QColor(Qt::white) : colour);
            p.drawText(r, Qt::AlignCenter, model_.cellText(col, row));
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The focus frame is drawn inside the selected cell.
        p.drawRect(CellRect(selCol, selRow).adjusted(1, 1, -2, -2));
    }
}

void TCalendarEx::mousePressEvent(QMouseEvent* event)
{
    int col = 0, row = 0;
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), col, row)
        && model_.canSelect(col, row)) {
        // A click selects the clicked day of the shown month and always tells the owner.
        const int day = model_.cellDay(col, row);
        // setDay returns false for the day already selected, so this path repaints and emits
        // OnChange itself.
        if (day == model_.day()) {
            update();
            Q_EMIT OnChange();
        } else {
            setDay(day);
        }
    }
    // OnClick follows every left press, also on the heading, on neighbour cells or on the lines.
    if (event->button() == Qt::LeftButton)
        Q_EMIT OnClick();
}

void TCalendarEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT OnDblClick();
}

void TCalendarEx::keyPressEvent(QKeyEvent* event)
{
    // The grid's cursor keys move to the neighbouring cell; only cells of the shown month take it.
    int col = SelectedCol(), row = SelectedRow();
    switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    // Other keys go to QWidget and are not accepted here.
    default: QWidget::keyPressEvent(event); return;
    }
    // Moving onto the heading or a neighbour-month cell leaves the selection unchanged; the key is
    // accepted either way.
    if (col >= 0 && col < 7 && row >= 1 && row < 7 && model_.canSelect(col, row))
        setDay(model_.cellDay(col, row));
    event->accept();
}

bool TCalendarEx::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The names of the day under the pointer, when it has any.
        auto* help = static_cast<QHelpEvent*>(event);
        int col = 0, row = 0;
        QString text;
        // Only days of the shown month get a tooltip; heading and neighbour cells give none.
        if (CellAt(help->pos(), col, row) && row > 0 && model_.canSelect(col, row)) {
            const CalendarDate d = model_.cellDate(col, row);
            text = model_.typeOfDayText(d.year, d.month, d.day);
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // The event is consumed whether a tip was shown or hidden.
        return true;
    }
    return QWidget::event(event);
}
