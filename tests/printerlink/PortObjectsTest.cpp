/*
 * Tests how TDevNewPrt picks and drives its port object. FakeLinkLibrary records each library call
 * as text, returns queued results, and feeds queued reads. Each test sets a protocol before it
 * uses PortObject(). It also sets a handle on that object before any open is expected to reach the
 * library. TempProgramFolder gives every test its own program folder.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "ConstLangVar.h"
#include "DevBaseCpclPrt.h"
#include "DevBaseEscPrt.h"
#include "DevBaseTsplTscPrt.h"
#include "DevNewPrt.h"
#include "FakeLinkLibrary.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

TEST(PortObjects, PortTypeCodesCompareTheWholeTextWithCase)
{
    // Only an exact, upper-case match gives a nonzero code. Lower case, a trailing space, the
    // empty string and a numbered name like "COM1" all give 0.
    const std::pair<QString, int> cases[] = {{"USB", 1}, {"COM", 2}, {"LPT", 3}, {"NET", 4},
                                             {"usb", 0}, {"NET ", 0}, {"", 0}, {"COM1", 0}};
    for (const auto &[text, code] : cases)
        EXPECT_EQ(TDevNewPrt::GetPortTypeCode(text), code) << text.toStdString();
}

TEST(PortObjects, SetProtocolMakesThePortObjectOfTheProtocolType)
{
    TDevNewPrt printer;
    // No port object exists until SetProtocol has run.
    EXPECT_EQ(printer.PortObject(), nullptr);
    // Protocols 1, 2, 4, 5 and 7 all make the TSPL object, 0 makes the ESC object and 3 the CPCL
    // object. Each call replaces the object the last call made.
    for (int protocol : {1, 2, 4, 5, 7}) {
        printer.SetProtocol(protocol);
        EXPECT_NE(dynamic_cast<TDevBaseTsplTscPrt *>(printer.PortObject()), nullptr) << protocol;
    }
    printer.SetProtocol(0);
    EXPECT_NE(dynamic_cast<TDevBaseEscPrt *>(printer.PortObject()), nullptr);
    printer.SetProtocol(3);
    EXPECT_NE(dynamic_cast<TDevBaseCpclPrt *>(printer.PortObject()), nullptr);
    EXPECT_EQ(printer.PortObject()->CommandSetKeyId, 312);
    // The same -6 is the code OpenPortShowError reports further down, when the TSPL object has no
    // handle yet.
    EXPECT_EQ(printer.PortObject()->NoPrinterCode, -6);
}

TEST(PortObjects, OpenPortOpensOnceAndClosePortClosesOnce)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    TDevNewPrt printer;
    printer.SetProtocol(1);
    // The handle is set by hand, so OpenPort reaches the fake library without a PrinterCreate
    // call.
    printer.PortObject()->SetHandle(42);
    printer.PortString = "NET,127.0.0.9";
    QString message = "old";
    // Success returns 1 and clears the message passed in, here "old", to empty.
    EXPECT_EQ(printer.OpenPort(false, message), 1);
    EXPECT_TRUE(message.isEmpty());
    // A second open while OpenState is -1 makes no library call, so Calls() holds a single
    // PortOpen.
    EXPECT_EQ(printer.OpenPort(false, message), 1);
    EXPECT_EQ(printer.OpenState, -1);
    // The second close finds OpenState already 0 and makes no second PortClose.
    printer.ClosePort();
    printer.ClosePort();
    EXPECT_EQ(printer.OpenState, 0);
    EXPECT_EQ(tspl.Calls(), QStringList({"PortOpen(42,NET,127.0.0.9)", "PortClose(42)"}));
}

TEST(PortObjects, OnlyTheTsplPortObjectRetriesOnFive)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    FakeLinkLibrary esc(LinkLanguage::Esc);
    TDevBaseTsplTscPrt tsplPort;
    tsplPort.SetHandle(5);
    // The queued 5 answers the first PortOpen. The TSPL object then closes and opens once more,
    // and that unqueued call returns the fake's 0.
    tspl.QueueResult("PortOpen", 5);
    EXPECT_EQ(tsplPort.Open("USB"), 0);
    EXPECT_EQ(tspl.Calls(), QStringList({"PortOpen(5,USB)", "PortClose(5)", "PortOpen(5,USB)"}));

    TDevBaseEscPrt escPort;
    escPort.SetHandle(6);
    // The ESC object returns the 5 unchanged after one call, with no retry.
    esc.QueueResult("PortOpen", 5);
    EXPECT_EQ(escPort.Open("USB"), 5);
    EXPECT_EQ(esc.Calls(), QStringList({"PortOpen(6,USB)"}));
}

TEST(PortObjects, AFailedOpenShowsTheOpenPortTextWithTheCodeAndItsMeaning)
{
    TempProgramFolder folder;
    // The ini gives the texts for language 1033. CreateConstLangV and InitAppPaths load it, and
    // UiLcid picks that section.
    folder.WriteFile("files/UtilityForLabelLanguage.ini",
                     "[LanguageCollect]\r\nList=1033\r\nDefaultLanguageID=1033\r\n"
                     "[1033]\r\n_Err_OpenPort=Open port failed\r\n_MSG_Title_Error=Error\r\n"
                     "_LinkResult_NoPrinterObject=No printer object.\r\n"
                     "_LinkResult_PermissionDenied=Join the group 'dialout'.\r\n");
    CreateConstLangV({"program", "-EN"});
    InitAppPaths();
    AppPaths.UiLcid = "1033";
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    TDevNewPrt printer;
    printer.SetProtocol(1); // no handle yet: -6 without a library call
    ScriptedBoxResponder boxes;
    // The responder records each message box and answers OK, so no dialog waits for a user.
    boxes.AnswerOk();
    // A failed open returns 0 and shows one error box whose text is
    // "<_Err_OpenPort>:<code>\n<meaning of the code>".
    EXPECT_EQ(printer.OpenPortShowError(), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes()[0].title, "Error");
    EXPECT_EQ(boxes.Boxes()[0].text, "Open port failed:-6\nNo printer object.");
    EXPECT_TRUE(tspl.Calls().isEmpty());

    printer.PortObject()->SetHandle(9);
    // Here 5 triggers the TSPL retry and the retry gets 4. So LastOpenResult is 4, and the message
    // carries the permission text that mentions dialout.
    tspl.QueueResult("PortOpen", 5);
    tspl.QueueResult("PortOpen", 4);
    QString message;
    // With false no box is shown; the text comes back in message instead.
    EXPECT_EQ(printer.OpenPort(false, message), 0);
    EXPECT_EQ(printer.LastOpenResult, 4);
    EXPECT_TRUE(message.startsWith("Open port failed:4\n"));
    EXPECT_TRUE(message.contains("dialout"));
    FreeConstLangV();
}

TEST(PortObjects, DoCommandSendsOneFrameAndDrainInputReadsUntilNothingComes)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    TDevNewPrt printer;
    printer.SetProtocol(1);
    printer.PortObject()->SetHandle(3);
    // DoCommand(false, ...) writes one frame without opening the port. The fake logs its length,
    // 23 bytes, in WriteData(3,23).
    EXPECT_EQ(printer.DoCommand(false, "\"wifi_scan\""), 0);
    EXPECT_EQ(tspl.Written(), QByteArray("\x1B\x1C& V1 do \"wifi_scan\"\r\n"));
    EXPECT_EQ(tspl.Calls(), QStringList({"WriteData(3,23)"}));

    // Any nonzero WriteData result makes WriteDoCommand return -1.
    tspl.QueueResult("WriteData", 8);
    EXPECT_EQ(printer.WriteDoCommand("\"dfu\""), -1);

    // Two reads bring data and a third brings nothing, which ends DrainInput, so ReadData is
    // called three times.
    tspl.QueueRead("a");
    tspl.QueueRead("b");
    printer.DrainInput();
    EXPECT_EQ(tspl.CallCount("ReadData"), 3);

    // With true, the write is wrapped in PortOpen and PortClose. PortString was never set here, so
    // the open uses USB.
    printer.DoCommand(true, "\"reset_printer\"");
    EXPECT_EQ(tspl.Calls().mid(tspl.Calls().size() - 3),
              QStringList({"PortOpen(3,USB)", "WriteData(3,27)", "PortClose(3)"}));
}
