/*
 * Tests the text and file helpers: splitting, reading lines and bytes from files, hex and
 * printable renderings, hex and decimal number parsing, rounding, date arithmetic and the ASCII
 * file-name check. Several renderings append to the caller's text, so the tests seed that text and
 * check what is kept. Tests that change the default locale or the ANSI code page set a known one
 * again at the end, so later tests see fixed settings.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "CodePage.h"
#include "LanguageTexts.h"
#include "TempProgramFolder.h"
#include "TextRoutines.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(TextRoutines, SplitTextKeepsEmptyPartsAndTheRemainder)
{
    EXPECT_EQ(SplitText("abc", ","), QStringList({"abc"}));
    // Empty pieces are kept, including a trailing one, and empty input gives one empty piece. The
    // separator may be longer than one character.
    EXPECT_EQ(SplitText("", ","), QStringList({""}));
    EXPECT_EQ(SplitText("a,b,", ","), QStringList({"a", "b", ""}));
    EXPECT_EQ(SplitText("line 1\r\nline 2", "\r\n"), QStringList({"line 1", "line 2"}));
    EXPECT_EQ(SplitText("a<>b<>", "<>"), QStringList({"a", "b", ""}));

    QStringList list{"old"};
    // The list's old content is replaced, not appended to.
    SplitToStrings("x;y", ";", list);
    EXPECT_EQ(list, QStringList({"x", "y"}));

    SplitTextSkipEmpty(",,a,,b,", ",", list);
    EXPECT_EQ(list, QStringList({"a", "b"}));
    // The four dashes in the middle are two separators with an empty piece between them, and that
    // piece is dropped.
    SplitTextSkipEmpty("--a----b--", "--", list);
    EXPECT_EQ(list, QStringList({"a", "b"}));
}

TEST(TextRoutines, LoadTextLinesDropsBlankLinesAndKeepsTheOthersUntrimmed)
{
    TempProgramFolder folder;
    const QString path = folder.WriteFile("lines.txt", "A\r\n\r\n  \r\n B\r\n");
    // Blank and whitespace-only lines are dropped, while the leading blank of " B" is kept.
    EXPECT_EQ(LoadTextLines(path), QStringList({"A", " B"}));
    EXPECT_TRUE(LoadTextLines(folder.ProgramDir() + "missing.txt").isEmpty());
}

TEST(TextRoutines, FileReadersReadWholeFilesAndNeverOverrunTheBuffer)
{
    TempProgramFolder folder;
    QByteArray content(3000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    const QString path = folder.WriteFile("data.bin", content);

    QByteArray bytes("stale");
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, content);
    EXPECT_FALSE(ReadFileBytes(folder.ProgramDir() + "missing.bin", bytes));
    // A failed read clears the old content of the array.
    EXPECT_TRUE(bytes.isEmpty());

    QByteArray buffer(3001, 'x');
    // 0 means success. The buffer is one byte larger than the file, so its last byte must stay
    // 'x'.
    EXPECT_EQ(ReadFileToBuffer(path, buffer.data(), buffer.size()), 0);
    EXPECT_EQ(buffer.left(3000), content);
    EXPECT_EQ(buffer.at(3000), 'x');

    QByteArray small(2999, 'y');
    // A buffer one byte too small gives -1, and nothing is written into it.
    EXPECT_EQ(ReadFileToBuffer(path, small.data(), small.size()), -1);
    EXPECT_EQ(small, QByteArray(2999, 'y'));

    EXPECT_EQ(GetFileSizeOf(path), 3000);
    EXPECT_EQ(GetFileSizeOf(folder.ProgramDir() + "missing.bin"), -1);
}

TEST(TextRoutines, HexRenderingsAppendToTheCallersText)
{
    const QByteArray bytes("\x1B\x1C\x26\xFF", 4);
    QString text = "pre:";
    BytesToHexSpaced(bytes, text);
    EXPECT_EQ(text, "pre:1B 1C 26 FF ");
    text.clear();
    BytesToHexSpacedN(bytes, 2, text);
    EXPECT_EQ(text, "1B 1C ");
    text.clear();
    BytesToHexN(bytes, 3, text);
    EXPECT_EQ(text, "1B1C26");
    text.clear();
    BytesToHexN(bytes, 99, text); // a count past the end stops at the end
    EXPECT_EQ(text, "1B1C26FF");

    // AnsiToHex encodes with the code page that is set, here 936, where the second character takes
    // two bytes. The page goes back to 1252 at the end of the test.
    SetAnsiCodePage(936);
    text.clear();
    AnsiToHex(QString::fromUtf8("A中"), text);
    EXPECT_EQ(text, "41D6D0");
    text = ">";
    AnsiToHexSpaced("AB", text);
    EXPECT_EQ(text, ">41 42 ");
    SetAnsiCodePage(1252);
}

TEST(TextRoutines, PrintableRenderingsStopAtTheFirstControlOrBlank)
{
    QString text;
    BytesToPrintable("AB CD", text);
    // The rendering stops at the blank, so only "AB" is appended.
    EXPECT_EQ(text, "AB");
    text = "x";
    BytesToPrintable(QByteArray("Q\x01R", 3), text);
    EXPECT_EQ(text, "xQ");

    text = "kept";
    BytesRangeToPrintable("ABCDE", 1, 3, text);
    EXPECT_EQ(text, "keptBCD");
    // These ranges run past the end or start before 0, and for them the text is cleared rather
    // than appended to.
    for (const auto &[start, count] : {std::pair{2, 4}, {-1, 2}, {5, 1}}) {
        text = "previous";
        BytesRangeToPrintable("ABCDE", start, count, text);
        EXPECT_EQ(text, "") << start << "," << count;
    }
}

TEST(TextRoutines, StrToCharBufWritesLowBytes)
{
    QByteArray buffer(4, '\0');
    EXPECT_FALSE(StrToCharBuf("", buffer));
    EXPECT_EQ(buffer, QByteArray(4, '\0'));
    // Only the low byte of each character is written: é gives 0xE9 and U+4E2D gives 0x2D. Empty
    // text returns false and leaves the buffer alone.
    EXPECT_TRUE(StrToCharBuf(QString::fromUtf8("Aé") + QChar(0x4E2D), buffer));
    EXPECT_EQ(buffer, QByteArray("\x41\xE9\x2D\x00", 4));
    QByteArray tiny(1, '\0');
    EXPECT_TRUE(StrToCharBuf("abc", tiny));
    // A buffer that is too small is grown to the length of the text.
    EXPECT_EQ(tiny, "abc");
}

TEST(TextRoutines, HexTextToInt)
{
    const struct {
        const char *text;
        int value;
    } cases[] = {{" 1a ", 26}, {"", 0}, {"FF", 255}, {"1G", 16}, {"7fffffff", 0x7FFFFFFF},
                 {"FFFFFFFF", -1}, {"100000000", 0}};
    // Blanks are trimmed, and values wrap to 32 bits: "FFFFFFFF" gives -1 and "100000000" gives 0.
    for (const auto &c : cases)
        EXPECT_EQ(HexTextToInt(c.text), c.value) << c.text;
    EXPECT_EQ(IntPower(16, 0), 1);
    EXPECT_EQ(IntPower(2, 10), 1024);
}

TEST(TextRoutines, NumbersIgnoreTheLocaleWhereTheyMust)
{
    const QLocale saved;
    // Under a German locale TextToFloat still reads '.' as the decimal point, while
    // FormatThousands uses the locale's separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(TextToFloat("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(TextToFloat(" -0.25 "), -0.25);
    EXPECT_DOUBLE_EQ(RoundToDecimals(2, 2.675), 2.68);
    EXPECT_EQ(FormatThousands("1234567"), "1.234.567");

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatThousands("1234567"), "1,234,567");
    EXPECT_EQ(FormatThousands("12"), "12");
    EXPECT_EQ(FormatThousands("-5000"), "-5,000");
    // Text that is not a whole number gives an empty result.
    EXPECT_EQ(FormatThousands("abc"), "");
    EXPECT_EQ(FormatThousands("1.5"), "");
    QLocale::setDefault(saved);
}

// Ties of the 15-digit general form round away from zero, also where the
// nearest double lies just below the tie (18.415, 8.45, 1.005).
TEST(TextRoutines, RoundToDecimalsRoundsTheGeneralFormHalfAwayFromZero)
{
    const struct {
        int decimals;
        double value;
        const char *shown; // the result in the general form
    } cases[] = {
        {2, 725 * 2.54 / 100, "18.42"},
        {1, 8.45, "8.5"},
        {1, 2048 * 3.3 / 4096, "1.7"},
        {1, 1000 * 3.3 / 4096, "0.8"},
        {2, 1.005, "1.01"},
        {2, 2.675, "2.68"},
        {3, 1.0005, "1.001"},
        {2, 18.414999, "18.41"},
        {1, -0.25, "-0.3"},
        {1, -8.45, "-8.5"},
        {2, -725 * 2.54 / 100, "-18.42"},
        {1, -0.04, "0"},
        {0, 9.5, "10"},
        {0, -9.5, "-10"},
        {0, 0.49, "0"},
        {1, 9.96, "10"},
        {1, 99.95, "100"},
        {3, 1.0, "1"},
        {2, 0.0, "0"},
        {2, 0.000123, "0"},
        {4, 0.000125, "0.0001"}, // 1.25e-4: the general form has an exponent
        {5, 0.000125, "0.00013"},
        {2, 1.5e20, "1.5e+20"},
        {0, 123456789012345.5, "123456789012346"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QString::number(RoundToDecimals(c.decimals, c.value), 'g', 15).toStdString(), c.shown)
            << c.decimals << " " << c.value;
}

TEST(TextRoutines, AddDaysKeepsTheTimeOfDay)
{
    const QDateTime noon(QDate(2024, 2, 28), QTime(12, 0));
    // 2024 is a leap year, so one day after 28 February is the 29th; thirty days before it is 29
    // January.
    EXPECT_EQ(AddDays(1, noon), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
    EXPECT_EQ(AddDays(-30, noon), QDateTime(QDate(2024, 1, 29), QTime(12, 0)));
}

TEST(TextRoutines, CheckAsciiFileNameRefusesBlanksAndWideCharacters)
{
    TempProgramFolder folder;
    folder.WriteFile("files/UtilityForLabelLanguage.ini", "[1033]\r\nmsgASCIIFileName=ASCII names only\r\n");
    InitAppPaths();
    // The UI language id selects the 1033 section, where the refusal message comes from.
    AppPaths.UiLcid = "1033";
    EXPECT_EQ(CheckAsciiFileName("logo.bmp"), "");
    EXPECT_EQ(CheckAsciiFileName(QString::fromUtf8("café.bmp")), ""); // code 233 is still one byte
    EXPECT_EQ(CheckAsciiFileName("my logo.bmp"), "ASCII names only");
    // Code 300 does not fit in one byte, so the name is refused.
    EXPECT_EQ(CheckAsciiFileName("abc" + QString(QChar(300))), "ASCII names only");
}
