/*
 * Runs the table-driven exchange between a text-variable dialog's model and the printer. Read
 * walks its rows in order, skips each whose RowWhen does not hold, asks the printer for the
 * variable and lets readRow turn the answer into a selection, a text or a learnt value, recording
 * single-variable answers in readValues. Write walks its rows likewise: a control kept as read
 * goes back through giveBack, any other is built from the control by its form. Learnt values set
 * by earlier read rows (printer language, control codes, platen variable) steer later rows, so the
 * order of a table matters.
 */
#include "TextVarRows.h"

#include "AntiStickTip.h"
#include "CommandChannel.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "Waits.h"

namespace {
// The pause after a DPL tear-off line before its reply is read, and the size of the buffer that
// takes that reply.
constexpr int DplReplyWaitMs = 100;
constexpr int DplReplySize = 128;
// Highest density item: the wide one for languages in rules.wideDensityLanguages, the narrow one
// for all others.
constexpr int DensityWideMax = 30;
constexpr int DensityNarrowMax = 15;

// Sets prefix1 … prefixN from the parts in order; with fewer parts than edits the remaining edits
// keep their old text.
void fillParts(TextVarModel &model, const QString &prefix, const QStringList &parts)
{
    for (int i = 0; i < parts.size(); ++i)
        model.SetText(prefix + QString::number(i + 1), parts.at(i));
}

// The four edits prefix1 … prefix4 in order, blanks included; AddressValue decides whether they
// make a whole address.
QStringList addressOctets(const TextVarModel &model, const QString &prefix)
{
    QStringList octets;
    for (int i = 1; i <= 4; ++i)
        octets << model.Text(prefix + QString::number(i));
    return octets;
}

// Whether Set can give a row's answer back as it came: rows whose control
// shows one variable. Addresses, the head type and the control prefix are
// written from their controls, whose items name every value they take.
bool givesAnswerBack(ReadForm form)
{
    switch (form) {
    case ReadForm::Word:
    case ReadForm::PlatenWord:
    case ReadForm::ItemNoCase:
    case ReadForm::Density:
    case ReadForm::Text:
    case ReadForm::BluetoothName:
    case ReadForm::Length:
    case ReadForm::CodePage:
    case ReadForm::CommandSet:
    case ReadForm::ReleasePaper:
        return true;
    default:
        return false;
    }
}

// The text of a length edit as the printer takes it.
QString lengthToSend(const TextVarModel &model, const QString &mm)
{
    // For Vesk2 the millimetres go as dots at the learnt resolution; a conversion with no result
    // gives an empty text.
    return model.flags.vesk2 ? MillimetresToDots(mm, model.learnt.resolution).value_or(QString()) : mm;
}
} // namespace

// The language file is tried first; UiText is asked only when LangString gives an empty text.
QString TextOfKey(const QString &key)
{
    const QString text = LangString(key);
    return text.isEmpty() ? UiText(key) : text;
}

// CommonText wins when it has the key; otherwise the lookup of TextOfKey follows.
QString CaptionText(const QString &key)
{
    const QString common = CommonText(key);
    return common.isEmpty() ? TextOfKey(key) : common;
}

bool RowApplies(RowWhen when, const TextVarModel &model)
{
    const TextVarFlags &f = model.flags;
    switch (when) {
    case RowWhen::Always:
        return true;
    case RowWhen::Bluetooth:
        return f.bluetooth;
    case RowWhen::Ribbon:
        return f.ribbon;
    case RowWhen::NetSerial:
        return f.netSerial;
    case RowWhen::DhcpOff:
        // Addresses apply only when the DHCP combo has item 1 selected.
        return f.netSerial && model.Index("cmbDHCP") == 1;
    case RowWhen::Vesk2:
        return f.vesk2;
    case RowWhen::Vesk2Dpl:
        // The printer language is compared exactly, so only a lower-case "dpl" answer counts.
        return f.vesk2 && model.learnt.printerLanguage == "dpl";
    case RowWhen::ZplPrefix:
        return f.zplPrefix;
    case RowWhen::Edit1:
        return f.edit1;
    case RowWhen::HeadType:
        return f.headType;
    case RowWhen::MacRow:
        return f.macRow;
    case RowWhen::AntiStick:
        return f.antiStick;
    }
    // Reached only with a value outside the enumeration.
    return false;
}

