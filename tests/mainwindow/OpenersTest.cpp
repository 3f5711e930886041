/*
 * Tests that the main window's function handlers run a pre-check before touching the printer, read
 * the protocol type with the port opened only around the query, and open their dialogs. Each test
 * makes a SelectedPrinter and passes its Hooks() to the handler functions. ScriptedBoxResponder
 * queues answers for message boxes and records them, and RecordingDialogFactory records the dialog
 * classes opened. SetUsbEnumeration swaps in a local device list, which each test resets to
 * nullptr when it is done. CurrentPrinter is global state that the handlers set and the tests
 * inspect.
 */
#include "DialogOpeners.h"
#include "FakeLinkLibrary.h"
#include "MainFunctions.h"
#include "MainWindowModelLists.h"
#include "ModelCatalogue.h"
#include "RecordingDialogFactory.h"
#include "ScriptedBoxResponder.h"
#include "SelectedPrinter.h"
#include "UsbEnumeration.h"

#include "LinkResultTexts.h"

#include <gtest/gtest.h>

namespace {
// Builds a device from the identity text by reading the four characters at offsets 4 and 13 as
// hexadecimal vendor and product ids; toUShort gives 0 if the digits fail to parse, and the
// remaining fields are fixed.
UsbDeviceInfo device(UsbIdentity identity)
{
    const QString text = UsbIdentityText(identity);
    return {text.mid(4, 4).toUShort(nullptr, 16), text.mid(13, 4).toUShort(nullptr, 16), true, 1, 2};
}
} // namespace

TEST(PreCheck, AModelReadFromItsOwnUsbPrinterIsRefusedWhileNoneIsConnected)
{
    SelectedPrinter link;
    UsbDeviceList usb;
    SetUsbEnumeration(&usb);
    const QString pexo = CatalogueName(CatalogueModel::Pexo_3);

    // With the enumeration still empty, no connected device matches the selected model, so the
    // pre-check refuses.
    link.Select(pexo);
    PreCheckResult check = link.Hooks().PreCheck();
    EXPECT_FALSE(check.Ok);
    EXPECT_EQ(check.Reason, "The USB identity does not match this printer.");

    // Once device D is listed the check passes and sets the current model to the one read from
    // that identity, replacing the Pexo_3 that was selected.
    usb.List = {device(UsbIdentity::D)};
    check = link.Hooks().PreCheck();
    EXPECT_TRUE(check.Ok) << check.Reason.toStdString();
    EXPECT_EQ(CurrentPrinter.CurrentModel, CatalogueName(CatalogueModel::Orvy_Mowk2Q));
    // The list is a local variable, so the enumeration is cleared before it goes out of scope and
    // later tests cannot reach it.
    SetUsbEnumeration(nullptr);
}

namespace {
// Prefixes the recorded text with its kind, so a single string comparison checks both; any kind
// other than Error or Information gives "other:".
QString boxText(const RecordedBox &box)
{
    return (box.kind == BoxKind::Error ? "error:" : box.kind == BoxKind::Information ? "info:" : "other:") + box.text;
}

QStringList boxTexts(const ScriptedBoxResponder &boxes)
{
    QStringList texts;
    for (const RecordedBox &box : boxes.Boxes())
        texts << boxText(box);
    return texts;
}
} // namespace

TEST(PreCheck, ARefusedFunctionShowsTheReasonAndTouchesNoPort)
{
    SelectedPrinter link;
    UsbDeviceList usb;
    SetUsbEnumeration(&usb);
    ScriptedBoxResponder boxes;
    RecordingDialogFactory dialogs;
    link.Select(CatalogueName(CatalogueModel::Pexo_3));
    // Queues one OK answer for each of the three refused handlers below.
    boxes.AnswerOk(3);
    MouseClick(FunctionButton::btnPrintConfigInfo, link.Hooks());
    OpenParameterSettings(link.Hooks());
    OpenRfidSettings(link.Hooks());
    // Each handler shows the refusal reason once as an information box and goes no further.
    EXPECT_EQ(boxTexts(boxes), QStringList(3, "info:The USB identity does not match this printer."));
    EXPECT_TRUE(dialogs.Opened.isEmpty());
    // No connection arrives within 200 ms, so none of the three handlers opened the port.
    EXPECT_FALSE(link.printer.WaitForConnections(1, 200));
    SetUsbEnumeration(nullptr);
}

TEST(PreCheck, ShownNamesOfTheEightModelListAreNeverChecked)
{
    SelectedPrinter link;
    const QString pexo = CatalogueName(CatalogueModel::Pexo_3);
    // section(',', 1, 1) is the text between the first and second comma.
    const QString eight = QString::fromUtf8(MainWindowModelLists.NoCommandTestModels).section(',', 1, 1);
    // A printer shown under a name of the list whose base model would be checked.
    auto select = [&](const QString &shown) {
        link.Select(pexo);
        CurrentPrinter.CurrentDisplayName = shown;
    };
    // The base model stays Pexo_3 in both calls. Under its own name the check runs and refuses,
    // while under the list's name it is skipped and passes.
    EXPECT_FALSE(CheckBeforeFunction([&] { select(pexo); }).Ok);
    EXPECT_TRUE(CheckBeforeFunction([&] { select(eight); }).Ok);
}

