#include "../mainwindow/SelectedPrinter.h"
#include "BatchFirmwareUpdate.h"
#include "ClippedTexts.h"
#include "DialogFactory.h"
#include "DiscoveryResponder.h"
#include "FirmwareProtocols.h"
#include "FormFWAllUpdate.h"
#include "PackageFiles.h"
#include "ScriptedBoxResponder.h"
#include "TestClock.h"
#include "TransferFormDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using emulator::DiscoveryResponder;

namespace {
// Each updated printer receives this frame followed by the whole package.
const std::string DfuFrame = Prefix + "do \"dfu\"\r\n";
const QString AllFinished = "info:Every printer has finished its update.";

// Unlike BoxText in the fixture, every kind other than error is written as info.
QStringList boxTexts(const ScriptedBoxResponder &boxes)
{
    QStringList texts;
    for (const RecordedBox &box : boxes.Boxes())
        texts << (box.kind == BoxKind::Error ? "error:" : "info:") + box.text;
    return texts;
}

// Texts of one column from top to bottom, so a whole column can be compared at once.
QStringList column(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// Two printers on 127.0.0.1 and 127.0.0.2 that take packages, nothing on
// 127.0.0.3, a scan responder on loopback naming all three, and the batch
// dialog shown.
struct BatchPrinters : SelectedPrinter {
    BatchPrinters()
    {
        // Replies may come late on a loaded machine: each read waits longer
        // for a first byte, so the waits asked for stay exactly the update's.
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "ReadIdleMs", "250");
        // The second printer listens on the same port number as the first, so one NetPort setting
        // reaches both addresses.
        second.ListenTcp("127.0.0.2", port);
        emulator::AddFamilyProtocols(second);
        for (emulator::PrinterEmulator *each : Printers())
            emulator::AddFirmwareProtocols(*each);
        // The responder takes a free UDP port on loopback. The batch scan is pointed at it with a
        // 100 ms receive timeout in place of the defaults checked further down.
        const int udpPort = responder.Listen("127.0.0.1", 0);
        for (const auto &[key, value] : {std::pair<const char *, QString>{"TargetAddress", "127.0.0.1"},
                                         {"Port", QString::number(udpPort)},
                                         {"ReceiveTimeoutMs", "100"}})
            WriteIniValue(folder.FilesDir() + "Option.ini", "BatchUpdateDiscovery", key, value);
        responder.SetReplies({DiscoveryResponder::PrinterReply("127.0.0.1", "Packing"),
                              DiscoveryResponder::PrinterReply("127.0.0.2", "Shipping"),
                              DiscoveryResponder::PrinterReply("127.0.0.3", "Switched off")});
        dialog = std::make_unique<TForm11>();
        dialog->show();
    }

    std::vector<emulator::PrinterEmulator *> Printers() { return {&printer, &second}; }

    void Pick(const QList<TestRecord> &records)
    {
        package = PackageFile(records);
        for (emulator::PrinterEmulator *each : Printers())
            each->WithState([&](emulator::EmulatorState &state) {
                // Each emulator treats the package as complete after this many records.
                state.firmware.finalAfterRecords = static_cast<std::size_t>(records.size());
            });
        dialog->PickPackage(folder.WriteFile("firmware.pkg", package));
    }

    // Starts the update and handles events until every printer has finished.
    bool RunToEnd()
    {
        dialog->btnDownloadClick();
        // Handles events for up to 60 s; false means the update was still running.
        return QTest::qWaitFor([this] { return !dialog->Running(); }, 60000);
    }

    static std::string RecordsOf(emulator::PrinterEmulator &each)
    {
        std::string all;
        // Header and payload of every record the emulator stored, in order, for comparing against
        // the package bytes.
        each.WithState([&](emulator::EmulatorState &state) {
            for (const auto &record : state.firmware.records)
                all += record.header + record.payload;
        });
        return all;
    }

    emulator::PrinterEmulator second;
    DiscoveryResponder responder;
    QByteArray package;
    std::unique_ptr<TForm11> dialog;
};
} // namespace

