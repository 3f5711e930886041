#pragma once

#include <QByteArray>
#include <QStringList>

#include <array>

// The printer's 20-byte status, as the status dialog lists it. Only bytes 17
// and 18 are read, bit by bit (bit 0 the lowest).

inline constexpr int PrinterStatusReplySize = 20;

struct StatusCondition {
    int byte;
    int bit;
    const char *key; // the language key of its text
};

// In the order the dialog lists them: byte 18 bits 0 to 7, byte 17 bits 0 to 5.
inline constexpr std::array<StatusCondition, 14> StatusConditions = {{
    {18, 0, "FormPrinterStatus_HeadTooHot"},
    {18, 1, "FormPrinterStatus_StandBy"},
    {18, 2, "FormPrinterStatus_Printing"},
    {18, 3, "FormPrinterStatus_TOF_Error"},
    {18, 4, "FormPrinterStatus_LabelEnd"},
    {18, 5, "FormPrinterStatus_RibbonEnd"},
    {18, 6, "FormPrinterStatus_LabelSeizing"},
    {18, 7, "FormPrinterStatus_LabelJumpping"},
    {17, 0, "FormPrinterStatus_LabelCalibrating"},
    {17, 1, "FormPrinterStatus_CutterError"},
    {17, 2, "FormPrinterStatus_FormError"},
    {17, 3, "FormPrinterStatus_MemoryWriteError"},
    {17, 4, "FormPrinterStatus_IllegalCommand"},
    {17, 5, "FormPrinterStatus_CoverOpen"},
}};

// The keys of the conditions set in a whole reply, in the table's order;
// nothing for a reply of another length.
QStringList SetStatusKeys(const QByteArray &reply);

// Asks the printer for its status on the TSPL port, which the caller has
// opened: drops pending input, then a one-shot getval "printer_status" of
// the command channel (opened again, closed at the end), a 50 ms wait that
// keeps the window painting, and one read of 20 bytes. What came (at most 20
// bytes; empty on a read error or a failed open, whose box has been shown).
QByteArray ReadPrinterStatus();
