/*
 * Holds the Dov3E parameter values apart from any widget and runs the key exchanges with the
 * printer. InitState picks the model variant and makes the per-printer copy of the key fields.
 * InitLanguage then fills the lists, the offered rows and their notes, and it clears the values,
 * so it must run before a read. kivhe8v reads the keys in a fixed order into controls, and
 * btnSetClick checks and encodes controls, writes them in order and restarts the printer, while
 * the dialog reads unavailable, notes and nothingRead to enable rows and the Set button.
 */
#include "Dov3EKeySettings.h"

#include "CurrentPrinter.h"
#include "KeyFieldExchange.h"
#include "KeyPackets.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "ModelCatalogue.h"
#include "ModelFeatureFlags.h"
#include "ModelLists.h"
#include "OptionLists.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "Waits.h"

#include <algorithm>

namespace {
// Lowest learn length accepted; together with the highest it is shown in the row's note, as
// "8~999".
constexpr int LearnLengthMin = 8;
constexpr int LearnLengthMax = 999;
// Bound of the print-stop position in both directions, so the range is -99 to 99.
constexpr int PositionLimit = 99;
// First item of the speed list: the list holds 5 to 10, so index 0 is speed 5, and the speed field
// carries this same offset.
constexpr int SpeedFirst = 5;
constexpr int Dov3EPositionLength = 3; // "-99"

using C = KeyCodec;
using K = KeyClassOf;

// One field per control with its key and codec. This shared list is the template that InitState
// copies into fields_, where the position codec may change.
const std::vector<KeyField> &allFields()
{
    static const std::vector<KeyField> fields = {
        {"cmbBaudRate", KeyId::SerialBaud, C::ItemIndex},
        {"cmbDensity", KeyId::Density, C::ItemIndex},
        {"cmbBuzzerSound", KeyId::Buzzer, C::ItemIndex},
        {"cmbBackLight", KeyId::Backlight, C::ItemIndex},
        {"cmbPrintSpeed", KeyId::PrintSpeed, C::SpeedOffset, 1, K::One, 1, K::One, {SpeedFirst}},
        {"cmbCutters", KeyId::Cutter, C::NameValue, 1, K::One, 1, K::Default},
        {"cmbRePrintSwitch", KeyId::ReprintAfterError, C::NameValue, 1, K::Default, 1, K::Default},
        {"cmbPaperMode", KeyId::PaperType, C::NameValue, 1, K::Default, 1, K::Default},
        {"cmbReleasePaper", KeyId::AntiStick, C::NameValue, 1, K::Default, 1, K::Default},
        {"txtMinStudyPaperLength", KeyId::MinLearnPaperLength, C::SignedWord, 2, K::One, 2, K::Default},
        {"txtPrintToStop", KeyId::PrintStopPosition, C::OnesComplementWord, 2, K::One, 2, K::One},
    };
    return fields;
}

// Controls that have a note edit beside them, with each note's name; any other control gets an
// empty string from NoteOf.
const QMap<QString, QString> &rowNotes()
{
    static const QMap<QString, QString> notes = {
        {"cmbCutters", "txtTip_CutterSwitch"},
        {"cmbRePrintSwitch", "txtTip_RePrintSwitch"},
        {"cmbPaperMode", "txtTip_PaperMode"},
        {"cmbReleasePaper", "txtSupport_ReleasePaper"},
        {"txtMinStudyPaperLength", "txtSupport_MinStudyPaperLength"},
    };
    return notes;
}

// Both ends are included: numbers(0, 3) gives "0", "1", "2", "3", and first above last gives an
// empty list.
QStringList numbers(int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}

// Puts values[i] in place of the first "{i}", so "{0} ~ {1}" with ("a", "b") becomes "a ~ b"; a
// placeholder without a value stays as it is.
QString filled(QString text, const QStringList &values)
{
    for (int i = 0; i < values.size(); ++i)
        text = ReplaceFirst(text, "{" + QString::number(i) + "}", values.at(i));
    return text;
}

// Lets the window paint between two exchanges.
void letWindowPaint()
{
    WaitWithMessages(0);
}
} // namespace

// This is the static list, whose position codec is the template one rather than the per-printer
// choice; exchanges go through Field instead.
const std::vector<KeyField> &Dov3EKeySettings::Fields()
{
    return allFields();
}

QString Dov3EKeySettings::NoteOf(const QString &control)
{
    return rowNotes().value(control);
}

// Searches the per-printer copy, so InitState must have run first; a control missing from the list
// trips the assert.
const KeyField &Dov3EKeySettings::Field(const QString &control) const
{
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const KeyField &field) { return control == field.control; });
    Q_ASSERT(found != fields_.end());
    return *found;
}

