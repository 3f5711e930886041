/*
 * Turns fixed tables of control names and keys into the main window's words, with no widgets
 * involved. MainWindowCaptions walks CaptionRows, then FallbackRows, then the real-test labels and
 * a few built captions, reading each text from the language file (UiText) or from LangStrings
 * (LangString). LoadMainWindowKeptTexts and LoadMainWindowLangStrings copy further keys into the
 * kept-text struct or into LangStrings slots, and LoadParamSetLists reads each [ParameterSet] key
 * of the model-type file. MainWindowLanguageKeys gathers its keys from these same tables, so a key
 * added to a table is both loaded and checked.
 */
#include "MainWindowTexts.h"

#include "AppPaths.h"
#include "HiddenModes.h"
#include "IniValues.h"
#include "LanguageTexts.h"
#include "LoadedModelLists.h"
#include "ModelLists.h"
#include "PrinterListFile.h"
#include "TarqVar.h"

namespace {
// Chooses the reader for a CaptionRow: LanguageFile rows go through UiText, LangStrings rows
// through LangString. MainWindowLanguageKeys lists only the LanguageFile ones, since only those
// must exist in the language file.
enum class From { LanguageFile, LangStrings };

struct CaptionRow {
    const char *Control;
    From Source;
    const char *Key;
};

// The captions come back in this row order, after gpbFunction's empty caption. A key may serve
// several controls: btnGetProtocolType and btnGetToolLangOrOther show the same text.
const CaptionRow CaptionRows[] = {
    {"lblPrinterList", From::LanguageFile, "FormMain_Label_lblPrinterList"},
    {"btnAddPrinter", From::LanguageFile, "FormMain_Label_btnAddPrinter"},
    {"btnModifyPrinter", From::LanguageFile, "FormMain_Label_btnModifyPrinter"},
    {"btnDeletePrinter", From::LanguageFile, "FormMain_Label_btnDeletePrinter"},
    {"btnConnectTest", From::LanguageFile, "FormMain_Label_btnConnectTest"},
    {"btnPrinterInformation", From::LanguageFile, "FormMain_Label_btnPrinterInformation"},
    {"btnPrintText", From::LanguageFile, "FormMain_Label_btnPrintText"},
    {"btnWifiFirewateDownload", From::LanguageFile, "lblWifiFirewareDownload"},
    {"btnFWAllUpdate", From::LanguageFile, "FormBulkUpdates"},
    {"btnIPMessage", From::LanguageFile, "FormDLFile_btnIPMessage"},
    {"btnNoPaperLightLearn", From::LanguageFile, "FormMain_Label_btnNoPaperLightLearn"},
    {"btnHavePaperLightLearn", From::LanguageFile, "FormMain_Label_btnHavePaperLightLearn"},
    {"btnContinueLenrn", From::LanguageFile, "FormContinueLearn"},
    {"btnPrintConfigInfo", From::LangStrings, "Lang_All_00210337_11"},
    {"btnModelTest", From::LanguageFile, "FormMain_Label_btnModelTest"},
    {"btnParameterSetting", From::LanguageFile, "FormMain_Label_btnParameterSetting"},
    {"btnFactorySetting", From::LanguageFile, "FormMain_Label_btnFactorySetting"},
    {"Button1", From::LanguageFile, "FormMain_Label_btnDLF"},
    {"Button2", From::LanguageFile, "FormMain_Label_btnDLFile"},
    {"Button3", From::LanguageFile, "FormMain_Label_btnDLUF"},
    {"Button4", From::LanguageFile, "FormMain_Label_btnPrinterStatus"},
    {"btnLabelSensorPrintImage", From::LanguageFile, "FormMain_Label_btnLabelSensorPrintImage"},
    {"btnCommandTest", From::LanguageFile, "FormMain_Label_btnCommandTest"},
    {"btnScanTest", From::LanguageFile, "FormMain_Label_btnScanTest"},
    {"btnDFU", From::LanguageFile, "FormMain_Label_btnDFU"},
    {"btnQuit", From::LanguageFile, "FormMain_Label_btnQuit"},
    {"btnAdvancedSettings", From::LangStrings, "Lang_All_00210172_14"},
    {"btnRfidSet", From::LanguageFile, "Lang00010014"},
    {"btnDFU2", From::LanguageFile, "Lang00010024"},
    {"sbtnFunction", From::LanguageFile, "FormMain_Label_gpbFunction"},
    {"sbtnSysPara", From::LangStrings, "Lang_All_00210073_11"},
    {"txtlbl_ToolLang", From::LangStrings, "Lang_All_00210180_12"},
    {"btnGetProtocolType", From::LangStrings, "Lang_All_00210102_11"},
    {"btnGetToolLangOrOther", From::LangStrings, "Lang_All_00210102_11"},
    {"btnSetToolLangOrOther", From::LangStrings, "Lang_All_00210102_16"},
};

// A LangStrings text, or the window's own key when that text is empty.
struct FallbackRow {
    const char *Control;
    const char *LangKey;
    const char *FileKey;
};

// When the LangKey text is empty, the FileKey text is also written back into the LangKey slot, so
// later LangString reads of that key get it. MainWindowLanguageKeys checks each FileKey.
const FallbackRow FallbackRows[] = {
    {"btnStartLearn", "Lang_All_00210338_11", "FormMain_Label_btnStartLearn"},
    {"btnFrontLearn", "Lang_All_00210339_11", "FormMain_Label_btnFrontLearn"},
};

// Labels of the real-test rows: a fixed word, and in real-test mode the test
// suffix and the colon text.
const char *const RealTestLabels[][2] = {
    {"txtlbl_Map", "MAP"},
    {"txtlbl_ProtocolType", "ProtocolType"},
    {"txtlbl_PrtBasName", "PRTBASNAME"},
};

// A pointer to member lets one loop fill each field. FrontLearnDone has no row, so
// LoadMainWindowKeptTexts leaves it empty.
struct KeptRow {
    const char *Key;
    QString MainWindowKeptTexts::*Text;
};

const KeptRow KeptRows[] = {
    {"FormMain_Label_lblPrinterList", &MainWindowKeptTexts::PrinterListTitle},
    {"FormMain_Label_MSGDeletePrinter", &MainWindowKeptTexts::DeletePrinterConfirm},
    {"FormMain_Label_MSGRestore", &MainWindowKeptTexts::RestoreConfirm},
    {"lblPrinterTextTSPLErrTip", &MainWindowKeptTexts::PrintTextTsplErrTip},
    {"lblPrinterTextCPCLErrTip", &MainWindowKeptTexts::PrintTextCpclErrTip},
    {"_continueLearnTip", &MainWindowKeptTexts::ContinueLearnTip},
    {"Lang00010024", &MainWindowKeptTexts::DfuBinCaption},
    {"FormMain_Label_MSGNoProtocolAnswer", &MainWindowKeptTexts::NoProtocolAnswer},
};

const char *const LearnTipKeys[] = {"FormMain_Label_NoPaperLightLearnTip", "FormMain_Label_PaperLightLearnTip"};

const char *const CaptionKey = "FormMain_Label_Caption";
const char *const ColonKey = "Lang_All_00010002_11";
constexpr int WindowLangStringCount = 25;

// Pads the number to two digits: 1 gives "Lang00010001" and 25 gives "Lang00010025".
QString windowLangStringKey(int number)
{
    return QString("Lang000100%1").arg(number, 2, 10, QChar('0'));
}

// The [ParameterSet] keys in load order, with the models this program adds
// to some of them.
struct ParamSetRow {
    const char *Key;
    const char *const ModelListsData::*Extra;
};

// A null Extra leaves the key's list exactly as read from the ini file. A non-null Extra appends
// that compiled-in string directly, with no separator added here. ParamSetListKeys returns the
// keys in this order.
const ParamSetRow ParamSetRows[] = {
    {"Wendra_Serial", nullptr},
    {"HaveTwoProtocol", nullptr},
    {"Mib_ParameterSetting", &ModelListsData::MibParamSetExtraModels},
    {"Mib9_ParameterSetting", nullptr},
    {"Hulv_ParameterSetting", nullptr},
    {"Jolm_ParameterSetting", nullptr},
    {"Quv_ParameterSetting", nullptr},
    {"Kz8R_ParameterSetting", nullptr},
    {"Kz8R_NoNetParameterSetting", nullptr},
    {"Kz8R_SF_ParameterSetting", nullptr},
    {"Dov3_ParameterSetting", nullptr},
    {"Sak3_ParameterSetting", nullptr},
    {"Wob7_ParameterSetting", nullptr},
    {"Ral5_ParameterSetting", nullptr},
    {"Ral2_ParameterSetting", nullptr},
    {"Hax6_ParameterSetting", nullptr},
    {"Quib_ParameterSetting", nullptr},
    {"Fyx3_ParameterSetting", nullptr},
    {"Cyn1_ParameterSetting", nullptr},
    {"IPS3", &ModelListsData::Ips3ExtraModels},
    {"IPS4", nullptr},
    {"IPS5", nullptr},
    {"IPS6", nullptr},
    {"IPS7", nullptr},
    {"IPS8", nullptr},
    {"OnlyChinese", nullptr},
    {"ProtocolDisable", nullptr},
    {"NIsbtnStartLearn", &ModelListsData::NoStartLearnExtraModels},
    {"IsbtnFrontLearn", nullptr},
    {"NotHaveBT", nullptr},
    {"HaveScanTest", nullptr},
    {"VersionLength4", &ModelListsData::VersionLength4ExtraModels},
    {"ModelPrintOtherCMD", &ModelListsData::PrintOtherCmdExtraModels},
    {"GDS", nullptr},
    {"IsGeneralDL", nullptr},
    {"IsbtnDLF", nullptr},
    {"IsbtnDLFile", nullptr},
    {"IsbtnDLFont", nullptr},
    {"FTN_AdvancedSettings_0", nullptr},
    {"IsbtnModel", nullptr},
    {"UseVectorFont", nullptr},
    {"IsbtnGDL", nullptr},
    {"IsTealOff90", nullptr},
    {"IsbtnLabelSensorPrintImage", nullptr},
    {"DFUWithoutCMD", &ModelListsData::DfuWithoutCmdExtraModels},
    {"x1", nullptr},
    {"DLFile_Jolm", nullptr},
    {"UpdateRestart", nullptr},
    {"NIsbtnPrinterInformation", nullptr},
    {"btnPrintText_DoType1", nullptr},
};
} // namespace

