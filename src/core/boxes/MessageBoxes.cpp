#include "MessageBoxes.h"

#include "DebugLog.h"
#include "HiddenModes.h"
#include "LanguageTexts.h"
#include "MessageBoxSeam.h"
#include "SmallRoutines.h"

void ShowInfoBox(const QString &text)
{
    PresentBox({BoxKind::Information, MessageTitle(), text, QString()});
}

void ShowErrorBox(const QString &text)
{
    PresentBox({BoxKind::Error, ErrorTitle(), text, QString()});
}

bool AskOkCancel(const QString &text)
{
    return PresentBox({BoxKind::Question, WarningTitle(), text, QString()}).accepted;
}

QString AskText(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    const BoxReply reply = PresentBox({BoxKind::TextInput, caption, prompt, defaultValue});
    return reply.accepted ? reply.text : defaultValue;
}

void DebugNotice(const QString &text, int kind)
{
    if (!IsDebugMode())
        return;
    if (kind == 1)
        ShowInfoBox(ReplaceFirst(LangString("Lang_Pos_00010030_11"), "{0}", text));
    else if (kind == 2)
        ShowInfoBox("Other Prt...(" + text + ")");
}

QString DebugAskText(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    QString value = defaultValue;
    if (IsDebugMode())
        value = AskText(caption, prompt, defaultValue);
    DebugLog("DebugAskText:" + caption + ":" + value);
    return value;
}

void ShowHiddenModelNote()
{
    if (!IsDebugMode())
        return;
    const QString model = "Orvy-Tebb3PRO";
    ShowInfoBox("Test:\r\nIntKey:" + model + "\r\n" + model + QString::fromUtf8("支持两种指令集:ZPL 和 CPCL."));
}
