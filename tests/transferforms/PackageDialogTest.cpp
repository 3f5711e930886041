#include "../mainwindow/SelectedPrinter.h"
#include "ClippedTexts.h"
#include "FirmwareProtocols.h"
#include "FormGDL.h"
#include "PackageFiles.h"
#include "ScriptedBoxResponder.h"
#include "SmallRoutines.h"
#include "TransferFormDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

namespace {
const std::string DfuFrame = Prefix + "do \"dfu\"\r\n";

// A printer that takes packages, the selected printer, a package file and
// the package dialog shown with the file picked.
struct PackagePrinter : SelectedPrinter {
    explicit PackagePrinter(const QList<TestRecord> &records, const QString &model = "Unlisted")
    {
        emulator::AddFirmwareProtocols(printer);
        printer.WithState([&](emulator::EmulatorState &state) {
            state.firmware.finalAfterRecords = static_cast<std::size_t>(records.size());
        });
        Select(model);
        package = PackageFile(records);
        path = folder.WriteFile("firmware.pkg", package);
        dialog.show();
        dialog.PickPackage(path);
    }

    std::string Records()
    {
        std::string all;
        printer.WithState([&](emulator::EmulatorState &state) {
            for (const auto &record : state.firmware.records)
                all += record.header + record.payload;
        });
        return all;
    }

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

std::string bytes(const QByteArray &data)
{
    return data.toStdString();
}
} // namespace

TEST(PackageDialog, ListsTheRecordsAndSendsThemRecordByRecord)
{
    PackagePrinter link({{1025, 2, "main", "V3.1"}, {0, 5, "logo", "V1"}});
    ASSERT_EQ(link.dialog.lvDetails->topLevelItemCount(), 2);
    const QTreeWidgetItem *first = link.dialog.lvDetails->topLevelItem(0);
    EXPECT_EQ(QStringList({first->text(0), first->text(1), first->text(2), first->text(3)}),
              QStringList({"main", "1025", "V3.1", "2"}));
    EXPECT_EQ(link.dialog.lvDetails->topLevelItem(1)->text(0), "logo");

    ScriptedBoxResponder boxes;
    boxes.AnswerOk(2);
    link.dialog.btnDownloadClick();

    // do "dfu" on a connection of its own, then header 1, 1024 bytes, 1 byte,
    // header 2 on the next, each header answered by a status byte.
    const auto logs = link.printer.Connections();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].received, DfuFrame);
    EXPECT_EQ(logs[1].received, bytes(link.package));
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
}

TEST(PackageDialog, AHeaderStatusStopsTheTransferWithItsText)
{
    const struct {
        int status;
        QString text;
    } cases[] = {
        {1, "The printer refused the package: wrong type."},
        {2, "The printer refused the package: header error."},
        {3, "The printer refused the package: checksum error."},
        {4, "The printer could not store the firmware."},
        {5, "The stored firmware failed the printer's check."},
        {6, "The printer refused the package: wrong name."},
        {9, ""},
        {-1, "Could not read data"}, // no answer at all
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        PackagePrinter link({TestRecord{2000}});
        link.printer.WithState([&](emulator::EmulatorState &state) { state.firmware.headerStatuses[0] = c.status; });
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        link.dialog.btnDownloadClick();

        EXPECT_EQ(link.BoxTexts(boxes), QStringList{"error:" + c.text});
        EXPECT_EQ(link.ReceivedAfter(DfuFrame.size() + 76), DfuFrame + bytes(link.package.left(76)));
        // The transfer has stopped with the port open; the button then closes it.
        EXPECT_EQ(link.dialog.btnDownload->text(), "Stop");
        EXPECT_FALSE(AllConnectionsClosed(link.printer, 100));
        link.dialog.btnDownloadClick();
        EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
        EXPECT_TRUE(AllConnectionsClosed(link.printer));
    }
}

TEST(PackageDialog, ADamagedOrMissingPackageIsRefusedBeforeThePrinterHearsOfIt)
{
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(3);
    const QString damaged =
        "error:The package file is damaged: a record runs past the end of the file. Nothing was sent to the printer.";
    {
        PackagePrinter link({TestRecord{100}, TestRecord{50}});
        const QByteArray cut = link.package.left(link.package.size() - 1);
        link.dialog.PickPackage(link.folder.WriteFile("cut.pkg", cut));
        EXPECT_EQ(link.dialog.lvDetails->topLevelItemCount(), 2);
        link.dialog.btnDownloadClick();
        EXPECT_EQ(link.BoxTexts(boxes), QStringList({damaged, damaged}));
        EXPECT_TRUE(link.printer.Connections().empty());

        TfrmGDL fresh;
        fresh.show();
        fresh.btnDownloadClick();
        EXPECT_EQ(link.BoxTexts(boxes).last(), "error:The file does not exist.");
        EXPECT_TRUE(link.printer.Connections().empty());
    }
}

TEST(PackageDialog, TheWindowStaysResponsiveAndStopOrCloseEndTheTransfer)
{
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "stop");
        PackagePrinter link({TestRecord{64 * 1024}});
        ScriptedBoxResponder boxes;
        bool pickingDisabled = false;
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
        state.firmware.finalAfterRecords = 0;
        state.firmware.finalAfterIdleMs = 500; // the printer answers once it has checked the package
    });
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    QString captionWhilePolling;
    bool enabledWhilePolling = true;
    QTimer::singleShot(800, &link.dialog, [&] { // between the first and the second final read
        captionWhilePolling = link.dialog.btnDownload->text();
        enabledWhilePolling = link.dialog.btnDownload->isEnabled();
    });
    link.dialog.btnDownloadClick();
    EXPECT_EQ(captionWhilePolling, "Download");
    EXPECT_FALSE(enabledWhilePolling);
    EXPECT_TRUE(link.dialog.btnDownload->isEnabled());
    EXPECT_EQ(link.BoxTexts(boxes), QStringList{"info:Download finished"});
    EXPECT_EQ(link.Records(), bytes(link.package));
    EXPECT_TRUE(AllConnectionsClosed(link.printer));
}
