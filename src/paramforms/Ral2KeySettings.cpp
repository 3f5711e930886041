/*
 * Holds the model-dependent state and key exchanges behind the Ral2 parameter dialog. FormShow
 * clears the per-show state and fills each control's item lists, the visible printing rows and the
 * feature flags from the printer's shown name and base model, so it must run before any read or
 * write. ReadParam then opens the key port and reads each key the model has into its control,
 * gating later keys on readError. ReplacePrintSetting checks what the user changed, writes each
 * key whose control gives a value, saves the parameter zone and, except on language-row models,
 * resets the printer. allFields is the single table tying a control to a key, a codec, lengths and
 * key classes, and the stopped_, answered_, readError and writeFailed_ flags carry outcomes
 * between the per-key helpers.
 */
#include "Ral2KeySettings.h"

#include "AntiStickTip.h"
#include "AppPaths.h"
#include "CodePage.h"
#include "CodePageTables.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "IniValues.h"
#include "KeyFieldExchange.h"
#include "KeyPackets.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "ModelFeatureFlags.h"
#include "ModelLists.h"
#include "OptionLists.h"
#include "PrinterCmd.h"
#include "Ral2ModelLists.h"
#include "SmallRoutines.h"
#include "Waits.h"

#include <algorithm>
#include <vector>

