/*
 * Builds each order question for the interaction seam, sends it through Ask, and checks both the
 * button and the shape of the answer's value before touching the caller's arguments. Chosen dates
 * come back as day counts with the time part dropped by DayOnly. Every function except PeriodAsk
 * reports its outcome through PlayResult on both paths. PeriodAsk also orders and, with limit,
 * bounds the two days before writing them back.
 */
#include "order/OrderQuestions.h"

#include <QVariantList>
#include <cmath>

namespace {

DateValue DayOnly(double d)
{
    return std::floor(d);
}

} // namespace

bool OrderChangeAsk(const QString& fileName, OrderChangeFlags& flags)
{
    Question q;
    q.kind = Kind::OrderChange;
    q.title = QStringLiteral(u"発注内容の変更");
    q.lines = {fileName};
    q.buttons = {QStringLiteral(u"変更する"), QStringLiteral(u"変更しない")};
    // Button 1, 変更しない, is the preset choice, so confirming without a choice does not change the
    // order.
    q.defaultButton = 1;
    q.extra.insert(QStringLiteral("flags"),
                   QVariantList{flags.addShortage, flags.stockReference, flags.changeDates});
    const Answer a = Ask(q);
    const QVariantList v = a.value.toList();
    // An accepted answer still fails unless it carries exactly three values; in that case flags
    // keep the caller's presets.
    const bool ok = a.accepted() && v.size() == 3;
    if (ok)
        flags = OrderChangeFlags{v[0].toBool(), v[1].toBool(), v[2].toBool()};
    PlayResult(ok);
    return ok;
}

bool DateChangeAsk(DateValue& newDate, DateValue oldDate)
{
    Question q;
    q.kind = Kind::DateChange;
    q.title = QStringLiteral(u"日付けの変更");
    q.buttons = {QStringLiteral("OK"), QStringLiteral(u"中止")};
    q.extra.insert(QStringLiteral("oldDate"), oldDate);
    q.extra.insert(QStringLiteral("newDate"), newDate);
    const Answer a = Ask(q);
    bool isNumber = false;
    const double chosen = a.value.toDouble(&isNumber);
    // A value below 1 is rejected along with a non-number, so an answer of 0 or an empty value
    // counts as a cancel and newDate stays as passed.
    const bool ok = a.accepted() && isNumber && chosen >= 1;
    if (ok)
        newDate = DayOnly(chosen);
    PlayResult(ok);
    return ok;
}

bool DeliveryDatePick(DateValue& date, const QString& caption)
{
    Question q;
    q.kind = Kind::DeliveryDate;
    q.title = caption.isEmpty() ? QStringLiteral(u"納品日を指定します。") : caption;
    q.buttons = {QStringLiteral(u"はい"), QStringLiteral(u"指定しない"), QStringLiteral(u"中止")};
    // A date below 1, including the 0 that 指定しない produces, is shown as today rather than as an
    // empty day.
    q.extra.insert(QStringLiteral("date"), date < 1 ? Today() : DayOnly(date));
    q.extra.insert(QStringLiteral("caption"), caption);
    const Answer a = Ask(q);
    bool ok = false;
    // Only button 0 reads the value, and it needs a number of at least 1; button 1 clears the date
    // to 0; any other button leaves date as passed and returns false.
    if (a.button == 0) {
        bool isNumber = false;
        const double chosen = a.value.toDouble(&isNumber);
        ok = isNumber && chosen >= 1;
        if (ok)
            date = DayOnly(chosen);
    } else if (a.button == 1) {
        date = 0;
        ok = true;
    }
    PlayResult(ok);
    return ok;
}

bool PeriodAsk(DateValue& start, DateValue& end, bool limit)
{
    Question q;
    q.kind = Kind::Period;
    q.title = QStringLiteral(u"出力期間の指定");
    q.buttons = {QStringLiteral("OK"), QStringLiteral(u"中止")};
    q.extra.insert(QStringLiteral("start"), start);
    q.extra.insert(QStringLiteral("end"), end);
    q.extra.insert(QStringLiteral("limit"), limit);
    const Answer a = Ask(q);
    const QVariantList v = a.value.toList();
    // Nothing is written back unless the answer is accepted and holds exactly two values.
    if (!a.accepted() || v.size() != 2)
        return false;
    DateValue s = DayOnly(v[0].toDouble());
    DateValue e = DayOnly(v[1].toDouble());
    if (s < 1 || e < 1)
        return false;
    // A reversed pick is put in order, so 120 and 100 become start 100 and end 120.
    if (s > e)
        std::swap(s, e);
    // Both ends are clamped into the offered range: with 100 to 120 offered, a pick of 90 to 130
    // becomes 100 to 120, and a pick of 125 to 130 becomes 120 to 120.
    if (limit) {
        // Nothing outside the period the caller offered.
        const DateValue lo = DayOnly(std::min(start, end));
        const DateValue hi = DayOnly(std::max(start, end));
        s = std::clamp(s, lo, hi);
        e = std::clamp(e, lo, hi);
    }
    start = s;
    end = e;
    return true;
}
