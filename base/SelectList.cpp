/*
 * Runs the check-list question with marks as a text of '0' and '1', one per entry. The marks are
 * normalised both before asking and after the answer. SelectListBits turns a bit mask into marks
 * and back, pairing entry i with index i + 1 of HasBit and BitOf.
 */
#include "base/SelectList.h"

#include "base/Bits.h"

namespace {
// The answer's marks, exactly one per entry (a short answer counts as unchecked).
QString NormalisedMarks(const QString& marks, qsizetype count)
{
    // Example: marks "1x1" with count 5 give "10100". Anything but '1' and any missing position
    // read as unchecked, and extra characters are dropped.
    QString out(count, u'0');
    for (qsizetype i = 0; i < count && i < marks.size(); ++i)
        if (marks.at(i) == u'1')
            out[i] = u'1';
    return out;
}
} // namespace

bool SelectListMarks(const QStringList& entries, QString& marks, const QString& prompt)
{
    Question q;
    q.kind = Kind::SelectList;
    q.title = QStringLiteral(u"項目の選択");
    q.lines = entries;
    q.buttons = {QStringLiteral("Ok"), QStringLiteral(u"中止")};
    q.extra.insert(QStringLiteral("marks"), NormalisedMarks(marks, entries.size()));
    q.extra.insert(QStringLiteral("prompt"), prompt);
    const Answer a = Ask(q);
    const bool ok = a.button == 0;
    if (ok)
        marks = NormalisedMarks(a.text, entries.size());
    PlayResult(ok);
    return ok;
}

QList<int> SelectListBits(const QStringList& entries, qint64& bits)
{
    QString marks(entries.size(), u'0');
    // Only the first 63 entries can start checked; later ones start unchecked.
    for (qsizetype i = 0; i < entries.size() && i < 63; ++i)
        if (HasBit(bits, int(i) + 1))
            marks[i] = u'1';
    QList<int> chosen;
    // On cancel, bits is left untouched and the empty list is returned.
    if (!SelectListMarks(entries, marks, QString()))
        return chosen;
    qint64 out = 0;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (marks.at(i) != u'1')
            continue;
        out |= BitOf(int(i) + 1);
        // Entries from index 50 on still set their bits but are left out of the returned list.
        if (i < 50)
            chosen << int(i) + 1;
    }
    bits = out;
    return chosen;
}
