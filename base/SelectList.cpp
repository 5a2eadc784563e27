#include "base/SelectList.h"

bool SelectListMarks(const QStringList& entries, QString& marks, const QString& prompt)
{
    Question q;
    q.kind = Kind::SelectList;
    q.title = QStringLiteral(u"項目の選択");
    q.lines = entries;
    q.buttons = {QStringLiteral(u"Ok"), QStringLiteral(u"中止")};
    q.extra.insert(QStringLiteral("marks"), marks);
    q.extra.insert(QStringLiteral("prompt"), prompt);
    const Answer a = Ask(q);
    const bool ok = a.button == 0;
    if (ok) {
        // One character per entry, whatever the answer held.
        QString out;
        out.reserve(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            out += (i < a.text.size() && a.text[i] == u'1') ? u'1' : u'0';
        marks = out;
    }
    PlayResult(ok);
    return ok;
}
