#include "UiText.h"

#include "AppPaths.h"

QString UiText(const QString &key)
{
    return ReadIniValue(AppPaths.LanguageIniName, AppPaths.UiLcid, key);
}