namespace {
// Print stop positions must lie in -10..10; checksPass refuses a changed value outside it and
// PrintToStopAfterExit clamps to it.
constexpr int PrintStopLimit = 10;
// Size in bytes of the buffer drainInput reads leftover printer input into.
constexpr int DrainSize = 512;
// Page height for Wi-Fi models; PageHeight300 models get the short one and every other model 0.
constexpr int WifiPageHeight = 400;
constexpr int ShortPageHeight = 300;
// cmbDHCP holds ON at index 0 and OFF at index 1, which is why writeEthernet tests for 1.
constexpr int DhcpOnIndex = 0;     // FillDhcpList: "1=ON", "0=OFF"
constexpr int WifiDhcpOffIndex = 0; // "OFF", "ON"
// Index of STA in cmbWifiMode; it picks the station keys over the access point keys for SSID,
// password and addresses.
constexpr int StationIndex = 1;    // "AP", "STA"
// A Bluetooth PIN the user changed must have exactly this many characters after trimming.
constexpr int PinLength = 4;

using C = KeyCodec;
using K = KeyClassOf;

// Reads use the dialog's key class (KeyClassDefault); writes class 1 for the
// printing keys and KeyClassDefault for the others.
const std::vector<KeyField> &allFields()
{
    // Each row ties a control name to a key, its codec, lengths and key classes for reading and
    // writing, and for some codecs a value list. Keys are unique, but the Wi-Fi station and access
    // point rows share control names, so a lookup by control finds the station row first.
    static const std::vector<KeyField> fields = {
        {"txtBTName", KeyId::BtName, C::Text, 12, K::Default, 12, K::One},
        {"txtBTPWD", KeyId::BtPin, C::Text, 6, K::Default, 4, K::One},
        {"chkSimplePairing", KeyId::SimplePairing, C::InvertedCheck, 1, K::Default, 1, K::One},
        {"cmbDetectMode", KeyId::PaperType, C::MappedValues, 1, K::Default, 1, K::One, {0, 2, 1}},
        {"cmbDensity", KeyId::Density, C::ComboNumber, 1, K::Default, 1, K::One},
        {"cmbBoxPosition", KeyId::CoverCloseFeed, C::ItemIndex, 1, K::Default, 4, K::One},
        {"cmbPrintSpeed", KeyId::PrintSpeed, C::ComboNumber, 1, K::Default, 1, K::One},
        {"txtPrintToStop", KeyId::PrintStopPosition, C::DotsWord, 2, K::Default, 2, K::One},
        {"cmbFinetuneHeatingTime", KeyId::HeatFineTune, C::NameValue, 1, K::Default, 1, K::One},
        {"cmbProtocol", KeyId::CommandSet, C::NameValue, 1, K::Default, 1, K::Default},
        {"cmbLanague", KeyId::DisplayLanguage, C::NameValue, 1, K::Default, 1, K::Default},
        {"cmbRepeatPrint", KeyId::ReprintAfterError, C::NameValue, 1, K::Default, 1, K::Default},
        {"cmbReleasePaper", KeyId::AntiStick, C::NameValue, 1, K::Default, 1, K::Default},
        {"cmbCodepage", KeyId::CodePage, C::NameValue, 2, K::Default, 2, K::Default},
        // Ethernet.
        {"cmbNetSwitch", KeyId::EthOn, C::ItemIndex, 1, K::Default, 1, K::Default},
        {"cmbDHCP", KeyId::EthDhcp, C::NameValue, 1, K::Default, 1, K::Default},
        {"txtIP", KeyId::EthIp, C::Octets, 4, K::Default, 4, K::Default},
        {"txtSubnet", KeyId::EthMask, C::Octets, 4, K::Default, 4, K::Default},
        {"txtGateway", KeyId::EthGateway, C::Octets, 4, K::Default, 4, K::Default},
        {"txtMac", KeyId::EthMac, C::Mac, 6, K::Default, 6, K::Default},
        // Wi-Fi: the station's and the access point's keys share the controls.
        {"cmbWifiMode", KeyId::WifiMode, C::SpeedOffset, 1, K::Default, 1, K::Default, {1}},
        {"cmbWifiDhcp", KeyId::WifiDhcp, C::ItemIndex, 1, K::Default, 1, K::Default},
        {"cmbWSwitch", KeyId::WifiOn, C::ItemIndex, 1, K::Default, 1, K::Default},
        {"txtWMAC", KeyId::WifiMac, C::Mac, 6, K::Default, 6, K::Default},
        {"cmbWifiAP_PwdNeeded", KeyId::AccessPointNeedsPassword, C::NameValue, 1, K::Default, 1, K::Default},
        {"cmbWifiSTA_WifiName", KeyId::StationSsid, C::Text, 32, K::Default, 32, K::Default},
        {"txtWPWD", KeyId::StationPassword, C::Text, 32, K::Default, 32, K::Default},
        {"txtWIP", KeyId::StationIp, C::Octets, 4, K::Default, 4, K::Default},
        {"txtWSN", KeyId::StationMask, C::Octets, 4, K::Default, 4, K::Default},
        {"txtWGate", KeyId::StationGateway, C::Octets, 4, K::Default, 4, K::Default},
        {"cmbWifiSTA_WifiName", KeyId::AccessPointSsid, C::Text, 32, K::Default, 32, K::Default},
        {"txtWPWD", KeyId::AccessPointPassword, C::Text, 32, K::Default, 32, K::Default},
        {"txtWIP", KeyId::AccessPointIp, C::Octets, 4, K::Default, 4, K::Default},
        {"txtWSN", KeyId::AccessPointMask, C::Octets, 4, K::Default, 4, K::Default},
        {"txtWGate", KeyId::AccessPointGateway, C::Octets, 4, K::Default, 4, K::Default},
    };
    // Built once, on the first call, and shared by every later lookup.
    return fields;
}

// The text keys written, with the label that names them in a refusal.
const struct {
    // Key whose text checksPass tests against the code page.
    int key;
    // Label keys passed to nameOfLabel, so they may join several texts with '+'.
    const char *label;
} WrittenTexts[] = {
    {KeyId::BtName, "_BTName"},
    {KeyId::BtPin, "_BTPWD"},
    {KeyId::StationSsid, "lblWName"},
    {KeyId::StationPassword, "FormParaSet_Ral2_lblWPWD"},
};

// A label's caption without its closing colon, to name it in a message.
QString nameOfLabel(const QString &keys)
{
    // Every trailing ASCII or full-width colon is dropped, so a caption "Name::" yields "Name".
    QString name = Ral2Text(keys);
    while (name.endsWith(':') || name.endsWith(QChar(0xFF1A)))
        name.chop(1);
    return name;
}

// Name the model lists are matched against by shownIn; baseIn instead asks IsCurrentModelIn about
// the base model.
const QString &shownName()
{
    return CurrentPrinter.CurrentDisplayName;
}

bool shownIn(const char *list)
{
    return IsInCommaList(shownName(), QString::fromUtf8(list));
}

bool baseIn(const char *list)
{
    return IsCurrentModelIn(QString::fromUtf8(list));
}

// Both ends are included: numbers(2, 6) gives five items "2" to "6"; first greater than last gives
// an empty list.
QStringList numbers(int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}

// Surrounding spaces are ignored, so " -3 " gives -3; empty, non-numeric or int-overflowing text
// gives no value.
std::optional<int> wholeNumber(const QString &text)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return isNumber ? std::optional<int>(value) : std::nullopt;
}

