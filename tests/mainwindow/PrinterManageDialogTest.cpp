/*
 * Tests the printer management dialog and the port helpers it uses: how a port type and its
 * settings become a stored port string, how Add and Modify requests read and rewrite the printer
 * list file, which panels and buttons each choice shows, and how a connection test opens the
 * chosen port. The fixture takes the program folder, English texts and loopback printer from
 * SelectedPrinter. It then installs a fake port table with two serial and two parallel names and
 * writes the model list that the name combo offers. Message boxes are captured by
 * ScriptedBoxResponder, so their kind and text can be compared.
 */
#include "AppStartUp.h"
#include "PortEnumeration.h"
#include "PrinterManageDialog.h"
#include "ScriptedBoxResponder.h"
#include "SelectedPrinter.h"
#include "UnreadableFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "LinkResultTexts.h"

#include <gtest/gtest.h>

namespace {
// The dialog over a program folder with a printer list, English texts and a
// port table of the test's choosing.
struct PrinterManageTest : ::testing::Test {
    // Members, the dialog among them, are constructed before this body runs. The port table and
    // model list can therefore only take effect when the dialog reads them later, as the tests do
    // by calling show().
    PrinterManageTest()
    {
        // Two COM and two LPT names, so the serial combo should list exactly COM1: and COM3:, in
        // that order.
        ports.Table.Names = {"COM1:", "COM3:", "LPT1:", "LPT2:"};
        // The global holds a pointer to this member, so the destructor must reset it before the
        // member is destroyed.
        SetPortEnumeration(&ports);
        // Four models in CRLF lines; the name combo offers these, and Model-L835 is the one for
        // which the network search button appears.
        link.folder.WriteFile("files/CompanyPrinterList_Label.txt", "Ral2\r\nRal5\r\nDov3\r\nModel-L835\r\n");
    }
    ~PrinterManageTest() override { SetPortEnumeration(nullptr); }

    // The same file that the tests write as "files/PrinterList.txt" inside the folder.
    QString listPath() const { return link.folder.FilesDir() + "PrinterList.txt"; }

    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // dialog's handlers as a user pick would. A failed ASSERT here returns only from this helper,
    // not from the calling test.
    static void choose(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Any kind other than Error is written as "info:". Joining with " | " lets one comparison
    // check order, kind and text, e.g. "info:Connected | error:Could not open the port:...".
    QString shownBoxes(const ScriptedBoxResponder &responder) const
    {
        QStringList texts;
        for (const RecordedBox &box : responder.Boxes())
            texts << (box.kind == BoxKind::Error ? "error:" : "info:") + box.text;
        return texts.join(" | ");
    }

    // Declaration order builds the program state before the dialog and destroys the dialog first.
    SelectedPrinter link;
    PortNameList ports;
    T_frmPrinterManage_Label dialog;
};
} // namespace

// Arguments are type, serial name, baud rate, parallel name and address. COM drops the colon and
// adds ",BAUDRATE_" plus the baud rate. LPT gives the bare parallel name, and USB ignores
// everything else. NET appends the address, and an unknown type yields "". An empty serial name
// still keeps the baud part behind a leading comma.
TEST(PortStrings, FromTheDialogSettings)
{
    EXPECT_EQ(MakePortString("COM", "COM3:", "9600", "", ""), "COM3,BAUDRATE_9600");
    EXPECT_EQ(MakePortString("LPT", "", "", "LPT2:", ""), "LPT2");
    EXPECT_EQ(MakePortString("USB", "COM3:", "9600", "LPT2:", "1.2.3.4"), "USB");
    EXPECT_EQ(MakePortString("NET", "", "", "", "10.0.0.5"), "NET,10.0.0.5");
    EXPECT_EQ(MakePortString("COM", "", "115200", "", ""), ",BAUDRATE_115200"); // no serial port on the system
    EXPECT_EQ(MakePortString("XYZ", "COM3:", "9600", "", ""), "");
}

// With no Request set the dialog adds a record, preselecting the first model (Ral2) with the USB
// panel.
TEST_F(PrinterManageTest, AddingAComPrinterAppendsItsRecord)
{
    link.folder.WriteFile("files/PrinterList.txt", "Ral2|USB|USB||\r\n");
    dialog.show();
    EXPECT_EQ(dialog.cmbPrinterName->currentText(), "Ral2");
    EXPECT_TRUE(dialog.pnlUSB->isVisible());
    choose(dialog.cmbPrinterName, "Ral5");
    choose(dialog.cmbPortType, "COM");
    EXPECT_TRUE(dialog.pnlSerial->isVisible());
    EXPECT_FALSE(dialog.pnlUSB->isVisible());
    // Only the COM names of the four-entry table are offered.
    EXPECT_EQ(dialog.cmbSerialList->count(), 2);
    EXPECT_EQ(dialog.cmbSerialList->currentText(), "COM1:");
    EXPECT_EQ(dialog.cmbBaudrate->currentText(), "115200");
    choose(dialog.cmbSerialList, "COM3:");
    choose(dialog.cmbBaudrate, "9600");
    dialog.edtNotes->setText("by the door");
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.Saved);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Records are name|type|port string|notes|firmware code with CRLF, appended after the existing
    // row; "0" is the code of the default firmware kind.
    EXPECT_EQ(ReadWholeFile(listPath()), "Ral2|USB|USB||\r\nRal5|COM|COM3,BAUDRATE_9600|by the door|0\r\n");
}

