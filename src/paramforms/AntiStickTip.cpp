/*
 * Builds the anti-stick tip and the read and write failure texts from language strings. Each names
 * the setting through the key Lang_All_00210024_11.
 */
#include "AntiStickTip.h"

#include "LanguageTexts.h"
#include "Lookups.h"
#include "SmallRoutines.h"

namespace {
const char *const SettingName = "Lang_All_00210024_11";

QString withSettingName(const char *key, const QString &detail)
{
    // Only the first "{0}" is replaced, and a non-empty detail follows after a blank line.
    QString text = ReplaceFirst(LangString(key), "{0}", LangString(SettingName));
    if (!detail.isEmpty())
        text += "\n\n" + detail;
    return text;
}
} // namespace

std::optional<QString> ReleasePaperTip(const QStringList &list, int index, const QString &caption)
{
    QString name;
    // A caption that ValueNameLookup cannot find in the list gives no tip.
    if (!ValueNameLookup(caption, list, name))
        return std::nullopt;
    // Index 0 has its own text; any other index puts the caption into the second text.
    const QString what = index == 0 ? LangString("Lang_All_00210026_11")
                                     : ReplaceFirst(LangString("Lang_All_00210027_11"), "{0}", caption);
    return LangString(SettingName) + LangString("Lang_All_00010002_11") + what;
}

QString ReleasePaperReadFailedText(const QString &detail)
{
    return withSettingName("Lang_All_00010011_11", detail);
}

QString ReleasePaperWriteFailedText(const QString &detail)
{
    return withSettingName("Lang_All_00010013_11", detail);
}
