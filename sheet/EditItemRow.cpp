/*
 * Asks the registered EditItemRow question with the OK and 中止 buttons, and writes the answer's
 * text to result only when button 0 was chosen.
 */
#include "sheet/EditItemRow.h"

bool EditItemRow(const QString& title, const QString& rowText, int color, QString& result)
{
    Question q;
    q.kind = Kind::EditItemRow;
    q.title = title;
    q.buttons = {QStringLiteral("OK"), QStringLiteral(u"中止")};
    q.extra.insert(QStringLiteral("row"), rowText);
    q.extra.insert(QStringLiteral("color"), color);
    const Answer a = Ask(q);
    if (a.button != 0)
        return false;
    result = a.text;
    return true;
}
