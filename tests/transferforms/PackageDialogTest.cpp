/*
 * Tests the package download dialog TfrmGDL against an emulated printer through PackagePrinter.
 * That helper adds the firmware protocols, selects a model, writes a package built from test
 * records, shows the dialog and picks the file. Each test then presses Download and checks the
 * record list, the bytes received on each connection, the waits recorded by the test clock, the
 * boxes shown and the button's state. The cases cover header statuses, damaged packages, stopping
 * or closing mid-transfer, clipped text and a final status that arrives late.
 */
#include "../mainwindow/SelectedPrinter.h"
#include "ClippedTexts.h"
#include "FirmwareProtocols.h"
#include "FormGDL.h"
#include "PackageFiles.h"
#include "ScriptedBoxResponder.h"
#include "SmallRoutines.h"
#include "TestClock.h"
#include "TransferFormDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

namespace {
// The command sent on a connection of its own before the package records.
const std::string DfuFrame = Prefix + "do \"dfu\"\r\n";

// A printer that takes packages, the selected printer, a package file and
// the package dialog shown with the file picked.
struct PackagePrinter : SelectedPrinter {
    // "Unlisted" appears in no parameter list until a test adds it; the first test later puts it
    // in UpdateRestart.
    explicit PackagePrinter(const QList<TestRecord> &records, const QString &model = "Unlisted")
    {
        emulator::AddFirmwareProtocols(printer);
        printer.WithState([&](emulator::EmulatorState &state) {
            // The emulator answers the final status once this many records have arrived. The
            // late-status test sets it to 0 and uses an idle delay instead.
            state.firmware.finalAfterRecords = static_cast<std::size_t>(records.size());
        });
        // Replies may come late on a loaded machine: each read waits longer
        // for a first byte, so the waits asked for stay exactly the dialog's.
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "ReadIdleMs", "250");
        Select(model);
        package = PackageFile(records);
        path = folder.WriteFile("firmware.pkg", package);
        dialog.show();
        // The file is picked after show(), so the record list is already filled when a test reads
        // it.
        dialog.PickPackage(path);
    }

    // Concatenates each stored record's header and payload, so comparing the result with the
    // package bytes proves that every record arrived whole and in order.
    std::string Records()
    {
        std::string all;
        printer.WithState([&](emulator::EmulatorState &state) {
            for (const auto &record : state.firmware.records)
                all += record.header + record.payload;
        });
        return all;
    }

    // The kind prefix lets one list comparison check the kind, the text and the order of the
    // boxes.
    QStringList BoxTexts(const ScriptedBoxResponder &boxes) const
    {
        QStringList texts;
        for (const RecordedBox &box : boxes.Boxes())
            texts << (box.kind == BoxKind::Error ? "error:" : "info:") + box.text;
        return texts;
    }

    QByteArray package;
    QString path;
    TfrmGDL dialog;
};

// Converts to std::string for comparison with the emulator's logs.
std::string bytes(const QByteArray &data)
{
    return data.toStdString();
}
} // namespace

TEST(PackageDialog, ListsTheRecordsAndSendsThemRecordByRecord)
{
    // The first row shows the columns in the order name, 1025, V3.1, 2. The second record has a
    // first number of 0 and sends no payload bytes.
    PackagePrinter link({{1025, 2, "main", "V3.1"}, {0, 5, "logo", "V1"}});
    ASSERT_EQ(link.dialog.lvDetails->topLevelItemCount(), 2);
    const QTreeWidgetItem *first = link.dialog.lvDetails->topLevelItem(0);
    EXPECT_EQ(QStringList({first->text(0), first->text(1), first->text(2), first->text(3)}),
              QStringList({"main", "1025", "V3.1", "2"}));
    EXPECT_EQ(link.dialog.lvDetails->topLevelItem(1)->text(0), "logo");

    // The clock is created after the file is picked, so it records only the download.
    TestClock clock(50);
    ScriptedBoxResponder boxes;
    // Two boxes are expected, one for each download in this test.
    boxes.AnswerOk(2);
    link.dialog.btnDownloadClick();
    // A 10 ms tick before each step: header 1 (its status read 100 ms after
    // it), 1024 bytes, 1 byte, the end of the payload, header 2 (100 ms),
    // and the final status, which came at once.
    const QList<int> waits = {10, 100, 10, 10, 10, 10, 100, 10};
    EXPECT_EQ(clock.Pumps(), waits);
    EXPECT_TRUE(clock.Sleeps().isEmpty());

    // do "dfu" on a connection of its own, then header 1, 1024 bytes, 1 byte,
    // header 2 on the next, each header answered by a status byte.
    const auto logs = link.printer.Connections();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].received, DfuFrame);
    EXPECT_EQ(logs[1].received, bytes(link.package));
    // Three zero bytes: one status for each header plus the final status.
    EXPECT_EQ(logs[1].sent, std::string(3, '\0'));
    EXPECT_EQ(link.Records(), bytes(link.package));
    EXPECT_TRUE(AllConnectionsClosed(link.printer));
    EXPECT_EQ(link.BoxTexts(boxes), QStringList{"info:Download finished"});
    EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
    EXPECT_EQ(link.dialog.proDLFont->value(), 4);
    EXPECT_EQ(link.dialog.lblProgressInfo->text(), "Sent 4 of 4 pieces");

    // Again from the start; a model of UpdateRestart also hears to restart.
    SetParamSetList("UpdateRestart", ",Unlisted,");
    link.printer.ClearLogs();
    link.dialog.btnDownloadClick();
    EXPECT_EQ(link.ReceivedAfter(DfuFrame.size() + link.package.size()), DfuFrame + bytes(link.package));
    EXPECT_EQ(link.Records(), bytes(link.package));
    EXPECT_EQ(link.BoxTexts(boxes).last(), "info:Download finished\r\nRestart the printer to run the new firmware.");
    EXPECT_TRUE(AllConnectionsClosed(link.printer));
    // Both runs share one clock, so the second run must repeat exactly the waits of the first.
    EXPECT_EQ(clock.Pumps(), waits + waits);
}

