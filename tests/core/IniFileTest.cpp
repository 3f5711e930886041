/*
 * Tests the INI reader and writer against files built in a temporary program folder. ReadIniString
 * lookups run over one shared sample text, IniKeyExists checks exact key names, and each
 * WriteIniValue edit is checked byte for byte against the whole file afterwards. The sample and
 * the damaged-file cases are parameterised suites, so each table row runs as its own test and
 * writes its own file before reading it back. Writes must change only the line or section they
 * target, keep the file's encoding, order marks and line endings, and leave the file as it was
 * when they fail or are refused.
 */
#include "CodePage.h"
#include "IniFile.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {
// Builds the exact bytes of a UTF-16 little-endian file: the two-byte order mark, then each UTF-16
// code unit of text copied as two bytes in host order. For "[A]" that is 2 + 3 * 2 = 8 bytes.
QByteArray utf16le(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Each line tries one reading rule used by IniReadTest: padding around names and values, outer
// quotes, a lone opening quote, a second '=', a commented key, a key repeated with other case, an
// empty value and a section name repeated with other case. All lines end in CR LF.
const char *const SampleIni =
    "; leading comment\r\n"
    "[Main]\r\n"
    "  Name  =  Value with blanks  \r\n"
    "Quoted=\"  kept inside  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Formula=a=b=c\r\n"
    ";Hidden=commented\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "Empty=\r\n"
    "[main]\r\n"
    "Later=in second section of the same name\r\n"
    "[Other]\r\n"
    "Name=other\r\n";

// One row of the read table, with expected as UTF-8; an empty expected string covers both a
// missing key and an empty value, which ReadIniString returns alike.
struct ReadCase {
    const char *section;
    const char *key;
    const char *expected;
};
} // namespace

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsLikeAProfileFile)
{
    // Each row writes the sample into its own temporary folder before reading it.
    TempProgramFolder folder;
    const QString path = folder.WriteFile("files/sample.ini", SampleIni);
    const ReadCase c = GetParam();
    // The section and key streamed after the check name the failing row in the output.
    EXPECT_EQ(ReadIniString(path, c.section, c.key), QString::fromUtf8(c.expected))
        << c.section << "/" << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(ReadCase{"Main", "Name", "Value with blanks"},
                      ReadCase{"MAIN", "name", "Value with blanks"},   // case-insensitive
                      ReadCase{" Main ", " Name ", "Value with blanks"}, // names trimmed
                      ReadCase{"Main", "Quoted", "  kept inside  "},  // outer quotes removed
                      ReadCase{"Main", "Single", "x"},
                      ReadCase{"Main", "Half", "\"open"},             // unmatched quote kept
                      ReadCase{"Main", "Formula", "a=b=c"},           // '=' inside the value
                      ReadCase{"Main", "Hidden", ""},                 // comment line
                      ReadCase{"Main", ";Hidden", ""},
                      ReadCase{"Main", "Dup", "first"},               // first match wins
                      ReadCase{"Main", "Empty", ""},
                      ReadCase{"Main", "Later", ""},                  // first section wins
                      ReadCase{"Other", "Name", "other"},
                      ReadCase{"Missing", "Name", ""},
                      ReadCase{"Main", "Missing", ""}));

TEST(IniFile, KeyExistenceIsExactWhileReadingIgnoresCase)
{
    TempProgramFolder folder;
    const QString path = folder.WriteFile("files/sample.ini", SampleIni);
    EXPECT_TRUE(IniKeyExists(path, "Main", "Name"));
    EXPECT_FALSE(IniKeyExists(path, "Main", "NAME"));
    // "dup" counts as existing because the second Dup line spells it that way, even though reading
    // Dup returns the first line's value.
    EXPECT_TRUE(IniKeyExists(path, "Main", "dup"));
    // Hidden appears only on a comment line, so it does not exist as a key.
    EXPECT_FALSE(IniKeyExists(path, "Main", "Hidden"));
    EXPECT_FALSE(IniKeyExists(path, "Nowhere", "Name"));
    EXPECT_EQ(ReadIniString(path, "Main", "NAME"), "Value with blanks");
}