// Sets dov3EList and cModel from the current model, then the position edit's length: 3 characters
// for the listed models and 2 for any other.
void Dov3EKeySettings::InitState()
{
    const QString &model = CurrentPrinter.CurrentModel;
    dov3EList = IsInCommaList(model, QString::fromUtf8(ModelLists.Dov3EModels));
    cModel = model == CatalogueName(CatalogueModel::Dov3EC);
    printToStopLength = dov3EList ? Dov3EPositionLength : 2;
    fields_ = allFields();
    // The Dov3E models keep the position as a signed number; the other model
    // sends a negative one as its one's complement.
    for (KeyField &field : fields_)
        if (dov3EList && QString(field.control) == "txtPrintToStop")
            field.codec = KeyCodec::SignedWord;
}

// Resets the values, the unavailable rows, the notes and nothingRead. The cutter list is filled
// only for the C variant and stays empty otherwise. Each of the five optional rows is offered by
// its flag or by the C variant; cutters depend on the C variant alone and anti-stick on its flag
// alone. A row that is not offered goes into unavailable, and its note shows one shared language
// text.
void Dov3EKeySettings::InitLanguage()
{
    controls.clear();
    unavailable.clear();
    notes.clear();
    nothingRead = false;
    const QStringList baudRates = {"4800", "9600", "19200", "38400", "57600", "115200"};
    controls["cmbBaudRate"].items = baudRates;
    controls["cmbDensity"].items = numbers(0, 15);
    controls["cmbBuzzerSound"].items = numbers(0, 3);
    controls["cmbBackLight"].items = numbers(0, 3);
    controls["cmbPrintSpeed"].items = numbers(SpeedFirst, 10);
    if (cModel)
        FillCutterList(&controls["cmbCutters"].items);
    FillRePrintSwitchList(&controls["cmbRePrintSwitch"].items);
    FillPaperModeList(&controls["cmbPaperMode"].items);
    FillReleasePaperList(&controls["cmbReleasePaper"].items);
    controls["txtMinStudyPaperLength"].texts = {QString()};
    controls["txtPrintToStop"].texts = {QString()};

    const ModelFeatureFlagsData &flags = ModelFeatureFlags;
    const QMap<QString, bool> offered = {
        {"cmbRePrintSwitch", flags.Perm0125000001 == 1 || cModel},
        {"cmbCutters", cModel},
        {"cmbPaperMode", flags.Perm0121000001 == 1 || cModel},
        {"cmbReleasePaper", flags.AntiStickSettable == 1},
        {"txtMinStudyPaperLength", flags.Perm0140000001 == 1 || cModel},
    };
    for (auto row = offered.cbegin(); row != offered.cend(); ++row) {
        if (!row.value()) {
            unavailable.insert(row.key());
            notes.insert(NoteOf(row.key()), LangString("Lang_Pos_00010003_11"));
        }
    }
    // An offered learn length shows its range as its note: "8~999" followed by a language text.
    if (Offered("txtMinStudyPaperLength"))
        notes.insert(NoteOf("txtMinStudyPaperLength"), QString::number(LearnLengthMin) + "~" +
                                                           QString::number(LearnLengthMax) +
                                                           LangString("Lang_All_00210105_11"));
}

// Reads one key, lets the window paint and hands the reply to ShowKeyReply for this control. A
// positive result marks that some key answered, and only -1 counts as a failure, so a result of 0
// passes without marking anything.
bool Dov3EKeySettings::readInto(const KeyField &field)
{
    const KeyReply reply = ReadKeyField(field);
    letWindowPaint();
    if (reply.result > 0)
        answered_ = true;
    ShowKeyReply(field, reply, controls[field.control]);
    return reply.result != -1;
}

// A failed optional key shows a box naming it, and the read goes on.
void Dov3EKeySettings::readOptional(const KeyField &field, const QString &name)
{
    if (!readInto(field))
        ShowInfoBox(filled(LangString("Lang_All_00010011_11"), {name}));
}

// Reads the six base keys in order and stops at the first -1. The optional keys are read only when
// all six pass: a failed reprint, cutter, paper-mode or anti-stick key shows its box and the read
// goes on, but a failed learn length ends the read. An early end and a run in which no key
// answered both show the read error, but only the second sets nothingRead, as when all six base
// keys return 0 and no optional row is offered.
void Dov3EKeySettings::kivhe8v()
{
    if (!OpenKeyPort())
        return;
    answered_ = false;
    bool ended = false;
    for (const char *control : {"cmbDensity", "cmbPrintSpeed", "cmbBaudRate", "cmbBuzzerSound", "cmbBackLight",
                                "txtPrintToStop"}) {
        if (!readInto(Field(control))) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        if (Offered("cmbRePrintSwitch"))
            readOptional(Field("cmbRePrintSwitch"), LangString("Lang_All_00210109_11"));
        if (cModel)
            readOptional(Field("cmbCutters"), UiText("FormParaSet_Kz8_lblCutter"));
        if (Offered("cmbPaperMode"))
            readOptional(Field("cmbPaperMode"), LangString("Lang_All_00210093_11"));
        if (Offered("cmbReleasePaper"))
            readOptional(Field("cmbReleasePaper"), LangString("Lang_All_00210024_11"));
        if (Offered("txtMinStudyPaperLength"))
            ended = !readInto(Field("txtMinStudyPaperLength"));
    }
    // A printer that answered no key has told nothing to set.
    nothingRead = !ended && !answered_;
    if (ended || nothingRead)
        ShowErrorBox(CommonText("_Err_ReadData"));
}

