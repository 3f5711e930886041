/*
 * Both functions read the key from section AppPaths.UiLcid of AppPaths.LanguageIniName, each
 * through a different reader.
 */
#include "UiText.h"

#include "AppPaths.h"
#include "LanguageTexts.h"

QString UiText(const QString &key)
{
    return ReadIniValue(AppPaths.LanguageIniName, AppPaths.UiLcid, key);
}

QString UiLanguageText(const QString &key)
{
    return ReadLanguageText(AppPaths.LanguageIniName, AppPaths.UiLcid, key);
}
