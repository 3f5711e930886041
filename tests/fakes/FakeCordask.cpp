/*
 * Fakes the entry points of an optional library: each C entry logs its call through logCall and,
 * for the transform and permission queries, writes its answer into the caller's buffer. By default
 * names get a "map-" or "renamed-" prefix and permission numbers ending in 1 answer 1.
 * FakeCordask_SetPermission and FakeCordask_SetRename switch the matching query to scripted
 * answers for good, and permissions are looked up under the base name set last through
 * Cmds_SetPrinterBasName, so that name must be set before the query. With FAKE_PARTIAL the rename
 * and permission entries are left out.
 */
#include "FakeCallLog.h"
#include "OptionalLibraryAbi.h"

#include <map>
#include <string>

// A test may script the library: the values it grants a printer by base name
// and the names it transforms. Once something is scripted, only what is
// scripted is answered (everything else: 0, no transform).
namespace {
std::u16string printerBaseName;
bool permissionsScripted = false;
std::map<std::u16string, int> scriptedPermissions; // "<base name>|<number>"
bool renamesScripted = false;
std::map<std::u16string, std::u16string> scriptedRenames;

// Runs when the library is unloaded, so the event file shows the unload after all logged calls.
__attribute__((destructor)) void noteUnloaded()
{
    noteLibraryEvent("Cordask unloaded");
}
} // namespace

extern "C" {
void CmdsInit() { logCall(u"CmdsInit"); }
void CmdsUnInit() { logCall(u"CmdsUnInit"); }
void Cmds_SetIsDebug(int isDebug) { logCall(u"Cmds_SetIsDebug", isDebug ? u"1" : u"0"); }
void Cmds_SetBaseDbgPath(const char16_t *text) { logCall(u"Cmds_SetBaseDbgPath", text); }
void Cmds_SetLogFile(const char16_t *text) { logCall(u"Cmds_SetLogFile", text); }
void Cmds_SetToolType(const char16_t *text) { logCall(u"Cmds_SetToolType", text); }
void Cmds_SetOemCo(const char16_t *text) { logCall(u"Cmds_SetOemCo", text); }
void Cmds_TrySetAppToReady() { logCall(u"Cmds_TrySetAppToReady"); }
int Cmds_GetAppIsReady()
{
    logCall(u"Cmds_GetAppIsReady");
    return 1;
}
void Cmds_SetPrinterDefName(const char16_t *text) { logCall(u"Cmds_SetPrinterDefName", text); }
void Cmds_SetPrinterBasName(const char16_t *text)
{
    logCall(u"Cmds_SetPrinterBasName", text);
    // Kept so that later permission queries look up "<base name>|<number>"; a new call replaces
    // it.
    printerBaseName = text;
}

void FakeCordask_SetPermission(const char16_t *baseName, const char16_t *number, int value)
{
    permissionsScripted = true;
    // Setting the same base name and number again overwrites the earlier value.
    scriptedPermissions[std::u16string(baseName) + u"|" + number] = value;
}

void FakeCordask_SetRename(const char16_t *name, const char16_t *replacement)
{
    renamesScripted = true;
    scriptedRenames[name] = replacement;
}

void Cmds_DoAfterInitPara_SetPermission() { logCall(u"Cmds_DoAfterInitPara_SetPermission"); }

std::uint8_t Cmds_TransformPrtMapModel(char16_t *name, char16_t *out)
{
    logCall(u"Cmds_TransformPrtMapModel", name);
    // Always succeeds, writing e.g. "map-X1" for "X1"; the out buffer must hold the name plus four
    // characters and a terminator.
    writeText(out, u"map-" + std::u16string(name));
    return 1;
}

#ifndef FAKE_PARTIAL
std::uint8_t Cmds_TransformPrtName(char16_t *name, char16_t *out)
{
    logCall(u"Cmds_TransformPrtName", name);
    if (renamesScripted) {
        // In scripted mode an unscripted name returns 0 and leaves out untouched.
        const auto found = scriptedRenames.find(name);
        if (found == scriptedRenames.end())
            return 0;
        writeText(out, found->second);
        return 1;
    }
    writeText(out, u"renamed-" + std::u16string(name));
    return 1;
}

// Feature values: "1" for numbers ending in 1, nothing known otherwise.
int Cmds_GetPermissionByNo(char16_t *number, std::uint8_t *flag, char16_t *out)
{
    logCall(u"Cmds_GetPermissionByNo", number);
    const std::u16string text(number);
    if (permissionsScripted) {
        // With base name "B" and number "12" the key is "B|12"; a missing key answers 0 with flag
        // 0.
        const auto found = scriptedPermissions.find(printerBaseName + u"|" + text);
        const int value = found != scriptedPermissions.end() ? found->second : 0;
        *flag = value != 0 ? 1 : 0;
        // Scripted answers give the value only through the return and flag; the text is always
        // empty.
        writeText(out, u"");
        return value;
    }
    // Unscripted, "101" answers 1 with flag 1 and text "1", while "10" or an empty number answers
    // 0 with empty text.
    const bool known = !text.empty() && text.back() == u'1';
    *flag = known ? 1 : 0;
    writeText(out, known ? u"1" : u"");
    return known ? 1 : 0;
}
#endif
}
