#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The printer list, files/PrinterList.txt: one printer per non-blank line, in
// the ANSI code page, lines ended by CR LF, five fields separated by '|':
// model | port type | port string | notes | tool-version id. The last two may
// be missing. Rows of the main window's list are the records in file order,
// and modify and delete address them by position, so no line is ever dropped:
// a line that is no record (fewer than three or more than five fields) is
// kept as it is and written back byte for byte.
struct PrinterListRecord {
    enum Field { Model, PortType, PortString, Notes, ToolVersionId, FieldCount };

    QStringList Fields;   // as many as the line had (at least one)
    QByteArray RawLine;   // the line as read, without its end; empty once edited or for a new record
    bool Malformed = false;

    // A field, or the empty text when the line has none there.
    QString Value(int field) const;
    // Changes a field (padding missing ones with empty fields); the record is
    // then written from its fields.
    void SetValue(int field, const QString &value);
};

// A record of the five fields.
PrinterListRecord MakePrinterListRecord(const QString &model, const QString &portType, const QString &portString,
                                        const QString &notes, const QString &toolVersionId);
// One line of the file (without its end).
PrinterListRecord ParsePrinterListLine(const QByteArray &rawLine);

QString PrinterListPath(); // files/PrinterList.txt of the program
// Every non-blank line as a record; a missing file gives none. False, with
// the error text, when the file exists but cannot be read: such a file is
// never written over, since its printers would be lost.
bool LoadPrinterListFile(const QString &path, QList<PrinterListRecord> &records, QString &errorText);

// Language keys of the printer list's messages.
inline constexpr const char *ErrPrinterListField = "_Err_PrinterListField";
inline constexpr const char *ErrPrinterListWrite = "_Err_PrinterListWrite";
inline constexpr const char *ErrPrinterListRead = "_Err_PrinterListRead";

// The language text that says why a record cannot be stored (a field holds
// '|' or a line break and would split or break the line), or empty.
QString CheckPrinterListRecord(const PrinterListRecord &record);

enum class PrinterListLayout {
    AsStored,    // unedited lines byte for byte
    FiveFields,  // records with every field, an empty line first (readers skip it)
};

// Writes the file atomically: the old file stays whole when anything fails.
// A record that fails the check, or an existing file that cannot be read, is
// refused before anything is written. False with the error text (a language
// text and the system's reason).
bool SavePrinterListFile(const QString &path, const QList<PrinterListRecord> &records, PrinterListLayout layout,
                         QString &errorText);

// Appends one record as a new last line, refused like SavePrinterListFile.
// Every byte already in the file stays; a last line without its end gets one
// first.
bool AppendPrinterListRecord(const QString &path, const PrinterListRecord &record, QString &errorText);