TEST(ProtocolRead, OpensThePortAroundTheQuery)
{
    SelectedPrinter link;
    link.printer.WithState([](emulator::EmulatorState &state) { state.protocolByte = 0; });
    link.Select("Model-L101"); // a model with two protocols: the printer is asked
    ReadProtocolTypeClick(link.Hooks());
    EXPECT_EQ(link.ReceivedAfter(3), "\x1B\x1B\x08");
    // The emulator's protocol byte, set to 0 above, becomes the current protocol type.
    EXPECT_EQ(CurrentPrinter.CurrentProtocolType, 0);
    EXPECT_EQ(link.protocolTexts, QStringList({"TSPL,ProtocolType(03_01)", "ESC,ProtocolType(03_02)"}));
    // After the query every connection is closed again, so the port was opened only around it.
    EXPECT_TRUE(AllConnectionsClosed(link.printer));
}

TEST(ProtocolRead, AFailedOpenIsReportedAndTheTypeStaysTspl)
{
    SelectedPrinter link;
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    link.printer.RefuseConnections(true);
    link.Select("Model-L101");
    ReadProtocolTypeClick(link.Hooks());
    EXPECT_EQ(boxTexts(boxes), QStringList{"error:Could not open the port:3\n" + LinkResultText(3)});
    // When the port cannot be opened the type stays at 1, and only the TSPL entry is offered.
    EXPECT_EQ(CurrentPrinter.CurrentProtocolType, 1);
    EXPECT_EQ(link.protocolTexts, QStringList{"TSPL,ProtocolType(03_01)"});
}

TEST(DialogOpeners, EachButtonOpensItsDialog)
{
    SelectedPrinter link;
    RecordingDialogFactory dialogs;
    link.Select("Unlisted");
    OpenRfidSettings(link.Hooks());
    OpenAdvancedSettings(link.Hooks());
    OpenPrinterStatus(link.Hooks());
    OpenScanTest(link.Hooks());
    EXPECT_EQ(dialogs.OpenedClasses(),
              QStringList({"TfrmRfidSet", "TfrmAdvancedSettings", "T_frmPrinterStatus", "T_frmScanTest"}));
    // The scan test gets the port open.
    EXPECT_TRUE(link.printer.WaitForConnections(1, 3000));
    // The last connection is still open after the handler returns, because the scan test is given
    // an open port.
    EXPECT_EQ(link.printer.Connections().back().open, true);
}

TEST(DialogOpeners, TheScanTestNeedsAnOpenPort)
{
    SelectedPrinter link;
    ScriptedBoxResponder boxes;
    RecordingDialogFactory dialogs;
    boxes.AnswerOk();
    link.printer.RefuseConnections(true);
    link.Select("Unlisted");
    OpenScanTest(link.Hooks());
    EXPECT_TRUE(dialogs.Opened.isEmpty());
    EXPECT_EQ(boxTexts(boxes), QStringList{"error:Could not open the port:3\n" + LinkResultText(3)});
}

TEST(DialogOpeners, TheConsoleIsFollowedByAPrinterObjectForThePrinter)
{
    // ConsoleModelName maps a name from a console list to its family name, and leaves an unlisted
    // name such as Dov3 unchanged.
    const QString first = QString::fromUtf8(MainWindowModelLists.ConsoleJolm1Names).section(',', 1, 1);
    EXPECT_EQ(ConsoleModelName(first), "Jolm1");
    EXPECT_EQ(ConsoleModelName(QString::fromUtf8(MainWindowModelLists.ConsoleJolm3Name).section(',', 1, 1)), "Jolm3");
    // Section 9 is the ninth name of the Ral2 list, which shows that names further down the list
    // map as well.
    EXPECT_EQ(ConsoleModelName(QString::fromUtf8(MainWindowModelLists.ConsoleRal2Names).section(',', 9, 9)), "Ral2");
    EXPECT_EQ(ConsoleModelName(QString::fromUtf8(MainWindowModelLists.ConsoleMib5Name).section(',', 1, 1)), "Mib5");
    EXPECT_EQ(ConsoleModelName("Dov3"), "Dov3");

    SelectedPrinter link;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    ScriptedBoxResponder boxes;
    RecordingDialogFactory dialogs;
    link.Select("Unlisted");
    auto hooks = link.Hooks();
    // The replaced pre-check sets the command library's model name to the first Jolm1 console
    // name, so the object created after the console has to be mapped from that name.
    hooks.PreCheck = [&] {
        link.Select("Unlisted");
        CurrentPrinter.SdkModelName = first; // as the command library would name it
        return PreCheckResult{};
    };
    // When the console dialog runs, it queues result 3 for the next PrinterCreator call, so the
    // printer object made after the console closes fails.
    dialogs.Action = [&](DialogId) {
        tspl.QueueResult("PrinterCreator", 3); // the console's own object fails after it
        return 0;
    };
    boxes.AnswerOk();
    OpenCommandConsole(hooks);
    EXPECT_EQ(dialogs.OpenedClasses(), QStringList{"T_frmCommandTest"});
    // The last PrinterCreator call was given Jolm1, the console model name mapped from the SDK
    // name.
    EXPECT_EQ(tspl.Calls().filter("PrinterCreator").last(), "PrinterCreator(Jolm1)");
    EXPECT_EQ(boxTexts(boxes), QStringList{"error:Could not create the printer object:3\n" + LinkResultText(3)});
    // The failure code is also kept as the last port result.
    EXPECT_EQ(CurrentPrinter.LastPortResult, 3);
}