// Lets the window paint between two exchanges.
void letWindowPaint()
{
    WaitWithMessages(0);
}

// The address keys of the Wi-Fi page in the current mode: IP, mask, gateway.
std::vector<int> wifiAddressKeys(bool station)
{
    // In station mode all three addresses come from the station keys.
    if (station)
        return {KeyId::StationIp, KeyId::StationMask, KeyId::StationGateway};
    // The language-row model keeps the access point's mask and gateway in the station's keys.
    if (shownIn(Ral2ModelLists.LanguageRowModels))
        return {KeyId::AccessPointIp, KeyId::StationMask, KeyId::StationGateway};
    return {KeyId::AccessPointIp, KeyId::AccessPointMask, KeyId::AccessPointGateway};
}
} // namespace

// Splits on '+' and joins the texts of the pieces: a piece starting "Lang_" comes from LangString,
// one starting '_' from CommonText, any other from UiText. "_BTName" alone is one CommonText
// lookup.
QString Ral2Text(const QString &keys)
{
    QString text;
    for (const QString &key : keys.split('+')) {
        if (key.startsWith("Lang_"))
            text += LangString(key);
        else if (key.startsWith('_'))
            text += CommonText(key);
        else
            text += UiText(key);
    }
    return text;
}

// Linear search of the table by key; every key passed in must have a row, which the assert checks
// in debug builds.
const KeyField &Ral2KeySettings::Field(int key)
{
    const std::vector<KeyField> &fields = allFields();
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const KeyField &field) { return field.key == key; });
    Q_ASSERT(found != fields.end());
    return *found;
}

