#include "master/MasterColumns.h"

QStringList MasterColumnCaptions()
{
    return {QStringLiteral("No"),        QStringLiteral("Ck"),       QStringLiteral(u"品名"),
            QStringLiteral(u"読み"),     QStringLiteral(u"分類"),    QStringLiteral(u"単位"),
            QStringLiteral(u"規格"),     QStringLiteral(u"単価"),    QStringLiteral(u"発注点"),
            QStringLiteral(u"発注量"),   QStringLiteral(u"在庫"),    QStringLiteral(u"仕入A"),
            QStringLiteral(u"仕入B"),    QStringLiteral(u"備考")};
}

QString MasterCaptionText()
{
    QString text;
    const QStringList captions = MasterColumnCaptions();
    for (const QString& c : captions)
        text += c + u',';
    return text;
}
