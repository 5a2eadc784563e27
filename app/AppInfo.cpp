#include "app/AppInfo.h"

#include "base/Fields.h"

#include <QFont>

QString VersionText;
QString HelpFile = QString::fromUtf16(HelpFileName);

QString MakeVersionText(const QString& fileVersion)
{
    SplitToFields(u'.', fileVersion);
    return QStringLiteral("V %1.%2.%3").arg(Fields[0], Fields[1], Fields[2]);
}

QString FileVersion()
{
    return QStringLiteral(STOCKLE_FILE_VERSION);
}

void InstallFontSubstitutions()
{
    const QString gothic = QStringLiteral("IPAGothic");
    const QString pgothic = QStringLiteral("IPAPGothic");
    const QString mincho = QStringLiteral("IPAMincho");
    const QString pmincho = QStringLiteral("IPAPMincho");
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {gothic, pgothic});
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), {gothic, pgothic});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {pgothic, gothic});
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), {pgothic, gothic});
    QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"), {pgothic, gothic});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), {mincho, pmincho});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), {pmincho, mincho});
}
