#include "CommandChannel.h"
#include "FakeLinkLibrary.h"
#include "FamilyPrinter.h"
#include "FileStoreHandler.h"
#include "PrinterCmd.h"
#include "ScriptedBoxResponder.h"
#include "TestClock.h"

#include <gtest/gtest.h>

// A session the file and font managers kept open while the printer was
// switched off or restarted: the next action must reach the printer that is
// there now, or say that it cannot.
TEST(KeptSession, ANetworkSessionWhosePrinterWentAwayConnectsAgainBeforeItIsUsed)
{
    struct Case {
        const char *printer;
        bool switchedOff;
        bool switchedOnAgain;
        bool opens;
        std::size_t connections;
    };
    const Case cases[] = {
        {"stays on", false, false, true, 1},
        {"restarted", true, true, true, 2},
        {"switched off", true, false, false, 1},
    };
    const std::string list = Prefix + "getval \"bitmaps\"\r\n";
    const std::string print = Prefix + "do \"print\" \"bitmaps\" \"logo.GRF\"\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer);
        FamilyPrinter link;
        emulator::AddFileStore(link.printer);
        link.SetLinkSetting("ReadIdleMs", "250"); // a reply may come late on a loaded machine
        link.printer.WithState([](emulator::EmulatorState &s) { s.fileStore.files["bitmaps"]["E_logo.GRF"] = "x"; });
        TestClock clock(100);
        ScriptedBoxResponder boxes;
        CmdSessionFlag = 0;
        ASSERT_TRUE(CmdOpenSession());
        QString answer;
        CmdGetVal(PrinterCMD::Bitmaps, answer);
        ASSERT_EQ(answer.toStdString(), "E_logo.GRF");

        if (c.switchedOff)
            link.printer.SwitchOff();
        if (c.switchedOnAgain)
            link.printer.SwitchOn();
        link.printer.ClearLogs();
        if (!c.opens)
            boxes.AnswerOk();
        // The list first: a one-shot print opens the port itself.
        ASSERT_EQ(CmdOpenSession(), c.opens);
        if (c.opens) {
            answer.clear();
            CmdGetVal(PrinterCMD::Bitmaps, answer);
            EXPECT_EQ(answer.toStdString(), "E_logo.GRF");
            EXPECT_EQ(CmdDoArgValue(PrinterCMD::Print, PrinterCMD::Bitmaps, "logo.GRF"), 0);
            EXPECT_EQ(link.ReceivedAfter(list.size() + print.size()), list + print);
            EXPECT_TRUE(boxes.Boxes().isEmpty());
            EXPECT_EQ(CmdSessionFlag, 1);
            EXPECT_EQ(clock.Sleeps(), (QList<int>{100, 100})) << "no wait added";
        } else {
            ASSERT_EQ(boxes.Boxes().size(), 1);
            EXPECT_EQ(boxes.Boxes()[0].text.toStdString(), "Could not open the port:3");
            EXPECT_EQ(LastLinkResult, 3);
            EXPECT_EQ(CmdSessionFlag, 0) << "the session holds no port";
            EXPECT_EQ(link.printer.Received(), "");
        }
        const auto connections = link.printer.Connections();
        ASSERT_EQ(connections.size(), c.connections);
        if (c.opens) {
            EXPECT_EQ(connections.back().received, list + print) << "on the connection made last";
        }
        CmdCloseSession();
    }
}

// Only a network session asks the link again, with one open of the port it
// holds and nothing else; a port without a peer is used as it is.
TEST(KeptSession, OnlyANetworkSessionAsksTheLinkBeforeItIsUsedAgain)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    TsplPrinterHandle = 0; // an object another library made is not this library's to destroy
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    const struct {
        const char *port;
        const char *callsWhenUsedAgain;
    } cases[] = {
        {"NET,127.0.0.9", "PortOpen(100,NET,127.0.0.9)"},
        {"USB", ""},
        {"COM3,BAUDRATE_9600", ""},
        {"LPT1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        CurrentPrinter.CurrentPort = c.port;
        CmdSessionFlag = 0;
        ASSERT_TRUE(CmdOpenSession());
        const qsizetype before = tspl.Calls().size();
        EXPECT_TRUE(CmdOpenSession());
        EXPECT_EQ(tspl.Calls().mid(before).join(", ").toStdString(), c.callsWhenUsedAgain);
        CmdCloseSession();
    }
    TsplPrinterDestroy();
    TsplPrinterHandle = 0;
}