QString MainWindowTitle()
{
    const TOemClass &edition = RunningEdition();
    // Only HasOwnVersion == 1 uses the edition's own version; any other value reads [Global]
    // _Version from the language ini file.
    const QString version = edition.HasOwnVersion == 1
                                ? edition.OwnVersion
                                : ReadIniValue(AppPaths.LanguageIniName, "Global", "_Version");
    // Any CaptionMode other than 1 gives caption, two spaces, version. For example, caption "X"
    // and version "2" give "X  2".
    if (edition.CaptionMode != 1)
        return UiText(CaptionKey) + "  " + version;
    QString title;
    // In caption mode 1, a non-empty CaptionName leads the title, followed by a space. The middle
    // word is the window caption only for the CaptionName compared on the next line; otherwise it
    // is a LangStrings text.
    if (!edition.CaptionName.isEmpty())
        title = edition.CaptionName + " ";
    title += edition.CaptionName == "Bilton" ? UiText(CaptionKey) : LangString("Lang_All_00210171_11");
    return title + edition.GetCaptionSuffix() + "  " + version;
}

QList<ControlCaption> MainWindowCaptions()
{
    QList<ControlCaption> captions;
    // gpbFunction gets an empty caption, so the group box shows no title. Its language key labels
    // sbtnFunction instead.
    captions.append({"gpbFunction", QString()});
    for (const CaptionRow &row : CaptionRows)
        captions.append({row.Control, row.Source == From::LangStrings ? LangString(row.Key) : UiText(row.Key)});
    for (const FallbackRow &row : FallbackRows) {
        QString text = LangString(row.LangKey);
        if (text.isEmpty()) {
            text = UiText(row.FileKey);
            SetLangString(row.LangKey, text);
        }
        captions.append({row.Control, text});
    }

    const QString colon = LangString(ColonKey);
    // Without the real-test marker, testPart is empty, so "MAP" stays "MAP" with no colon. With
    // the marker, it becomes "MAP" plus the suffix plus the colon text.
    const QString testPart = HasRealTestMarker() ? GetRealTestSuffix() + colon : QString();
    for (const auto &label : RealTestLabels)
        captions.append({label[0], label[1] + testPart});
    const QString realTestSuffix = HasRealTestMarker() ? GetRealTestSuffix() : QString();
    // Unlike the real-test labels, btnVpidMg always ends in the colon text; only the suffix
    // depends on the marker.
    captions.append({"btnVpidMg", LangString("Lang_All_00210371_11") + realTestSuffix + colon});
    captions.append({"txtlbl_LangID", LangString("Lang_All_00210180_12") + " ID"});
    captions.append({"txtLbl_PrtVpidS", "VPIDS" + colon});
    // TEMPVPID gets the colon text and then a literal ":" as well.
    captions.append({"txtLbl_PrtVpidTemp", "TEMPVPID" + colon + ":"});
    return captions;
}