void Ral2KeySettings::FormShow()
{
    // Each show starts from nothing, so values, lists and errors of an earlier printer cannot leak
    // into this one.
    controls.clear();
    visibleRows.clear();
    readError = false;
    stopped_ = false;
    answered_ = false;
    wifiVersion.clear();
    // Creates an empty entry for each control in the table, so later lookups by name find one; a
    // shared Wi-Fi name creates only one entry.
    for (const KeyField &field : allFields())
        controls[field.control];

    // Density and speed items.
    QStringList &density = controls["cmbDensity"].items;
    // The first matching list decides density: 0..3, then 1..4, else 0..15.
    if (shownIn(Ral2ModelLists.Density0To3Models))
        density = numbers(0, 3);
    else if (shownIn(Ral2ModelLists.LanguageRowModels))
        density = numbers(1, 4);
    else
        density = numbers(0, 15);
    // Speed lists are tried in this order and the first match wins; a model in none keeps 4..7.
    // ApplySpeedRange may replace this later.
    const struct {
        const char *list;
        int first, last;
    } speeds[] = {
        {Ral2ModelLists.Speed2To6Models, 2, 6}, {Ral2ModelLists.Speed3To6Models, 3, 6},
        {Ral2ModelLists.Speed3To8Models, 3, 8}, {Ral2ModelLists.Speed2To5Models, 2, 5},
        {Ral2ModelLists.NoSpeedRowModels, 2, 4},
    };
    controls["cmbPrintSpeed"].items = numbers(4, 7);
    for (const auto &speed : speeds) {
        if (shownIn(speed.list)) {
            controls["cmbPrintSpeed"].items = numbers(speed.first, speed.last);
            break;
        }
    }

    // Value lists.
    QStringList paperTypes = {UiText("FormParaSet_Ral5_cmbDetectMode_Item1"),
                              UiText("FormParaSet_Ral5_cmbDetectMode_Item2"),
                              UiText("FormParaSet_Ral5_cmbDetectMode_Item3")};
    // Models with two paper types lose the third item.
    if (baseIn(Ral2ModelLists.TwoPaperTypeModels))
        paperTypes.removeLast();
    controls["cmbDetectMode"].items = paperTypes;
    FillReleasePaperList(&controls["cmbReleasePaper"].items);
    FillHeatingTimeList(&controls["cmbFinetuneHeatingTime"].items);
    FillCodePageItemList(&controls["cmbCodepage"].items);
    FillProtocolList(&controls["cmbProtocol"].items);
    FillDhcpList(&controls["cmbDHCP"].items);
    FillWifiPwdNeededList(&controls["cmbWifiAP_PwdNeeded"].items);
    if (shownIn(Ral2ModelLists.LanguageRowModels))
        FillPrinterLanguageList(&controls["cmbLanague"].items);
    if (shownIn(Ral2ModelLists.ReprintRowModels))
        FillRepeatPrintList(&controls["cmbRepeatPrint"].items);
    controls["cmbBoxPosition"].items = {UiText("Lang00010023"), UiText("btnDisable")};
    const QStringList offOn = {"OFF", "ON"};
    controls["cmbNetSwitch"].items = offOn;
    controls["cmbWifiDhcp"].items = offOn;
    controls["cmbWSwitch"].items = offOn;
    controls["cmbWifiMode"].items = {"AP", "STA"};
    // The check box is kept as a two-item list so the shared index logic works; index 0 is
    // unchecked and it starts unchecked.
    controls["chkSimplePairing"].items = {QString(), QString()}; // unchecked, checked
    controls["chkSimplePairing"].index = 0;
    // The edits start with one empty text so textOf and texts.value(0) have an entry before any
    // read.
    for (const char *edit : {"txtBTName", "txtBTPWD", "txtPrintToStop", "cmbWifiSTA_WifiName", "txtWPWD"})
        controls[edit].texts = {QString()};

    antiStickSettable = ModelFeatureFlags.AntiStickSettable == 1 || baseIn(Ral2ModelLists.AntiStickAlwaysModels);
    const bool noAntiStickRow = shownIn(Ral2ModelLists.NoAntiStickRowModels);
    // The code page row needs the anti-stick row, either the permission flag or the
    // Bluetooth-code-page list, and no entry in NoCodePageModels.
    codePage = !noAntiStickRow &&
               (ModelFeatureFlags.Perm0142020002 == 1 || baseIn(Ral2ModelLists.BluetoothCodePageModels)) &&
               !baseIn(Ral2ModelLists.NoCodePageModels);

    // Rows of the printing page, by their input control.
    const QMap<QString, bool> rows = {
        {"cmbDensity", true},
        {"cmbDetectMode", true},
        {"cmbPrintSpeed", !shownIn(Ral2ModelLists.NoSpeedRowModels)},
        {"txtPrintToStop", true},
        {"cmbReleasePaper", !noAntiStickRow},
        {"txtTip_ReleasePaper", !noAntiStickRow},
        {"cmbCodepage", codePage},
        {"cmbProtocol", shownIn(Ral2ModelLists.CommandSetRowModels)},
        {"cmbLanague", shownIn(Ral2ModelLists.LanguageRowModels)},
        {"cmbRepeatPrint", shownIn(Ral2ModelLists.ReprintRowModels)},
        {"cmbBoxPosition", shownIn(Ral2ModelLists.Speed2To5Models)},
        {"cmbFinetuneHeatingTime", shownIn(Ral2ModelLists.HeatFineTuneRowModels)},
    };
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        if (row.value())
            visibleRows.insert(row.key());

    ethernet = shownIn(Ral2ModelLists.EthernetModels);
    ethernetMacWritten = shownIn(Ral2ModelLists.EthernetMacModels);
    wifi = shownIn(Ral2ModelLists.WifiModels);
    scanModel = baseIn(Ral2ModelLists.HotspotScanModels);
    // Bluetooth comes from the ini list or any of three model lists.
    bluetooth = IsCurrentModelIn(ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", "Ral2_WithBT")) ||
                baseIn(Ral2ModelLists.BluetoothCodePageModels) || baseIn(Ral2ModelLists.BluetoothModels) ||
                shownIn(Ral2ModelLists.BluetoothShownModels);
    if (wifi)
        pageHeight = WifiPageHeight;
    else if (shownIn(Ral2ModelLists.PageHeight300Models))
        pageHeight = ShortPageHeight;
    else
        pageHeight = 0;
}

// Starts from 4..7 and raises or lowers the bounds by model lists, but changes the items only when
// a maximum was fixed. A Ral5C base model in no limit list gets 2..5; with only the permission
// flag, a printer answering max "8" and min "3" gives 3..8.
void Ral2KeySettings::ApplySpeedRange(const std::function<QString(const char *name)> &getval)
{
    int minimum = 4;
    int maximum = 7;
    bool fixed = false;
    const bool ral5C = baseIn(ModelLists.Ral5CModels);
    if (ral5C || baseIn(Ral2ModelLists.SpeedFrom2Models))
        minimum = 2;
    if (baseIn(Ral2ModelLists.SpeedFrom3Models))
        minimum = 3;
    if (shownIn(Ral2ModelLists.SpeedFrom2Models))
        minimum = 2;
    const struct {
        bool matches;
        int maximum;
    } limits[] = {
        {baseIn(Ral2ModelLists.SpeedUpTo6Models) || shownIn(Ral2ModelLists.SpeedUpTo6Models), 6},
        {shownIn(Ral2ModelLists.SpeedUpTo5Models), 5},
        {shownIn(Ral2ModelLists.SpeedUpTo4Models), 4},
    };
    // Later matches overwrite earlier ones, so a model in both the up-to-6 and up-to-4 lists ends
    // at 4.
    for (const auto &limit : limits) {
        if (limit.matches) {
            maximum = limit.maximum;
            fixed = true;
        }
    }
    if (!fixed && ral5C) {
        maximum = 5;
        fixed = true;
    }
    if (!fixed && ModelFeatureFlags.Perm0123000053 == 1) {
        const std::optional<int> printerMax = wholeNumber(getval(PrinterCMD::MaxSpeed));
        const std::optional<int> printerMin = wholeNumber(getval(PrinterCMD::MinSpeed));
        // The printer's range is used only when both answers parse and max is not below min; max
        // "5" with min "7" is ignored and the list stays as FormShow set it.
        if (printerMax && printerMin && *printerMax >= *printerMin) {
            maximum = *printerMax;
            minimum = *printerMin;
            fixed = true;
        }
    }
    if (fixed)
        controls["cmbPrintSpeed"].items = numbers(minimum, maximum);
}

// Fails only when the session cannot open; replies that do not parse leave the speed list
// unchanged.
bool Ral2KeySettings::LoadSpeedRange()
{
    if (!OpenKeySession())
        return false;
    ApplySpeedRange([](const char *name) {
        QString text;
        CmdGetValPainting(name, text);
        return text;
    });
    CloseKeySession();
    return true;
}

// Once stopped_ is set, returns an empty reply without touching the port, so every later read in
// ReadParam becomes a no-op.
KeyReply Ral2KeySettings::read(int key, bool setsError)
{
    if (stopped_)
        return {};
    const KeyField &field = Field(key);
    const KeyReply reply = ReadKeyField(field);
    letWindowPaint();
    // Any positive result marks the printer as having answered, which ReadParam needs to tell a
    // silent printer from a partial reply.
    if (reply.result > 0)
        answered_ = true;
    // The first open that fails ends the read: its box is the one shown.
    if (reply.portNotOpened) {
        stopped_ = true;
        readError = true;
        return reply;
    }
    // Only short numeric keys count as read errors: a failed Density read sets readError, while a
    // failed name or 4-byte address leaves the control blank and the reading goes on.
    const bool byteOrWord = field.codec != KeyCodec::Text && field.readLength <= 2;
    if (reply.result == -1 && setsError && byteOrWord)
        readError = true;
    return reply;
}

// Reads the key and puts the reply into its control; the result is ShowKeyReply's.
bool Ral2KeySettings::readInto(int key, bool setsError)
{
    const KeyReply reply = read(key, setsError);
    const KeyField &field = Field(key);
    return ShowKeyReply(field, reply, controls[field.control]);
}

// Discards whatever the printer left pending so the first reply is not mixed with old bytes.
void Ral2KeySettings::drainInput()
{
    KeyEmptyHook();
    QByteArray pending(DrainSize, '\0');
    int count = 0;
    KeyReadDataEOF(pending.data(), 0, DrainSize, 0, 0, count);
}

void Ral2KeySettings::ReadParam()
{
    // An unopened port sets stopped_ as well, so the closing error box below is not added.
    if (!OpenKeyPort()) {
        stopped_ = true;
        readError = true;
        return;
    }
    if (!shownIn(Ral2ModelLists.NoDrainModels))
        drainInput();
    // Bluetooth, Wi-Fi, command set, language, reprint and cover-close keys are read even after a
    // read error; the other printing keys are skipped once readError is set.
    if (bluetooth) {
        readInto(KeyId::BtName);
        readInto(KeyId::BtPin);
        readInto(KeyId::SimplePairing);
    }
    if (!readError)
        readInto(KeyId::PaperType);
    if (shownIn(Ral2ModelLists.Speed2To5Models))
        readInto(KeyId::CoverCloseFeed);
    if (!readError)
        readInto(KeyId::Density);
    if (!readError && !shownIn(Ral2ModelLists.NoSpeedRowModels))
        readInto(KeyId::PrintSpeed);
    if (!readError && shownIn(Ral2ModelLists.HeatFineTuneRowModels))
        readInto(KeyId::HeatFineTune);
    if (wifi)
        readWifi();
    if (shownIn(Ral2ModelLists.CommandSetRowModels))
        readInto(KeyId::CommandSet);
    if (shownIn(Ral2ModelLists.LanguageRowModels))
        readInto(KeyId::DisplayLanguage);
    if (shownIn(Ral2ModelLists.ReprintRowModels))
        readInto(KeyId::ReprintAfterError);
    if (!readError && ethernet)
        readEthernet();
    if (!readError)
        readInto(KeyId::PrintStopPosition);
    if (!readError && RowVisible("cmbReleasePaper") && antiStickSettable) {
        const KeyField &antiStick = Field(KeyId::AntiStick);
        // Read without setting readError, so a failed anti-stick read does not stop the code page
        // read after it.
        const KeyReply reply = read(KeyId::AntiStick, false);
        // On a printer that has answered nothing the closing box says it all.
        if (!stopped_ && answered_ && !reply.IsWhole(antiStick))
            ShowInfoBox(ReleasePaperReadFailedText());
        ShowKeyReply(antiStick, reply, controls["cmbReleasePaper"]);
    }
    if (!readError && codePage)
        readInto(KeyId::CodePage);
    // A printer that answered no key has told nothing to set.
    if (!answered_)
        readError = true;
    // A stopped read shows no box here.
    if (readError && !stopped_)
        ShowErrorBox(CommonText("_Err_ReadData"));
}

void Ral2KeySettings::readWifi()
{
    // The mode is read first because it decides which SSID, password and address keys follow.
    readInto(KeyId::WifiMode);
    readInto(KeyId::WifiDhcp);
    readInto(KeyId::WifiOn);
    // The Wi-Fi version is asked only on hotspot-scan models and not after the read stopped.
    if (scanModel && !stopped_)
        GetValText(WifiVersionName, wifiVersion);
    readInto(KeyId::WifiMac);
    readInto(KeyId::AccessPointNeedsPassword);
    const int mode = controls.value("cmbWifiMode").index;
    // Without a mode, which happens when its read failed, none of the mode-dependent keys are
    // read.
    if (mode < 0)
        return;
    const bool station = mode == StationIndex;
    readInto(station ? KeyId::StationSsid : KeyId::AccessPointSsid);
    readInto(station ? KeyId::StationPassword : KeyId::AccessPointPassword);
    for (int key : wifiAddressKeys(station))
        readInto(key);
}

void Ral2KeySettings::readEthernet()
{
    // An address or MAC that did not come whole stays blank, so Set leaves it alone.
    for (int key : {KeyId::EthOn, KeyId::EthDhcp, KeyId::EthIp, KeyId::EthMask, KeyId::EthGateway, KeyId::EthMac})
        readInto(key);
}

QString Ral2KeySettings::ReleasePaperTip() const
{
    const KeyControl &list = controls.value("cmbReleasePaper");
    // No tip when nothing valid is chosen.
    if (list.index < 0 || list.index >= list.items.size())
        return QString();
    const QString caption = ShownItems(Field(KeyId::AntiStick), list).value(list.index);
    return ::ReleasePaperTip(list.items, list.index, caption).value_or(QString());
}

// Finds the first row naming the control, which for the shared Wi-Fi controls is the station row;
// a control with no row returns its raw items.
QStringList Ral2KeySettings::ShownItemsOf(const QString &control) const
{
    const std::vector<KeyField> &fields = allFields();
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const KeyField &field) { return control == field.control; });
    const KeyControl list = controls.value(control);
    return found == fields.end() ? list.items : ShownItems(*found, list);
}

