/*
 * Reads and formats the printer-information values for the current model: production date, printed
 * length and firmware version. ReadPrinterInformation opens the TSPL port, drains pending input,
 * probes the firmware generation, then asks for each value in a fixed order and closes the port.
 * Each value picks its query from model lists, either command-channel get or do requests or raw
 * "ZZZ" TSPL queries. The Format functions turn replies into text and use the error text when a
 * reply has the wrong shape.
 */
#include "PrinterInformation.h"

#include "CommaListForms.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "FirmwareModelLists.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "MessageBoxes.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "TextRoutines.h"
#include "Waits.h"

#include <QLocale>

namespace {
const FirmwareModelListsData &F = FirmwareModelLists;

bool in(const QString &model, const char *list)
{
    return IsInCommaList(model, QString::fromUtf8(list));
}

bool in(const QString &model, const QString &list)
{
    return IsInCommaList(model, list);
}

// Lists are checked either against this shown name or against the base model below; the two are
// not interchangeable.
const QString &shown()
{
    return CurrentPrinter.CurrentDisplayName;
}

const QString &base()
{
    return CurrentPrinter.CurrentModel;
}

QString readDataError()
{
    return CommonText("_Err_ReadData");
}

// Writes a plain command on the open TSPL port, waits and reads up to n bytes.
QByteArray tsplQuery(const QByteArray &command, int waitMs, int n)
{
    TsplWriteData(command.constData(), static_cast<int>(command.size()));
    WaitWithMessages(waitMs);
    QByteArray reply(n, '\0');
    int count = 0;
    TsplReadData(reply.data(), n, count);
    reply.truncate(qBound(0, count, n));
    return reply;
}

QString getVal(const char *name)
{
    QString text;
    CmdGetVal(name, text);
    return text;
}

QString getValSlow(const char *name)
{
    QString text;
    CmdGetValWait(name, 200, text);
    return text;
}

// Generation 2 applies only to probe models whose version reply contains "2."; every other model
// counts as 1.
int firmwareGeneration()
{
    if (!in(shown(), F.InfoVersionProbeModels))
        return 1;
    return getVal(PrinterCMD::Version).contains("2.") ? 2 : 1;
}

} // namespace

QString GetProduceDate()
{
    // On the command path, a reply must be exactly 8 characters, or the error text is returned.
    if (!IsCurrentModelIn(QString::fromUtf8(ModelLists.ProduceTimeRawModels))) {
        const QString reply = getVal(PrinterCMD::FactoryProduceTime);
        return reply.size() == 8 ? reply : readDataError();
    }
    const QByteArray frame = CmdBuildGetVal(PrinterCMD::FactoryProduceTime);
    LastLinkResult = LinkWriteData(frame.constData(), static_cast<int>(frame.size()));
    WaitWithMessages(50);
    QByteArray reply(8, '\0');
    int count = 0;
    const int result = LinkReadData(reply.data(), 8, count);
    // On the raw path, a failed or empty read gives an empty row rather than the error text.
    if (result != 0 || count < 1)
        return QString();
    return CmdBytesToText(reply, 0, qMin(count, 8));
}

namespace {
// The heat counter as a do reply; the numeric form is empty when nothing came.
QString heatCounter(bool numeric)
{
    QString text;
    if (!numeric) {
        CmdDoText(PrinterCMD::GetCounterHeat, text);
        return text;
    }
    const int value = CmdDoInt(PrinterCMD::GetCounterHeat);
    // LastDoReplyCount tells a real reply of 0 apart from no reply at all.
    return LastDoReplyCount > 0 ? QString::number(value) : QString();
}

// First match: millimetre counters by base model, then the shown name's source.
CounterFormat mileageFormat(bool probe, bool heatCounter)
{
    // Base models with metre counters always use millimetres, before the probe and heat checks.
    if (in(base(), F.InfoMeterCounterModels))
        return CounterFormat::Millimetres;
    if (probe)
        return CounterFormat::AsItCame;
    return heatCounter ? CounterFormat::Millimetres : CounterFormat::Inches;
}

QString mileageModelsLength()
{
    const bool probe = in(shown(), F.InfoVersionProbeModels);
    const bool heatText = in(shown(), F.InfoHeatCounterModels);
    const bool heatNumber = in(shown(), F.InfoHeatCounterIntModels);
    // Probe and heat-text models read the text do reply, heat-number models read the numeric one,
    // and the rest read the mileage value.
    const QString counter =
        probe || heatText ? heatCounter(false) : heatNumber ? heatCounter(true) : getVal(PrinterCMD::Mileage);
    return FormatCounter(counter, mileageFormat(probe, heatText || heatNumber), readDataError());
}

QString printLength(int generation)
{
    const QString mileageModels = ReadParamSetListNow("Ral2_Mileage");
    if (in(shown(), mileageModels))
        return mileageModelsLength();
    if (in(base(), mileageModels))
        return FormatCounter(getVal(PrinterCMD::Mileage), CounterFormat::Inches, readDataError());
    if (IsInCommaListTrailing(base(), ParamSetList("GDS")))
        return FormatCounter(getVal(PrinterCMD::Mileage),
                             generation == 2 ? CounterFormat::MillimetresTwoDec : CounterFormat::Inches,
                             readDataError());
    // Other models use the 4-byte raw journey query, with a 600 ms wait.
    const QByteArray journey = tsplQuery("ZZZGETJOURNEY\r\n", 600, 4);
    return FormatJourney(journey, in(base(), ReadParamSetListNow("JourneyMM")), readDataError());
}

QString firmwareVersion()
{
    if (in(base(), F.InfoPrinterVersionModels))
        return getVal(PrinterCMD::PrinterVersion);
    if (ModelHasFeature("FTNNo_GetFirmwareVer_Type1") || in(shown(), F.InfoSlowVersionModels))
        return getValSlow(PrinterCMD::PrinterVersion);
    if (IsInCommaListTrailing(base(), ParamSetList("GDS")))
        return getVal(PrinterCMD::Version);
    // Models matching "VersionLength4" read 4 version bytes; the rest read 3.
    const int size = IsInCommaListTrailing(base(), ParamSetList("VersionLength4")) ? 4 : 3;
    return FormatVersionBytes(tsplQuery("ZZZGETVERSION\r\n", 100, size), readDataError());
}
} // namespace

