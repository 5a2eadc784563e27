// Order files: any lines either read whole or are refused with a line inside the file; a file
// that was read writes back to lines that read to the same rows and memo lines.
#include "FuzzInput.h"
#include "order/OrderFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList lines;
    if (!FuzzLines(data, size, lines))
        return 0;

    // Partner names taken from the input itself, so that blocks are found as well as skipped.
    QStringList partners = {QStringLiteral(u"丸三商店"), QStringLiteral(u"A")};
    for (const QString& line : std::as_const(lines))
        if (line.startsWith(QString::fromUtf16(OrderHeaderPrefix)) && partners.size() < 6)
            partners << line.mid(4).toUpper();

    OrderSheetData sheet;
    sheet.reset(1);
    sheet.PartnerRows[0] = {QStringLiteral("kept")};
    const OrderSheetData before = sheet;
    const OrderLoadResult r = ParseOrderLines(QStringLiteral("f.ord"), lines, partners, sheet);
    if (!r.ok()) {
        if (sheet != before || r.line < 1 || r.line > lines.size())
            __builtin_trap();
        return 0;
    }
    if (sheet.PartnerRows.size() != partners.size() || sheet.PartnerMemos.size() != partners.size() ||
        r.first < 0 || r.first >= partners.size())
        __builtin_trap();
    for (const SkippedOrderBlock& b : r.skipped)
        if (b.line < 1 || b.line > lines.size() || b.rowCount < 0)
            __builtin_trap();

    QString error;
    const QStringList written = OrderFileLines(partners, sheet, &error);
    if (!error.isEmpty())
        __builtin_trap(); // what was read can always be written back
    OrderSheetData again;
    const OrderLoadResult r2 = ParseOrderLines(QStringLiteral("g.ord"), written, partners, again);
    if (!r2.ok() || !r2.skipped.isEmpty())
        __builtin_trap();
    for (qsizetype i = 0; i < partners.size(); ++i) {
        if (again.PartnerRows[i] != sheet.PartnerRows[i])
            __builtin_trap();
        // A partner without rows is not written, memo lines included.
        if (!sheet.PartnerRows[i].isEmpty() && again.PartnerMemos[i] != sheet.PartnerMemos[i])
            __builtin_trap();
    }
    return 0;
}