bool Ral2KeySettings::EthernetAddressesEnabled() const
{
    // Any index but ON enables the address edits, including -1 when nothing is chosen.
    return controls.value("cmbDHCP").index != DhcpOnIndex;
}

bool Ral2KeySettings::WifiAddressesEnabled() const
{
    // Only an explicit OFF enables the Wi-Fi address edits; -1 keeps them disabled.
    return controls.value("cmbWifiDhcp").index == WifiDhcpOffIndex;
}

bool Ral2KeySettings::StationMode() const
{
    return controls.value("cmbWifiMode").index == StationIndex;
}

bool Ral2KeySettings::ScanButtonVisible() const
{
    return scanModel && StationMode();
}

// Text that is not a whole number becomes "0"; others are clamped, so "15" gives "10" and "-12"
// gives "-10".
QString Ral2KeySettings::PrintToStopAfterExit(const QString &text)
{
    const std::optional<int> stop = wholeNumber(text);
    if (!stop)
        return "0";
    return QString::number(std::clamp(*stop, -PrintStopLimit, PrintStopLimit));
}

QString Ral2KeySettings::PrintStopWhenLeft(const QString &text) const
{
    KeyControl stop = controls.value("txtPrintToStop");
    stop.texts = {text};
    // A value left as the printer gave it stays untouched even out of range: a read 12 stays "12",
    // while a typed 12 becomes "10".
    return KeptAsRead(Field(KeyId::PrintStopPosition), stop) ? text : PrintToStopAfterExit(text);
}

