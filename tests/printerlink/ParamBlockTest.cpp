/*
 * Checks reading and writing of the printer's 256-byte parameter block, the protocol-type query,
 * the firmware check, the front-learn command and the label SDK check, mostly against an emulated
 * printer. A valid block starts with 'x' and carries in bytes 254-255 a little-endian sum of bytes
 * 0-253. Reads keep a block only when the mark, the length and the sum all hold, and report a text
 * result. Writes refuse blocks of the wrong size or without the 'x', and stamp a fresh sum on a
 * copy. The command that fetches or sends the block depends on CurrentPrinter.CurrentProtocolType,
 * and several tests use a fake library to check the exact order of open, write, read and close
 * calls.
 */
#include "AppStartUp.h"
#include "FakeLinkLibrary.h"
#include "FamilyPrinter.h"
#include "LoadedModelLists.h"
#include "ParamBlockExchange.h"
#include "ScriptedBoxResponder.h"

#include <gtest/gtest.h>

namespace {
// A block as a printer keeps it: 'x', settings, and bytes 254-255 free.
std::string printerBlock()
{
    // Bytes 1-253 take i*7 cut to a byte, so each position has a known value, and an out-of-order
    // join would change the block.
    std::string block(256, '\0');
    block[0] = 'x';
    for (int i = 1; i < 254; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<char>(i * 7);
    block[10] = '\r'; // the block is binary: CR and LF are plain bytes in it
    block[11] = '\n';
    return block;
}

std::string withSum(std::string block)
{
    // The low byte of the sum goes to 254 and the high byte to 255, the order the reader checks
    // against.
    const unsigned sum = emulator::BlockSum(block);
    block[254] = static_cast<char>(sum & 0xFF);
    block[255] = static_cast<char>(sum >> 8);
    return block;
}

QByteArray toBytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

TEST(ParamBlock, TheSumOfAnEmptyBlockIsItsMark)
{
    // Only the 'x' is non-zero in bytes 0-253, so the sum is 0x78; the 0x55 at 254 does not count,
    // which shows the sum leaves out its own two bytes.
    QByteArray block(256, '\0');
    block[0] = 'x';
    block[254] = 0x55;
    StampParamBlockSum(block);
    EXPECT_EQ(block.mid(254), QByteArray("\x78\x00", 2));
    block.fill('\xFF');
    StampParamBlockSum(block);
    EXPECT_EQ(block.mid(254), QByteArray("\x02\xFD", 2)); // 254 x 255 = 64770 = FD02
}

TEST(ParamBlock, ReadingTakesAWholeBlockWithItsSum)
{
    FamilyPrinter link;
    link.printer.WithState([](emulator::EmulatorState &state) { state.paramBlock = printerBlock(); });
    const struct {
        int protocolType;
        std::string command;
    } cases[] = {{1, "ZZZCR\n"}, {0, "\x12" "b"}, {4, "\x12" "b"}};
    for (const auto &c : cases) {
        link.printer.ClearLogs();
        CurrentPrinter.CurrentProtocolType = c.protocolType;
        QByteArray block;
        QString result;
        ReadParamBlock(block, result);
        EXPECT_EQ(result, "OK");
        EXPECT_EQ(Bytes(block), withSum(printerBlock()));
        EXPECT_EQ(link.printer.Received(), c.command) << c.protocolType;
    }
}

TEST(ParamBlock, ABlockInTwoPiecesIsOneBlockInOrder)
{
    FamilyPrinter link;
    link.printer.WithState([](emulator::EmulatorState &state) { state.paramBlock = printerBlock(); });
    emulator::ReplyFaults split;
    // The printer sends 200 bytes, pauses 250 ms, then sends the remaining 56, and the reader must
    // join them in order.
    split.splitAt = 200;
    split.splitPauseMs = 250; // after the first read, before the second try
    link.printer.SetReplyFaults(split);
    QByteArray block;
    QString result;
    ReadParamBlock(block, result);
    EXPECT_EQ(result, "OK");
    EXPECT_EQ(Bytes(block), withSum(printerBlock()));
}

TEST(ParamBlock, ABadBlockIsReportedAndNeverTaken)
{
    const QByteArray untouched(256, '\x11');
    // Each case starts the caller's block as 0x11 bytes; a bad first byte or silence reports a
    // read failure, while a wrong sum or a 255-byte reply reports a checksum error, and the block
    // stays untouched either way.
    const struct {
        const char *what;
        emulator::ReplyFaults faults;
        bool wrongSum;
        const char *result;
    } cases[] = {
        {"first byte 0x79", {.wrongFirstByte = true}, false, "Could not read data"},
        {"wrong sum", {}, true, "Checksum error"},
        {"short block", {.shortReply = 255}, false, "Checksum error"},
        {"silence", {.noReply = true}, false, "Could not read data"},
    };
    for (const auto &c : cases) {
        FamilyPrinter link;
        link.printer.WithState([&](emulator::EmulatorState &state) {
            // A block whose sum has no high byte: even 255 of its bytes pass the sum test.
            state.paramBlock = std::string(1, 'x') + std::string(255, '\0');
            state.blockWrongSum = c.wrongSum;
        });
        link.printer.SetReplyFaults(c.faults);
        QByteArray block = untouched;
        QString result;
        ReadParamBlock(block, result);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(block, untouched) << c.what;
    }
}

TEST(ParamBlock, ReadFailuresOfTheLinkGiveTheirTexts)
{
    FamilyPrinter link;
    QByteArray block;
    QString result;
    // With connections refused the open fails with code 3, which LastTsplResult keeps, and the
    // text names the open as the step that failed.
    link.printer.RefuseConnections(true);
    ReadParamBlock(block, result); // no box: the dialog shows the text
    EXPECT_EQ(result, "Could not open the port");
    EXPECT_EQ(LastTsplResult, 3);

    link.printer.RefuseConnections(false);
    link.printer.DropConnectionAfter(6); // hangs up on the read command
    ReadParamBlock(block, result);
    EXPECT_EQ(result, "Could not read data");
    EXPECT_TRUE(block.isEmpty());
}

TEST(ParamBlock, WritingSendsTheCommandThenTheBlockWithAFreshSum)
{
    FamilyPrinter link;
    const struct {
        int protocolType;
        std::string command;
    } cases[] = {{1, "ZZZCW "}, {3, "\x12" "c"}};
    for (const auto &c : cases) {
        link.printer.ClearLogs();
        CurrentPrinter.CurrentProtocolType = c.protocolType;
        QByteArray block = toBytes(printerBlock());
        block[254] = 0x12; // a stale sum: the write makes it afresh
        const QByteArray before = block;
        // WriteParamBlock works on its own copy, so the printer gets the fresh sum while the
        // caller keeps the stale 0x12.
        EXPECT_TRUE(WriteParamBlock(block));
        EXPECT_EQ(block, before); // the caller's block is not changed
        const std::string expected = c.command + withSum(printerBlock());
        EXPECT_EQ(link.ReceivedAfter(expected.size()), expected);
    }
    const emulator::EmulatorState state = link.State();
    // One block write is logged per protocol case.
    ASSERT_EQ(state.blockWrites.size(), 2u);
    EXPECT_EQ(state.paramBlock, withSum(printerBlock())); // taken whole, CR LF bytes and all
}

TEST(ParamBlock, ABlockThatWasNeverReadIsNotWritten)
{
    FamilyPrinter link;
    // An all-zero block lacks the 'x', 255 bytes is one short and the empty block has nothing;
    // each is refused before any connection is made.
    for (const QByteArray &block : {QByteArray(256, '\0'), QByteArray(255, 'x'), QByteArray()})
        EXPECT_FALSE(WriteParamBlock(block));
    EXPECT_TRUE(link.printer.Connections().empty());
}

TEST(ParamBlock, AFailedOpenOfTheWriteShowsTheCodeFirst)
{
    FamilyPrinter link;
    link.printer.RefuseConnections(true);
    ScriptedBoxResponder boxes;
    // Two boxes are expected, one from the write and one from the firmware check, and each is
    // answered with OK.
    boxes.AnswerOk(2);
    EXPECT_FALSE(WriteParamBlock(toBytes(printerBlock())));
    EXPECT_FALSE(CheckFirmwareVersion("1.0.0"));
    ASSERT_EQ(boxes.Boxes().size(), 2);
    for (const RecordedBox &box : boxes.Boxes()) {
        // The box text puts the open code 3 before the text, joined by a colon.
        EXPECT_EQ(box.text, "3:Could not open the port");
        EXPECT_EQ(box.title, "Error");
    }
}

TEST(ParamBlock, AFailedCommandWriteClosesWithoutSendingTheBlock)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    CurrentPrinter.CurrentPort = "NET,127.0.0.9";
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    // The command write fails with 8, so the port is closed at once and the 256-byte block never
    // goes out; WriteData(100,6) is the six-byte command.
    tspl.QueueResult("WriteData", 8);
    EXPECT_FALSE(WriteParamBlock(toBytes(printerBlock())));
    EXPECT_EQ(tspl.Calls(), QStringList({"PrinterCreator(Kel5)", "PortOpen(100,NET,127.0.0.9)",
                                         "WriteData(100,6)", "PortClose(100)"}));
}

TEST(ParamBlock, ProtocolQueryByModelListsPplOrTheQueryByte)
{
    FamilyPrinter link;
    // TwoB is in both lists, TwoA is only in HaveTwoProtocol, and OneEsc is in the ESC list; each
    // membership picks a different path of the query.
    SetParamSetList("HaveTwoProtocol", ",TwoA,TwoB,");
    SetParamSetList("GDS", ",TwoB,");
    ProtocolModelLists.Esc = ",OneEsc,";
    const struct {
        const char *model;
        const char *ppl; // nullptr: the printer has no answer
        int protocolByte;
        int expected;
        std::string sent;
    } cases[] = {
        {"OneEsc", nullptr, -1, 0, ""},
        {"OneOther", nullptr, -1, 1, ""},
        {"TwoB", "tsc", -1, 1, Prefix + "getval \"ppl\"\r\n"},
        {"TwoB", "Epl", -1, 5, Prefix + "getval \"ppl\"\r\n"},
        {"TwoB", "zPl", -1, 4, Prefix + "getval \"ppl\"\r\n"},
        {"TwoB", nullptr, -1, 4, Prefix + "getval \"ppl\"\r\n"},
        {"TwoA", nullptr, 3, 3, "\x1B\x1B\x08"},
        {"TwoA", nullptr, -1, 0, "\x1B\x1B\x08"},
    };
    // Trace of the table: an ESC-listed model gives 0 and a model in no list gives 1, both without
    // sending anything; a ppl answer maps tsc to 1, Epl to 5 and zPl to 4 whatever its case, and
    // no answer maps to 4; a TwoA model returns the query byte it gets, or 0 on silence.
    for (const auto &c : cases) {
        link.printer.ClearLogs();
        link.printer.WithState([&](emulator::EmulatorState &state) {
            state.variables.erase("ppl");
            if (c.ppl != nullptr)
                state.variables["ppl"] = c.ppl;
            state.protocolByte = c.protocolByte;
        });
        CurrentPrinter.CurrentModel = c.model;
        ASSERT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0);
        EXPECT_EQ(QueryProtocolType(), c.expected) << c.model << " " << (c.ppl ? c.ppl : "-");
        EXPECT_EQ(link.ReceivedAfter(c.sent.size()), c.sent) << c.model;
    }
    TsplPortClose();
}