TEST_F(PrinterManageTest, ModifyingARowRewritesTheListWithoutBlankLines)
{
    // Request fields are mode, row, name, port type, port string, notes and firmware code. Row 1
    // counts only non-blank lines: Ral2 is 0 and Ral5 is 1, although Ral5 is the fourth raw line.
    // The lowercase "net" still selects NET.
    link.folder.WriteFile("files/PrinterList.txt", "\r\nRal2|USB|USB||\r\n\r\nRal5|USB|USB||\r\n\r\nDov3|USB|USB||\r\n");
    dialog.Request = {PrinterManageRequest::Modify, 1, "Ral5", "net", "10.0.0.7", "old", "0"};
    dialog.show();
    EXPECT_EQ(dialog.cmbPrinterName->currentText(), "Ral5");
    EXPECT_EQ(dialog.cmbPortType->currentText(), "NET");
    EXPECT_TRUE(dialog.pnlTCPIP->isVisible());
    EXPECT_EQ(dialog.txtIPAddress->text(), "10.0.0.7");
    EXPECT_EQ(dialog.edtNotes->text(), "old");
    dialog.edtNotes->setText("new");
    dialog.btnOK->click();
    // The stored port string is rebuilt from the type and address, and the blank lines are
    // dropped.
    EXPECT_EQ(ReadWholeFile(listPath()), "Ral2|USB|USB||\r\nRal5|NET|NET,10.0.0.7|new|0\r\nDov3|USB|USB||\r\n");
}

// Only some Request fields are set. The stored string "COM3,BAUDRATE_9600" is parsed back to the
// combo entry "COM3:" and 9600, and ChosenPortString rebuilds the same string. Each show() reads
// Request again.
TEST_F(PrinterManageTest, ModifyShowsTheStoredSerialAndParallelSettings)
{
    dialog.Request.DialogMode = PrinterManageRequest::Modify;
    dialog.Request.ShownName = "Dov3";
    dialog.Request.PortType = "COM";
    dialog.Request.PortString = "COM3,BAUDRATE_9600";
    dialog.show();
    EXPECT_EQ(dialog.cmbSerialList->currentText(), "COM3:");
    EXPECT_EQ(dialog.cmbBaudrate->currentText(), "9600");
    EXPECT_EQ(dialog.ChosenPortString(), "COM3,BAUDRATE_9600");
    dialog.hide();

    // A parallel port is stored without its colon and found again.
    dialog.Request.PortType = "LPT";
    // "LPT2" has no colon but must select the table entry "LPT2:".
    dialog.Request.PortString = "LPT2";
    dialog.show();
    EXPECT_TRUE(dialog.pnlParallel->isVisible());
    EXPECT_EQ(dialog.ChosenPortString(), "LPT2");
}

