/*
 * Keeps the chosen days within optional limits and a maximum length: click and select pull each
 * day into the limits with fit, then stretch sets the anchor and both ends, cutting the far end at
 * maxDays days from the anchor.
 */
#include "order/DayRange.h"

void DayRange::setLimits(const QDate& lo, const QDate& hi)
{
    if (lo.isValid() && hi.isValid()) {
        lo_ = std::min(lo, hi);
        hi_ = std::max(lo, hi);
    } else {
        lo_ = hi_ = QDate();
    }
    if (first_.isValid())
        select(first_, last_);
}

QDate DayRange::fit(const QDate& d) const
{
    if (!lo_.isValid())
        return d;
    return std::clamp(d, lo_, hi_);
}

void DayRange::stretch(const QDate& anchor, const QDate& to)
{
    anchor_ = anchor;
    if (to >= anchor) {
        first_ = anchor;
        // With maxDays 7 and the anchor on the 1st, stretching to the 20th ends the range on the
        // 7th.
        last_ = std::min(to, anchor.addDays(maxDays_ - 1));
    } else {
        last_ = anchor;
        first_ = std::max(to, anchor.addDays(-(maxDays_ - 1)));
    }
}

void DayRange::select(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return;
    const QDate a = fit(std::min(from, to));
    stretch(a, fit(std::max(from, to)));
}

void DayRange::click(const QDate& day, bool extend)
{
    if (!day.isValid())
        return;
    const QDate d = fit(day);
    if (extend && anchor_.isValid())
        stretch(anchor_, d);
    else
        stretch(d, d);
}
