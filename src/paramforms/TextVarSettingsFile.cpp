/*
 * Saves and loads the dialog's control values as key/value pairs in one INI section, driven by the
 * JolmSettingKeys table, which gives each control its name and whether its value is an item index
 * or a text. Saving reads each control from the model and hands all pairs to one write. Loading
 * first checks every key against the model's current item lists and edit limits and collects those
 * that fail. Only when none fail does it apply them all, then refresh what depends on the DHCP
 * choice and the release-paper tip. The model must already hold its items and edits, because the
 * checks read them.
 */
#include "TextVarSettingsFile.h"

#include "CommandChannel.h"
#include "IniFile.h"
#include "TextVarValues.h"

#include <QFileInfo>

namespace {
// The PIN control's key, compared by text: saving skips it, and loading skips it only when it is
// absent, so a PIN that is present is checked and applied like any other text.
const char *const PinKey = "txtBTPWD";

// Whether a text fits the edit: within its length, and nothing that would end
// a frame's value when it is sent.
bool fitsEdit(const TextVarModel &model, const QString &control, const QString &text)
{
    // A control with no added edit yields a default TextVarEdit; the length test below applies
    // only when maxLength is positive.
    const TextVarEdit edit = model.edits.value(control);
    if (edit.maxLength > 0 && text.size() > edit.maxLength)
        return false;
    // quotesAllowedAround is false, so any double quote anywhere in the text makes it unfit, even
    // one at each end.
    return IsFrameTextSafe(text, false);
}

// The text as the file holds it: quoted where the reading would trim its
// blanks or take off its outer quotes.
QString fileText(const QString &text)
{
    // Example: "'x'" (three characters, same quote at both ends) is written as "\"'x'\"", and "
    // ab" differs from its trimmed form and is written as "\" ab\"". A lone quote has size 1 and
    // is written as it is.
    const bool outerQuotes =
        text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
    return text != text.trimmed() || outerQuotes ? "\"" + text + "\"" : text;
}

// Accepts a whole number from -1 up to the last item of the control's current list, and writes it
// into index. With three items, "2" fits, while "3" and "-2" do not. A control with no items
// accepts only -1.
bool fitsList(const TextVarModel &model, const QString &control, const QString &text, int &index)
{
    const std::optional<int> number = WholeNumber(text);
    if (!number || *number < -1 || *number >= model.controls.value(control).items.size())
        return false;
    index = *number;
    return true;
}
} // namespace

// The table's order is the order keys are written and applied. Each entry's kind decides whether
// Save writes Index() or Text(), and whether Load checks with fitsList or fitsEdit.
const SettingKey JolmSettingKeys[37] = {
    {"gpbReprintWhenError", SettingKind::Index}, {"g5", SettingKind::Index},
    {"gpbPrintType", SettingKind::Index},        {"gpbAutoPosition", SettingKind::Index},
    {"RadioGroup1", SettingKind::Index},         {"txtTearOff", SettingKind::Text},
    {"cmbPrintMode", SettingKind::Index},        {"cmbJudgePaperMode", SettingKind::Index},
    {"cmbDensity", SettingKind::Index},          {"cmbHeatAdj", SettingKind::Index},
    {"cmbPrintSpeed", SettingKind::Index},       {"cmbProtocol", SettingKind::Index},
    {"txtZPrintWidth", SettingKind::Text},       {"txtZPrintHeight", SettingKind::Text},
    {"txtDRowOffset", SettingKind::Text},        {"txtDColumnOffset", SettingKind::Text},
    {"cmbCodepage", SettingKind::Index},         {"cmbDHCP", SettingKind::Index},
    {"txtIP1", SettingKind::Text},               {"txtIP2", SettingKind::Text},
    {"txtIP3", SettingKind::Text},               {"txtIP4", SettingKind::Text},
    {"txtSubnet1", SettingKind::Text},           {"txtSubnet2", SettingKind::Text},
    {"txtSubnet3", SettingKind::Text},           {"txtSubnet4", SettingKind::Text},
    {"txtGateway1", SettingKind::Text},          {"txtGateway2", SettingKind::Text},
    {"txtGateway3", SettingKind::Text},          {"txtGateway4", SettingKind::Text},
    {"cmbBaudrate", SettingKind::Index},         {"cmbDataBits", SettingKind::Index},
    {"cmbStopBits", SettingKind::Index},         {"cmbParity", SettingKind::Index},
    {"txtBTName", SettingKind::Text},            {PinKey, SettingKind::Text},
    {"cmbReleasePaper", SettingKind::Index},
};

bool SettingsFileTooLarge(const QString &path)
{
    // QFileInfo reports 0 for a path that does not exist, so a file about to be created never
    // counts as too large.
    return QFileInfo(path).size() > SettingsFileMaxBytes;
}

bool SaveSettingsFile(const TextVarModel &model, const QString &path)
{
    QList<QPair<QString, QString>> values;
    for (const SettingKey &key : JolmSettingKeys) {
        if (QLatin1String(key.control) == QLatin1String(PinKey))
            continue; // the PIN stays out of files
        // An index kind is written as the selected item number, which can be -1. A text kind goes
        // through fileText so that blanks and outer quotes survive the reading.
        values.append({key.control, key.kind == SettingKind::Index ? QString::number(model.Index(key.control))
                                                                   : fileText(model.Text(key.control))});
    }
    return WriteIniValues(path, SettingsSection, values);
}

QStringList LoadSettingsFile(TextVarModel &model, const QString &path)
{
    // The document is read once, so every key below is checked against the same contents.
    const std::shared_ptr<const IniDocument> file = LoadIniDocument(path);
    QStringList bad;
    QMap<QString, ControlValue> loaded;
    for (const SettingKey &key : JolmSettingKeys) {
        // A missing PIN is skipped, so files from Save, which never hold it, still load. Any other
        // missing key ends up in bad.
        const bool present = file->HasKey(SettingsSection, key.control);
        if (!present && QLatin1String(key.control) == QLatin1String(PinKey))
            continue;
        const QString text = file->Value(SettingsSection, key.control);
        ControlValue value;
        // fitsList fills value.index while it checks; fitsEdit leaves it as it is.
        const bool fits = key.kind == SettingKind::Index ? fitsList(model, key.control, text, value.index)
                                                         : fitsEdit(model, key.control, text);
        // Checking goes on over the whole table, so the caller gets every missing or unfit key at
        // once.
        if (!present || !fits) {
            bad << key.control;
            continue;
        }
        value.text = text;
        loaded.insert(key.control, value);
    }
    // All or nothing: when any key failed, the model is left exactly as it was.
    if (!bad.isEmpty())
        return bad;
    // The keys are applied in table order; loaded holds only keys that passed, so a skipped PIN is
    // not touched.
    for (const SettingKey &key : JolmSettingKeys) {
        if (!loaded.contains(key.control))
            continue;
        if (key.kind == SettingKind::Index)
            model.Select(key.control, loaded.value(key.control).index);
        else
            model.SetText(key.control, loaded.value(key.control).text);
    }
    // Select and SetText set one control each; these two calls then bring the controls that depend
    // on others in line with the loaded values.
    model.DhcpChanged();
    model.UpdateReleasePaperTip();
    // An empty list tells the caller that every value was applied.
    return {};
}