TEST(PackageDialog, AHeaderStatusStopsTheTransferWithItsText)
{
    // Empty: the status arrived on the first read, so no pause between reads was needed.
    const QList<int> answered;
    const QList<int> fiveTries = {150, 150, 150, 150}; // the pauses between five reads
    const struct {
        int status;
        QString text;
        QList<int> sleeps;
    } cases[] = {
        {1, "The printer refused the package: wrong type.", answered},
        {2, "The printer refused the package: header error.", answered},
        {3, "The printer refused the package: checksum error.", answered},
        {4, "The printer could not store the firmware.", answered},
        {5, "The stored firmware failed the printer's check.", answered},
        {6, "The printer refused the package: wrong name.", answered},
        {9, "", answered},
        {-1, "Could not read data", fiveTries}, // no answer at all
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        PackagePrinter link({TestRecord{2000}});
        link.printer.WithState([&](emulator::EmulatorState &state) { state.firmware.headerStatuses[0] = c.status; });
        TestClock clock(50);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        link.dialog.btnDownloadClick();

        EXPECT_EQ(link.BoxTexts(boxes), QStringList{"error:" + c.text});
        // Only the first header's tick and its 100 ms status wait occur; no payload follows a
        // failed status.
        EXPECT_EQ(clock.Pumps(), QList<int>({10, 100})); // a tick, the header, 100 ms, its status
        EXPECT_EQ(clock.Sleeps(), c.sleeps);
        // The header is 76 bytes, so the printer heard do "dfu" and the first header and nothing
        // more.
        EXPECT_EQ(link.ReceivedAfter(DfuFrame.size() + 76), DfuFrame + bytes(link.package.left(76)));
        // The transfer has stopped with the port open; the button then closes it.
        EXPECT_EQ(link.dialog.btnDownload->text(), "Stop");
        // The connection is still open 100 ms later; only pressing the button again closes it.
        EXPECT_FALSE(AllConnectionsClosed(link.printer, 100));
        link.dialog.btnDownloadClick();
        EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
        EXPECT_TRUE(AllConnectionsClosed(link.printer));
    }
}

TEST(PackageDialog, ADamagedEmptyOrMissingPackageIsRefusedBeforeThePrinterHearsOfIt)
{
    const QString damaged =
        "error:The package file is damaged: a record runs past the end of the file. Nothing was sent to the printer.";
    const QString empty = "error:The package file holds no firmware record. Nothing was sent to the printer.";
    // Two records of 100 and 50 bytes. Cutting the last byte keeps both rows listed but marks the
    // package damaged, while 75 bytes is short of one 76-byte header and so yields no record.
    const QByteArray whole = PackageFile({{100}, {50}});
    const struct {
        const char *what;
        QByteArray file;
        int rows;
        QString box;
    } cases[] = {
        {"the last payload one byte short", whole.left(whole.size() - 1), 2, damaged},
        {"no byte at all", QByteArray(), 0, empty},
        {"a header cut short and nothing else", whole.left(75), 0, empty},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PackagePrinter link({TestRecord{100}});
        ScriptedBoxResponder boxes;
        boxes.AnswerOk(2);
        link.dialog.PickPackage(link.folder.WriteFile("picked.pkg", c.file));
        EXPECT_EQ(link.dialog.lvDetails->topLevelItemCount(), c.rows);
        link.dialog.btnDownloadClick();
        // The same error appears when the file is picked and again at Download, which is why two
        // answers were queued.
        EXPECT_EQ(link.BoxTexts(boxes), QStringList({c.box, c.box})); // when picked and at Download
        EXPECT_TRUE(link.printer.Connections().empty());
    }

    PackagePrinter link({TestRecord{100}});
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    // A fresh dialog with no file picked reports a missing file; link only provides the selected
    // printer and the emulator to check.
    TfrmGDL fresh;
    fresh.show();
    fresh.btnDownloadClick();
    EXPECT_EQ(link.BoxTexts(boxes), QStringList{"error:The file does not exist."});
    EXPECT_TRUE(link.printer.Connections().empty());
}