// The first choice whose item equals the selected protocol index or is -1 wins, so -1 entries must
// come last to act as "any other"; with no match the model is left as it was. own is true when the
// learnt printer language equals the choice's language ignoring case.
void CommandSetChanged(TextVarModel &model, const TextVarRules &rules)
{
    const int item = model.Index("cmbProtocol");
    for (const CommandSetChoice &choice : rules.choices) {
        if (choice.item != item && choice.item != -1)
            continue;
        const bool own = model.learnt.printerLanguage.compare(choice.language, Qt::CaseInsensitive) == 0;
        model.FillCommandSetItems(choice.densityMax, choice.densitySelected, choice.pages(), own);
        return;
    }
}

// Puts the key's text in place of the first "{0}" of the progress template.
QString TextVarExchange::statusText(const char *key) const
{
    return ReplaceFirst(LangString("Lang_All_00210207_16"), "{0}", TextOfKey(key));
}

bool TextVarExchange::Read(std::span<const TextVarReadRow> rows)
{
    // Reset so that a previous read's failed Bluetooth gate does not skip this read's Bluetooth
    // rows.
    bluetoothAnswered_ = true;
    // Only this read's answers may be given back by a later Write.
    model_.readValues.clear();
    for (const TextVarReadRow &row : rows) {
        // Once the BluetoothGate row got no answer, later Bluetooth rows are skipped, so the gate
        // row must precede them.
        if (!RowApplies(row.when, model_) || (row.when == RowWhen::Bluetooth && !bluetoothAnswered_))
            continue;
        if (row.status != nullptr && status)
            status(statusText(row.status));
        QString answer;
        // PlatenWord asks for the variable the earlier Platen row chose, not the row's own
        // variable.
        if (row.form != ReadForm::PlatenWord)
            CmdGetValPainting(row.variable, answer);
        else
            CmdGetValPainting(model_.learnt.platenVariable, answer);
        // A failed row ends the read; rows after it stay unread and readValues holds only what
        // came before.
        if (!readRow(row, answer))
            return false;
        // An empty answer leaves no entry. The Bluetooth name is stored trimmed, as its edit shows
        // it.
        if (!answer.isEmpty() && givesAnswerBack(row.form))
            model_.readValues.insert(row.control,
                                     row.form == ReadForm::BluetoothName ? BluetoothNameShown(answer) : answer);
    }
    return true;
}

