/*
 * Keeps at most one installed Qt translator in a function-local static. Switching languages
 * removes the old translator first, then loads and installs the qtbase catalogue for
 * AppPaths.UiLcid. The new translator is kept only when both steps succeed.
 */
#include "QtTranslations.h"

#include "AppPaths.h"
#include "SystemLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
std::unique_ptr<QTranslator> &installedCatalogue()
{
    // Owns the translator while QCoreApplication holds a raw pointer to it.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
} // namespace

void ApplyQtTranslations()
{
    // Because the old catalogue comes off first, a failed load leaves no catalogue, and Qt shows
    // its English.
    RemoveQtTranslations();
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the words of every Qt widget the program shows.
    const QLocale locale = LocaleOfLanguageId(AppPaths.UiLcid.toInt());
    // The catalogue is looked up by the locale's UI languages, for example qtbase_ru.qm for
    // Russian, in Qt's translations folder.
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    // When installing fails, the unique_ptr deletes the translator on return.
    if (QCoreApplication::installTranslator(translator.get()))
        installedCatalogue() = std::move(translator);
}

void RemoveQtTranslations()
{
    if (!installedCatalogue())
        return;
    // The translator is removed before it is deleted, so Qt never keeps a pointer to a freed
    // object.
    QCoreApplication::removeTranslator(installedCatalogue().get());
    installedCatalogue().reset();
}
