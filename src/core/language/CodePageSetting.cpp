/*
 * Sets the ANSI code page from Option.ini, or else from the interface language's default.
 */
#include "CodePageSetting.h"

#include "AppPaths.h"
#include "CodePage.h"
#include "IniValues.h"

void ApplyAnsiCodePageSetting()
{
    bool isNumber = false;
    // An empty or non-numeric value leaves isNumber false, so the language default is used.
    const int configured = ReadIniValue("Option.ini", "Option", "AnsiCodePage").toInt(&isNumber);
    if (isNumber && IsKnownCodePage(configured)) {
        SetAnsiCodePage(configured);
        return;
    }
    SetAnsiCodePage(DefaultCodePageForLanguage(AppPaths.UiLcid.toInt()));
}