TEST(ParamBlock, ProtocolTypeNames)
{
    const struct {
        int type;
        const char *name;
    } cases[] = {{0, "ESC"}, {1, "TSPL"}, {2, "2"}, {3, "CPCL"}, {4, "ZPL"}, {5, "5"}, {-1, "-1"}};
    for (const auto &c : cases) {
        QString name;
        ProtocolTypeName(c.type, name);
        EXPECT_EQ(name, c.name);
    }
}

TEST(ParamBlock, FirmwareVersionCheck)
{
    FamilyPrinter link;
    // A printer that answers: false (the family's other dialog variant).
    link.printer.SetLineReply("ZZZGETVERSION", std::string("\x01\x00\x02", 3));
    EXPECT_FALSE(CheckFirmwareVersion("1.0.0"));
    // The version query goes out as ZZZGETVERSION followed by CR LF, 15 bytes in all.
    EXPECT_EQ(link.ReceivedAfter(15), "ZZZGETVERSION\r\n");

    // A printer that stays silent: the read still succeeds, with no byte.
    link.printer.SetLineReply("ZZZGETVERSION", "");
    EXPECT_FALSE(CheckFirmwareVersion("1.03.0"));

    // A read that fails (the printer hangs up): the version texts in use give true.
    const struct {
        const char *version;
        bool expected;
    } failedReads[] = {{"1.0.0", true}, {"1.03.0", true}, {"0.0", false}, {"2", true}, {"0.0.0", true}};
    for (const auto &c : failedReads) {
        link.printer.DropConnectionAfter(15);
        EXPECT_EQ(CheckFirmwareVersion(c.version), c.expected) << c.version;
        EXPECT_EQ(LastTsplResult, 9);
    }
}

