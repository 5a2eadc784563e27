/*
 * Checks a phone's count text against one anchored pattern, compiled once and shared by all calls.
 */
#include "phone/CountSheet.h"

#include <QRegularExpression>

bool IsCountText(const QString& text)
{
    static const QRegularExpression count(QStringLiteral("\\A[0-9]{1,9}(\\.[0-9]{1,3})?\\z"));
    return text.isEmpty() || count.match(text).hasMatch();
}
