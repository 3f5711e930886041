#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The scanner test without widgets: the trigger frame, the size check and
// the label that prints what the scanner read.

inline constexpr int ScanMaxPrintWidth = 108; // millimetres
inline constexpr int ScanMaxAttempts = 10;    // triggers before the test gives up
inline constexpr int ScanReadsPerAttempt = 10;
inline constexpr int ScanReadWaitMs = 100;
inline constexpr int ScanReadSize = 128;
inline constexpr int ScanTimerMs = 100;

// ESC FS "& V1 " do "scan_trigger" CR LF (26 bytes).
QByteArray ScanTriggerFrame();

enum class ScanSizeCheck { Accepted, WidthNotANumber, WidthTooWide, HeightNotANumber };
// The trimmed width must be a whole number of at most 108, the trimmed height
// a whole number (both go into the SIZE line as typed); the width is checked first.
ScanSizeCheck CheckScanPrintSize(const QString &width, const QString &height);
// The error text of a size check ("%s" filled with 108, literally).
QString ScanSizeErrorText(ScanSizeCheck check);

// The scanned lines: zero bytes dropped, split at CR LF; a CR LF at the end
// closes the last line and starts no empty one.
QList<QByteArray> ScannedLines(const QByteArray &reply);

// The label: CLS, SIZE with the two boxes as typed (ANSI), one TEXT line per
// scanned line at 10, 10 + 40 x i, PRINT 1. The scanned bytes go as they
// came, as a quoted field (TsplQuotedField), so a barcode can neither close
// its field nor start a command line.
QByteArray ScanPrintJob(const QString &width, const QString &height, const QByteArray &reply);
