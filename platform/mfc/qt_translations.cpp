/*
 * Loads Qt's base translations for the default locale and installs them on the application, which
 * owns them from then on.
 */
#include "platform/mfc/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mfc {

void InstallQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    // QLocale() is the default locale, so a locale set with QLocale::setDefault is honoured. A
    // translator that failed to load is deleted rather than installed.
    if (translator->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}

}  // namespace mfc
