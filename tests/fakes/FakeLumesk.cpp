#include "FakeCallLog.h"
#include "OptionalLibraryAbi.h"

__attribute__((destructor)) static void noteUnloaded()
{
    noteLibraryEvent("Lumesk unloaded");
}

extern "C" {
void LangInit() { logCall(u"LangInit"); }
void LangUnInit() { logCall(u"LangUnInit"); }
void LangSetLanguageID(const char16_t *id) { logCall(u"LangSetLanguageID", id); }
void LangSetLanguageFN_FullName(const char16_t *path) { logCall(u"LangSetLanguageFN_FullName", path); }

// Answers "lumesk:<key>"; for the key "Full" it fills all 255 characters and
// writes no terminator, as a careless library might; for "Empty" it answers
// the empty text.
void LangReadIni(const char16_t *, const char16_t *section, const char16_t *key, char16_t *out, int capacity)
{
    logCall(u"LangReadIni", section);
    const std::u16string wanted(key);
    if (wanted == u"Full") {
        for (int i = 0; i < capacity; ++i)
            out[i] = u'F';
        return;
    }
    if (wanted == u"Empty") {
        writeText(out, u"");
        return;
    }
    writeText(out, u"lumesk:" + wanted);
}
}
