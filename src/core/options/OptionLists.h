#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The fixed vocabularies of the parameter dialogs. Option lists hold items
// value "=" caption (value first); dialogs show the captions and map them back
// with ValueNameLookup / NameValueLookup. Every builder clears its list first
// unless said, does nothing when handed no list, and builds the list anew on
// every call. Numbers are written in plain decimal whatever the locale.

// Protocol-type choice, by the selected printer's ModelFeatureFlags
// (ProtocolTypeChoiceFlag, Perm0142031002, Perm0142031006). With the choice
// flag 1 the list is cleared and gets ESC/POS and TSPL (and a third item for
// the Mobile_Tessik edition); otherwise it is NOT cleared and gets an item for
// each capability that is 1.
void FillProtocolTypeList(QStringList *items);

// Firmware update methods.
inline constexpr const char *FirmwareMethodDfu = "DFU 01";
inline constexpr const char *FirmwareMethodBin = "BIN 01";
void FillFirmwareMethodList(QStringList *list);

// Release paper: "0=" off, then 1 ... GetReleasePaperMax, which is 255 for
// the selected printer's display name in the built-in list or with its
// capability Perm0135000052 at 1, else 127.
int GetReleasePaperMax();
void FillReleasePaperList(QStringList *list);

void FillHeatingTimeList(QStringList *items);     // 50 ... 130
void FillRePrintSwitchList(QStringList *list);
void FillPaperModeList(QStringList *list);
void FillCutterList(QStringList *list);           // captions from the language file
void FillPplList(QStringList *list);
void FillWifiPwdNeededList(QStringList *items);
void FillProtocolList(QStringList *items);
void FillDhcpList(QStringList *items);
void FillPrinterLanguageList(QStringList *items); // captions from the language file
void FillRepeatPrintList(QStringList *items);

// Keys these builders read straight from the language file (section UiLcid).
inline constexpr std::array<const char *, 4> OptionListIniKeys = {
    "FormParaSet_Kz8_close", "FormParaSet_Kz8_open", "lblLanague_Item1", "lblLanague_Item2"};

// The printer words of a text-channel variable, by kind 0 to 7 (the combo
// items are in the same order); an unknown kind has no words.
QStringList ParamWordVocabulary(int kind);

// The highest print speed offered for a model (the combo shows 2 ... N).
int SpeedRangeMax(const QString &model);

// The printable width in mm of CurrentModel, as text.
void GetModelPaperWidth(QString &width);

// The printer language of CurrentModel by the protocol model lists: 3 CPCL,
// 1 TSPL, 0 ESC/POS, 4 ZPL, tested in that order; 1 when in none.
int GetModelProtocol();
