#pragma once
// The range of days chosen in the period calendar: a click picks one day, a click with Shift
// stretches the range from the first day clicked; the range holds at most `maxDays` days and,
// with limits, never leaves them.
#include <QDate>

class DayRange {
public:
    explicit DayRange(int maxDays) : maxDays_(maxDays) {}

    // Days outside lo … hi cannot be chosen; invalid dates remove the limit.
    void setLimits(const QDate& lo, const QDate& hi);
    QDate lowest() const { return lo_; }
    QDate highest() const { return hi_; }
    // Sets the range (ends in any order), fitted into the limits and the longest range.
    void select(const QDate& from, const QDate& to);
    // A click on a day: with extend the range runs from the anchor (the last day clicked without
    // extend) to the day, otherwise the day alone becomes the range and the anchor.
    void click(const QDate& day, bool extend);

    QDate first() const { return first_; }
    QDate last() const { return last_; }
    bool contains(const QDate& d) const { return d.isValid() && d >= first_ && d <= last_; }
    int dayCount() const { return first_.isValid() ? int(first_.daysTo(last_)) + 1 : 0; }

private:
    QDate fit(const QDate& d) const;
    void stretch(const QDate& anchor, const QDate& to);

    int maxDays_;
    QDate lo_, hi_;
    QDate anchor_, first_, last_;
};
