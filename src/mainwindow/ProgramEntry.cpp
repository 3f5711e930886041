/*
 * Runs set-up in a fixed sequence: link services, tool kind 2, start-up globals, then the four
 * singletons. Tear-down undoes only the start-up globals.
 */
#include "ProgramEntry.h"

#include "AppPaths.h"
#include "AppStartUp.h"
#include "ConstLangVar.h"
#include "ConstVar.h"
#include "CoreServices.h"
#include "GlobalVar.h"
#include "TarqVar.h"

void ProgramSetUp(const QStringList &arguments)
{
    InstallPrinterLinkServices();
    AppPaths.ToolKind = 2; // Label
    InitAppGlobals(arguments);
    CreateConstVar();
    CreateConstLangV(arguments);
    CreateGlobalVar();
    CreateTarqVar();
}

void ProgramTearDown()
{
    DoneAppGlobals();
}
