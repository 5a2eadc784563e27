/*
 * Holds the start-up values and maps Windows Japanese font names onto the IPA fonts.
 * InstallFontSubstitutions gives each Windows name an ordered pair of IPA families.
 * InstalledFamily later resolves a name through that table against the installed families, so it
 * finds substitutes only after InstallFontSubstitutions has run.
 */
#include "app/AppInfo.h"

#include "base/Fields.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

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
    // The fixed-pitch names list IPAGothic first and the proportional ones list IPAPGothic first,
    // so each keeps its pitch when both are installed.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), QStringList{gothic, pgothic});
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), QStringList{gothic, pgothic});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), QStringList{pgothic, gothic});
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), QStringList{pgothic, gothic});
    QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"), QStringList{pgothic, gothic});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), QStringList{mincho, pmincho});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), QStringList{pmincho, mincho});
}

QString InstalledFamily(const QString& name)
{
    const QStringList substitutes = QFont::substitutes(name);
    if (substitutes.isEmpty())
        return name;
    // The substitutes are kept in lower case; the installed spelling is what the font shows.
    const QStringList installed = QFontDatabase::families();
    // Substitute order wins over database order: for "MS PGothic" with only IPAGothic installed,
    // IPAPGothic is skipped and the database's spelling of IPAGothic is returned.
    for (const QString& family : substitutes)
        for (const QString& have : installed)
            if (have.compare(family, Qt::CaseInsensitive) == 0)
                return have;
    return name;
}