TEST(IniFile, MissingEmptyAndMalformedFilesReadEmpty)
{
    TempProgramFolder folder;
    // A file that does not exist, an empty file, bytes that form no usable section, a folder path
    // and an empty path all read as an empty string instead of failing.
    EXPECT_EQ(ReadIniString(folder.FilesDir() + "none.ini", "A", "B"), "");
    EXPECT_EQ(ReadIniString(folder.WriteFile("files/empty.ini", ""), "A", "B"), "");
    // The explicit length keeps all 13 bytes of the literal in the array.
    const QString garbage = folder.WriteFile("files/garbage.ini", QByteArray("\x00\xFF\x01[[=]\n=\n[\nB", 13));
    EXPECT_EQ(ReadIniString(garbage, "A", "B"), "");
    EXPECT_EQ(ReadIniString(folder.FilesDir(), "A", "B"), ""); // a folder, not a file
    EXPECT_EQ(ReadIniString(QString(), "A", "B"), "");
}

TEST(IniFile, Utf16FileRoundTripsEveryUntouchedByte)
{
    TempProgramFolder folder;
    // Two sections with a blank line between them; the writes below must keep every character
    // outside the lines they edit.
    const QString original = QString::fromUtf8("[2052]\r\nTitle=标题\r\nOther=其他 \"值\"\r\n\r\n[1033]\r\nTitle=Title\r\n");
    const QString path = folder.WriteFile("files/lang.ini", utf16le(original));
    EXPECT_EQ(ReadIniString(path, "2052", "Title"), QString::fromUtf8("标题"));

    // Replacing a value rewrites only that line and keeps the order mark and UTF-16 encoding, so
    // the expected bytes are the original text with one substring swapped.
    ASSERT_TRUE(WriteIniValue(path, "2052", "Title", QString::fromUtf8("新标题")));
    const QString expected = QString(original).replace(QString::fromUtf8("Title=标题"), QString::fromUtf8("Title=新标题"));
    EXPECT_EQ(ReadWholeFile(path), utf16le(expected));

    // A key the section lacks is inserted after its last key line, so the blank line that follows
    // still separates Added from [1033].
    ASSERT_TRUE(WriteIniValue(path, "2052", "Added", "x"));
    const QString withAdded = QString(expected).replace(QString::fromUtf8("Other=其他 \"值\"\r\n"),
                                                        QString::fromUtf8("Other=其他 \"值\"\r\nAdded=x\r\n"));
    EXPECT_EQ(ReadWholeFile(path), utf16le(withAdded)) << "new key goes after the section's last line";
}

namespace {
// One damaged-file scenario: the bytes on disk, the section and key to write, the complete file
// expected afterwards, and another key whose value must still read the same from the rewritten
// bytes.
struct DamagedFileCase {
    const char *name;
    QByteArray original;
    const char *section;
    const char *key;
    QByteArray written; // the whole file after the write
    const char *untouchedSection;
    const char *untouchedKey;
    const char *untouchedValue;
};

// Lets gtest print a failing parameter by its name rather than as raw struct bytes.
void PrintTo(const DamagedFileCase &c, std::ostream *os)
{
    *os << c.name;
}

// Appended after UTF-16 text it makes the file size odd, leaving a trailing byte that is no whole
// code unit.
const QByteArray StrayByte("\x41", 1);
// Used twice in one case to give a file with a second mark right after the first.
const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
} // namespace

class IniDamagedFileTest : public ::testing::TestWithParam<DamagedFileCase> {};

