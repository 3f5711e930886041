/*
 * Provides the mobile tool's message boxes and its debug log. The constructor turns logging on
 * only when the developer marker exists at that moment, and it writes a blank entry and a
 * start-time entry. ShowFormMsgBox is static and goes through a replaceable shower kept in a
 * function-local static; without one it falls back to an information box. AppendLog serialises its
 * writes with a mutex.
 */
#include "GlobalVar.h"

#include "ConstLangVar.h"
#include "DebugLog.h"
#include "HiddenModes.h"
#include "MessageBoxSeam.h"
#include "ProgramLocations.h"

#include <QDateTime>

TGlobalVar *GlobalVarInstance = nullptr;

namespace {
FormMsgBoxShower &formMsgBoxShower()
{
    // The shower is an empty std::function until SetFormMsgBoxShower runs, and an empty one tests
    // false.
    static FormMsgBoxShower shower;
    return shower;
}
} // namespace

TGlobalVar::TGlobalVar()
{
    LogSwitch = HasDebugMarker();
    // When logging is off, LogBaseDir is never used, because AppendLog returns early.
    LogBaseDir = LogSwitch ? CurrentLocations().markerDir + "Base_Mobile_20191114_181001/" : "x/x\\x";
    ProgramDir = CurrentLocations().programDir;
    AppendLog("");
    AppendLog(QString::fromUtf8("运行时间:") +
              QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss-zzz"));
}

void TGlobalVar::InfoBox(const QString &text)
{
    PresentBox({BoxKind::Information, InfoBoxCaption, text, QString()});
}

void TGlobalVar::ShowFormMsgBox(const QString &text)
{
    // Being static, this can run before any TGlobalVar exists, as in the TFTNVar checks.
    if (formMsgBoxShower()) {
        formMsgBoxShower()(text);
        return;
    }
    // Before the language object exists, the title is empty.
    const QString title = ConstLangVInstance != nullptr ? ConstLangVInstance->MessageTitleWord : QString();
    PresentBox({BoxKind::Information, title, text, QString()});
}

void TGlobalVar::AppendLog(const QString &text)
{
    if (!LogSwitch)
        return;
    // The lock covers both creating the folders and writing the line, so concurrent callers do not
    // interleave.
    std::lock_guard<std::mutex> lock(logMutex_);
    const QString folder = LogBaseDir + "Log/DebugLog/";
    // Each folder level is created in turn, from the outermost inward.
    for (const QString &level : {LogBaseDir, LogBaseDir + "Log/", folder})
        CreatePrivateDir(level);
    AppendDatedLogLine(folder, text);
}

void CreateGlobalVar()
{
    if (GlobalVarInstance == nullptr)
        GlobalVarInstance = new TGlobalVar;
}

void FreeGlobalVar()
{
    delete GlobalVarInstance;
    GlobalVarInstance = nullptr;
}

void SetFormMsgBoxShower(FormMsgBoxShower shower)
{
    // Passing an empty function brings back the information-box path.
    formMsgBoxShower() = std::move(shower);
}