MainWindowKeptTexts LoadMainWindowKeptTexts()
{
    MainWindowKeptTexts kept;
    // Fills the field the row points at. Each text comes from the language file, never from
    // LangStrings.
    for (const KeptRow &row : KeptRows)
        kept.*row.Text = UiText(row.Key);
    return kept;
}

void LoadMainWindowLangStrings()
{
    // Each of the 25 numbered keys is copied from the language file into the LangStrings slot of
    // the same name.
    for (int number = 1; number <= WindowLangStringCount; ++number)
        SetLangString(windowLangStringKey(number), UiText(windowLangStringKey(number)));
    for (const char *key : LearnTipKeys)
        SetLangString(key, UiText(key));
}

void LoadParamSetLists()
{
    for (const ParamSetRow &row : ParamSetRows) {
        // A missing key reads whatever ReadIniValue returns for it. The compiled-in models are
        // still appended, and the list is stored either way.
        QString list = ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", row.Key);
        if (row.Extra != nullptr)
            list += QString::fromUtf8(ModelLists.*row.Extra);
        SetParamSetList(row.Key, list);
    }
}

QStringList ParamSetListKeys()
{
    QStringList keys;
    for (const ParamSetRow &row : ParamSetRows)
        keys.append(row.Key);
    return keys;
}

QStringList MainWindowLanguageKeys()
{
    // Starts with the title key and the three printer-list error keys. The table loops below then
    // add the language-file keys in table order.
    QStringList keys = {CaptionKey, ErrPrinterListField, ErrPrinterListWrite, ErrPrinterListRead};
    for (const CaptionRow &row : CaptionRows)
        if (row.Source == From::LanguageFile)
            keys.append(row.Key);
    for (const FallbackRow &row : FallbackRows)
        keys.append(row.FileKey);
    for (const KeptRow &row : KeptRows)
        keys.append(row.Key);
    for (const char *key : LearnTipKeys)
        keys.append(key);
    for (int number = 1; number <= WindowLangStringCount; ++number)
        keys.append(windowLangStringKey(number));
    // The discovery dialog.
    keys << "FormDLFile_btnIPMessage" << "FormDLFile_btnScanPrinter" << "FormPrinterManage_btnOK" << "Lang00010023"
         << "FormMain_Label_PrinterName";
    // Some keys appear twice: lblPrinterList and Lang00010024 are both captions and kept texts,
    // and FormDLFile_btnIPMessage is both a caption and a discovery key. Each is kept once, at its
    // first position.
    keys.removeDuplicates();
    return keys;
}
