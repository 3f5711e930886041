/*
 * Runs the port object of a printer selection against an emulated network printer, covering a
 * command exchange, draining a flooding input and the error box for a refused connection. The
 * helper selectPrinter binds the object the way a selection does: it creates the global TSPL
 * object and hands that handle to the port object, so the port object and the wrappers share one
 * connection. Each test opens through OpenPortShowError, which returns 1 on success and 0 after
 * showing the error.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "CommandChannel.h"
#include "ConstLangVar.h"
#include "CurrentPrinter.h"
#include "DevNewPrt.h"
#include "EmulatorLink.h"
#include "LinkWrappers.h"
#include "ScriptedBoxResponder.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
// This is the frame DoCommand builds for the wifi_scan argument; the emulator answers it as a
// line, and the printer receives it followed by CR LF.
const std::string WifiScanFrame = "\x1B\x1C& V1 do \"wifi_scan\"";

// The port object of the selected printer, bound the way a printer
// selection binds it.
void selectPrinter(TDevNewPrt &printer, const QString &portString)
{
    CurrentPrinter.CurrentProtocolType = 1;
    CurrentPrinter.CurrentPort = portString;
    printer.PortTypeText = "NET";
    printer.PortTypeCode = TDevNewPrt::GetPortTypeCode("NET");
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    printer.SetProtocol(CurrentPrinter.CurrentProtocolType);
    printer.PortString = portString;
    // The port object takes the handle of the global object created above rather than creating its
    // own.
    printer.PortObject()->SetHandle(GetPrinterHandle());
}
} // namespace

TEST(PortObjectLink, TheWifiScanExchangeRunsOverTheRealLink)
{
    EmulatorLink link;
    link.printer.SetLineReply(WifiScanFrame, "ssid-one\r\nssid-two\r\n");
    TDevNewPrt printer;
    selectPrinter(printer, link.portString);

    ASSERT_EQ(printer.OpenPortShowError(), 1);
    printer.DrainInput();
    EXPECT_EQ(printer.DoCommand(false, "\"wifi_scan\""), 0);
    QByteArray reply;
    QElapsedTimer timer;
    timer.start();
    // The expected reply is 20 bytes; reads go on until all of them have come or 5 seconds pass,
    // since a read may return part of the reply or nothing.
    while (reply.size() < 20 && timer.elapsed() < 5000) {
        char buffer[64];
        int count = 0;
        ASSERT_EQ(printer.PortObject()->Read(buffer, sizeof buffer, count), 0);
        reply.append(buffer, count);
    }
    printer.ClosePort();

    EXPECT_EQ(reply, "ssid-one\r\nssid-two\r\n");
    const auto connections = link.printer.Connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].received, WifiScanFrame + "\r\n");
}

TEST(PortObjectLink, DrainingEndsWithinItsBoundWhenThePrinterFloods)
{
    EmulatorLink link;
    link.printer.SetLineReply(WifiScanFrame, "ssid-one\r\n");
    emulator::ReplyFaults flood;
    flood.flood = true;
    link.printer.SetReplyFaults(flood);
    TDevNewPrt printer;
    selectPrinter(printer, link.portString);

    ASSERT_EQ(printer.OpenPortShowError(), 1);
    ASSERT_EQ(printer.DoCommand(false, "\"wifi_scan\""), 0);
    ASSERT_TRUE(link.printer.WaitForLogs([](const auto &logs) { return !logs.empty() && logs[0].floodBytes > 0; },
                                         3000));
    printer.DrainInput(); // returns: the flood never brings "no byte"
    printer.ClosePort();
    const auto flooded = [](const std::vector<emulator::ConnectionLog> &logs) {
        // A flood larger than the drain's byte bound shows the drain stopped on that limit rather
        // than on a quiet input.
        return !logs.empty() && logs[0].floodBytes > static_cast<std::size_t>(CmdDrainMaxBytes);
    };
    EXPECT_TRUE(link.printer.WaitForLogs(flooded, 3000));
}

TEST(PortObjectLink, ARefusedConnectionIsShownWithItsCodeAndMeaning)
{
    EmulatorLink link;
    link.folder.WriteFile("files/UtilityForLabelLanguage.ini",
                          "[LanguageCollect]\r\nList=1033\r\nDefaultLanguageID=1033\r\n"
                          "[1033]\r\n_Err_OpenPort=Open port failed\r\n_MSG_Title_Error=Error\r\n"
                          "_LinkResult_NotFound=The printer was not found.\r\n");
    CreateConstLangV({"program", "-EN"});
    InitAppPaths();
    AppPaths.UiLcid = "1033";
    link.printer.RefuseConnections(true);
    TDevNewPrt printer;
    selectPrinter(printer, link.portString);

    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    EXPECT_EQ(printer.OpenPortShowError(), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].title, "Error");
    // The text is the localized open-failure message, a colon and the code 3, then on a new line
    // the meaning of the result, looked up by its name.
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Open port failed:3\nThe printer was not found.");
    EXPECT_EQ(printer.OpenState, 0);
    FreeConstLangV();
}
