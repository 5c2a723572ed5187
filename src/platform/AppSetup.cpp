/*
 * Prepares a Qt application in a fixed order: sets its name, maps font families to installed
 * substitutes, loads Qt's Japanese translations, then calls GuardTextFields.
 */
#include "platform/AppSetup.h"

#include "platform/Cp932Input.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

void SetUpApplication(QCoreApplication& app, const QString& applicationName) {
    QCoreApplication::setApplicationName(applicationName);
    InstallFontSubstitutes();
    InstallQtTranslations(app);
    GuardTextFields(app);
}

void InstallFontSubstitutes() {
    for (const FontSubstitute& font : kFontSubstitutes) {
        // Each table entry makes a request for the first family draw with the second.
        QFont::insertSubstitution(QString::fromUtf8(font.WindowsName), QString::fromUtf8(font.InstalledName));
    }
}

bool InstallQtTranslations(QCoreApplication& app) {
    // Parented to the app, so a loaded translator lives as long as the application; one that fails
    // to load or install is deleted here.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        qWarning("Qt's Japanese translations are not installed; standard buttons stay in English");
        delete translator;
        return false;
    }
    return true;
}
