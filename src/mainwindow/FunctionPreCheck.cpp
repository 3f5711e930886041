/*
 * Runs the shared check before a function and opens the selected printer's port.
 * CheckBeforeFunction first reselects the printer. It then passes models in the no-command-test
 * list and models outside the basic-info feature key. Only the remaining models go through USB
 * model resolution, whose message becomes the refusal reason. OpenSelectedPort keeps the open
 * result in CurrentPrinter.LastPortResult.
 */
#include "FunctionPreCheck.h"

#include "CurrentPrinter.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MainWindowModelLists.h"
#include "MessageBoxes.h"
#include "ModelFeatureKeys.h"
#include "SmallRoutines.h"
#include "TarqVar.h"
#include "UsbModelResolution.h"

PreCheckResult CheckBeforeFunction(const std::function<void()> &reselect)
{
    PreCheckResult result;
    if (reselect)
        reselect();
    if (IsInCommaList(CurrentPrinter.CurrentDisplayName, QString::fromUtf8(MainWindowModelLists.NoCommandTestModels)))
        return result;
    QString list;
    // A missing feature object passes unchecked, and so does a model outside the key.
    if (TarqVarInstance == nullptr ||
        !TarqVarInstance->IsModelInFeatureKey(MobileFeatureKeys::FTNNo_ReadPrtBasicInfo_0, list))
        return result;
    const ModelResolution resolution = ResolveModelByUsbDevice(CurrentPrinter.CurrentModel);
    if (!resolution.Ok) {
        result.Ok = false;
        result.Reason = resolution.Message;
    }
    return result;
}

bool PassPreCheck(const FunctionHooks &hooks)
{
    const PreCheckResult check = hooks.PreCheck ? hooks.PreCheck() : PreCheckResult{};
    if (!check.Ok && !check.Reason.isEmpty())
        ShowInfoBox(check.Reason);
    return check.Ok;
}

bool OpenSelectedPort()
{
    CurrentPrinter.LastPortResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (CurrentPrinter.LastPortResult == 0 || CurrentPrinter.LastPortResult == 5)
        return true;
    ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", CurrentPrinter.LastPortResult));
    return false;
}