TEST(PackageDialog, TheWindowStaysResponsiveAndStopOrCloseEndTheTransfer)
{
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "stop");
        PackagePrinter link({TestRecord{64 * 1024}});
        ScriptedBoxResponder boxes;
        bool pickingDisabled = false;
        // The timer fires during the transfer, because the dialog keeps processing events while
        // btnDownloadClick runs. It records that picking was disabled, then stops or closes.
        QTimer::singleShot(150, &link.dialog, [&] {
            pickingDisabled = !link.dialog.Button2->isEnabled();
            if (close)
                link.dialog.btnClose->click();
            else
                link.dialog.btnDownload->click();
        });
        link.dialog.btnDownloadClick();

        EXPECT_TRUE(pickingDisabled);
        EXPECT_TRUE(boxes.Boxes().isEmpty());
        EXPECT_FALSE(link.dialog.Running());
        EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
        EXPECT_EQ(link.dialog.isVisible(), !close);
        EXPECT_TRUE(link.dialog.Button2->isEnabled());
        EXPECT_TRUE(AllConnectionsClosed(link.printer));
        // Fewer bytes than the full transfer proves the transfer ended early.
        EXPECT_LT(link.printer.Received().size(), DfuFrame.size() + static_cast<std::size_t>(link.package.size()));
    }
}

TEST(PackageDialog, NoTextIsClippedInEitherLanguage)
{
    for (const char *lcid : {"1033", "2052"}) {
        SCOPED_TRACE(lcid);
        PackagePrinter link({{10, 1, "main", "V1"}});
        AppPaths.UiLcid = lcid;
        LoadCommonTexts();
        link.dialog.InitLanguage();
        link.dialog.lblProgressInfo->show();
        // Both placeholders are filled with 9999, and adjustSize() lays the dialog out before the
        // clipping check.
        link.dialog.lblProgressInfo->setText(ReplaceFirst(ReplaceFirst(UiText("FormGDL_lblProgressInfo"), "{1}", "9999"),
                                                          "{2}", "9999"));
        link.dialog.adjustSize();
        EXPECT_EQ(ClippedTexts(&link.dialog).join("\n").toStdString(), "");
        EXPECT_FALSE(link.dialog.windowTitle().isEmpty());
    }
}

TEST(PackageDialog, AFinalStatusThatComesLaterIsPolledFor)
{
    PackagePrinter link({TestRecord{300}});
    link.printer.WithState([](emulator::EmulatorState &state) {
        // With no record count to wait for, the final status comes only after the printer has been
        // idle for 500 ms, so the dialog must poll.
        state.firmware.finalAfterRecords = 0;
        state.firmware.finalAfterIdleMs = 500; // the printer answers once it has checked the package
    });
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    QString captionWhilePolling;
    bool enabledWhilePolling = true;
    // Polling keeps the caption "Download" but disables the button, so no Stop is offered while
    // the final status is awaited.
    QTimer::singleShot(800, &link.dialog, [&] { // between the first and the second final read
        captionWhilePolling = link.dialog.btnDownload->text();
        enabledWhilePolling = link.dialog.btnDownload->isEnabled();
    });
    link.dialog.btnDownloadClick();
    EXPECT_EQ(captionWhilePolling, "Download");
    EXPECT_FALSE(enabledWhilePolling);
    // The button is enabled again once the final status has arrived.
    EXPECT_TRUE(link.dialog.btnDownload->isEnabled());
    EXPECT_EQ(link.BoxTexts(boxes), QStringList{"info:Download finished"});
    EXPECT_EQ(link.Records(), bytes(link.package));
    EXPECT_TRUE(AllConnectionsClosed(link.printer));
}
