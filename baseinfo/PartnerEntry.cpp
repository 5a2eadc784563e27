/*
 * Converts between a partner row's comma text and the six form fields, and asks the partner entry
 * form through Ask. Only an accepted answer with exactly six values changes the line.
 */
#include "baseinfo/PartnerEntry.h"

#include "base/TextConv.h"

#include <QVariant>

QString PartnerEntryLabels()
{
    return QStringLiteral(u"No,取引ﾌﾗｸﾞ,取引先名,TEL,Fax,ﾒ-ﾙｱﾄﾞﾚｽ,発注分類");
}

QStringList PartnerFieldsOfLine(const QString& line)
{
    const QStringList items = CommaTextToList(line);
    QStringList fields;
    // Starting at 1 skips item 0, the row number, and value() gives empty text for missing items.
    // For example, "3,1,Acme" becomes "1", "Acme" and four empty fields.
    for (int i = 1; i <= PartnerFieldCount; ++i)
        fields << items.value(i);
    fields[0] = fields[0] == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    return fields;
}

QString PartnerLineOfFields(const QStringList& fields)
{
    // The leading comma leaves the No item empty, and every field, the last included, is followed
    // by a comma.
    QString line = QStringLiteral(",");
    for (int i = 0; i < PartnerFieldCount; ++i) {
        QString value = fields.value(i);
        if (i == 0)
            value = TrimBlanks(value) == u"1" ? QStringLiteral("1") : QStringLiteral("0");
        line += QuoteText(value) + u',';
    }
    return line;
}

bool EditPartnerLine(const QString& title, QString& line, int /*colour*/)
{
    Question q;
    q.kind = Kind::EditPartnerLine;
    q.title = title;
    q.lines = PartnerFieldsOfLine(line);
    q.buttons = {QStringLiteral("O K"), QStringLiteral(u"中止")};
    const Answer a = Ask(q);
    const QStringList values = a.value.toStringList();
    // An answer with any other number of values counts as cancelled and leaves line unchanged.
    const bool ok = a.accepted() && values.size() == PartnerFieldCount;
    if (ok)
        line = PartnerLineOfFields(values);
    PlayResult(ok);
    return ok;
}

PartnerCategoryChooser& PartnerCategoryChooserHook()
{
    static PartnerCategoryChooser hook;
    return hook;
}