bool TextVarExchange::readRow(const TextVarReadRow &row, const QString &answer)
{
    TextVarModel &m = model_;
    const QString control = row.control != nullptr ? QString(row.control) : QString();
    switch (row.form) {
    case ReadForm::Word:
    case ReadForm::PlatenWord:
        m.Select(control, row.words->IndexOf(answer));
        break;
    case ReadForm::ItemNoCase:
        m.SelectNoCase(control, answer);
        break;
    case ReadForm::Density:
        // A density answer that is no whole number is the only case that makes readRow return
        // false.
        if (!WholeNumber(answer))
            return false;
        m.SelectNoCase(control, answer);
        break;
    case ReadForm::Text:
        m.SetText(control, answer);
        break;
    case ReadForm::BluetoothGate:
        // An empty answer closes the gate for the Bluetooth rows that follow; with a control
        // named, the MAC also fills its six edits.
        bluetoothAnswered_ = !answer.isEmpty();
        if (!control.isEmpty())
            fillParts(m, control, SplitMacAnswer(answer));
        break;
    case ReadForm::BluetoothName:
        m.SetText(control, BluetoothNameShown(answer));
        break;
    case ReadForm::Address:
        fillParts(m, control, SplitAddressAnswer(answer));
        break;
    case ReadForm::Mac:
        fillParts(m, control, SplitMacAnswer(answer));
        break;
    case ReadForm::Length:
        m.SetText(control,
                  m.flags.vesk2 ? DotsToMillimetres(answer, m.learnt.resolution).value_or(QString()) : answer);
        break;
    case ReadForm::CodePage:
        // The raw code page is kept before the item is chosen, for CommandSetChanged's "own
        // language" case.
        m.learnt.codePage = answer;
        m.SelectCodePage(answer);
        break;
    case ReadForm::HeadType:
        // An unknown head type leaves the selection as it was.
        if (const std::optional<int> item = HeadTypeIndexOf(answer))
            m.Select(control, *item);
        break;
    case ReadForm::ControlPrefix:
        if (const std::optional<int> item = ControlPrefixIndexOf(answer))
            m.Select(control, *item);
        break;
    case ReadForm::PrinterLanguage:
        m.learnt.printerLanguage = answer;
        break;
    case ReadForm::ControlCodes:
        m.learnt.controlCodes = answer;
        break;
    case ReadForm::DensityRange:
        // Also stored as the printer language; languages in wideDensityLanguages (compared
        // exactly) get items up to 30, any other up to 15.
        m.learnt.printerLanguage = answer;
        m.SetItems(control, NumberItems(rules_.wideDensityLanguages.contains(answer) ? DensityWideMax
                                                                                     : DensityNarrowMax));
        break;
    case ReadForm::Platen:
        // An answer starting with "1.00" picks PlateninLocat; any other, empty included, picks
        // PlateninEnterPause.
        m.learnt.platenVariable = answer.left(4) == "1.00" ? PrinterCMD::PlateninLocat
                                                           : PrinterCMD::PlateninEnterPause;
        break;
    case ReadForm::CommandSet: {
        m.SelectNoCase(control, CommandSetShown(answer, m.flags.keepTsc));
        const QString item = m.ItemText(control);
        // The first entry whose item text equals the selection, or whose item is nullptr, fills
        // the code pages, so a nullptr entry must come last.
        for (const CommandSetPages &pages : rules_.readPages) {
            if (pages.item == nullptr || item == QLatin1String(pages.item)) {
                m.SetItems("cmbCodepage", pages.pages());
                break;
            }
        }
        break;
    }
    case ReadForm::ReleasePaper:
        // No answer shows a box and leaves the selection; the read goes on.
        if (answer.isEmpty())
            ShowInfoBox(ReleasePaperReadFailedText());
        else
            m.SelectReleasePaper(answer);
        break;
    }
    return true;
}

// Stops at the first failing row; only a DemoLogicArea row whose port does not open again fails.
bool TextVarExchange::Write(std::span<const TextVarWriteRow> rows)
{
    for (const TextVarWriteRow &row : rows)
        if (RowApplies(row.when, model_) && !writeRow(row))
            return false;
    return true;
}

// Sends the line, waits DplReplyWaitMs while messages run, then reads up to DplReplySize bytes of
// reply.
void TextVarExchange::sendDplTearOff(int dots)
{
    const QByteArray line = DplTearOffLine(model_.learnt.controlCodes, dots);
    TsplWriteData(line.constData(), static_cast<int>(line.size()));
    WaitWithMessages(DplReplyWaitMs);
    QByteArray reply(DplReplySize, '\0');
    int count = 0;
    TsplReadData(reply.data(), DplReplySize, count); // the answer is not used
}

void TextVarExchange::giveBack(const TextVarWriteRow &row, const QString &value)
{
    // A kept tear-off under Vesk2 DPL is sent as a DPL line; kept text that is no whole number
    // sends nothing.
    if (row.form == WriteForm::TearOff && RowApplies(RowWhen::Vesk2Dpl, model_)) {
        if (const std::optional<int> dots = WholeNumber(value))
            sendDplTearOff(*dots);
    } else if (row.form == WriteForm::NameAsTyped) {
        CmdSetVal(row.variable, value);
    } else {
        // Every other kept value goes lower-cased, PlatenWord to the platen variable the read
        // chose.
        CmdSetValLower(row.form == WriteForm::PlatenWord ? model_.learnt.platenVariable : QString(row.variable),
                       value);
    }
}

