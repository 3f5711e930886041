#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <mutex>

// Message routines and the start-up log of the mobile tool. (The wait
// cursor routines need widgets: BeginWaitCursor and EndWaitCursor in
// widgets/WaitCursor.h.)
class TGlobalVar {
public:
    TGlobalVar();

    // An information box with an empty title.
    void InfoBox(const QString &text);
    // The text in the message form (TfrmFormMsgBox), modally.
    static void ShowFormMsgBox(const QString &text);
    void StoreByte(quint8 &target, quint8 value) { target = value; }
    void StoreInt(int &target, int value) { target = value; }
    // When the log switch is on: "yyyy-mm-dd hh:nn:ss.zzz:" + text as one
    // line of <log base>Log/DebugLog/logfile<yyyymmdd>.log.
    void AppendLog(const QString &text);

    QString PathDelimiter = "/";
    bool LogSwitch = false;  // the developer marker existed at construction
    QString LogBaseDir;      // "x/x\x" when the switch is off
    QString ProgramDir;
    QString InfoBoxCaption;  // never set

private:
    std::mutex logMutex_;
};

extern TGlobalVar *GlobalVarInstance;
void CreateGlobalVar();
void FreeGlobalVar();

// How ShowFormMsgBox shows its text. The widgets layer installs the message
// form (UseFormMsgBoxDialog); without it the text goes to an information box
// titled with the message-title word, through the box seam.
using FormMsgBoxShower = std::function<void(const QString &text)>;
void SetFormMsgBoxShower(FormMsgBoxShower shower);
