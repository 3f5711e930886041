#include "FunctionPreCheck.h"

#include "CurrentPrinter.h"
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

void ShowPreCheckRefusal(const PreCheckResult &result)
{
    if (!result.Reason.isEmpty())
        ShowInfoBox(result.Reason);
}
