/*
 * Asks the font dialog through Ask(); only OK with non-empty text replaces font.
 */
#include "base/FontChoice.h"

bool ChooseFont(QString& font)
{
    Question q;
    q.kind = Kind::ChooseFont;
    q.extra.insert(QStringLiteral("font"), font);
    const Answer a = Ask(q);
    if (a.button != 0 || a.text.isEmpty())
        return false;
    font = a.text;
    return true;
}