TEST(ParamBlock, FrontLearnCommand)
{
    FamilyPrinter link;
    ASSERT_EQ(LinkPortOpen(CurrentPrinter.CurrentPort), 0);
    quint8 value = 9;
    // The command returns 0, sets value from 9 to 0 and sends ZZZFRONT followed by CR LF.
    EXPECT_EQ(SendFrontLearn(value, 1), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(link.ReceivedAfter(10), "ZZZFRONT\r\n");
    LinkPortClose();
}

TEST(ParamBlock, CheckLabelSdkCreatesAnObjectOnlyForAMappedSak3)
{
    TempProgramFolder folder;
    InitAppPaths();
    {
        FakeLinkLibrary tspl(LinkLanguage::Tspl);
        QString error = "stale";
        EXPECT_TRUE(CheckLabelSdk(error)); // no map file
        EXPECT_EQ(error, "");
        EXPECT_TRUE(tspl.Calls().isEmpty());
    }
    // The map is an ini [Map] section, and only an entry whose value is Sak3 triggers the check,
    // so Ral5BT=Ral5 alone would not.
    folder.WriteFile("files/PrinterMap.ini", "[Map]\r\nRal5BT=Ral5\r\nSak3X=Sak3\r\n");
    {
        FakeLinkLibrary tspl(LinkLanguage::Tspl);
        QString error;
        EXPECT_TRUE(CheckLabelSdk(error));
        // Without the command library the mapped name is empty.
        EXPECT_EQ(tspl.Calls(), QStringList({"PrinterCreator()", "PrinterDestroy(100)"}));
    }
    {
        FakeLinkLibrary tspl(LinkLanguage::Tspl);
        // The create fails with 1, which gives the error text and a destroy of the null handle 0.
        tspl.QueueResult("PrinterCreator", 1);
        QString error;
        EXPECT_FALSE(CheckLabelSdk(error));
        EXPECT_EQ(error, "TSPL ERR(CRT ERR)");
        // The object of the check before is released first.
        EXPECT_EQ(tspl.Calls(), QStringList({"PrinterDestroy(100)", "PrinterCreator()", "PrinterDestroy(0)"}));
    }
    folder.WriteFile("files/PrinterMap.ini", "[Map]\r\nSak3=Other\r\n");
    {
        FakeLinkLibrary tspl(LinkLanguage::Tspl);
        QString error;
        EXPECT_TRUE(CheckLabelSdk(error)); // Sak3 as a key is not a value
        EXPECT_TRUE(tspl.Calls().isEmpty());
    }
}

TEST(ParamBlock, AnOpenResultOfFiveAfterTheRetryStillReadsTheBlock)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    CurrentPrinter.CurrentPort = "NET,127.0.0.9";
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    // Both opens answer 5, so after its one retry the wrapper keeps the 5, yet the read still goes
    // ahead: it sends the six-byte command and reads 256 bytes before closing.
    tspl.QueueResult("PortOpen", 5);
    tspl.QueueResult("PortOpen", 5);
    tspl.QueueRead(toBytes(withSum(printerBlock())));
    QByteArray block;
    QString result;
    ReadParamBlock(block, result);
    EXPECT_EQ(result, "OK");
    EXPECT_EQ(Bytes(block), withSum(printerBlock()));
    EXPECT_EQ(tspl.Calls(), QStringList({"PrinterCreator(Kel5)", "PortOpen(100,NET,127.0.0.9)", "PortClose(100)",
                                         "PortOpen(100,NET,127.0.0.9)", "WriteData(100,6)", "ReadData(100,256)",
                                         "PortClose(100)"}));
}
