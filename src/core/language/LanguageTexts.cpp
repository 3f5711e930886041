/*
 * Keeps the interface texts in two process-wide tables and the font texts in UiFont. The Load
 * functions fill these from section UiLcid, and later reads go by key without touching the file.
 * Loading again overwrites each key, because insert replaces an existing entry, and
 * ResetLanguageTexts empties all three.
 */
#include "LanguageTexts.h"

#include "AppPaths.h"
#include "IniValues.h"
#include "LanguageStringKeys.h"
#include "OptionalLibraries.h"

#include <QHash>

UiFontTexts UiFont;

namespace {
QHash<QString, QString> langStrings;
QHash<QString, QString> commonTexts;
} // namespace

QString UiText(const QString &key)
{
    return ReadIniValue(AppPaths.LanguageIniName, AppPaths.UiLcid, key);
}

QString UiLanguageText(const QString &key)
{
    return ReadLanguageText(AppPaths.LanguageIniName, AppPaths.UiLcid, key);
}

QString ReadLanguageText(const QString &fileName, const QString &section, const QString &key)
{
    if (Lumesk().IsLoaded() && Lumesk().CanReadIni())
        return Lumesk().LangReadIni(fileName, section, key);
    return ReadIniValue(fileName, section, key);
}

void LoadLanguageStrings()
{
    // Every key gets a slot, even when its text is empty, so LangString cannot tell a missing key
    // from an empty one.
    for (const char *key : LanguageStringKeys)
        langStrings.insert(key, ReadLanguageText(AppPaths.LanguageIniName, AppPaths.UiLcid, key));
}

QString LangString(const QString &key)
{
    return langStrings.value(key);
}

void SetLangString(const QString &key, const QString &text)
{
    langStrings.insert(key, text);
}

void LoadCommonTexts()
{
    // Common texts go through UiText, so unlike the global texts they never come from the language
    // library.
    for (const char *key : CommonTextKeys)
        commonTexts.insert(key, UiText(key));
}

QString CommonText(const QString &key)
{
    return commonTexts.value(key);
}

QString MessageTitle()
{
    return CommonText("_MSG_Title_Message");
}

QString ErrorTitle()
{
    return CommonText("_MSG_Title_Error");
}

QString WarningTitle()
{
    return CommonText("_MSG_Title_Warn");
}

void LoadUiFontTexts()
{
    UiFont.UiFontName = UiText("_FontName");
    UiFont.UiFontSize = UiText("_FontSize");
    UiFont.UiFontCharset = UiText("_FontCharset");
}

QString CheckAsciiFileName(const QString &name)
{
    // Code 255 itself is accepted: "café.txt" passes, but "a b.txt" gives the warning text.
    for (const QChar c : name)
        if (c == ' ' || c.unicode() > 255)
            return UiText("msgASCIIFileName");
    return QString();
}

void ResetLanguageTexts()
{
    langStrings.clear();
    commonTexts.clear();
    UiFont = UiFontTexts();
}