// A damaged file reads the same after a round trip, and a write keeps it
// readable: a fresh parse of the bytes on disk finds the new value and every
// value nobody touched, and writing the same value again changes nothing.
TEST_P(IniDamagedFileTest, WriteKeepsTheFileReadableAndUntouchedBytesInPlace)
{
    const DamagedFileCase c = GetParam();
    // Parsing and then serialising an unchanged document must give back every byte, the damage
    // included.
    EXPECT_EQ(IniDocument::Parse(c.original).Serialize(), c.original) << "untouched round trip";

    TempProgramFolder folder;
    const QString path = folder.WriteFile("files/damaged.ini", c.original);
    ASSERT_TRUE(WriteIniValue(path, c.section, c.key, "2052"));
    EXPECT_EQ(ReadWholeFile(path), c.written);

    // The fresh parse reads only the bytes now on disk.
    const IniDocument fresh = IniDocument::Parse(ReadWholeFile(path));
    EXPECT_EQ(fresh.Value(c.section, c.key), "2052");
    EXPECT_EQ(fresh.Value(c.untouchedSection, c.untouchedKey), c.untouchedValue);

    ASSERT_TRUE(WriteIniValue(path, c.section, c.key, "2052"));
    EXPECT_EQ(ReadWholeFile(path), c.written) << "a second start must not add the key again";
}

// In every expected file the new or changed line lands before the stray trailing byte and after
// the second order mark, so the damage stays where it was. Added lines end in CR LF in the UTF-16
// files and in LF in the UTF-8 file, like the lines already there, and an unended last line is
// ended first. The final lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDamagedFileTest,
    ::testing::Values(
        DamagedFileCase{"Utf16OddSizeNewSection", utf16le("[A]\r\nk=1\r\n") + StrayByte, "SysPm", "ToolLang",
                        utf16le("[A]\r\nk=1\r\n[SysPm]\r\nToolLang=2052\r\n") + StrayByte, "A", "k", "1"},
        DamagedFileCase{"Utf16OddSizeUnendedLastLine", utf16le("[A]\r\nk=1") + StrayByte, "A", "ToolLang",
                        utf16le("[A]\r\nk=1\r\nToolLang=2052\r\n") + StrayByte, "A", "k", "1"},
        DamagedFileCase{"Utf16SecondBom", utf16le(QString(QChar(0xFEFF)) + "[S]\r\na=1\r\nb=2"), "S", "a",
                        utf16le(QString(QChar(0xFEFF)) + "[S]\r\na=2052\r\nb=2"), "S", "b", "2"},
        DamagedFileCase{"Utf16SecondBomNewKey", utf16le(QString(QChar(0xFEFF)) + "[S]\r\nb=2"), "S", "a",
                        utf16le(QString(QChar(0xFEFF)) + "[S]\r\nb=2\r\na=2052\r\n"), "S", "b", "2"},
        DamagedFileCase{"Utf16SecondBomOddSize", utf16le(QString(QChar(0xFEFF)) + "[S]\r\nb=2\r\n") + StrayByte,
                        "S", "b", utf16le(QString(QChar(0xFEFF)) + "[S]\r\nb=2052\r\n") + StrayByte, "S", "b",
                        "2052"},
        DamagedFileCase{"Utf8SecondBom", Utf8Bom + Utf8Bom + "[S]\nb=2\n", "S", "a",
                        Utf8Bom + Utf8Bom + "[S]\nb=2\na=2052\n", "S", "b", "2"}),
    [](const ::testing::TestParamInfo<DamagedFileCase> &info) { return std::string(info.param.name); });

TEST(IniFile, Utf8FileKeepsBomLineEndsAndCommentsOnWrite)
{
    TempProgramFolder folder;
    // LF line ends only, a comment line inside [SysPm] and a last line with no line end.
    const QByteArray original = "\xEF\xBB\xBF[SysPm]\nToolLang=2052\n; note\n[Next]\nA=1";
    const QString path = folder.WriteFile("files/set.ini", original);
    ASSERT_TRUE(WriteIniValue(path, "SysPm", "ToolLang", "1033"));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("\xEF\xBB\xBF[SysPm]\nToolLang=1033\n; note\n[Next]\nA=1"));

    // [Next] ends in A=1 with no line end, so the write first ends that line with LF and then adds
    // B=2 with LF.
    ASSERT_TRUE(WriteIniValue(path, "Next", "B", "2"));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("\xEF\xBB\xBF[SysPm]\nToolLang=1033\n; note\n[Next]\nA=1\nB=2\n"));

    // A section that does not exist is added at the end of the file in its LF style, and
    // lower-case names find it when read back.
    ASSERT_TRUE(WriteIniValue(path, "New", "C", "3"));
    EXPECT_TRUE(ReadWholeFile(path).endsWith("B=2\n[New]\nC=3\n"));
    EXPECT_EQ(ReadIniString(path, "new", "c"), "3");
}

