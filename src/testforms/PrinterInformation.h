#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// The language keys the dialog reads.
inline constexpr std::array<const char *, 7> PrinterInformationTextKeys = {
    "FormPrinterInformation_Caption", "FormPrinterInformation_lblProduceDate", "FormPrinterInformation_lblPrintLength",
    "lblMilleageTotal", "_Close", "_Err_ReadData", "_Err_OpenPort"};

// What the printer-information dialog reads and how it shows it, without
// widgets. Which query serves a printer is decided by its shown name and its
// base model (CurrentPrinter) through model lists.

// The rows of the selected printer.
struct PrinterInfoRows {
    bool ShowProduceDate = false;
    QString PrintLengthCaptionKey; // language key of the print-length caption
};
PrinterInfoRows DecidePrinterInfoRows(const QString &shownName, const QString &baseModel);

struct PrinterInfoValues {
    QString ProduceDate;
    QString PrintLength;
    QString FirmwareVersion;
};

// The production-date query on the open port: a raw 8-byte reply for the
// models of ProduceTimeRawModels, else the text reply, which must be exactly 8
// characters (otherwise the _Err_ReadData text).
QString GetProduceDate();

// Opens the TSPL port, runs every query of the selected printer and closes
// the port. False, after the open-port error box and with every value empty,
// when the port does not open.
bool ReadPrinterInformation(bool showProduceDate, PrinterInfoValues &values);

// Formats, each with the text shown when a reply is missing or unusable.

// Version bytes: 3 give "V a.b.c"; 4 give the same and ".Beta<d>" when d is
// not 0; any other count gives errorText.
QString FormatVersionBytes(const QByteArray &bytes, const QString &errorText);
// The journey counter: up to 4 bytes, most significant first (missing bytes
// count as 0), in millimetres or in tenths of a dot row; " (m)" follows.
// No byte gives errorText.
QString FormatJourney(const QByteArray &bytes, bool millimetres, const QString &errorText);

// How a counter reply becomes metres.
enum class CounterFormat {
    Millimetres,       // whole number / 1000, 3 decimals
    AsItCame,          // the reply itself
    Inches,            // whole number x 2.54 / 100, 2 decimals
    MillimetresTwoDec, // whole number / 1000, 2 decimals
};
// The counter in metres followed by "m". An empty reply (none came) gives an
// empty text; one that is not a whole number where one is needed, errorText.
QString FormatCounter(const QString &reply, CounterFormat format, const QString &errorText);

// A number in the general number format of the user's locale (up to 15
// significant digits, no thousands separator).
QString GeneralNumberText(double value);
