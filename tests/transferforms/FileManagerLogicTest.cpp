/*
 * Tests the file-manager helpers that need no dialog. They cover building an image payload from a
 * picture or from a bitmap file, deriving and checking stored names, the bitmap width limit,
 * parsing the stored-file list, the capacity query, and the poll that waits for a delete's OK. The
 * pure helpers are called directly with tables of cases. The capacity and poll tests run against
 * an emulated FamilyPrinter or a scripted TSPL link, and check the bytes written, the reads made
 * and the timeline kept by the test clock.
 */
#include "FileManagerLogic.h"

#include "AppPaths.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DownloadState.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "MonoBitmapFile.h"
#include "PictureReaders.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"
#include "TestClock.h"
#include "TransferTestSupport.h"

#include "../printerlink/FamilyPrinter.h"
#include "FileStoreHandler.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// A picture whose dots are black where the pattern says so.
BlackWhitePicture pictureOf(int width, int height, const std::function<bool(int, int)> &black)
{
    // Calls black for every dot, row by row, so the pattern decides each dot.
    BlackWhitePicture picture;
    StartPicture(picture, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetBlack(x, y, black(x, y));
    return picture;
}

// The folder member is built before the constructor body runs, so the shipped files are already
// copied when InitAppPaths and LoadCommonTexts read them. The English (1033) texts are then what
// UiText returns.
struct EnglishTexts {
    EnglishTexts()
    {
        folder.CopyShippedFiles();
        InitAppPaths();
        AppPaths.UiLcid = "1033";
        LoadCommonTexts();
    }
    TempProgramFolder folder;
};
} // namespace

TEST(ImagePayload, RowsOfDotsPaddedToWholeBytesAndEightRowBlocks)
{
    struct Case {
        const char *name;
        BlackWhitePicture picture;
        QByteArray expected;
    };
    const auto all = [](int, int) { return true; };
    // 10 dots need two bytes a row, and 9 rows fill two eight-row blocks, giving the head 02 00 02
    // 00. Each of the 9 rows is FF C0 (ten set bits, then padding), and the 7 padding rows are
    // zero.
    QByteArray tenByNine("\x02\x00\x02\x00", 4);
    for (int y = 0; y < 16; ++y)
        tenByNine += y < 9 ? QByteArray("\xFF\xC0", 2) : QByteArray(2, '\0');
    // 8 x 8 needs one byte a row and one block, and the checker rows alternate AA and 55.
    QByteArray eightByEight("\x01\x00\x01\x00", 4);
    for (int y = 0; y < 8; ++y)
        eightByEight += static_cast<char>(y % 2 == 0 ? 0xAA : 0x55);
    // 16 x 1 needs two bytes a row and one block. The only row is 80 01 (its first and last dot),
    // and the 7 padding rows add 14 zero bytes.
    QByteArray sixteenByOne("\x02\x00\x01\x00\x80\x01", 6);
    sixteenByOne += QByteArray(14, '\0');
    const Case cases[] = {
        {"10 x 9, all black", pictureOf(10, 9, all), tenByNine},
        {"8 x 8, a checker", pictureOf(8, 8, [](int x, int y) { return (x + y) % 2 == 0; }), eightByEight},
        {"16 x 1, the two ends", pictureOf(16, 1, [](int x, int) { return x == 0 || x == 15; }), sixteenByOne},
    };
    TempProgramFolder folder;
    for (const Case &c : cases) {
        EXPECT_EQ(BuildImagePayload(c.picture).toHex(' '), c.expected.toHex(' ')) << c.name;
        // The same from the 1-bit bitmap file the conversion writes.
        const QString path = folder.WriteFile("CBT.bmp", EncodeMonoBitmap(c.picture, c.picture.width, c.picture.height));
        QByteArray fromFile;
        ASSERT_TRUE(ImagePayloadFromFile(path, fromFile)) << c.name;
        EXPECT_EQ(fromFile.toHex(' '), c.expected.toHex(' ')) << c.name;
    }
    QByteArray none;
    // Text that is not a bitmap is refused.
    EXPECT_FALSE(ImagePayloadFromFile(folder.WriteFile("not.bmp", "text"), none));
}