// True when the control still holds what the printer gave for this key; KeptAsRead decides this
// with the field's codec.
bool Dov3EKeySettings::keptAsRead(const QString &control) const
{
    return KeptAsRead(Field(control), controls.value(control));
}

// A row that is not offered, or a length unchanged since the read, passes without a check.
// Otherwise the trimmed text must be a whole number from 8 to 999: " 12 " passes, while "5" or
// "abc" fails and message gets the filled range text.
bool Dov3EKeySettings::CheckMinLearnLength(QString &message) const
{
    message.clear();
    // A length as the printer gave it goes back as it came.
    if (!Offered("txtMinStudyPaperLength") || keptAsRead("txtMinStudyPaperLength"))
        return true;
    bool isNumber = false;
    const int length = controls.value("txtMinStudyPaperLength").texts.value(0).trimmed().toInt(&isNumber);
    if (isNumber && length >= LearnLengthMin && length <= LearnLengthMax)
        return true;
    message = filled(LangString("Lang_All_00010021_11"),
                     {LangString("Lang_All_00210139_11"), QString::number(LearnLengthMin),
                      QString::number(LearnLengthMax)});
    return false;
}

// Checks a copy of the control holding the new text, so the stored value is left as it is.
QString Dov3EKeySettings::PrintToStopWhenLeft(const QString &text) const
{
    KeyControl position = controls.value("txtPrintToStop");
    position.texts = {text};
    return KeptAsRead(Field("txtPrintToStop"), position) ? text : PrintToStopAfterExit(text);
}

// A text that is not a number, blank included, becomes "0", and any other is clamped: "150" gives
// "99" and "-120" gives "-99".
QString Dov3EKeySettings::PrintToStopAfterExit(const QString &text)
{
    bool isNumber = false;
    const int position = text.trimmed().toInt(&isNumber);
    if (!isNumber)
        return "0";
    return QString::number(qBound(-PositionLimit, position, PositionLimit));
}

// A control with nothing to encode writes nothing, and the result of the write is not checked.
void Dov3EKeySettings::writeIfAny(const KeyField &field)
{
    const std::optional<QByteArray> value = EncodeKeyValue(field, controls.value(field.control));
    if (value)
        WriteKeyField(field, *value);
    letWindowPaint();
}

// Returns false only when the write returned -1, after showing a box that names the key.
bool Dov3EKeySettings::writeOptional(const KeyField &field, const QString &name)
{
    const std::optional<QByteArray> value = EncodeKeyValue(field, controls.value(field.control));
    if (!value)
        return true; // nothing chosen: the key stays as it is
    const int result = WriteKeyField(field, *value);
    letWindowPaint();
    if (result != -1)
        return true;
    ShowInfoBox(filled(LangString("Lang_All_00010013_11"), {name}));
    return false;
}

// A failed learn-length check stops before the port is opened and shows its message. The position
// is normalised inside controls, so the dialog shows the clamped value after Set.
Dov3EKeySettings::WriteResult Dov3EKeySettings::btnSetClick()
{
    QString message;
    if (!CheckMinLearnLength(message)) {
        ShowInfoBox(message.isEmpty() ? LangString("Lang_All_00010022_14") : message);
        return WriteResult::Refused;
    }
    QString &position = controls["txtPrintToStop"].texts[0];
    position = PrintToStopWhenLeft(position);
    // A printer that cannot be reached gets nothing more, and the user is
    // not told that the settings went out.
    if (!OpenKeyPort())
        return WriteResult::NotOpened;
    // The six base keys are written whatever each write returns.
    for (const char *control : {"cmbDensity", "cmbPrintSpeed", "cmbBaudRate", "cmbBuzzerSound", "cmbBackLight",
                                "txtPrintToStop"})
        writeIfAny(Field(control));
    // The first failure of the reprint, paper-mode or cutter key skips the
    // optional keys after it; the anti-stick key's own failure does not.
    bool failed = false;
    if (Offered("cmbRePrintSwitch"))
        failed = !writeOptional(Field("cmbRePrintSwitch"), LangString("Lang_All_00210109_11"));
    if (!failed && Offered("cmbPaperMode"))
        failed = !writeOptional(Field("cmbPaperMode"), LangString("Lang_All_00210093_11"));
    if (!failed && cModel)
        failed = !writeOptional(Field("cmbCutters"), UiText("FormParaSet_Kz8_lblCutter"));
    if (!failed && Offered("cmbReleasePaper"))
        writeOptional(Field("cmbReleasePaper"), LangString("Lang_All_00210024_11"));
    // The learn length is written whether or not an optional key failed.
    if (Offered("txtMinStudyPaperLength"))
        writeIfAny(Field("txtMinStudyPaperLength"));
    // Restarts the printer and tells the user once the writes are sent, even when some key failed.
    SendDo(PrinterCMD::ResetPrinter);
    ShowInfoBox(UiText("msgSRP"));
    return WriteResult::Written;
}
