/*
 * Reads, checks and rewrites the printer list. Loading turns each non-blank line into a record
 * that keeps its raw bytes. Editing a field drops those bytes, so the record is then joined from
 * its fields and converted to ANSI. Saving checks every edited record, refuses an existing file it
 * cannot read, and writes the whole file through a save file. Appending reads the existing bytes
 * and writes them back with the new line added.
 */
#include "PrinterListFile.h"

#include "AppPaths.h"
#include "CodePage.h"
#include "LanguageTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
bool isMalformed(const QStringList &fields)
{
    // FieldCount is 5, so three, four or five fields make a record: "a|b" is malformed, and so is
    // an empty line, which splits into one empty field.
    return fields.size() < 3 || fields.size() > PrinterListRecord::FieldCount;
}

QByteArray encodedLine(const PrinterListRecord &record, PrinterListLayout layout)
{
    // Malformed lines get no padding in either layout.
    const bool fiveFields = layout == PrinterListLayout::FiveFields && !record.Malformed;
    if (!record.RawLine.isEmpty()) {
        QByteArray line = record.RawLine;
        // '|' is the same byte in every ANSI code page and cannot be part of
        // a character at the end of a line.
        if (fiveFields)
            line.append(QByteArray(PrinterListRecord::FieldCount - record.Fields.size(), '|'));
        return line;
    }
    // An edited record is joined with '|' and then converted; in the FiveFields layout, missing
    // fields become trailing empty ones first.
    QStringList fields = record.Fields;
    while (fiveFields && fields.size() < PrinterListRecord::FieldCount)
        fields.append(QString());
    return ToAnsi(fields.join('|'));
}

// The file's bytes: none for a missing file. False, with the error text, for
// a file that exists but cannot be read.
bool readExisting(const QString &path, QByteArray &bytes, QString &errorText)
{
    bytes.clear();
    errorText.clear();
    // A folder in the file's place holds no printers: the write reports it.
    if (!QFileInfo(path).isFile())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText = UiText(ErrPrinterListRead) + ": " + path + " (" + file.errorString() + ")";
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString &errorText)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write or a short write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        errorText = UiText(ErrPrinterListWrite) + ": " + path + " (" + file.errorString() + ")";
        return false;
    }
    return true;
}
} // namespace

QString PrinterListRecord::Value(int field) const
{
    return Fields.value(field);
}

void PrinterListRecord::SetValue(int field, const QString &value)
{
    // Setting field 4 of a three-field record appends two empty fields first, which gives five.
    while (Fields.size() <= field)
        Fields.append(QString());
    Fields[field] = value;
    // With the raw bytes gone, the record is written from its fields and must pass
    // CheckPrinterListRecord.
    RawLine.clear();
    Malformed = isMalformed(Fields);
}

PrinterListRecord MakePrinterListRecord(const QString &model, const QString &portType, const QString &portString,
                                        const QString &notes, const QString &toolVersionId)
{
    PrinterListRecord record;
    record.Fields = {model, portType, portString, notes, toolVersionId};
    return record;
}

PrinterListRecord ParsePrinterListLine(const QByteArray &rawLine)
{
    PrinterListRecord record;
    record.RawLine = rawLine;
    record.Fields = FromAnsi(rawLine).split('|');
    record.Malformed = isMalformed(record.Fields);
    return record;
}

QString PrinterListPath()
{
    return GetFilesDir() + "PrinterList.txt";
}

bool LoadPrinterListFile(const QString &path, QList<PrinterListRecord> &records, QString &errorText)
{
    records.clear();
    QByteArray bytes;
    if (!readExisting(path, bytes, errorText))
        return false;
    // Lines end at LF with an optional CR before it. Whitespace-only lines are no records, so row
    // positions count only non-blank lines, and a later save does not write those lines back.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!FromAnsi(line).trimmed().isEmpty())
            records.append(ParsePrinterListLine(line));
    }
    return true;
}

QString CheckPrinterListRecord(const PrinterListRecord &record)
{
    // A raw line is exempt from the check because its bytes never pass through the field join.
    if (!record.RawLine.isEmpty())
        return QString(); // written back as it was read
    for (const QString &field : record.Fields)
        if (field.contains('|') || field.contains('\r') || field.contains('\n'))
            return UiText(ErrPrinterListField);
    return QString();
}

bool SavePrinterListFile(const QString &path, const QList<PrinterListRecord> &records, PrinterListLayout layout,
                         QString &errorText)
{
    QByteArray bytes;
    if (layout == PrinterListLayout::FiveFields)
        bytes.append("\r\n");
    for (const PrinterListRecord &record : records) {
        errorText = CheckPrinterListRecord(record);
        if (!errorText.isEmpty())
            return false;
        bytes.append(encodedLine(record, layout));
        bytes.append("\r\n");
    }
    QByteArray existing;
    // The existing file is read only to refuse one that exists but cannot be read; its bytes are
    // not used.
    return readExisting(path, existing, errorText) && writeWhole(path, bytes, errorText);
}

bool AppendPrinterListRecord(const QString &path, const PrinterListRecord &record, QString &errorText)
{
    errorText = CheckPrinterListRecord(record);
    if (!errorText.isEmpty())
        return false;
    QByteArray bytes;
    if (!readExisting(path, bytes, errorText))
        return false;
    // A file whose last line lacks its end gets CR LF first, so the new record starts a line of
    // its own.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes.append("\r\n");
    bytes.append(encodedLine(record, PrinterListLayout::AsStored));
    bytes.append("\r\n");
    return writeWhole(path, bytes, errorText);
}
