/*
 * Finds Qt's base translation for Japanese in Qt's translations folder and installs it on the
 * application, or leaves everything untranslated.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* InstallQtTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // Deleted when it fails to load or to install, so a non-null result is always an installed
        // translator.
        delete translator;
        return nullptr;
    }
    return translator;
}