bool TextVarExchange::writeRow(const TextVarWriteRow &row)
{
    TextVarModel &m = model_;
    const QString control = row.control != nullptr ? QString(row.control) : QString();
    // An unchanged control sends back what the read gave, bypassing the forms below: a Vesk2
    // length read as "203" dots goes back as "203", not converted again.
    if (const std::optional<QString> kept = m.KeptAsRead(control)) {
        giveBack(row, *kept);
        return true;
    }
    const QString text = m.Text(control);
    switch (row.form) {
    case WriteForm::Word:
        CmdSetValLower(row.variable, row.words->WordAt(m.Index(control)));
        break;
    case WriteForm::PlatenWord:
        CmdSetValLower(m.learnt.platenVariable, row.words->WordAt(m.Index(control)));
        break;
    case WriteForm::ItemText:
        CmdSetValLower(row.variable, m.ItemText(control));
        break;
    case WriteForm::NameAsTyped:
        CmdSetVal(row.variable, text);
        break;
    case WriteForm::Text:
        CmdSetValLower(row.variable, text);
        break;
    case WriteForm::CodePage:
        CmdSetValLower(row.variable, CodePageOfCaption(m.ItemText(control)));
        break;
    case WriteForm::CommandSet:
        CmdSetValLower(row.variable, CommandSetToSend(m.ItemText(control)));
        break;
    case WriteForm::Address:
        if (const std::optional<QString> value = AddressValue(addressOctets(m, control)))
            CmdSetValLower(row.variable, *value);
        break;
    case WriteForm::HeadType:
        // Sends nothing when no head type is selected or the index lies outside HeadTypes.
        if (m.Index(control) >= 0 && m.Index(control) < static_cast<int>(std::size(HeadTypes)))
            CmdSetValLower(row.variable, HeadTypes[m.Index(control)].code);
        break;
    case WriteForm::ControlPrefix:
        if (m.Index(control) >= 0 && m.Index(control) < static_cast<int>(std::size(ControlPrefixes)))
            CmdSetValLineEnd(row.variable, ControlPrefixes[m.Index(control)]);
        break;
    case WriteForm::Length: {
        const std::optional<int> number = WholeNumber(text);
        // Text that is no whole number changes neither the edit nor the printer.
        if (!number)
            break; // empty: not sent
        // The edit shows the clamped value and that value is sent: with lo 0 and hi 100, a typed
        // 150 becomes 100.
        m.SetText(control, ClampedNumber(*number, row.lo, row.hi));
        CmdSetValLower(row.variable, lengthToSend(m, m.Text(control)));
        break;
    }
    case WriteForm::DemoLogicArea:
        // The result of opening the port again is the row's result, and a failure stops Write.
        CmdDo(row.variable);
        return CmdOpenPort();
    case WriteForm::TearOff: {
        const std::optional<int> number = WholeNumber(text);
        if (!number)
            break;
        // Under Vesk2 DPL the range is ±DplTearOffLimit, not the row's lo..hi.
        if (RowApplies(RowWhen::Vesk2Dpl, m)) {
            m.SetText(control, ClampedNumber(*number, -DplTearOffLimit, DplTearOffLimit));
            sendDplTearOff(m.Text(control).toInt());
        } else {
            m.SetText(control, ClampedNumber(*number, row.lo, row.hi));
            CmdSetValLower(row.variable, m.Text(control));
        }
        break;
    }
    case WriteForm::ReleasePaper: {
        const QString value = m.ReleasePaperValue();
        // An empty value sends nothing.
        if (!value.isEmpty())
            CmdSetValLower(row.variable, value);
        break;
    }
    }
    return true;
}