// Choosing NET fills the default address. The search button appears only for Model-L835 on NET and
// hides again when the type changes.
TEST_F(PrinterManageTest, NetworkPortsStartWithTheDefaultAddressAndOneModelCanSearch)
{
    dialog.show();
    choose(dialog.cmbPortType, "NET");
    EXPECT_EQ(dialog.txtIPAddress->text(), "192.168.0.33");
    EXPECT_FALSE(dialog.btnIP->isVisible());
    choose(dialog.cmbPrinterName, "Model-L835");
    EXPECT_TRUE(dialog.btnIP->isVisible());
    choose(dialog.cmbPortType, "USB");
    EXPECT_FALSE(dialog.btnIP->isVisible());
}

// Close rejects without saving. Clearing the firmware-kind choice makes OK show one info box
// naming the field, keep the dialog open and leave the file byte for byte.
TEST_F(PrinterManageTest, ClosingWritesNothingAndAMissingToolVersionIsRefused)
{
    const QByteArray list = "Ral2|USB|USB||\r\n";
    link.folder.WriteFile("files/PrinterList.txt", list);
    dialog.show();
    dialog.btnClose->click();
    EXPECT_FALSE(dialog.Saved);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    dialog.show();
    dialog.cmbPrtVerOfTool->setCurrentIndex(-1);
    dialog.btnOK->click();
    EXPECT_EQ(shownBoxes(boxes), "info:Please choose: Firmware kind.");
    EXPECT_FALSE(dialog.Saved);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ReadWholeFile(listPath()), list);
}

// Selecting the Label_Calvix edition, whose ConnectTestMode is 2, hides the test button and
// spreads OK and Close with equal integer gaps: with a 300-wide panel and two 75-wide buttons the
// gap is 50, so OK sits at x 50 and Close at 175.
TEST_F(PrinterManageTest, AnEditionWithoutConnectionTestSpreadsTheTwoButtons)
{
    dialog.show();
    EXPECT_TRUE(dialog.btnConnectTest->isVisible());
    dialog.hide();
    TarqVarInstance->SelectEdition("Label", "Label_Calvix");
    ASSERT_EQ(TarqVarInstance->Edition.ConnectTestMode, 2);
    dialog.show();
    EXPECT_FALSE(dialog.btnConnectTest->isVisible());
    const int gap = (dialog.pnlTool->width() - dialog.btnOK->width() - dialog.btnClose->width()) / 3;
    EXPECT_EQ(dialog.btnOK->x(), gap);
    EXPECT_EQ(dialog.btnClose->x(), dialog.btnOK->x() + dialog.btnOK->width() + gap);
}

// The first test reaches the emulated printer on loopback. After the printer refuses connections,
// the second test shows an error box with the link result code and that code's text. Neither test
// saves.
TEST_F(PrinterManageTest, ConnectionTestOfTheChosenPort)
{
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(2);
    dialog.show();
    choose(dialog.cmbPortType, "NET");
    dialog.txtIPAddress->setText("127.0.0.1");
    dialog.btnConnectTest->click();
    EXPECT_TRUE(link.printer.WaitForConnections(1, 3000));
    link.printer.RefuseConnections(true);
    dialog.btnConnectTest->click();
    EXPECT_EQ(shownBoxes(boxes), "info:Connected | error:Could not open the port:3\n" + LinkResultText(3));
    EXPECT_FALSE(dialog.Saved);
}