TEST(IniFile, WriteCreatesAMissingFile)
{
    TempProgramFolder folder;
    const QString path = folder.FilesDir() + "fresh.ini";
    // A missing file is created with no order mark and with CR LF line ends.
    ASSERT_TRUE(WriteIniValue(path, "SysPm", "ToolLang", "1033"));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("[SysPm]\r\nToolLang=1033\r\n"));
}

TEST(IniFile, AnsiFileIsReadAndWrittenInTheCodePage)
{
    TempProgramFolder folder;
    // Files without an order mark are read and written through the code page set here, so the test
    // puts 1252 back at its end for the other tests.
    SetAnsiCodePage(936);
    const QByteArray gbk = ToCodePage(QString::fromUtf8("中文"), 936);
    const QString path = folder.WriteFile("files/ansi.ini", "[A]\r\nK=" + gbk + "\r\nL=1\r\n");
    EXPECT_EQ(ReadIniString(path, "A", "K"), QString::fromUtf8("中文"));
    ASSERT_TRUE(WriteIniValue(path, "A", "L", QString::fromUtf8("汉")));
    // The new value is encoded through the same code page, and the other lines keep their bytes.
    EXPECT_EQ(ReadWholeFile(path), "[A]\r\nK=" + gbk + "\r\nL=" + ToCodePage(QString::fromUtf8("汉"), 936) + "\r\n");
    SetAnsiCodePage(1252);
}

TEST(IniFile, FailedWriteLeavesTheOldFileIntact)
{
    TempProgramFolder folder;
    // A name of 250 characters exists, but the temporary file beside it would
    // need a longer name than the file system allows: the write must fail.
    const QString path = folder.WriteFile("files/" + QString(250, 'n'), "[A]\r\nK=old\r\n");
    ASSERT_EQ(ReadIniString(path, "A", "K"), "old");
    // The failure is reported as false, and both the bytes and the value read stay the old ones.
    EXPECT_FALSE(WriteIniValue(path, "A", "K", "new"));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("[A]\r\nK=old\r\n"));
    EXPECT_EQ(ReadIniString(path, "A", "K"), "old");
}

TEST(IniFile, CacheNoticesAChangeMadeOutsideTheProgram)
{
    TempProgramFolder folder;
    const QString path = folder.WriteFile("files/c.ini", "[A]\r\nK=1\r\n");
    EXPECT_EQ(ReadIniString(path, "A", "K"), "1");
    // The file is rewritten with a new value after the first read; the second read must return 22,
    // not the 1 it saw before.
    folder.WriteFile("files/c.ini", "[A]\r\nK=22\r\n");
    EXPECT_EQ(ReadIniString(path, "A", "K"), "22");
}

TEST(IniFile, WriteToAFolderPathFailsAndChangesNothing)
{
    TempProgramFolder folder;
    // Neither a folder nor an empty path can be written to.
    EXPECT_FALSE(WriteIniValue(folder.FilesDir(), "A", "K", "v"));
    EXPECT_FALSE(WriteIniValue(QString(), "A", "K", "v"));
}

TEST(IniFile, ALineBreakInAWriteIsRefusedAndChangesNothing)
{
    TempProgramFolder folder;
    const QString path = folder.WriteFile("files/set.ini", "[A]\r\nK=old\r\n");
    // A line break in the value, key or section would let one call add lines or sections of its
    // own, so each call is refused and the file stays byte for byte as it was.
    EXPECT_FALSE(WriteIniValue(path, "A", "K", "new\r\n[B]\r\nX=1"));
    EXPECT_FALSE(WriteIniValue(path, "A", "K\nL", "v"));
    EXPECT_FALSE(WriteIniValue(path, "A]\n[C", "K", "v"));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("[A]\r\nK=old\r\n"));
}
