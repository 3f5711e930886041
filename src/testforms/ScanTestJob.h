#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The scanner test without widgets: the trigger frame, the width check and
// the label that prints what the scanner read.

inline constexpr int ScanMaxPrintWidth = 108; // millimetres
inline constexpr int ScanMaxAttempts = 10;    // triggers before the test gives up
inline constexpr int ScanReadsPerAttempt = 10;
inline constexpr int ScanReadWaitMs = 100;
inline constexpr int ScanReadSize = 128;
inline constexpr int ScanTimerMs = 100;

// ESC FS "& V1 " do "scan_trigger" CR LF (26 bytes).
QByteArray ScanTriggerFrame();

enum class ScanWidthCheck { Accepted, NotANumber, TooWide };
// The trimmed width must be a whole number of at most 108.
ScanWidthCheck CheckScanPrintWidth(const QString &width);
// The error text of a width check ("%s" filled with 108, literally).
QString ScanWidthErrorText(ScanWidthCheck check);

// The scanned lines: zero bytes dropped, split at CR LF; a CR LF at the end
// closes the last line and starts no empty one.
QList<QByteArray> ScannedLines(const QByteArray &reply);

// The label: CLS, SIZE with the two boxes as typed (ANSI), one TEXT line per
// scanned line at 10, 10 + 40 x i, PRINT 1. The scanned bytes go as they came,
// quoted for the TEXT field (TsplQuotedText), so a barcode can neither close
// the field nor start a command line.
QByteArray ScanPrintJob(const QString &width, const QString &height, const QByteArray &reply);