bool Ral2KeySettings::changed(int key) const
{
    // A key counts as changed when its control no longer holds the value as read.
    const KeyField &field = Field(key);
    return !KeptAsRead(field, controls.value(field.control));
}

QString Ral2KeySettings::textOf(int key) const
{
    // Trimmed first text of the key's control, empty when the control has none.
    return controls.value(Field(key).control).texts.value(0).trimmed();
}

// Each check applies to what the user changed: a value the printer gave goes
// back as it came.
bool Ral2KeySettings::checksPass()
{
    // A changed PIN such as "12345" is refused; an unchanged one goes back whatever its length.
    if (bluetooth && changed(KeyId::BtPin) && textOf(KeyId::BtPin).size() != PinLength) {
        ShowErrorBox(CommonText("_Err_BTPWD_Len"));
        return false;
    }
    const std::optional<int> stop = wholeNumber(textOf(KeyId::PrintStopPosition));
    // A changed stop of "11" or "x" is refused.
    if (changed(KeyId::PrintStopPosition) && (!stop || *stop < -PrintStopLimit || *stop > PrintStopLimit)) {
        // The message's {0}, {1} and {2} become the setting's name and the bounds -10 and 10.
        ShowErrorBox(ReplaceFirst(ReplaceFirst(ReplaceFirst(LangString("Lang_All_00010021_11"), "{0}",
                                                            LangString("Lang_All_00210106_13")),
                                               "{1}", QString::number(-PrintStopLimit)),
                                  "{2}", QString::number(PrintStopLimit)));
        return false;
    }
    // The SSID goes out in the mode chosen; without a mode nothing of it does.
    const int mode = controls.value("cmbWifiMode").index;
    // A mode of -1 selects the access point key, but the mode test below skips the check then.
    const int ssid = mode == StationIndex ? KeyId::StationSsid : KeyId::AccessPointSsid;
    if (wifi && mode >= 0 && changed(ssid) && textOf(ssid).isEmpty()) {
        ShowErrorBox(UiText("lblWName") + UiText("notEmpty"));
        return false;
    }
    // A text the printer's code page cannot hold would go out with "?" in it.
    for (const auto &text : WrittenTexts) {
        // The Bluetooth texts are tested only on Bluetooth models and the Wi-Fi texts only on
        // Wi-Fi models.
        const bool written = text.key == KeyId::BtName || text.key == KeyId::BtPin ? bluetooth : wifi;
        const QString value = textOf(text.key);
        // A text that does not survive conversion to the code page and back has lost a character,
        // so it is refused.
        if (written && changed(text.key) && FromAnsi(ToAnsi(value)) != value) {
            ShowErrorBox(ReplaceFirst(UiText("FormParaSet_Ral2_msgNotInCodePage"), "{0}", nameOfLabel(text.label)));
            return false;
        }
    }
    return true;
}

