/*
 * Builds the scanner test's bytes without widgets: the trigger frame, the width check with its
 * error text, and the label printing the scanner's reply.
 */
#include "ScanTestJob.h"

#include "LanguageTexts.h"

#include "CodePage.h"
#include "CommandChannel.h"
#include "SmallRoutines.h"
#include "TsplTextField.h"

namespace {
constexpr char ScanTrigger[] = "\"scan_trigger\"";
constexpr int TextLeft = 10;
constexpr int TextTop = 10;
constexpr int LinePitch = 40;
} // namespace

QByteArray ScanTriggerFrame()
{
    return CmdBuildDo(QString::fromLatin1(ScanTrigger)).toLatin1();
}

ScanWidthCheck CheckScanPrintWidth(const QString &width)
{
    bool isNumber = false;
    // toInt fails on empty, decimal or non-digit text; " 80 " gives 80 (Accepted) and 120 gives
    // TooWide.
    const int value = width.trimmed().toInt(&isNumber);
    if (!isNumber)
        return ScanWidthCheck::NotANumber;
    return value <= ScanMaxPrintWidth ? ScanWidthCheck::Accepted : ScanWidthCheck::TooWide;
}

QString ScanWidthErrorText(ScanWidthCheck check)
{
    switch (check) {
    case ScanWidthCheck::Accepted:
        return QString();
    case ScanWidthCheck::NotANumber:
        return UiText("FormScanTest_ErrWidthNotNumber");
    case ScanWidthCheck::TooWide:
        return ReplaceFirst(UiText("FormScanTest_ErrWidthTooWide"), "%s", QString::number(ScanMaxPrintWidth));
    }
    return QString();
}

QList<QByteArray> ScannedLines(const QByteArray &reply)
{
    QByteArray text = reply;
    // Example: "AB\r\nCD\r\n" loses its final CR LF and splits into AB and CD. A reply of only
    // zero bytes gives no lines.
    text.replace('\0', QByteArray());
    if (text.endsWith("\r\n"))
        text.chop(2);
    QList<QByteArray> lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = text.indexOf("\r\n", start);
        // A negative end means no separator is left, so the rest is the last line; an empty line
        // between two CR LF pairs is kept.
        lines << text.mid(start, end < 0 ? -1 : end - start);
        if (end < 0)
            return lines;
        start = end + 2;
    }
}

QByteArray ScanPrintJob(const QString &width, const QString &height, const QByteArray &reply)
{
    QByteArray job = "CLS\r\n";
    job += "SIZE " + ToAnsi(width) + " mm," + ToAnsi(height) + " mm\r\n";
    const QList<QByteArray> lines = ScannedLines(reply);
    // Line i goes at y = 10 + 40 x i, so the third line lands at 90.
    for (int i = 0; i < lines.size(); ++i)
        job += "TEXT " + QByteArray::number(TextLeft) + "," + QByteArray::number(TextTop + LinePitch * i) +
               ",\"9\",0,50,50,\"" + TsplQuotedText(QString::fromLatin1(lines.at(i))).toLatin1() +
               "\"\r\n";
    job += "PRINT 1\r\n";
    return job;
}
