/*
 * Declares the calendar widget: a CalendarModel held by value plus the grid line width, exposed as
 * Qt properties whose getters read the model directly. The year, month, day and line-width setters
 * are implemented in the .cpp; the colour and flag setters write the model's public fields and
 * only repaint. Cell geometry is computed from the current size on each call, and the selected
 * cell is derived from the model's day, so no cached layout has to be kept in step.
 */
#pragma once
// TCalendarEx: the 7 × 7 month grid of the holiday calendar, a view over CalendarModel.
#include "controls/CalendarModel.h"

#include <QWidget>

class TCalendarEx : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Year READ Year WRITE setYear)
    Q_PROPERTY(int Month READ Month WRITE setMonth)
    Q_PROPERTY(int Day READ Day WRITE setDay)
    Q_PROPERTY(int DayOfWeek READ DayOfWeek)
    Q_PROPERTY(QStringList TypeOfDayList READ TypeOfDayList WRITE setTypeOfDayList)
    Q_PROPERTY(QStringList SpecialDayList READ SpecialDayList WRITE setSpecialDayList)
    Q_PROPERTY(QString TypeOfDayText READ TypeOfDayText)
    Q_PROPERTY(QColor WeekdayColor READ WeekdayColor WRITE setWeekdayColor)
    Q_PROPERTY(QColor SundayColor READ SundayColor WRITE setSundayColor)
    Q_PROPERTY(QColor SaturdayColor READ SaturdayColor WRITE setSaturdayColor)
    Q_PROPERTY(QColor HolidayColor READ HolidayColor WRITE setHolidayColor)
    Q_PROPERTY(QColor SpecialDayColor READ SpecialDayColor WRITE setSpecialDayColor)
    Q_PROPERTY(QColor NeighborDayColor READ NeighborDayColor WRITE setNeighborDayColor)
    Q_PROPERTY(bool AutoEquinox READ AutoEquinox WRITE setAutoEquinox)
    Q_PROPERTY(bool ShowNeighbor READ ShowNeighbor WRITE setShowNeighbor)
    Q_PROPERTY(bool SubstituteFromList READ SubstituteFromList WRITE setSubstituteFromList)
    Q_PROPERTY(int GridLineWidth READ GridLineWidth WRITE setGridLineWidth)

public:
    // Shows today's month with today selected.
    explicit TCalendarEx(QWidget* parent = nullptr);

    // The year, month and day setters forward to the model, which clamps the day to the new
    // month's length; OnChange follows only when something changed.
    int Year() const { return model_.year(); }
    void setYear(int year);
    int Month() const { return model_.month(); }
    void setMonth(int month);
    int Day() const { return model_.day(); }
    void setDay(int day);
    // 1 = Sunday ... 7 = Saturday, or 0 for a date that has no day number.
    int DayOfWeek() const { return model_.dayOfWeek(); }
    QStringList TypeOfDayList() const { return model_.typeOfDayList(); }
    void setTypeOfDayList(const QStringList& lines);
    QStringList SpecialDayList() const { return model_.specialDayList(); }
    void setSpecialDayList(const QStringList& lines);
    // The names of the selected day as comma text.
    QString TypeOfDayText() const { return model_.typeOfDayText(); }

    QColor WeekdayColor() const { return model_.weekdayColor; }
    // The colour and flag setters only repaint; they never emit OnChange.
    void setWeekdayColor(const QColor& c) { model_.weekdayColor = c; update(); }
    QColor SundayColor() const { return model_.sundayColor; }
    void setSundayColor(const QColor& c) { model_.sundayColor = c; update(); }
    QColor SaturdayColor() const { return model_.saturdayColor; }
    void setSaturdayColor(const QColor& c) { model_.saturdayColor = c; update(); }
    QColor HolidayColor() const { return model_.holidayColor; }
    void setHolidayColor(const QColor& c) { model_.holidayColor = c; update(); }
    QColor SpecialDayColor() const { return model_.specialDayColor; }
    void setSpecialDayColor(const QColor& c) { model_.specialDayColor = c; update(); }
    QColor NeighborDayColor() const { return model_.neighborDayColor; }
    void setNeighborDayColor(const QColor& c) { model_.neighborDayColor = c; update(); }
    bool AutoEquinox() const { return model_.autoEquinox; }
    void setAutoEquinox(bool on) { model_.autoEquinox = on; update(); }
    bool ShowNeighbor() const { return model_.showNeighbor; }
    void setShowNeighbor(bool on) { model_.showNeighbor = on; update(); }
    // On: the holiday list names its own substitute holidays (the holiday table's list); off: a
    // Monday after a listed holiday is one.
    bool SubstituteFromList() const { return model_.substituteFromList; }
    void setSubstituteFromList(bool on) { model_.substituteFromList = on; update(); }
    int GridLineWidth() const { return lineWidth_; }
    // Negative widths become 0 and the control is refitted.
    void setGridLineWidth(int width);

    // The selected cell (column, row).
    int SelectedCol() const { return model_.columnOfDay(model_.day()); }
    // Row 1 holds the first week; e.g. the 10th of a month starting on a Wednesday (first weekday
    // 4) is in row (10 + 4 − 2) / 7 + 1 = 2.
    int SelectedRow() const { return model_.rowOfDay(model_.day()); }
    // Cell geometry: (column, row) at a point of the control (false outside the cells), and back.
    bool CellAt(const QPoint& pos, int& col, int& row) const;
    QRect CellRect(int col, int row) const;
    // Computed from the current size on each call.
    int ColWidth() const;
    int RowHeight() const;

    // Read-only access; changes go through the widget's setters so that the control repaints.
    const CalendarModel& model() const { return model_; }

Q_SIGNALS:
    // After the selected day or the shown month changed.
    void OnChange();
    // Every left press, whether or not it changed the selection.
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void changed(bool didChange);
    void fitCells();

    // Holds the shown month, the selected day, both lists and all colours; the widget keeps no
    // copy of them.
    CalendarModel model_;
    // Pixels of line after each cell; never negative.
    int lineWidth_ = 1;
};