void Ral2KeySettings::write(int key)
{
    const KeyField &field = Field(key);
    const std::optional<QByteArray> value = EncodeKeyValue(field, controls.value(field.control));
    // A failed write marks the whole Set failed but the remaining keys are still written.
    if (!value)
        return; // nothing chosen, or an address with a blank octet: the key stays as it is
    if (WriteKeyField(field, *value) == -1) {
        writeFailed_ = true;
        if (key == KeyId::AntiStick)
            ShowInfoBox(ReleasePaperWriteFailedText());
    }
    letWindowPaint();
}

void Ral2KeySettings::writeWifi()
{
    // These four go out first whatever the mode; the rest depend on the mode chosen.
    for (int key : {KeyId::WifiMode, KeyId::WifiDhcp, KeyId::WifiOn, KeyId::AccessPointNeedsPassword})
        write(key);
    const int mode = controls.value("cmbWifiMode").index;
    if (mode < 0)
        return;
    const bool station = mode == StationIndex;
    write(station ? KeyId::StationSsid : KeyId::AccessPointSsid);
    write(station ? KeyId::StationPassword : KeyId::AccessPointPassword);
    // Addresses go out only with Wi-Fi DHCP OFF, through the same mode-dependent keys the read
    // used.
    if (WifiAddressesEnabled())
        for (int key : wifiAddressKeys(station))
            write(key);
}

