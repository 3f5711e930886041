/*
 * Tests the printer list text file. LoadPrinterListFile splits each non-blank line on '|' into a
 * record and keeps lines with too few or too many fields as Malformed records. SavePrinterListFile
 * writes the records back either as stored or with every well-formed record padded to five fields,
 * and AppendPrinterListRecord adds one line. Malformed lines and notes survive byte for byte, even
 * across a code-page change. Fields that hold '|' or a line break are refused with a language-file
 * error, and a file that cannot be read is neither loaded nor written.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "CodePage.h"
#include "IniValues.h"
#include "PrinterListFile.h"
#include "TempProgramFolder.h"
#include "UnreadableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
QStringList fieldsOf(const QList<PrinterListRecord> &records, int index)
{
    // QList::value returns an empty record for an index out of range, so a missing record gives an
    // empty list rather than a crash.
    return records.value(index).Fields;
}

QList<PrinterListRecord> loaded(const QString &path)
{
    QList<PrinterListRecord> records;
    QString error;
    // The check is made inside the helper so that a failed load reports its error text while the
    // test still receives the records.
    EXPECT_TRUE(LoadPrinterListFile(path, records, error)) << error.toStdString();
    return records;
}

// Copies the shipped files, including the language file, and sets up the paths for the English UI,
// so the expected error texts can be read from the 1033 section.
void useEnglish(const TempProgramFolder &folder)
{
    folder.CopyShippedFiles();
    AppPaths.UiLcid = "1033";
    InitAppPaths();
}
} // namespace

TEST(PrinterListFile, ReadsRecordsSkipsBlankLinesAndKeepsMalformedOnes)
{
    TempProgramFolder folder;
    const QString path = folder.WriteFile("files/PrinterList.txt",
                                          "\r\n"
                                          "Model-L101|USB|USB||\r\n"
                                          "   \r\n"
                                          "Model-L102|NET|NET,192.168.1.9\r\n"
                                          "just some words\r\n"
                                          "Model-L103|COM|COM1,BAUDRATE_9600|desk|1\n"
                                          "a|b|c|d|e|f\r\n");
    const QList<PrinterListRecord> records = loaded(path);
    // Seven lines minus the empty one and the spaces-only one leave five records, and the
    // Model-L103 line ending in LF alone is read as well.
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(fieldsOf(records, 0), (QStringList{"Model-L101", "USB", "USB", "", ""}));
    EXPECT_FALSE(records[0].Malformed);
    // Three fields: notes and tool-version id read as empty.
    EXPECT_EQ(records[1].Value(PrinterListRecord::PortString), "NET,192.168.1.9");
    EXPECT_EQ(records[1].Value(PrinterListRecord::Notes), "");
    EXPECT_EQ(records[1].Value(PrinterListRecord::ToolVersionId), "");
    EXPECT_FALSE(records[1].Malformed);
    EXPECT_TRUE(records[2].Malformed);
    EXPECT_EQ(records[2].Value(PrinterListRecord::Model), "just some words");
    EXPECT_EQ(fieldsOf(records, 3), (QStringList{"Model-L103", "COM", "COM1,BAUDRATE_9600", "desk", "1"}));
    EXPECT_TRUE(records[4].Malformed);

    // A missing file loads successfully with no records.
    EXPECT_TRUE(loaded(folder.FilesDir() + "missing.txt").isEmpty());
}

TEST(PrinterListFile, RoundTripKeepsMalformedLinesByteForByte)
{
    TempProgramFolder folder;
    // Notes are converted with the ANSI code page, so under 936 the note's bytes read back as the
    // same two characters.
    SetAnsiCodePage(936);
    const QByteArray chineseNote = ToCodePage(QString::fromUtf8("仓库"), 936);
    const QByteArray original = "Model-L101|USB|USB||\r\n"
                                "broken line without fields\r\n"
                                "Model-L102|NET|NET,10.0.0.2|" + chineseNote + "|0\r\n"
                                "x|y|z|w|v|u\r\n"
                                "Model-L104|LPT|LPT1\r\n";
    const QString path = folder.WriteFile("files/PrinterList.txt", original);
    QList<PrinterListRecord> records = loaded(path);
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[2].Value(PrinterListRecord::Notes), QString::fromUtf8("仓库"));

    QString error;
    ASSERT_TRUE(SavePrinterListFile(path, records, PrinterListLayout::AsStored, error)) << error.toStdString();
    EXPECT_EQ(ReadWholeFile(path), original);

    // The list view's rewrite: an empty line first, every record with five
    // fields, the malformed lines untouched.
    ASSERT_TRUE(SavePrinterListFile(path, records, PrinterListLayout::FiveFields, error));
    // Model-L104 had three fields and gains two empty ones, ending in "||", while the six-field
    // line stays as written.
    EXPECT_EQ(ReadWholeFile(path), "\r\n"
                                   "Model-L101|USB|USB||\r\n"
                                   "broken line without fields\r\n"
                                   "Model-L102|NET|NET,10.0.0.2|" + chineseNote + "|0\r\n"
                                   "x|y|z|w|v|u\r\n"
                                   "Model-L104|LPT|LPT1||\r\n");

    // A record read under one code page is written back as read even when the
    // code page changed meanwhile (a language switch).
    SetAnsiCodePage(1252);
    // Even with the first record removed and the code page now 1252, the note is written back with
    // its original 936 bytes.
    records.removeAt(0);
    ASSERT_TRUE(SavePrinterListFile(path, records, PrinterListLayout::AsStored, error));
    EXPECT_TRUE(ReadWholeFile(path).contains("|" + chineseNote + "|"));
}

TEST(PrinterListFile, AnEditedRecordIsWrittenFromItsFields)
{
    TempProgramFolder folder;
    const QString path = folder.WriteFile("files/PrinterList.txt", "Model-L101|NET|NET,10.0.0.1|a note\r\nModel-L102|NET\r\n");
    QList<PrinterListRecord> records = loaded(path);
    records[0].SetValue(PrinterListRecord::PortString, "NET,10.0.0.77");
    // A line too short for a port string gets one and becomes a record.
    records[1].SetValue(PrinterListRecord::PortString, "NET,10.0.0.78");
    EXPECT_FALSE(records[1].Malformed);
    QString error;
    ASSERT_TRUE(SavePrinterListFile(path, records, PrinterListLayout::AsStored, error));
    // The edited lines keep their own field counts, four and three, and only their port strings
    // change.
    EXPECT_EQ(ReadWholeFile(path), "Model-L101|NET|NET,10.0.0.77|a note\r\nModel-L102|NET|NET,10.0.0.78\r\n");
}

TEST(PrinterListFile, AFieldWithASeparatorOrLineBreakIsRefusedAndTheFileStaysWhole)
{
    TempProgramFolder folder;
    useEnglish(folder);
    const QByteArray original = "Model-L101|USB|USB||\r\n";
    const QString path = folder.WriteFile("files/PrinterList.txt", original);
    // The three notes cover the field separator, a line feed and a carriage return.
    for (const QString &note : {QString("left|right"), QString("two\nlines"), QString("cr\rhere")}) {
        QList<PrinterListRecord> records = loaded(path);
        records.append(MakePrinterListRecord("Model-L102", "USB", "USB", note, ""));
        QString error;
        EXPECT_FALSE(SavePrinterListFile(path, records, PrinterListLayout::FiveFields, error));
        EXPECT_EQ(error, ReadIniValue(AppPaths.LanguageIniName, "1033", "_Err_PrinterListField"));
        // This guards against an empty language text, which would let the equality above pass for
        // a missing key.
        EXPECT_FALSE(error.isEmpty());
        // Each refused save leaves the file with exactly its original bytes.
        EXPECT_EQ(ReadWholeFile(path), original);
    }
}

TEST(PrinterListFile, AFailedWriteGivesAClearError)
{
    TempProgramFolder folder;
    useEnglish(folder);
    // A folder where the file should be: nothing can replace it.
    const QString path = folder.FilesDir() + "PrinterList.txt";
    ASSERT_TRUE(QDir().mkpath(path));
    QString error;
    EXPECT_FALSE(SavePrinterListFile(path, {MakePrinterListRecord("Model-L102", "USB", "USB", "", "")},
                                     PrinterListLayout::FiveFields, error));
    // The message names the path, followed by a parenthesised detail.
    EXPECT_TRUE(error.startsWith("The printer list could not be saved: " + path + " (")) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(PrinterListFile, AppendingKeepsEveryByteAndEndsAnOpenLastLine)
{
    TempProgramFolder folder;
    const PrinterListRecord added = MakePrinterListRecord("Model-L102", "NET", "NET,10.0.0.2", "desk", "0");
    const struct {
        const char *what;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"blank lines and spaces stay", "\r\nModel-L101|USB|USB||\r\n  \r\n\r\n",
         "\r\nModel-L101|USB|USB||\r\n  \r\n\r\nModel-L102|NET|NET,10.0.0.2|desk|0\r\n"},
        {"a last line without its end", "Model-L101|USB|USB",
         "Model-L101|USB|USB\r\nModel-L102|NET|NET,10.0.0.2|desk|0\r\n"},
        {"no file yet", QByteArray(), "Model-L102|NET|NET,10.0.0.2|desk|0\r\n"},
    };
    const QString path = folder.FilesDir() + "PrinterList.txt";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first so each case starts clean; the "no file yet" case has a null
        // array and writes nothing.
        QFile::remove(path);
        if (!c.before.isNull())
            folder.WriteFile("files/PrinterList.txt", c.before);
        QString error;
        ASSERT_TRUE(AppendPrinterListRecord(path, added, error)) << error.toStdString();
        EXPECT_EQ(ReadWholeFile(path), c.after);
    }
}

TEST(PrinterListFile, AFileThatCannotBeReadIsReportedAndNeverWritten)
{
    TempProgramFolder folder;
    useEnglish(folder);
    const QByteArray original = "Model-L101|USB|USB||\r\nModel-L103|NET|NET,10.0.0.3||\r\n";
    const QString path = folder.WriteFile("files/PrinterList.txt", original);
    // The expected read error is the language text, then ": " and the path.
    const QString readError = ReadIniValue(AppPaths.LanguageIniName, "1033", "_Err_PrinterListRead") + ": " + path;
    const PrinterListRecord record = MakePrinterListRecord("Model-L102", "USB", "USB", "", "0");
    {
        // The file stays unreadable only until this block ends.
        UnreadableFile unreadable(path);
        QList<PrinterListRecord> records;
        QString error;
        EXPECT_FALSE(LoadPrinterListFile(path, records, error));
        EXPECT_TRUE(records.isEmpty());
        EXPECT_TRUE(error.startsWith(readError)) << error.toStdString();
        error.clear();
        // Save and append fail with the same read error as load instead of writing over the file.
        EXPECT_FALSE(SavePrinterListFile(path, {record}, PrinterListLayout::AsStored, error));
        EXPECT_TRUE(error.startsWith(readError)) << error.toStdString();
        error.clear();
        EXPECT_FALSE(AppendPrinterListRecord(path, record, error));
        EXPECT_TRUE(error.startsWith(readError)) << error.toStdString();
    }
    // Once readable again, the file still has its original bytes, so neither call wrote to it.
    EXPECT_EQ(ReadWholeFile(path), original);
}
