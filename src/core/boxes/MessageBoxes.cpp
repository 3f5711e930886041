/*
 * Builds the tool's standard boxes as requests to the message-box seam, choosing the kind and
 * title of each, and turns the reply into a result. The developer helpers show or ask only in
 * debug mode; otherwise they do nothing or return the default.
 */
#include "MessageBoxes.h"

#include "DebugLog.h"
#include "HiddenModes.h"
#include "LanguageTexts.h"
#include "MessageBoxSeam.h"
#include "SmallRoutines.h"

namespace {
// The common texts are loaded once the main window has its language; a box
// shown before that, at start-up, takes its title from the language file.
QString titleOf(const QString &loaded, const char *key)
{
    return loaded.isEmpty() ? UiText(key) : loaded;
}
} // namespace

void ShowInfoBox(const QString &text)
{
    PresentBox({BoxKind::Information, titleOf(MessageTitle(), "_MSG_Title_Message"), text, QString()});
}

void ShowErrorBox(const QString &text)
{
    PresentBox({BoxKind::Error, titleOf(ErrorTitle(), "_MSG_Title_Error"), text, QString()});
}

bool AskOkCancel(const QString &text)
{
    return PresentBox({BoxKind::Question, titleOf(WarningTitle(), "_MSG_Title_Warn"), text, QString()}).accepted;
}

QString AskText(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    const BoxReply reply = PresentBox({BoxKind::TextInput, caption, prompt, defaultValue});
    // An input that was cancelled, or that was answered with no presenter installed, returns the
    // caller's default.
    return reply.accepted ? reply.text : defaultValue;
}

void DebugNotice(const QString &text, int kind)
{
    if (!IsDebugMode())
        return;
    // Kind 1 fills the first "{0}" of the language text with the given text; any kind other than 1
    // or 2 shows nothing.
    if (kind == 1)
        ShowInfoBox(ReplaceFirst(LangString("Lang_Pos_00010030_11"), "{0}", text));
    else if (kind == 2)
        ShowInfoBox("Other Prt...(" + text + ")");
}

QString DebugAskText(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    QString value = defaultValue;
    // Outside debug mode the default is used without asking, and it is still logged.
    if (IsDebugMode())
        value = AskText(caption, prompt, defaultValue);
    DebugLog("DebugAskText:" + caption + ":" + value);
    return value;
}

void ShowHiddenModelNote()
{
    // Outside debug mode this returns before the fixed model text is built or shown.
    if (!IsDebugMode())
        return;
    const QString model = "Orvy-Tebb3PRO";
    ShowInfoBox("Test:\r\nIntKey:" + model + "\r\n" + model + QString::fromUtf8("支持两种指令集:ZPL 和 CPCL."));
}