TEST(FileManagerNames, StoredNamesFollowTheFileTypeAndTheVariant)
{
    // Templates keep .prn and gain the lower-cased language just before it. Images replace only
    // the last extension with .GRF (so my.logo.jpeg becomes my.logo.GRF). With the fourth argument
    // true and no language, the result is still .GRF.
    EXPECT_EQ(StoredFileName("label.prn", TemplateFileType, "ZPL", false), "label.zpl.prn");
    EXPECT_EQ(StoredFileName("auto1.prn", AutoTemplateFileType, "TSPL", false), "auto1.tspl.prn");
    EXPECT_EQ(StoredFileName("logo.png", ImageFileType, "ZPL", false), "logo.GRF");
    EXPECT_EQ(StoredFileName("my.logo.jpeg", ImageFileType, "ZPL", false), "my.logo.GRF");
    EXPECT_EQ(StoredFileName("logo.bmp", ImageFileType, QString(), true), "logo.GRF");
}

TEST(FileManagerNames, ChosenNamesAreCheckedForTheCommandTheyGoInto)
{
    EnglishTexts texts;
    const QString ascii = UiText("msgASCIIFileName");
    const QString chars = UiText("msgFileNameChars");
    const QString tooLong = UiText("_Error_1102");
    struct Case {
        QString name;
        QString limited;  // the general dialog
        QString reduced;  // the reduced variant: no length limit
    };
    // The general dialog takes 17 characters and refuses 18. In both variants a space or non-ASCII
    // text fails the ASCII check, and a quote, comma or tab fails the character check.
    const Case cases[] = {
        {"label.prn", "", ""},
        {"a234567890123.prn", "", ""}, // 17 characters
        {"a2345678901234.prn", tooLong, ""},
        {"my label.prn", ascii, ascii},
        {QString::fromUtf8("标签.prn"), ascii, ascii},
        {"a\"b.prn", chars, chars},
        {"a,b.prn", chars, chars},
        {"a\tb.prn", chars, chars},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CheckChosenFileName(c.name, true), c.limited) << c.name.toStdString();
        EXPECT_EQ(CheckChosenFileName(c.name, false), c.reduced) << c.name.toStdString();
    }
    // These guard against the expectations passing only because the texts failed to load and came
    // back empty.
    EXPECT_FALSE(ascii.isEmpty());
    EXPECT_FALSE(chars.isEmpty());
    EXPECT_FALSE(tooLong.isEmpty());
}

TEST(FileManagerNames, ThreeHundredDpiAllowsTheWiderBitmap)
{
    // Only the exact answer 300 widens the limit; 300 with a trailing space already falls back to
    // 864.
    EXPECT_EQ(BitmapWidthLimit("300"), 1248);
    for (const char *answer : {"203", "", "600", "300 "})
        EXPECT_EQ(BitmapWidthLimit(answer), 864) << answer;
}

TEST(StoredFileList, EntriesBecomeRowsOfTheirStorage)
{
    const QStringList storages = {"Internal", "Extended"};
    // R_ and E_ map to the first and second storage in order, and the trailing comma adds no empty
    // row.
    const QList<StoredFileRow> rows = ParseStoredFileList("R_a.GRF,E_b.GRF,", storages);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Storage, "Internal");
    EXPECT_EQ(rows[0].Name, "a.GRF");
    EXPECT_EQ(rows[1].Storage, "Extended");
    EXPECT_EQ(rows[1].Name, "b.GRF");
    EXPECT_EQ(StoragePrefixOf("Internal", storages), "R_");
    EXPECT_EQ(StoragePrefixOf("Extended", storages), "E_");
    EXPECT_TRUE(ParseStoredFileList("", storages).isEmpty());
    // Building the auto-template line drops each E_ prefix and keeps the commas.
    EXPECT_EQ(AutoTemplateLine("E_a.tspl.prn,E_b.zpl.prn"), "a.tspl.prn,b.zpl.prn");
}