TEST(BatchUpdate, TheProgramsFactoryMakesTheRealDialog)
{
    TempProgramFolder folder;
    RegisterTransferFormDialogs();
    std::unique_ptr<QDialog> batch(ProgramDialogFactory::Make(DialogId::BatchFirmwareUpdate, nullptr, {}));
    EXPECT_NE(dynamic_cast<TForm11 *>(batch.get()), nullptr);
    EXPECT_EQ(batch->objectName(), "TForm11");
}

TEST(BatchUpdate, TwoPrintersAreUpdatedAndTheOneSwitchedOffFails)
{
    BatchPrinters batch;
    batch.dialog->btnFWClick();
    EXPECT_EQ(column(batch.dialog->lvPortList, 0), QStringList({"Packing", "Shipping", "Switched off"}));
    EXPECT_EQ(column(batch.dialog->lvPortList, 1), QStringList({"127.0.0.1", "127.0.0.2", "127.0.0.3"}));
    EXPECT_EQ(column(batch.dialog->lvPortList, 2), QStringList({"Ready", "Ready", "Ready"}));
    batch.Pick({{1025, 2, "main", "V3.1"}, {0, 5, "logo", "V1"}});

    TestClock clock(100);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(2);
    ASSERT_TRUE(batch.RunToEnd());
    // Each printer that opened: a 10 ms tick before header 1, 100 ms before
    // its status, a tick before each of the two pieces, before the end of the
    // payload and before header 2, 100 ms, and a tick before the final read.
    // The two workers' waits interleave.
    QList<int> waits = clock.Sleeps();
    // Sorted because the workers' sleeps interleave. Six 10 ms ticks and two 100 ms waits for each
    // of the two opened printers give 12 and 4.
    std::sort(waits.begin(), waits.end());
    EXPECT_EQ(waits, QList<int>(12, 10) + QList<int>(4, 100));

    EXPECT_EQ(column(batch.dialog->lvPortList, 2), QStringList({"Updated", "Updated", "Failed"}));
    EXPECT_EQ(column(batch.dialog->lvPortList, 3), QStringList({"Sent 2 of 2 pieces", "Sent 2 of 2 pieces", ""}));
    EXPECT_EQ(column(batch.dialog->listFailPort, 0), QStringList{"Switched off"});
    EXPECT_EQ(column(batch.dialog->listFailPort, 1), QStringList{"127.0.0.3"});
    const QStringList texts = boxTexts(boxes);
    ASSERT_EQ(texts.size(), 2);
    // Only the start of the open error is fixed; the rest of its text is not checked.
    EXPECT_TRUE(texts[0].startsWith("error:Could not open the port:3")) << texts[0].toStdString();
    EXPECT_EQ(texts[1], AllFinished);
    for (emulator::PrinterEmulator *each : batch.Printers()) {
        const auto logs = each->Connections();
        ASSERT_EQ(logs.size(), 1u);
        // One connection per printer, carrying the frame and then the package unchanged.
        EXPECT_EQ(logs[0].received, DfuFrame + batch.package.toStdString());
        EXPECT_EQ(BatchPrinters::RecordsOf(*each), batch.package.toStdString());
        EXPECT_TRUE(AllConnectionsClosed(*each));
    }
    EXPECT_TRUE(batch.dialog->btnDownload->isEnabled());
    EXPECT_TRUE(batch.dialog->btnFW->isEnabled());
    EXPECT_TRUE(batch.dialog->Button2->isEnabled());
}