PrinterInfoRows DecidePrinterInfoRows(const QString &shownName, const QString &baseModel)
{
    PrinterInfoRows rows;
    // The date row needs both: the shown name is not in the no-date list, and the base model is in
    // the listed set.
    rows.ShowProduceDate = !in(shownName, F.InfoNoDateModels) && in(baseModel, ReadParamSetListNow("GetProduceDateByGDS"));
    rows.PrintLengthCaptionKey = in(shownName, F.InfoMileageCaptionModels) ? "lblMilleageTotal"
                                                                          : "FormPrinterInformation_lblPrintLength";
    return rows;
}

bool ReadPrinterInformation(bool showProduceDate, PrinterInfoValues &values)
{
    // Values are reset first, so a failed open returns all fields empty.
    values = {};
    CurrentPrinter.LastPortResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (CurrentPrinter.LastPortResult != 0 && CurrentPrinter.LastPortResult != 5) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", CurrentPrinter.LastPortResult));
        return false;
    }
    // Stale input is drained so it cannot end up in the replies; the generation is read first
    // because printLength needs it.
    CmdDrainInput();
    const int generation = firmwareGeneration();
    if (showProduceDate)
        values.ProduceDate = GetProduceDate();
    values.PrintLength = printLength(generation);
    values.FirmwareVersion = firmwareVersion();
    TsplPortClose();
    return true;
}

QString FormatVersionBytes(const QByteArray &bytes, const QString &errorText)
{
    // Bytes 1,2,3,5 give "V 1.2.3.Beta5"; a zero fourth byte adds no Beta suffix.
    if (bytes.size() != 3 && bytes.size() != 4)
        return errorText;
    auto byte = [&](int i) { return QString::number(static_cast<uchar>(bytes.at(i))); };
    QString text = "V " + byte(0) + "." + byte(1) + "." + byte(2);
    if (bytes.size() == 4 && bytes.at(3) != 0)
        text += ".Beta" + byte(3);
    return text;
}

QString FormatJourney(const QByteArray &bytes, bool millimetres, const QString &errorText)
{
    if (bytes.isEmpty())
        return errorText;
    // Big-endian, and missing bytes count as zero in the low positions: the 2 bytes 0x00,0x01 give
    // 65536, which is then read as signed.
    quint32 raw = 0;
    for (int i = 0; i < 4; ++i)
        raw = (raw << 8) | (i < bytes.size() ? static_cast<uchar>(bytes.at(i)) : 0u);
    const double value = static_cast<qint32>(raw);
    // A value of 1000 gives 1 m in millimetre mode and 1000/10*3/100 = 3 m otherwise.
    const double metres = millimetres ? value / 1000 : value / 10 * 3 / 100;
    return GeneralNumberText(metres) + " (m)";
}

QString FormatCounter(const QString &reply, CounterFormat format, const QString &errorText)
{
    // An empty reply leaves the row empty instead of showing the error text.
    if (reply.isEmpty())
        return QString(); // no reply: the row stays empty, as for the other text-channel queries
    if (format == CounterFormat::AsItCame)
        return reply + "m";
    bool whole = false;
    // Only a whole number is accepted. In inches, 1000 gives 1000*2.54/100 = 25.4 and "25.4m"; in
    // millimetres, 12345 gives "12.345m".
    const qint64 counter = reply.trimmed().toLongLong(&whole);
    if (!whole)
        return errorText;
    double metres = 0;
    switch (format) {
    case CounterFormat::Millimetres:
        metres = RoundToDecimals(3, counter / 1000.0);
        break;
    case CounterFormat::MillimetresTwoDec:
        metres = RoundToDecimals(2, counter / 1000.0);
        break;
    default:
        metres = RoundToDecimals(2, counter * 2.54 / 100);
        break;
    }
    return GeneralNumberText(metres) + "m";
}

QString GeneralNumberText(double value)
{
    // Uses the default locale's decimal separator, no grouping, and up to 15 significant digits,
    // so trailing zeros are dropped.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}
