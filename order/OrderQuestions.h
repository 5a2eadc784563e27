#pragma once
// The small questions of the order sheet and the stock update, asked through the interaction seam:
// the order content change, the use-date change, the delivery date and the period. Each plays the
// OK or cancel sound and changes its in/out values only when the user confirmed.
#include "base/Dates.h"
#include "base/Interaction.h"

namespace Kind {
inline const QString OrderChange = QStringLiteral("OrderChangeAsk");
inline const QString DateChange = QStringLiteral("DateChangeAsk");
inline const QString DeliveryDate = QStringLiteral("DeliveryDatePick");
inline const QString Period = QStringLiteral("PeriodAsk");
}

// What the order content change offers after a sheet was read.
struct OrderChangeFlags {
    bool addShortage = false;    // 発注外在庫割れ品目の追加
    bool stockReference = false; // 発注品の在庫参照
    bool changeDates = false;    // 発注日の変更
    bool operator==(const OrderChangeFlags&) const = default;
};

// The order content change dialog (TVtOrdaPalF) for the file name. On 変更する the flags become the
// ticked boxes and true is returned; otherwise nothing changes.
// Question: lines = {file name}; extra "flags" = [3 × bool]. Answer: button 0 = 変更する,
// value = [3 × bool].
bool OrderChangeAsk(const QString& fileName, OrderChangeFlags& flags);

// The date change dialog (TPmDayChengeF): the old date on the left (it cannot be moved), the new
// date on the right, preset to newDate. On OK newDate becomes the chosen day (no time).
// Question: extra "oldDate", "newDate" (day counts). Answer: button 0 = OK, value = the new date.
bool DateChangeAsk(DateValue& newDate, DateValue oldDate);

// The delivery date picker (TPselCalendarF), showing date (0: today) under the caption (empty:
// "納品日を指定します。"). はい gives the chosen day, 指定しない gives 0; both return true. 中止 (or
// closing) returns false and leaves date as it was.
// Question: extra "date", "caption". Answer: button 0 = はい (value = the day), 1 = 指定しない,
// anything else = 中止.
bool DeliveryDatePick(DateValue& date, const QString& caption = {});

// The period dialog (TPmKIkannF). With limit the days outside start … end cannot be chosen. On OK
// start and end become the chosen days (no time), start never after end.
// Question: extra "start", "end", "limit". Answer: button 0 = OK, value = [start, end].
bool PeriodAsk(DateValue& start, DateValue& end, bool limit);

// The longest range of days the period calendar selects at once.
inline constexpr int PeriodMaxDays = 31;