TEST(BatchUpdate, AHeaderStatusFailsOnlyItsOwnPrinter)
{
    BatchPrinters batch;
    batch.responder.SetReplies({DiscoveryResponder::PrinterReply("127.0.0.1", "Packing"),
                                DiscoveryResponder::PrinterReply("127.0.0.2", "Shipping")});
    // The second printer answers the first header with status 3, which must fail that printer
    // without touching the first printer's update.
    batch.second.WithState([](emulator::EmulatorState &state) { state.firmware.headerStatuses[0] = 3; });
    batch.dialog->btnFWClick();
    batch.Pick({{3000}});
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    ASSERT_TRUE(batch.RunToEnd());

    EXPECT_EQ(column(batch.dialog->lvPortList, 2), QStringList({"Updated", "Failed"}));
    EXPECT_EQ(column(batch.dialog->listFailPort, 0), QStringList{"Shipping"});
    // A failed header brings no error box, only the all-finished one.
    EXPECT_EQ(boxTexts(boxes), QStringList{AllFinished});
    EXPECT_EQ(BatchPrinters::RecordsOf(batch.printer), batch.package.toStdString());
    // Nothing past the package's first 76 bytes reached the second printer.
    EXPECT_EQ(batch.second.Received(), DfuFrame + batch.package.left(76).toStdString());
    EXPECT_TRUE(AllConnectionsClosed(batch.second));
}

TEST(BatchUpdate, AScanKeepsOneRowPerPrinterAddressAndNamesItByItsLines)
{
    BatchPrinters batch;
    batch.responder.SetReplies({
        DiscoveryResponder::PrinterReply("127.0.0.1", "Packing"),
        "127.0.0.2\r\nTwo lines\r\n",                             // no line 8: line 2 names it
        "127.0.0.3",                                              // one line: the address names it
        "no address\r\nx\r\n\r\n\r\n\r\n\r\n\r\nx\r\n",           // not a printer
        DiscoveryResponder::PrinterReply("300.1.2.3", "Bad"),     // not an address
        DiscoveryResponder::PrinterReply("127.0.0.1", "Packing"), // the same printer again
    });
    batch.dialog->btnFWClick();
    EXPECT_EQ(column(batch.dialog->lvPortList, 0), QStringList({"Packing", "Two lines", "127.0.0.3"}));
    EXPECT_EQ(column(batch.dialog->lvPortList, 1), QStringList({"127.0.0.1", "127.0.0.2", "127.0.0.3"}));
    // The scan sent its request exactly once.
    EXPECT_EQ(batch.responder.Received(), std::vector<std::string>{DiscoveryResponder::Request});
}

TEST(BatchUpdate, TheScanGoesToPort8089UnlessSetOtherwise)
{
    TempProgramFolder folder;
    InitAppPaths();
    const DiscoverySettings defaults = ReadBatchDiscoverySettings();
    // Defaults when Option.ini sets nothing: broadcast to port 8089, a 1000 ms receive timeout and
    // 3 empty receives.
    EXPECT_EQ(defaults.Port, 8089);
    EXPECT_EQ(defaults.TargetAddress, QHostAddress(QHostAddress::Broadcast));
    EXPECT_EQ(defaults.ReceiveTimeoutMs, 1000);
    EXPECT_EQ(defaults.EmptyReceives, 3);
    WriteIniValue(folder.FilesDir() + "Option.ini", "Discovery", "Port", "4000"); // the other scan's setting
    EXPECT_EQ(ReadBatchDiscoverySettings().Port, 8089);
}

TEST(BatchUpdate, APackageNeedsAScanFirstAndAFileThatExists)
{
    BatchPrinters batch;
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(3);
    batch.dialog->Button2Click(); // no file dialog before a scan
    // With no file picked, download reports the missing file. After Pick, the next download
    // reports the missing scan instead.
    batch.dialog->btnDownloadClick();
    batch.Pick({{10}});
    batch.dialog->btnDownloadClick();
    EXPECT_EQ(boxTexts(boxes), QStringList({"error:Scan for printers first.", "error:The file does not exist.",
                                            "error:Scan for printers first."}));
    EXPECT_FALSE(batch.dialog->Running());
    EXPECT_TRUE(batch.dialog->btnDownload->isEnabled());
    EXPECT_TRUE(batch.printer.Connections().empty());
}

