#include "IniValues.h"

#include "AppPaths.h"
#include "IniFile.h"
#include "IniValueAdjust.h"

#include <QHash>

namespace {
const char *const PrefixedEdition = "Label_Tonquil";
} // namespace

QString ReadIniValue(const QString &fileName, const QString &section, const QString &key)
{
    if (AppPaths.FilesDir.isEmpty() && fileName.isEmpty())
        return QString();
    // Before the files folder is known no file is read: a bare name would be
    // looked up in whatever the working folder is. The value is then empty,
    // but the compiled-in adjustment still applies.
    const QString fullPath = AppPaths.FilesDir.isEmpty() ? QString() : AppPaths.FilesDir + fileName;
    QString keyToRead = key;
    static const QStringList prefixedSections = {"2052", "1033", "1028", "1041", "1049", "1034"};
    if (IsLanguageFile(fileName) && AppPaths.ToolType == "Label" && AppPaths.OemCo == PrefixedEdition &&
        prefixedSections.contains(section)) {
        const QString prefixed = LanguageKeyPrefix(section, key);
        if (IniKeyExists(fullPath, section, prefixed))
            keyToRead = prefixed;
    }
    return AdjustIniValue(fileName, section, keyToRead, ReadIniString(fullPath, section, keyToRead));
}

QString LanguageKeyPrefix(const QString &section, const QString &key)
{
    static const QHash<QString, QString> prefixes = {
        {"2052", QString::fromUtf8("(简体中文)____________(未知)________________{LWR999} - ")},
        {"1033", QString::fromUtf8("(英语)________________(未知)________________{LWR999} - ")},
        {"1028", QString::fromUtf8("(繁体中文)____________(未知)________________{LWR999} - ")},
        {"1041", QString::fromUtf8("(日语)________________(未知)________________{LWR999} - ")},
        {"1049", QString::fromUtf8("(俄语)________________(未知)________________{LWR999} - ")},
        {"1034", QString::fromUtf8("(西班牙语)____________(未知)________________{LWR999} - ")},
    };
    return prefixes.value(section) + key;
}

