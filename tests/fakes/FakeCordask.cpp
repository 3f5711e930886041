#include "FakeCallLog.h"
#include "OptionalLibraryAbi.h"

#include <string>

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
void Cmds_SetPrinterBasName(const char16_t *text) { logCall(u"Cmds_SetPrinterBasName", text); }
void Cmds_DoAfterInitPara_SetPermission() { logCall(u"Cmds_DoAfterInitPara_SetPermission"); }

std::uint8_t Cmds_TransformPrtMapModel(char16_t *name, char16_t *out)
{
    logCall(u"Cmds_TransformPrtMapModel", name);
    writeText(out, u"map-" + std::u16string(name));
    return 1;
}

#ifndef FAKE_PARTIAL
std::uint8_t Cmds_TransformPrtName(char16_t *name, char16_t *out)
{
    logCall(u"Cmds_TransformPrtName", name);
    writeText(out, u"renamed-" + std::u16string(name));
    return 1;
}

// Feature values: "1" for numbers ending in 1, nothing known otherwise.
int Cmds_GetPermissionByNo(char16_t *number, std::uint8_t *flag, char16_t *out)
{
    logCall(u"Cmds_GetPermissionByNo", number);
    const std::u16string text(number);
    const bool known = !text.empty() && text.back() == u'1';
    *flag = known ? 1 : 0;
    writeText(out, known ? u"1" : u"");
    return known ? 1 : 0;
}
#endif
}