TEST(BatchUpdate, AnEmptyOrDamagedPackageIsRefusedBeforeAnyPrinterHearsOfIt)
{
    BatchPrinters batch;
    batch.dialog->btnFWClick();
    // A single record; dropping the last byte leaves that record running past the end of the file.
    const QByteArray whole = PackageFile({{100}});
    const struct {
        const char *what;
        QByteArray file;
        QString box;
    } cases[] = {
        {"no byte at all", QByteArray(), "error:The package file holds no firmware record. Nothing was sent to the printer."},
        {"the payload one byte short", whole.left(whole.size() - 1),
         "error:The package file is damaged: a record runs past the end of the file. Nothing was sent to the printer."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes over the same file name and picks it again, with a fresh responder so
        // only that case's box is seen.
        batch.dialog->PickPackage(batch.folder.WriteFile("firmware.pkg", c.file));
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        batch.dialog->btnDownloadClick();
        EXPECT_EQ(boxTexts(boxes), QStringList{c.box});
        EXPECT_FALSE(batch.dialog->Running());
        EXPECT_TRUE(batch.dialog->btnDownload->isEnabled());
        // Both refusals come before any printer is connected.
        for (emulator::PrinterEmulator *each : batch.Printers())
            EXPECT_TRUE(each->Connections().empty());
    }
}

TEST(BatchUpdate, ClosingDuringTheUpdateStopsTheWorkersAndWaitsForThem)
{
    BatchPrinters batch;
    batch.responder.SetReplies({DiscoveryResponder::PrinterReply("127.0.0.1", "Packing"),
                                DiscoveryResponder::PrinterReply("127.0.0.2", "Shipping")});
    batch.dialog->btnFWClick();
    // A large record keeps sending going when the timer fires at 300 ms.
    batch.Pick({{400 * 1024}});
    ScriptedBoxResponder boxes;
    bool paintingWhileSending = false;
    bool pickingDisabled = false;
    QString fileShown;
    // Runs from the event loop during the update. It records whether the buttons are disabled and
    // the file name is still shown, then clicks close.
    QTimer::singleShot(300, batch.dialog.get(), [&] {
        paintingWhileSending =
            batch.dialog->Running() && !batch.dialog->btnDownload->isEnabled() && !batch.dialog->btnFW->isEnabled();
        // Another package must not replace the one being sent, nor its progress texts.
        pickingDisabled = !batch.dialog->Button2->isEnabled();
        fileShown = batch.dialog->txtFileName->text();
        batch.dialog->btnClose->click();
    });
    batch.dialog->btnDownloadClick();
    // Closing waits for the workers, so the dialog is hidden only once they have stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !batch.dialog->isVisible(); }, 30000));

    EXPECT_TRUE(paintingWhileSending);
    EXPECT_TRUE(pickingDisabled);
    EXPECT_TRUE(fileShown.endsWith("firmware.pkg")) << fileShown.toStdString();
    EXPECT_FALSE(batch.dialog->Running());
    EXPECT_TRUE(boxes.Boxes().isEmpty()); // no all-finished box for a closed dialog
    // Both printers cut off by the close are marked Failed.
    EXPECT_EQ(column(batch.dialog->lvPortList, 2), QStringList({"Failed", "Failed"}));
    for (emulator::PrinterEmulator *each : batch.Printers()) {
        EXPECT_TRUE(AllConnectionsClosed(*each));
        // Each printer got less than the frame plus the whole package, so sending was cut short.
        EXPECT_LT(each->Received().size(), DfuFrame.size() + static_cast<std::size_t>(batch.package.size()));
    }
}

TEST(BatchUpdate, NoTextIsClippedInEitherLanguage)
{
    for (const char *lcid : {"1033", "2052"}) {
        SCOPED_TRACE(lcid);
        BatchPrinters batch;
        // The fixture has loaded English; only the common texts are reloaded for this language
        // before the dialog is built.
        AppPaths.UiLcid = lcid;
        LoadCommonTexts();
        TForm11 dialog;
        dialog.show();
        dialog.adjustSize();
        EXPECT_EQ(ClippedTexts(&dialog).join("\n").toStdString(), "");
        for (const char *key : BatchUpdateDialogTextKeys) {
            // Keys starting with an underscore are common texts and the others come from UiText. A
            // text starting with "Text " fails like an empty one.
            const QString text = QString(key).startsWith('_') ? CommonText(key) : UiText(key);
            EXPECT_FALSE(text.isEmpty() || text.startsWith("Text ")) << key;
        }
    }
}
