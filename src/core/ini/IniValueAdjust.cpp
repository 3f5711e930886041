/*
 * Adjusts each value read from the program's INI files, by file, section and key. [ParameterSet]
 * values of the two model-type files get compiled-in model text appended. Values of language files
 * go through adjustLanguageValue. Every other value is returned unchanged.
 */
#include "IniValueAdjust.h"

#include "AppPaths.h"
#include "AppendedModelLists.h"
#include "OptionalLibraries.h"

namespace {
// Returns the Models of the first list whose Key equals the key exactly, or the empty text, so a
// key without a list leaves the file's value as it was.
QString appendedModels(std::span<const AppendedModelList> lists, const QString &key)
{
    for (const AppendedModelList &list : lists)
        if (key == QLatin1String(list.Key))
            return QString::fromUtf8(list.Models);
    return QString();
}

// Korean, German, Italian and French texts may come from the language library.
bool isLibraryLanguage(const QString &section)
{
    return section == "1042" || section == "7" || section == "1040" || section == "1036";
}

QString adjustLanguageValue(const QString &fileName, const QString &section, const QString &key,
                            const QString &value)
{
    if (isLibraryLanguage(section)) {
        // _FontCharset never comes from the library: section 1042 always gets "1", and in the
        // other three sections only an empty value falls back to "1".
        if (key == "_FontCharset")
            return (section == "1042" || value.isEmpty()) ? QString("1") : value;
        // Without the library (or its reading entry) the file's text stands.
        if (Lumesk().IsLoaded() && Lumesk().CanReadIni())
            return Lumesk().LangReadIni(fileName, section, key);
        return value;
    }
    // Only the Label tool of the Label_Tonquil edition gets this; e.g. "2052,1033" becomes
    // "2052,1033,1042".
    if (section == "LanguageCollect" && key == "List" && ReadOptionToolType() == "Label" &&
        ReadOptionOemCo() == "Label_Tonquil")
        return value + ",1042";
    return value;
}
} // namespace

QString AdjustIniValue(const QString &fileName, const QString &section, const QString &key, const QString &value)
{
    // The file-name tests compare exactly, case included.
    if (section == "ParameterSet") {
        if (fileName == "PrinterTypeList_Mobile.ini")
            return value + appendedModels(MobileAppendedModelLists, key);
        if (fileName == "PrinterTypeList_Label.ini")
            return value + appendedModels(LabelAppendedModelLists, key);
    }
    if (IsLanguageFile(fileName))
        return adjustLanguageValue(fileName, section, key, value);
    return value;
}