// Option.ini maps COM names to emulated serial devices. The selected printer holds COM1 open, yet
// testing COM3 must open COM3 itself, which is seen through COM3's baud rate.
TEST_F(PrinterManageTest, ASerialPortOtherThanTheOneHeldOpenIsOpenedForReal)
{
    emulator::PrinterEmulator held;
    emulator::PrinterEmulator tested;
    const QString option = link.folder.FilesDir() + "Option.ini";
    WriteIniValue(option, "PrinterLink", "COM1", QString::fromStdString(held.OpenSerial()));
    WriteIniValue(option, "PrinterLink", "COM3", QString::fromStdString(tested.OpenSerial()));
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen("COM1,BAUDRATE_9600"), 0); // the selected printer holds COM1
    ASSERT_EQ(ComPortOpenFlag, 1);

    // While the result box is up the tested port is open: its baud rate shows it.
    struct BaudAtBox : ScriptedBoxResponder {
        // Called once per box, so the baud rate is sampled while the tested port is still open.
        BoxReply Present(const BoxRequest &request) override
        {
            baudRates << device->SerialBaudRate();
            return ScriptedBoxResponder::Present(request);
        }
        emulator::PrinterEmulator *device = nullptr;
        QList<int> baudRates;
    } boxes;
    boxes.device = &tested;
    boxes.AnswerOk(2);
    dialog.show();
    choose(dialog.cmbPortType, "COM");
    choose(dialog.cmbSerialList, "COM3:");
    choose(dialog.cmbBaudrate, "19200");
    dialog.btnConnectTest->click();
    EXPECT_EQ(boxes.baudRates.value(0), 19200);

    // The second test maps COM3 to a missing device, so the open fails and an error box follows
    // the earlier "Connected".
    WriteIniValue(option, "PrinterLink", "COM3", "/dev/tarq-no-such-device");
    dialog.btnConnectTest->click();
    const QStringList texts = shownBoxes(boxes).split(" | ");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "info:Connected");
    EXPECT_TRUE(texts[1].startsWith("error:Could not open the port:")) << texts[1].toStdString();
}

// An empty table shows "no ports present !" and a failed one shows its error text, both returning
// an empty list. Filtering by kind keeps table order, so COM gives COM2: then COM10: and drops
// LPT1:.
TEST(PortEnumeration, EmptyOrUnreadableTablesAreReported)
{
    TempProgramFolder folder;
    folder.CopyShippedFiles();
    InitAppPaths();
    PortNameList ports;
    SetPortEnumeration(&ports);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(2);
    EXPECT_TRUE(EnumPrinterPorts(PrinterPortKind::Com).isEmpty());
    ports.Table.Ok = false;
    ports.Table.ErrorText = "Access denied";
    EXPECT_TRUE(EnumPrinterPorts(PrinterPortKind::Lpt).isEmpty());
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes()[0].text, "no ports present !");
    EXPECT_EQ(boxes.Boxes()[1].kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes()[1].text, "Access denied");
    ports.Table = PortTable{true, QString(), {"LPT1:", "COM2:", "COM10:"}};
    EXPECT_EQ(EnumPrinterPorts(PrinterPortKind::Com), QStringList({"COM2:", "COM10:"}));
    SetPortEnumeration(nullptr);
}

// Only a COM name whose mapped device exists is listed, with a trailing colon.
TEST(PortEnumeration, TheSystemTableNamesTheSerialDevicesTheSettingsMap)
{
    TempProgramFolder folder;
    folder.CopyShippedFiles();
    InitAppPaths();
    emulator::PrinterEmulator printer;
    const QString option = folder.FilesDir() + "Option.ini";
    WriteIniValue(option, "PrinterLink", "COM7", QString::fromStdString(printer.OpenSerial()));
    WriteIniValue(option, "PrinterLink", "COM8", "/dev/tarq-no-such-device");
    const QStringList names = SystemPortEnumeration().Ports().Names;
    EXPECT_TRUE(names.contains("COM7:"));
    EXPECT_FALSE(names.contains("COM8:"));
}