TEST(CapacityQuery, SetsFreeSpaceOnlyFromTwoAnswersWithANumber)
{
    struct Case {
        const char *name;
        bool answers;
        std::string remainText;
        bool expected;
        int freeSpace;
    };
    // The free space is the 2 MiB capacity minus the 5 bytes stored in E_x.GRF. With no answers,
    // or with a remaining capacity that is not a number, FreeSpace keeps the 77 set before the
    // call.
    const Case cases[] = {
        {"both answered", true, "", true, 2 * 1024 * 1024 - 5},
        {"no answer", false, "", false, 77},
        {"remaining is not a number", true, "lots", false, 77},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh emulated printer and its own reset of the transfer globals, so no
        // state carries over between cases.
        FamilyPrinter printer;
        const TransferGlobalsReset globals;
        emulator::AddFileStore(printer.printer);
        printer.SetLinkSetting("ReadIdleMs", "250"); // late replies on a loaded machine still count
        printer.printer.WithState([&](emulator::EmulatorState &s) {
            s.fileStore.files["bitmaps"]["E_x.GRF"] = "12345";
            s.fileStore.capacityAnswers = c.answers;
            s.fileStore.remainCapacityText = c.remainText;
        });
        FreeSpace = 77;
        CmdSessionFlag = 0;
        CapacityAnswer answer;
        EXPECT_EQ(QueryCapacity(true, answer), c.expected);
        EXPECT_EQ(FreeSpace.load(), c.freeSpace);
        EXPECT_EQ(CmdSessionFlag, 1) << "the session is left open";
        if (c.expected) {
            // 2,097,147 is 2 * 1024 * 1024 - 5, and the used figure is the 5 bytes of "12345".
            EXPECT_EQ(CapacityText(answer), "Free: 2,097,147 bytes, used: 5 bytes");
        }
    }
}

TEST(CapacityQuery, AFailedOpenShowsTheOpenPortBox)
{
    ScriptedTsplLink link;
    link.folder.CopyShippedFiles();
    InitAppPaths();
    AppPaths.UiLcid = "1033";
    LoadCommonTexts();
    // PortOpen is scripted to return 3, and the box shows that code after the open-port text.
    link.tspl.QueueResult("PortOpen", 3);
    CurrentPrinter.CurrentPort = "NET,127.0.0.1";
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    CapacityAnswer answer;
    EXPECT_FALSE(QueryCapacity(false, answer));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].text, CommonText("_Err_OpenPort") + ":3");
    EXPECT_EQ(CmdSessionFlag, 0);
    // The failed open stops everything before any write and leaves the session flag closed.
    EXPECT_EQ(link.tspl.CallCount("WriteData"), 0);
}

TEST(DeletePoll, ReadsUntilOkOrElevenTimes)
{
    struct Case {
        QList<QByteArray> replies;
        bool ok;
        int reads;
    };
    // Only a reply of exactly OK ends the poll: OK! and O do not. A poll stops after eleven reads.
    const Case cases[] = {{{"", "", "OK"}, true, 3}, {{}, false, 11}, {{"NO", "O", "", "OK!"}, false, 11}};
    for (const Case &c : cases) {
        ScriptedTsplLink link;
        for (const QByteArray &reply : c.replies)
            link.tspl.QueueRead(reply);
        EXPECT_EQ(PollDeleteAnswer(), c.ok);
        EXPECT_EQ(link.tspl.CallCount("ReadData"), c.reads);
        EXPECT_EQ(link.tspl.CallCount("WriteData"), 0) << "a poll sends no command";
        // Each poll: 50 ms with the window painting (a wait pumps until more
        // than its time has passed), then a getval without a name: its 100 ms
        // and one read of up to 512 bytes.
        QStringList polls;
        for (int i = 0; i < c.reads; ++i)
            polls << "Pump(51)" << "Sleep(100)" << "ReadData(100,512)";
        EXPECT_EQ(link.clock.Timeline(1), Joined(polls));
    }
}