void Ral2KeySettings::writeEthernet()
{
    write(KeyId::EthOn);
    write(KeyId::EthDhcp);
    // With DHCP ON or nothing chosen the addresses are left alone.
    if (controls.value("cmbDHCP").index == 1) // "OFF"
        for (int key : {KeyId::EthIp, KeyId::EthMask, KeyId::EthGateway})
            write(key);
    // Only models in the Ethernet-MAC list write the MAC.
    if (ethernetMacWritten)
        write(KeyId::EthMac);
}

Ral2KeySettings::WriteResult Ral2KeySettings::ReplacePrintSetting()
{
    // Every check runs before the port opens, so a refused Set sends nothing.
    if (!checksPass())
        return WriteResult::Refused;
    if (!OpenKeyPort())
        return WriteResult::NotOpened;
    // Cleared per Set so an earlier failure does not carry over.
    writeFailed_ = false;
    if (!shownIn(Ral2ModelLists.NoDrainModels))
        drainInput();
    if (bluetooth)
        for (int key : {KeyId::BtName, KeyId::BtPin, KeyId::SimplePairing})
            write(key);
    write(KeyId::PaperType);
    write(KeyId::Density);
    if (shownIn(Ral2ModelLists.Speed2To5Models))
        write(KeyId::CoverCloseFeed);
    if (!shownIn(Ral2ModelLists.NoSpeedRowModels))
        write(KeyId::PrintSpeed);
    write(KeyId::PrintStopPosition);
    if (shownIn(Ral2ModelLists.HeatFineTuneRowModels))
        write(KeyId::HeatFineTune);
    if (wifi)
        writeWifi();
    if (shownIn(Ral2ModelLists.CommandSetRowModels))
        write(KeyId::CommandSet);
    if (shownIn(Ral2ModelLists.LanguageRowModels))
        write(KeyId::DisplayLanguage);
    if (shownIn(Ral2ModelLists.ReprintRowModels))
        write(KeyId::ReprintAfterError);
    if (ethernet)
        writeEthernet();
    if (antiStickSettable && RowVisible("cmbReleasePaper"))
        write(KeyId::AntiStick);
    if (codePage)
        write(KeyId::CodePage);
    // The save is sent after all writes; its failure counts like a failed key.
    if (SendDo(PrinterCMD::SaveParamZone) == -1)
        writeFailed_ = true;
    // Language-row models are not reset; other models get the reset only if the port reopens and
    // drains, and the port is closed either way.
    if (!shownIn(Ral2ModelLists.LanguageRowModels)) {
        if (OpenKeyPortAndDrain())
            SendDo(PrinterCMD::ResetPrinter);
        CloseKeyPort();
    }
    // One failed key or save makes the Set report Failed, though the other keys were written.
    if (writeFailed_) {
        ShowErrorBox(CommonText("_Err_ParaSet"));
        return WriteResult::Failed;
    }
    ShowInfoBox(CommonText("_ParaSet_OK"));
    return WriteResult::Written;
}