// Each firmware-kind item must show words, never its raw code, and the memo must describe the
// chosen item. Ral5 offers a different item list from Ral2.
TEST_F(PrinterManageTest, EveryFirmwareKindHasWordsAndTheMemoDescribesTheChosenOne)
{
    link.folder.WriteFile("files/PrinterList.txt", "Ral2|USB|USB||\r\n");
    dialog.show();
    EXPECT_EQ(dialog.edtlbl_PrtVerOfTool->text(), "Firmware kind");
    const struct {
        const char *model;
        const char *item;
        const char *memo;
    } cases[] = {
        {"Ral5", "2(firmware V2.XX.XX or later)", "Firmware version:firmware V2.XX.XX or later"},
        {"Ral2", "Standard", "The printer is used as the model chosen above."},
        {"Ral2", "Firmware kind 1", "The printer runs firmware kind 1 of the model chosen above."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        choose(dialog.cmbPrinterName, c.model);
        for (int i = 0; i < dialog.cmbPrtVerOfTool->count(); ++i) {
            const QString item = dialog.cmbPrtVerOfTool->itemText(i);
            EXPECT_FALSE(item.isEmpty());
            EXPECT_NE(item, dialog.ToolVersionEntries.Items[i].Code);
        }
        choose(dialog.cmbPrtVerOfTool, c.item);
        EXPECT_EQ(dialog.mmolPrtVerOfTool->toPlainText(), c.memo);
    }
    // The standard kind is the default, and OK stores the chosen kind's code.
    choose(dialog.cmbPrinterName, "Ral2");
    EXPECT_EQ(dialog.cmbPrtVerOfTool->currentText(), "Standard");
    choose(dialog.cmbPrtVerOfTool, "Firmware kind 1");
    dialog.btnOK->click();
    // The chosen kind's code "1" ends the appended record, and the existing row stays as written.
    EXPECT_EQ(ReadWholeFile(listPath()), "Ral2|USB|USB||\r\nRal2|USB|USB||1\r\n");
}

// A model missing from the offered list is still shown, and OK without changes writes the list
// back unchanged, code "1" included.
TEST_F(PrinterManageTest, ModifyKeepsAStoredModelThatIsNoLongerOffered)
{
    const QByteArray list = "Ral2|USB|USB||\r\nVintage-9|NET|NET,10.0.0.9|old shop|1\r\nRal5|USB|USB||0\r\n";
    link.folder.WriteFile("files/PrinterList.txt", list);
    dialog.Request = {PrinterManageRequest::Modify, 1, "Vintage-9", "NET", "10.0.0.9", "old shop", "1"};
    dialog.show();
    EXPECT_EQ(dialog.cmbPrinterName->currentText(), "Vintage-9");
    // OK without a change writes the record back as it was.
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.Saved);
    EXPECT_EQ(ReadWholeFile(listPath()), list);
}

// The same dialog object keeps its notes after Close. Add leaves the existing bytes, blank lines
// and missing final CRLF alike, and adds CRLF before the new record.
TEST_F(PrinterManageTest, AddKeepsTheNotesOfThePreviousUseAndAppendsTheRecord)
{
    const QByteArray list = "\r\nRal2|USB|USB||\r\n\r\n  \r\nRal5|USB|USB||0";
    link.folder.WriteFile("files/PrinterList.txt", list);
    dialog.show();
    dialog.edtNotes->setText("second floor");
    dialog.btnClose->click();
    dialog.show();
    EXPECT_EQ(dialog.edtNotes->text(), "second floor");
    dialog.btnOK->click();
    EXPECT_EQ(ReadWholeFile(listPath()), list + "\r\nRal2|USB|USB|second floor|0\r\n");
}

TEST_F(PrinterManageTest, AListThatCannotBeReadIsReportedAndLeftAsItIs)
{
    const QByteArray list = "Ral2|USB|USB||\r\nRal5|USB|USB||0\r\n";
    link.folder.WriteFile("files/PrinterList.txt", list);
    const QString readError = UiText("_Err_PrinterListRead") + ": " + listPath();
    // Both modes must refuse when the list cannot be read.
    for (PrinterManageRequest::Mode mode : {PrinterManageRequest::Add, PrinterManageRequest::Modify}) {
        dialog.Request = {mode, 0, "Ral2", "USB", "USB", "", ""};
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        dialog.show();
        {
            // The file is unreadable only while OK is clicked; leaving the scope restores it
            // before the contents are compared.
            UnreadableFile unreadable(listPath());
            dialog.btnOK->click();
        }
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
        EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(readError)) << boxes.Boxes()[0].text.toStdString();
        EXPECT_FALSE(dialog.Saved);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ReadWholeFile(listPath()), list);
        dialog.hide();
    }
}
