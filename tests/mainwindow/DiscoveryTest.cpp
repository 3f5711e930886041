/*
 * Tests printer discovery: parsing of a reply datagram, the settings read from the Discovery
 * section of Option.ini and the choice of local address. It also runs the scan against an emulated
 * responder or flooder on loopback, and drives the discovery dialog. LoopbackDiscovery gives a
 * program folder with the shipped files and a responder on a free loopback port. It writes the
 * scan's target, port and a 150 ms receive time-out to Option.ini, and each test changes further
 * settings through Set before scanning. TestClock shortens the program's own pauses while socket
 * receives still wait for real, so elapsed time is checked with QElapsedTimer.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "CodePage.h"
#include "DiscoveryDialog.h"
#include "DiscoveryFlooder.h"
#include "DiscoveryResponder.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "NetworkDiscovery.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"
#include "TestClock.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <gtest/gtest.h>

using emulator::DiscoveryResponder;

namespace {
// A responder on loopback, and the scan's target pointed at it: no test ever
// sends to a broadcast address.
struct LoopbackDiscovery {
    LoopbackDiscovery()
    {
        folder.CopyShippedFiles(); // before the settings: it brings its own Option.ini
        // 1033 is the section of the language file the dialog tests read their expected texts
        // from.
        AppPaths.UiLcid = "1033";
        InitAppPaths();
        // Port 0 lets the system choose a free port; the port actually bound comes back, and a
        // value not above 0 means the listen failed.
        port = responder.Listen("127.0.0.1", 0);
        EXPECT_GT(port, 0);
        Set("TargetAddress", "127.0.0.1");
        Set("Port", QString::number(port));
        // Keeps silent scans short: each empty receive waits 150 ms.
        Set("ReceiveTimeoutMs", "150");
    }
    void Set(const QString &key, const QString &value) const
    {
        WriteIniValue(folder.FilesDir() + "Option.ini", "Discovery", key, value);
    }

    TempProgramFolder folder;
    DiscoveryResponder responder;
    int port = -1;
};

QList<DiscoveryReply> scan(DiscoveryScanResult *result = nullptr)
{
    // Runs one scan with the settings as now written and collects each accepted reply in the order
    // it is handed over. The outcome is copied out only when a result is asked for.
    QList<DiscoveryReply> replies;
    const DiscoveryScanResult outcome =
        RunDiscoveryScan(ReadDiscoverySettings(), [&](const DiscoveryReply &reply) { replies.append(reply); });
    if (result != nullptr)
        *result = outcome;
    return replies;
}
} // namespace

TEST(DiscoveryReply, AcceptsOnlyAUnicastAddressLine)
{
    // Reply names are read through the ANSI code page, so 1252 is set for the \xE9 byte of the
    // Café row to come out as é.
    SetAnsiCodePage(1252);
    // Accepted rows show the address on the first line, trimmed, and the name on the next, with CR
    // LF or bare LF, and a name may be absent. Rejected rows have an empty or non-address first
    // line, an octet above 255, three octets, a leading zero, a 0.x address, multicast, broadcast
    // or trailing text.
    const struct {
        QByteArray datagram;
        bool accepted;
        const char *ip;
        QString name;
    } cases[] = {
        {DiscoveryResponder::PrinterReply("192.168.1.20", "Front desk").c_str(), true, "192.168.1.20", "Front desk"},
        {" 10.0.0.5 \r\nStore\r\n", true, "10.0.0.5", "Store"},
        {"10.0.0.6", true, "10.0.0.6", ""},
        {"10.0.0.7\nBare LF\n", true, "10.0.0.7", "Bare LF"},
        {"10.0.0.8\r\n<b>Bold</b>\r\n", true, "10.0.0.8", "<b>Bold</b>"},
        {"10.0.0.9\r\nCaf\xE9\r\n", true, "10.0.0.9", QString::fromUtf8("Café")},
        {"", false, "", ""},
        {"\r\nName\r\n", false, "", ""},
        {"printer\r\n10.0.0.1\r\n", false, "", ""},
        {"999.1.1.1\r\nX\r\n", false, "", ""},
        {"10.0.0\r\nX\r\n", false, "", ""},
        {"010.0.0.1\r\nX\r\n", false, "", ""},
        {"0.1.2.3\r\nX\r\n", false, "", ""},
        {"224.0.0.1\r\nX\r\n", false, "", ""},
        {"255.255.255.255\r\nX\r\n", false, "", ""},
        {"10.0.0.1 extra\r\nX\r\n", false, "", ""},
    };
    for (const auto &row : cases) {
        const std::optional<DiscoveryReply> reply = ParseDiscoveryReply(row.datagram);
        // Stops at the first row that goes the wrong way, printing its datagram.
        ASSERT_EQ(reply.has_value(), row.accepted) << row.datagram.toStdString();
        if (reply) {
            EXPECT_EQ(reply->Ip, row.ip);
            EXPECT_EQ(reply->Name, row.name);
        }
    }
}

TEST(DiscoverySettings, DefaultsAndOverridesFromTheOptionsFile)
{
    TempProgramFolder folder;
    const DiscoverySettings defaults = ReadDiscoverySettings();
    // Whatever interfaces the machine has, the default local address is one of its own IPv4
    // addresses.
    EXPECT_TRUE(QNetworkInterface::allAddresses().contains(defaults.LocalAddress)) // an address of this machine
        << defaults.LocalAddress.toString().toStdString();
    EXPECT_EQ(defaults.LocalAddress.protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_EQ(defaults.TargetAddress, QHostAddress("255.255.255.255"));
    EXPECT_EQ(defaults.Port, 3289);
    EXPECT_EQ(defaults.ReceiveTimeoutMs, 1000);
    EXPECT_EQ(defaults.EmptyReceives, 3);
    EXPECT_EQ(DiscoveryRequest(), QByteArray("getval \"printer_message\""));
    // The request is exactly these 24 bytes, with no terminating zero or line end.
    EXPECT_EQ(DiscoveryRequest().size(), 24);

    const QString option = folder.FilesDir() + "Option.ini";
    WriteIniValue(option, "Discovery", "LocalAddress", "127.0.0.8");
    WriteIniValue(option, "Discovery", "TargetAddress", "127.0.0.9");
    WriteIniValue(option, "Discovery", "Port", "4000");
    WriteIniValue(option, "Discovery", "EmptyReceives", "5");
    // A negative time-out and a non-number row limit are not taken, and both fall back to their
    // defaults of 1000.
    WriteIniValue(option, "Discovery", "ReceiveTimeoutMs", "-4");
    WriteIniValue(option, "Discovery", "MaxRows", "many");
    const DiscoverySettings changed = ReadDiscoverySettings();
    EXPECT_EQ(changed.LocalAddress, QHostAddress("127.0.0.8"));
    EXPECT_EQ(changed.TargetAddress, QHostAddress("127.0.0.9"));
    EXPECT_EQ(changed.Port, 4000);
    EXPECT_EQ(changed.EmptyReceives, 5);
    EXPECT_EQ(changed.ReceiveTimeoutMs, 1000);
    EXPECT_EQ(changed.MaxRows, 1000);

    // An IPv6 local address, a host name and a port above 65535 are each refused, and each setting
    // returns to its default.
    WriteIniValue(option, "Discovery", "LocalAddress", "::1");
    WriteIniValue(option, "Discovery", "TargetAddress", "printers.example");
    WriteIniValue(option, "Discovery", "Port", "70000");
    EXPECT_EQ(ReadDiscoverySettings().LocalAddress, defaults.LocalAddress);
    EXPECT_EQ(ReadDiscoverySettings().TargetAddress, QHostAddress("255.255.255.255"));
    EXPECT_EQ(ReadDiscoverySettings().Port, 3289);
}

// The scan binds to the first IPv4 address of the first interface that is
// up, running and not loopback; bound to loopback it would reach no printer.
TEST(DiscoverySettings, TheCurrentAddressIsTheFirstUpAndRunningInterfacesOwn)
{
    using F = QNetworkInterface::InterfaceFlag;
    const QNetworkInterface::InterfaceFlags live = F::IsUp | F::IsRunning;
    const InterfaceAddresses loopback{"lo", live | F::IsLoopBack, {QHostAddress("127.0.0.1"), QHostAddress("::1")}};
    const InterfaceAddresses eth0{"eth0", live | F::CanBroadcast,
                                  {QHostAddress("fe80::1"), QHostAddress("192.0.2.10")}};
    const InterfaceAddresses down{"eth1", F::IsRunning, {QHostAddress("198.51.100.7")}};
    const InterfaceAddresses notRunning{"eth2", F::IsUp, {QHostAddress("198.51.100.8")}};
    const InterfaceAddresses onlyIpv6{"eth3", live, {QHostAddress("2001:db8::5")}};
    const struct {
        const char *what;
        QList<InterfaceAddresses> interfaces;
        QHostAddress chosen;
    } cases[] = {
        {"loopback first, then an up and running interface", {loopback, eth0}, QHostAddress("192.0.2.10")},
        {"an interface that is down is passed over", {down, loopback, eth0}, QHostAddress("192.0.2.10")},
        {"one that is not running too", {notRunning, eth0}, QHostAddress("192.0.2.10")},
        {"one without an IPv4 address too", {onlyIpv6, eth0}, QHostAddress("192.0.2.10")},
        {"none left", {loopback, down, notRunning, onlyIpv6}, QHostAddress("127.0.0.1")},
        {"no interface at all", {}, QHostAddress("127.0.0.1")},
    };
    // Each case lists interfaces in the order they are met; with none usable the choice falls back
    // to 127.0.0.1.
    for (const auto &c : cases)
        EXPECT_EQ(CurrentIpAddress(c.interfaces), c.chosen) << c.what;
}

TEST(DiscoveryScan, TwoRepliesAndABadOneGiveTwoRowsInArrivalOrder)
{
    LoopbackDiscovery discovery;
    TestClock clock;
    // The middle reply has no address line, so it is counted as rejected and gives no row.
    discovery.responder.SetReplies({DiscoveryResponder::PrinterReply("192.168.5.11", "Shipping"),
                                    "no address here\r\nBad\r\n",
                                    DiscoveryResponder::PrinterReply("192.168.5.12", "Returns")});
    DiscoveryScanResult result;
    const QList<DiscoveryReply> replies = scan(&result);

    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Accepted, 2);
    EXPECT_EQ(result.Rejected, 1);
    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ(replies[0].Ip, "192.168.5.11");
    EXPECT_EQ(replies[0].Name, "Shipping");
    EXPECT_EQ(replies[1].Ip, "192.168.5.12");
    EXPECT_EQ(replies[1].Name, "Returns");
    // One request, exactly the 24 bytes; a 10 ms pause per reply taken.
    EXPECT_EQ(discovery.responder.Received(), std::vector<std::string>{DiscoveryResponder::Request});
    // The pauses keep handling events; none blocks the thread.
    EXPECT_TRUE(clock.Sleeps().isEmpty());
    int paused = 0;
    // The pauses are summed because the test does not fix how many pumps they take.
    for (int ms : clock.Pumps())
        paused += ms;
    EXPECT_GE(paused, 20);
}

TEST(DiscoveryScan, SilenceEndsAfterTheEmptyReceiveLimit)
{
    LoopbackDiscovery discovery;
    // With two empty receives of 150 ms each, the scan ends after about 300 ms of silence.
    discovery.Set("EmptyReceives", "2");
    discovery.responder.SetSilent(true);
    bool handledEvents = false; // while the receives wait, events are handled
    // This 20 ms single shot can only fire if the scan's waits run the event loop.
    QTimer::singleShot(20, [&] { handledEvents = true; });
    // No TestClock in this test, so the waits are real and can be measured.
    QElapsedTimer elapsed;
    elapsed.start();
    DiscoveryScanResult result;
    EXPECT_TRUE(scan(&result).isEmpty());
    EXPECT_TRUE(handledEvents);
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Accepted, 0);
    // 2 * 150 - 20 = 280 ms, which allows 20 ms less than the two full time-outs.
    EXPECT_GE(elapsed.elapsed(), 2 * 150 - 20); // two whole receive time-outs were waited out
    // The silent responder still received the request.
    EXPECT_TRUE(discovery.responder.WaitForReceived(1, 1000));
}

TEST(DiscoveryScan, IsBoundedInRowsAndInTime)
{
    LoopbackDiscovery discovery;
    TestClock clock;
    std::vector<std::string> many;
    for (int i = 1; i <= 6; ++i)
        many.push_back(DiscoveryResponder::PrinterReply("10.1.1." + std::to_string(i), "P" + std::to_string(i)));
    discovery.responder.SetReplies(many);
    // MaxRows 4 keeps the first four replies in arrival order, so the last row is 10.1.1.4.
    discovery.Set("MaxRows", "4");
    const QList<DiscoveryReply> bounded = scan();
    ASSERT_EQ(bounded.size(), 4);
    EXPECT_EQ(bounded.last().Ip, "10.1.1.4");

    // A printer that keeps answering cannot hold the scan beyond its time.
    discovery.Set("MaxRows", "1000");
    discovery.Set("ReceiveTimeoutMs", "5000");
    discovery.Set("MaxScanMs", "300");
    // A silent responder and a 5000 ms receive time-out leave only MaxScanMs 300 to end the scan
    // before 5000 ms.
    discovery.responder.SetSilent(true);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(scan().isEmpty());
    // Under 5000 ms shows the scan ended before even one receive time-out ran out.
    EXPECT_LT(elapsed.elapsed(), 5000);
}

TEST(DiscoveryScan, RepliesThatNeverStopCannotHoldTheScanBeyondItsTime)
{
    TempProgramFolder folder;
    folder.CopyShippedFiles();
    InitAppPaths();
    // No TestClock here: the time bound is checked in real time.
    emulator::DiscoveryFlooder flooder;
    const int port = flooder.Listen("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    const QString option = folder.FilesDir() + "Option.ini";
    WriteIniValue(option, "Discovery", "TargetAddress", "127.0.0.1");
    WriteIniValue(option, "Discovery", "Port", QString::number(port));
    // A row limit so high that only MaxScanMs 400 can stop the scan.
    WriteIniValue(option, "Discovery", "MaxRows", "100000");
    WriteIniValue(option, "Discovery", "MaxScanMs", "400");

    QElapsedTimer elapsed;
    elapsed.start();
    DiscoveryScanResult result;
    scan(&result);
    const qint64 took = elapsed.elapsed();
    EXPECT_TRUE(result.Ok);
    EXPECT_GT(result.Accepted, 0);
    // The flood went on after the scan: the time bound ended it. The margin
    // is for a loaded machine; an unbounded scan runs until the flood stops.
    const long sentAtEnd = flooder.Sent();
    QElapsedTimer after;
    after.start();
    // Polls every 5 ms, for up to 2 s, for at least one more datagram sent after the scan ended.
    while (flooder.Sent() == sentAtEnd && after.elapsed() < 2000)
        QThread::msleep(5);
    EXPECT_GT(flooder.Sent(), sentAtEnd);
    EXPECT_LT(took, 4000);
}

TEST(DiscoveryDialog, TheWindowKeepsHandlingEventsAndCannotScanTwiceOrCloseDuringAScan)
{
    LoopbackDiscovery discovery;
    TestClock clock; // shortens the final wait only; the receives wait for real
    discovery.Set("EmptyReceives", "2");
    discovery.responder.SetSilent(true);
    TForm13 dialog;
    dialog.show();

    struct DuringScan {
        bool ran = false;
        bool scanEnabled = true;
        bool closeEnabled = true;
        bool visibleAfterClosing = false;
    } during;
    // Runs from inside the scan's event handling, 50 ms in, while the first of the two 150 ms
    // receives is still waiting.
    QTimer::singleShot(50, &dialog, [&] {
        during.ran = true;
        during.scanEnabled = dialog.btnFW->isEnabled();
        during.closeEnabled = dialog.btnClose->isEnabled();
        dialog.btnFWClick(); // a second scan is not started
        dialog.reject();     // Escape
        dialog.close();      // the window's close button
        during.visibleAfterClosing = dialog.isVisible();
    });
    // Returns only when the scan has ended, so the checks below see the state after it.
    dialog.btnFWClick();

    EXPECT_TRUE(during.ran);
    EXPECT_FALSE(during.scanEnabled);
    EXPECT_FALSE(during.closeEnabled);
    EXPECT_TRUE(during.visibleAfterClosing);
    // One request only: the click made during the scan sent nothing.
    EXPECT_EQ(discovery.responder.Received().size(), 1u);
    EXPECT_TRUE(dialog.btnFW->isEnabled());
    EXPECT_TRUE(dialog.btnClose->isEnabled());
    // Neither the reject nor the close made during the scan took effect.
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DiscoveryDialog, ScanListsPrintersAsPlainTextAndTheChoiceMovesTheMarker)
{
    LoopbackDiscovery discovery;
    TestClock clock;
    discovery.responder.SetReplies({DiscoveryResponder::PrinterReply("192.168.7.1", "<i>Dock</i>"),
                                    DiscoveryResponder::PrinterReply("192.168.7.2", "Office")});
    // Preset so the checks below show that the dialog replaces it.
    ChosenIp = "stale";

    TForm13 dialog;
    EXPECT_EQ(dialog.windowTitle(), ReadIniString(discovery.folder.FilesDir() + "UtilityForLabelLanguage.ini", "1033",
                                                  "FormDLFile_btnIPMessage"));
    EXPECT_FALSE(dialog.btnFW->text().isEmpty());
    EXPECT_FALSE(dialog.btnOpen->text().isEmpty());
    EXPECT_FALSE(dialog.btnClose->text().isEmpty());
    // Column 0 holds the choice marker, column 1 the name and column 2 the address.
    EXPECT_FALSE(dialog.lvPortList->headerItem()->text(1).isEmpty());
    EXPECT_EQ(dialog.lvPortList->headerItem()->text(2), "IP");

    dialog.show();
    QTest::mouseClick(dialog.btnFW, Qt::LeftButton);
    EXPECT_TRUE(dialog.btnFW->isEnabled());
    int pumped = 0; // the final wait keeps the window alive
    for (int ms : clock.Pumps())
        pumped += ms;
    EXPECT_GE(pumped, 500);
    QTreeWidget *list = dialog.lvPortList;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The name is shown as received, tags and all, not as rich text.
    EXPECT_EQ(list->topLevelItem(0)->text(1), "<i>Dock</i>");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "192.168.7.1");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "192.168.7.2");

    auto clickRow = [&](int row) {
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        // Clicks the centre of the row's rectangle in the list's viewport, as a user's click would
        // land.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    clickRow(1);
    EXPECT_EQ(ChosenIp, "192.168.7.2");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "[-]");
    clickRow(0);
    EXPECT_EQ(ChosenIp, "192.168.7.1");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "[-]");
    // Only the chosen row carries the [-] marker; choosing another row clears it from the one
    // before.
    EXPECT_EQ(list->topLevelItem(1)->text(0), "");

    // A second scan starts from an empty list.
    QTest::mouseClick(dialog.btnFW, Qt::LeftButton);
    // Two rows, not four: the list was emptied before the second scan filled it.
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(discovery.responder.Received().size(), 2u);

    QTest::mouseClick(dialog.btnOpen, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Open accepts the dialog and keeps the first row's address, the last one chosen.
    EXPECT_EQ(ChosenIp, "192.168.7.1");
}

TEST(DiscoveryDialog, CloseAfterAChoiceLeavesNoAddress)
{
    LoopbackDiscovery discovery;
    TestClock clock;
    discovery.responder.SetReplies({DiscoveryResponder::PrinterReply("192.168.8.1", "Lab")});
    TForm13 dialog;
    dialog.show();
    dialog.btnFWClick();
    dialog.lvPortList->setCurrentItem(dialog.lvPortList->topLevelItem(0));
    // setCurrentItem does not send a click, so the handler is called directly.
    dialog.lvPortListClick();
    EXPECT_EQ(ChosenIp, "192.168.8.1");
    QTest::mouseClick(dialog.btnClose, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Close rejects the dialog and clears the address chosen before.
    EXPECT_TRUE(ChosenIp.isEmpty());
}

TEST(DiscoveryDialog, ASocketThatCannotBeBoundIsReportedAndTheNextScanCanRun)
{
    LoopbackDiscovery discovery;
    TestClock clock;
    // The error box's title is checked against the language file, so the common texts are loaded
    // first.
    LoadCommonTexts();
    discovery.responder.SetReplies({DiscoveryResponder::PrinterReply("192.168.9.1", "Dock")});
    // An address of a documentation range that this machine does not have:
    // the bind fails before anything is sent.
    const QHostAddress notHere("203.0.113.9");
    ASSERT_FALSE(QNetworkInterface::allAddresses().contains(notHere));
    discovery.Set("LocalAddress", notHere.toString());
    ScriptedBoxResponder boxes;
    // One OK is queued for the single error box; a second box fails the test, and an answer left
    // unused fails it when the responder is destroyed.
    boxes.AnswerOk();
    TForm13 dialog;
    dialog.show();

    QTest::mouseClick(dialog.btnFW, Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes()[0].title,
              ReadIniString(discovery.folder.FilesDir() + "UtilityForLabelLanguage.ini", "1033", "_MSG_Title_Error"));
    EXPECT_EQ(boxes.Boxes()[0].text, "The address is not available");
    EXPECT_EQ(dialog.lvPortList->topLevelItemCount(), 0);
    // Nothing reached the responder within 200 ms: the failed bind ended the scan before sending.
    EXPECT_FALSE(discovery.responder.WaitForReceived(1, 200));
    // After the failure every button is enabled again.
    for (QPushButton *button : {dialog.btnFW, dialog.btnOpen, dialog.btnClose})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();

    // On an address of this machine the next scan runs.
    discovery.Set("LocalAddress", "127.0.0.1");
    QTest::mouseClick(dialog.btnFW, Qt::LeftButton);
    // Still one box: the second scan reported nothing.
    EXPECT_EQ(boxes.Boxes().size(), 1);
    ASSERT_EQ(dialog.lvPortList->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lvPortList->topLevelItem(0)->text(2), "192.168.9.1");
}
