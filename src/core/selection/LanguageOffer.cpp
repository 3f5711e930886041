/*
 * Builds the user-interface language choices from a fixed table of seven languages, kept in table
 * order. Each entry is offered only when its flag in the running edition is 1, and becomes
 * "id=name". The name comes from the language texts when the entry has a key, else from its fixed
 * literal.
 */
#include "LanguageOffer.h"

#include "AppPaths.h"
#include "LanguageTexts.h"
#include "TarqVar.h"

namespace {
// Flag points to an int member of TOemClass and is read on the running edition; LiteralName is
// used only when NameKey is nullptr.
struct OfferedLanguage {
    int TOemClass::*Flag;
    const char *LanguageId;
    const char *NameKey;     // language text of the name, or nullptr
    const char *LiteralName; // used when there is no key
};

const OfferedLanguage Languages[] = {
    {&TOemClass::LangZhCn, "2052", "Lang_All_00210181_12", nullptr},
    {&TOemClass::LangEn, "1033", "Lang_All_00210181_11", nullptr},
    {&TOemClass::LangVi, "1066", nullptr, "Vietnamese"},
    {&TOemClass::LangKo, "1042", "Lang_All_00210181_19", nullptr},
    {&TOemClass::LangDe, "7", "Lang_All_00210329_11", nullptr},
    {&TOemClass::LangIt, "1040", "Lang_All_00210330_11", nullptr},
    {&TOemClass::LangFr, "1036", "Lang_All_00210181_15", nullptr},
};
} // namespace

void FillLanguageList(QStringList *list)
{
    if (list == nullptr)
        return;
    list->clear();
    const TOemClass &edition = RunningEdition();
    for (const OfferedLanguage &language : Languages) {
        // Only a flag of exactly 1 offers the language; 0 or any other value leaves it out.
        if (edition.*language.Flag != 1)
            continue;
        const QString name = language.NameKey != nullptr ? UiText(language.NameKey)
                                                         : QString::fromLatin1(language.LiteralName);
        *list << QString::fromLatin1(language.LanguageId) + "=" + name;
    }
}
