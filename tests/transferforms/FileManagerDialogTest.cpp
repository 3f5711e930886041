/*
 * Checks the file-manager dialog, in its general and reduced variants, against an emulated printer
 * with a file store. The tests compare the exact command frames and packets the printer receives,
 * the boxes shown, the store's contents afterwards and the state of the dialog's controls. The
 * FileManager fixture owns the emulator, opens the dialog in a chosen language, finds controls by
 * object name, writes a chosen file to the program folder, and reads or changes the emulated
 * store. Most tests preset the store, open the dialog, choose a file, queue an OK answer for the
 * expected box, click a button and wait until the dialog is idle before comparing. CmdSessionFlag
 * is global state that the tests read to check that each exchange leaves the session closed.
 */
#include "FormDLFile.h"

#include "ClippedTexts.h"
#include "CommandChannel.h"
#include "DialogFactory.h"
#include "DownloadState.h"
#include "MonoBitmapFile.h"
#include "PictureReaders.h"
#include "ScriptedBoxResponder.h"
#include "TransferFormDialogs.h"
#include "TransferTestSupport.h"

#include "../printerlink/FamilyPrinter.h"
#include "FileStoreHandler.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Block size of the sender, used to size test files by packet count: a file of 2 * P + 1 bytes
// needs three packets.
constexpr int P = BlockPacketSize;

// Builds one command line as the printer receives it: Prefix, the body, then CRLF. Expected
// streams are concatenations of these, compared byte for byte.
std::string frame(const std::string &body)
{
    return Prefix + body + "\r\n";
}

// Builds the raw bytes of the first count packets of data, with indices 0 to count - 1, block size
// P and the sender's padding. The count must equal the number of packets the data really needs, or
// the expected stream will not match.
std::string packetsOf(const QByteArray &data, int count)
{
    std::string bytes;
    for (int k = 0; k < count; ++k)
        bytes += BuildBlockPacket(data, k, P, ThreadSenderPadding).toStdString();
    return bytes;
}

// An emulated printer with a file store and a model that has templates; the
// file manager opens on it.
struct FileManager : FamilyPrinter {
    // Adds the file store to the emulated printer before any dialog exists, so the dialog's first
    // capacity read already gets an answer.
    FileManager()
    {
        emulator::AddFileStore(printer);
        // Replies may come late on a loaded machine: each read waits longer
        // for a first byte (the tool's own waits stay as they are).
        SetLinkSetting("ReadIdleMs", "250");
        CurrentPrinter.CurrentModel = "Model-L401";
    }
    // Sets the UI language code before the texts are loaded, so both text sets load in that
    // language. A reduced dialog is held through the same pointer type because TfrmDLFile_Jolm
    // converts to TfrmDLFile. The dialog is shown modeless; one test runs exec() on it instead.
    void Open(bool reduced = false, const QString &language = "1033")
    {
        AppPaths.UiLcid = language;
        LoadCommonTexts();
        LoadUiFontTexts();
        if (reduced)
            dialog = std::make_unique<TfrmDLFile_Jolm>();
        else
            dialog = std::make_unique<TfrmDLFile>();
        dialog->show();
    }
    // Destroys the dialog before ReleaseTsplObject and before the emulator base is torn down, so
    // the dialog's own teardown still runs against a live emulated printer.
    ~FileManager()
    {
        dialog.reset();
        ReleaseTsplObject();
    }

    // Looks a control up by object name. A miss is recorded with an EXPECT, not an ASSERT, so the
    // test keeps running with a null pointer that callers then dereference directly.
    template <typename T> T *control(const char *name) const
    {
        T *found = dialog->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }

    // Chooses a file of the program folder for a file type.
    void choose(int fileType, const QString &name, const QByteArray &bytes)
    {
        control<QComboBox>("cmbFileType")->setCurrentIndex(fileType);
        dialog->AcceptChosenFile(folder.WriteFile(name, bytes));
    }
    // Both conditions are needed: after a cancel the sender may still be running while the button
    // is already back to its normal caption but disabled. The function returns false on timeout,
    // and callers ASSERT on it.
    bool waitUntilIdle(int timeoutMs = 15000)
    {
        return QTest::qWaitFor([&] { return !dialog->IsSending() && button("btnDLFile")->isEnabled(); }, timeoutMs);
    }
    // Returns a copy of the store, so a snapshot kept in a local stays unchanged while the sender
    // goes on.
    emulator::FileStoreState Store() { return State().fileStore; }
    std::size_t packetCount() { return Store().packets.size(); }
    // Applies the change inside the emulator's WithState, the same path the tests use for emulator
    // variables.
    void setStore(const std::function<void(emulator::FileStoreState &)> &change)
    {
        printer.WithState([&](emulator::EmulatorState &s) { change(s.fileStore); });
    }

    TransferGlobalsReset globals;
    // Records every box the dialog shows. AnswerOk is called before an action that is expected to
    // show one.
    ScriptedBoxResponder boxes;
    std::unique_ptr<TfrmDLFile> dialog;
};

// Compares kind, title and text separately, so a failure names the field that differs.
void expectBox(const RecordedBox &box, BoxKind kind, const QString &title, const QString &text)
{
    EXPECT_EQ(box.kind, kind);
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, text);
}
} // namespace

TEST(FileManagerDialog, TheProgramsFactoryMakesBothVariants)
{
    TempProgramFolder folder;
    RegisterTransferFormDialogs();
    std::unique_ptr<QDialog> general(ProgramDialogFactory::Make(DialogId::FileManager, nullptr, {}));
    std::unique_ptr<QDialog> reduced(ProgramDialogFactory::Make(DialogId::FileManagerJolm, nullptr, {}));
    // TfrmDLFile_Jolm converts to TfrmDLFile, so only the second, negative cast tells the general
    // dialog apart from the reduced one.
    EXPECT_NE(dynamic_cast<TfrmDLFile *>(general.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TfrmDLFile_Jolm *>(general.get()), nullptr);
    EXPECT_NE(dynamic_cast<TfrmDLFile_Jolm *>(reduced.get()), nullptr);
    EXPECT_EQ(general->objectName(), "TfrmDLFile");
    EXPECT_EQ(reduced->objectName(), "TfrmDLFile_Jolm");
}

TEST(FileManagerDialog, ATemplateTravelsInPacketsAndTheListAndCapacityAreReadAfterwards)
{
    FileManager manager;
    manager.Open();
    // The empty store reports its full capacity as free: 2,097,152 bytes, none used.
    EXPECT_EQ(manager.control<QLabel>("lblSpace_File")->text(), "Free: 2,097,152 bytes, used: 0 bytes");
    EXPECT_EQ(CmdSessionFlag, 1) << "the session of the show stays open";
    const QByteArray source = TestFileOf(2 * P + 1);
    // A file of 2 * P + 1 bytes: two full blocks and one byte, so three packets.
    manager.choose(TemplateFileType, "label.prn", source);
    manager.control<QComboBox>("cmbPPL")->setCurrentIndex(0);
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    TestClock clock(1000);
    manager.button("btnDLFile")->click();
    // While sending, the Download button doubles as Cancel, and the other exchange buttons are
    // disabled.
    EXPECT_EQ(manager.button("btnDLFile")->text(), "Cancel");
    EXPECT_FALSE(manager.button("btnGetAllImage")->isEnabled()) << "no second exchange during the transfer";
    ASSERT_TRUE(manager.waitUntilIdle());
    // The sender: 200 ms before each of the 3 acks, 1000 ms after the last
    // packet; then the refresh's three getval replies, 100 ms each.
    EXPECT_EQ(clock.Sleeps(), QList<int>({200, 200, 200, 1000, 100, 100, 100}));

    // The chosen name gets the storage prefix E_ and, for the language index 0 chosen in cmbPPL,
    // ".zpl" before ".prn". The stream is then the download preamble, the three packets and the
    // refresh's three getval lines.
    const std::string expected = frame("do \"download\" \"labels\" \"E_label.zpl.prn\"") + packetsOf(source, 3) +
                                 frame("getval \"labels\"") + frame("getval \"use_capacity\"") +
                                 frame("getval \"remain_capacity\"");
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    const emulator::FileStoreState store = manager.Store();
    ASSERT_EQ(store.packets.size(), 3u);
    for (const emulator::ReceivedPacket &packet : store.packets) {
        EXPECT_TRUE(packet.accepted);
        // The last packet carries a single data byte and still has the same 1036 bytes as the full
        // ones, so it is filled up to the full size.
        EXPECT_EQ(packet.size, 1036u);
    }
    EXPECT_EQ(store.files.at("labels").at("E_label.zpl.prn"), source.toStdString());
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    expectBox(manager.boxes.Boxes()[0], BoxKind::Information, MessageTitle(), "Download finished");
    EXPECT_EQ(CmdSessionFlag, 0) << "the session is closed";
    EXPECT_EQ(manager.button("btnDLFile")->text(), "Download");
    EXPECT_TRUE(manager.button("btnGetAllImage")->isEnabled());
    auto *list = manager.control<QTreeWidget>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The list shows the name without the storage prefix.
    EXPECT_EQ(list->topLevelItem(0)->text(1), "label.zpl.prn");
    EXPECT_EQ(manager.control<QProgressBar>("ProgressBar2")->value(), 3);
    EXPECT_EQ(manager.control<QLabel>("Label1")->text(), "3");
    // The 2,049 bytes are shown as 3 KB, rounded up from just over 2 KB.
    EXPECT_EQ(manager.control<QLabel>("Label2")->text(), " KB / 3 KB");
    // The refreshed capacity counts the file's 2,049 bytes as used: 2,097,152 − 2,049 = 2,095,103
    // free.
    EXPECT_EQ(manager.control<QLabel>("lblSpace_File")->text(), "Free: 2,095,103 bytes, used: 2,049 bytes");
}

TEST(FileManagerDialog, AnImageIsConvertedAndSentAsRowsOfDotsWithinTheWidthOfTheResolution)
{
    BlackWhitePicture picture;
    // A picture 1248 dots wide and 3 rows high, with every third dot of the middle row black.
    StartPicture(picture, 1248, 3);
    for (int x = 0; x < 1248; x += 3)
        picture.SetBlack(x, 1, true);
    const QByteArray bitmap = EncodeMonoBitmap(picture, 1248, 3);
    struct Case {
        const char *dpi;
        bool sent;
    };
    // Each case builds a fresh manager, so neither the dpi variable nor the store carries over
    // from the previous case. Without a dpi answer the image is refused before any download
    // command.
    for (const Case &c : {Case{"300", true}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.dpi ? c.dpi : "no dpi answer");
        FileManager manager;
        if (c.dpi)
            manager.printer.WithState([&](emulator::EmulatorState &s) { s.variables["dpi"] = c.dpi; });
        manager.Open();
        manager.choose(ImageFileType, "logo.bmp", bitmap);
        manager.boxes.AnswerOk();
        manager.button("btnDLFile")->click();
        ASSERT_TRUE(manager.waitUntilIdle());
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        const emulator::FileStoreState store = manager.Store();
        if (c.sent) {
            EXPECT_EQ(manager.boxes.Boxes()[0].text, "Download finished");
            // The image is stored under the GRF extension with the storage prefix, and its content
            // is the converted payload, not the bitmap file.
            EXPECT_EQ(store.files.at("bitmaps").at("E_logo.GRF"), BuildImagePayload(picture).toStdString());
            EXPECT_EQ(manager.control<QTreeWidget>("lvFonts")->topLevelItem(0)->text(1), "logo.GRF");
        } else {
            expectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(), CommonText("_E_ITW"));
            EXPECT_TRUE(store.packets.empty());
            EXPECT_EQ(manager.printer.Received().find("\"download\""), std::string::npos);
            EXPECT_EQ(CmdSessionFlag, 0);
        }
        EXPECT_EQ(manager.button("btnDLFile")->text(), "Download");
    }
}

TEST(FileManagerDialog, AMagnifiedImageIsSentAtItsScaledSize)
{
    struct Case {
        const char *magnification;
        std::vector<std::string> source; // rows, "X" black
        const char *payload;             // hexadecimal: B and H8 (16 bits each), then the rows
    };
    const Case cases[] = {
        // Every dot becomes two by two: 6 x 4, one byte a row, rows 4 to 7 empty.
        {"2.0", {"X.X", ".X."}, "01000100" "CC" "CC" "30" "30" "00000000"},
        // 10 x 3 becomes 15 x 4 (4.5 rounds to the even 4); the bit past the width stays 0.
        {"1.5",
         {"XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX"},
         "02000100" "FFFE" "FFFE" "FFFE" "FFFE" "0000" "0000" "0000" "0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.magnification);
        BlackWhitePicture picture;
        // Width is taken from the first row, so every row of a case must have the same length.
        const int width = static_cast<int>(c.source[0].size());
        const int height = static_cast<int>(c.source.size());
        StartPicture(picture, width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetBlack(x, y, c.source[y][x] == 'X');
        FileManager manager;
        manager.Open();
        manager.choose(ImageFileType, "logo.bmp", EncodeMonoBitmap(picture, width, height));
        auto *magnification = manager.control<QComboBox>("cmbImageTimes");
        // Selects the magnification by its shown text.
        magnification->setCurrentIndex(magnification->findText(c.magnification));
        manager.boxes.AnswerOk();
        manager.button("btnDLFile")->click();
        ASSERT_TRUE(manager.waitUntilIdle());
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        EXPECT_EQ(manager.boxes.Boxes()[0].text, "Download finished");
        const QByteArray payload = QByteArray::fromHex(c.payload);
        EXPECT_EQ(QByteArray::fromStdString(manager.Store().files.at("bitmaps").at("E_logo.GRF")).toHex().toStdString(),
                  payload.toHex().toStdString());
        // A payload this small fits one packet, whose length field equals the payload size.
        ASSERT_EQ(manager.packetCount(), 1u);
        EXPECT_EQ(manager.Store().packets[0].length, static_cast<unsigned>(payload.size()));
    }
}

TEST(FileManagerDialog, APreambleNotAnsweredOkSendsNoPacket)
{
    // Only an exact OK answer to the preamble lets packets follow; a refusal, a partial answer and
    // an empty answer all fail the same way.
    for (const char *answer : {"NO", "O", ""}) {
        SCOPED_TRACE(answer);
        FileManager manager;
        manager.setStore([&](emulator::FileStoreState &s) { s.preambleAnswer = answer; });
        manager.Open();
        manager.choose(TemplateFileType, "t.prn", TestFileOf(100));
        manager.boxes.AnswerOk();
        manager.button("btnDLFile")->click();
        ASSERT_TRUE(manager.waitUntilIdle());
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        expectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(), "Sending to the printer failed");
        // Gives a late sender time to send, so a packet sent after the failure would show up in
        // the store.
        QTest::qWait(300);
        EXPECT_TRUE(manager.Store().packets.empty());
        EXPECT_EQ(CmdSessionFlag, 0);
        EXPECT_EQ(manager.button("btnDLFile")->text(), "Download");
    }
}

TEST(FileManagerDialog, AFileLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsSent)
{
    struct Case {
        const char *name;
        std::size_t capacity;
        bool capacityAnswers;
    };
    // In the first case 2,049 bytes exceed 2,048 free by one byte. In the second, the capacity is
    // ample but never answered, and the file is refused all the same.
    for (const Case &c : {Case{"2048 bytes free", 2048, true}, Case{"no capacity answer", 1 << 20, false}}) {
        SCOPED_TRACE(c.name);
        FileManager manager;
        manager.setStore([&](emulator::FileStoreState &s) {
            s.capacity = c.capacity;
            s.capacityAnswers = c.capacityAnswers;
        });
        manager.Open();
        manager.choose(TemplateFileType, "t.prn", TestFileOf(2049));
        manager.printer.ClearLogs();
        manager.boxes.AnswerOk();
        manager.button("btnDLFile")->click();
        // No wait is needed: the refusal and its box happen within the click, before any exchange.
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        expectBox(manager.boxes.Boxes()[0], BoxKind::Error, WarningTitle(),
                  "The printer has not enough free memory for this file.");
        // After ClearLogs an empty log shows that not even the preamble was sent.
        EXPECT_EQ(manager.printer.Received(), "");
        EXPECT_EQ(CmdSessionFlag, 0);
        EXPECT_EQ(manager.button("btnDLFile")->text(), "Download");
    }
}

TEST(FileManagerDialog, ACancelStopsThePacketsAndTheNextDownloadOpensThePortAgain)
{
    FileManager manager;
    manager.Open();
    const QByteArray source = TestFileOf(10 * P);
    manager.choose(TemplateFileType, "big.prn", source);
    // No OK answer is queued before this click: the cancelled transfer shows no box, so the only
    // box recorded later belongs to the second download.
    manager.button("btnDLFile")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.packetCount() >= 1; }, 5000));
    manager.button("btnDLFile")->click(); // the cancel caption
    // Taken just after the cancel; the sender may still add one more packet, which the check below
    // allows.
    const std::size_t atCancel = manager.packetCount();
    EXPECT_EQ(manager.button("btnDLFile")->text(), "Download");
    EXPECT_FALSE(manager.button("btnDLFile")->isEnabled()) << "until the cancelled sender has ended";
    // The progress bar is hidden as soon as the cancel is handled, before the sender has ended.
    EXPECT_FALSE(manager.control<QProgressBar>("ProgressBar2")->isVisible());

    // Download again once the cancelled sender has ended.
    ASSERT_TRUE(manager.waitUntilIdle());
    manager.boxes.AnswerOk();
    manager.button("btnDLFile")->click();
    // The full eleven-packet transfer gets a longer timeout than the default.
    ASSERT_TRUE(manager.waitUntilIdle(30000));
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(manager.boxes.Boxes()[0].text, "Download finished");

    const emulator::FileStoreState store = manager.Store();
    EXPECT_EQ(store.files.at("labels").at("E_big.zpl.prn"), source.toStdString());
    // The first transfer stopped at most one packet after the cancel; the
    // second sent all 11 from index 0.
    ASSERT_GE(store.packets.size(), 11u);
    // The second transfer's eleven packets are the last ones in the store, so everything before
    // them belongs to the cancelled transfer.
    const std::size_t first = store.packets.size() - 11;
    EXPECT_LE(first, atCancel + 1);
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(store.packets[first + i].index, i);
    const std::vector<emulator::ConnectionLog> connections = manager.printer.Connections();
    // Two connection entries: the first closed by the cancel, the second opened by the new
    // session.
    ASSERT_EQ(connections.size(), 2u) << "the cancel closed the port, the new session opened it";
    EXPECT_FALSE(connections[0].open);
}

TEST(FileManagerDialog, ClosingDuringATransferCancelsAndWaitsForTheSender)
{
    FileManager manager;
    manager.Open();
    manager.choose(TemplateFileType, "big.prn", TestFileOf(10 * P));
    manager.button("btnDLFile")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.packetCount() >= 1; }, 5000));
    // While the sender runs, close() returns false and the dialog stays visible; it hides itself
    // once the sender has ended.
    EXPECT_FALSE(manager.dialog->close()) << "the close waits for the sender's end";
    EXPECT_TRUE(manager.dialog->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.dialog->isVisible(); }, 5000));
    EXPECT_FALSE(manager.dialog->IsSending());
    const std::size_t atClose = manager.packetCount();
    // Destroys the dialog, then waits so that a packet sent after the close would be counted.
    manager.dialog.reset();
    QTest::qWait(500);
    EXPECT_EQ(manager.packetCount(), atClose) << "no packet after the close";
    EXPECT_LE(atClose, 2u);
    EXPECT_FALSE(manager.printer.Connections().back().open);
    EXPECT_EQ(CmdSessionFlag, 0);
}

TEST(FileManagerDialog, WhileACancelledSenderEndsNothingStartsAndClosingWaitsOnceWithoutNesting)
{
    FileManager manager;
    manager.Open();
    manager.choose(TemplateFileType, "big.prn", TestFileOf(10 * P));
    QPushButton *download = manager.button("btnDLFile");
    bool stepsDone = false;
    // The user's steps, run inside the modal dialog's own event loop.
    QTimer::singleShot(0, manager.dialog.get(), [&] {
        download->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return manager.packetCount() >= 1; }, 5000));
        download->click(); // the cancel caption
        EXPECT_EQ(download->text(), "Download");
        EXPECT_FALSE(download->isEnabled()) << "disabled while the cancelled sender ends";
        EXPECT_TRUE(manager.dialog->IsSending());
        // While the sender ends: a close, another close and a click on Download,
        // the closes arriving as events while the click is handled.
        QTimer::singleShot(0, manager.dialog.get(), [&] { manager.dialog->reject(); });
        QTimer::singleShot(0, manager.dialog.get(), [&] { manager.dialog->close(); });
        download->click();
        stepsDone = true;
    });
    // exec() returns only once the queued closes have taken effect, which waits for the sender to
    // end.
    const int result = manager.dialog->exec();

    EXPECT_TRUE(stepsDone);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(manager.dialog->isVisible());
    EXPECT_FALSE(manager.dialog->IsSending()) << "the close completed once the sender had ended";
    const std::string received = manager.printer.Received();
    // The first and last positions of the download command are equal only if it was sent once, so
    // no second transfer started.
    EXPECT_EQ(received.find("\"download\""), received.rfind("\"download\"")) << "one preamble: nothing else started";
    const std::size_t atClose = manager.packetCount();
    EXPECT_LE(atClose, 2u);
    // Expected to time out: any packet arriving within 300 ms would make this true.
    EXPECT_FALSE(QTest::qWaitFor([&] { return manager.packetCount() > atClose; }, 300)) << "no packet after the close";
    EXPECT_FALSE(manager.printer.Connections().back().open);
    EXPECT_EQ(CmdSessionFlag, 0);
    EXPECT_TRUE(manager.boxes.Boxes().isEmpty());
}

TEST(FileManagerDialog, AnAckFaultStopsTheTransferWithItsBox)
{
    struct Case {
        emulator::AckFault fault;
        QString text;
    };
    for (const Case &c : {Case{emulator::AckFault::BadStatus, "Sending to the printer failed"},
                          Case{emulator::AckFault::BadSum, "Checksum error"},
                          Case{emulator::AckFault::Silence, "Sending to the printer failed"}}) {
        FileManager manager;
        manager.setStore([&](emulator::FileStoreState &s) {
            s.ackFault = c.fault;
            // The fault hits the ack at ackFaultAt 1, after which no further packet is sent: two
            // packets arrive out of the three.
            s.ackFaultAt = 1;
        });
        manager.Open();
        manager.choose(TemplateFileType, "t.prn", TestFileOf(3 * P));
        manager.boxes.AnswerOk();
        manager.button("btnDLFile")->click();
        ASSERT_TRUE(manager.waitUntilIdle());
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        expectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(), c.text);
        EXPECT_EQ(manager.packetCount(), 2u);
        EXPECT_EQ(CmdSessionFlag, 0);
        // After an ack fault the caption stays Cancel, and the next click brings it back to
        // Download.
        EXPECT_EQ(manager.button("btnDLFile")->text(), "Cancel") << "set back by the next click";
        manager.button("btnDLFile")->click();
        EXPECT_EQ(manager.button("btnDLFile")->text(), "Download");
    }
}

TEST(FileManagerDialog, ImagesAreListedPrintedAndDeletedWithTheOkPoll)
{
    FileManager manager;
    manager.setStore([](emulator::FileStoreState &s) {
        // Three images, two in storage E_ and one in R_, with contents of 4, 2 and 3 bytes.
        s.files["bitmaps"]["E_a.GRF"] = "1234";
        s.files["bitmaps"]["E_b.GRF"] = "12";
        s.files["bitmaps"]["R_c.GRF"] = "123";
    });
    manager.Open();
    manager.printer.ClearLogs();
    manager.button("btnGetAllImage")->click();
    auto *list = manager.control<QTreeWidget>("lvFonts");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Extended memory");
    EXPECT_EQ(CmdSessionFlag, 0);

    list->setCurrentItem(list->topLevelItem(1));
    // Printing sends the image name without its storage prefix, while deleting sends the full name
    // with it.
    manager.button("btnPrintImage")->click();
    list->setCurrentItem(list->topLevelItem(0));
    manager.button("btnDelCurImage")->click();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    const std::string expected = frame("getval \"bitmaps\"") + frame("do \"print\" \"bitmaps\" \"b.GRF\"") +
                                 frame("do \"delete\" \"bitmaps\" \"E_a.GRF\"") +
                                 frame("getval \"use_capacity\"") + frame("getval \"remain_capacity\"");
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    EXPECT_EQ(manager.Store().prints, std::vector<std::string>({"bitmaps b.GRF"}));
    // Deleting the 4-byte a.GRF leaves b (2 bytes) and c (3 bytes): 5 used, 2,097,152 − 5 =
    // 2,097,147 free.
    EXPECT_EQ(manager.control<QLabel>("lblSpace_File")->text(), "Free: 2,097,147 bytes, used: 5 bytes");

    // Delete all: every row with its storage prefix, each answered "OK" at
    // the first poll (one 50 ms wait), then the capacity once.
    manager.printer.ClearLogs();
    TestClock clock(300);
    manager.button("btnDelAllImage")->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    const std::string all = frame("do \"delete\" \"bitmaps\" \"E_b.GRF\"") +
                            frame("do \"delete\" \"bitmaps\" \"R_c.GRF\"") + frame("getval \"use_capacity\"") +
                            frame("getval \"remain_capacity\"");
    EXPECT_EQ(manager.ReceivedAfter(all.size()), all);
    // Two deletes, two 50 ms pumps: each delete is answered OK at the first poll.
    EXPECT_EQ(clock.Pumps(), QList<int>({PaintedWaitPump(50), PaintedWaitPump(50)}));
    EXPECT_TRUE(manager.Store().files["bitmaps"].empty());
    EXPECT_EQ(manager.control<QLabel>("lblSpace_File")->text(), "Free: 2,097,152 bytes, used: 0 bytes");
    EXPECT_EQ(CmdSessionFlag, 0);
    EXPECT_TRUE(manager.boxes.Boxes().isEmpty());

    // Without a selected row the user is told to choose one.
    list->setCurrentItem(nullptr);
    manager.boxes.AnswerOk();
    manager.button("btnPrintImage")->click();
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    expectBox(manager.boxes.Boxes()[0], BoxKind::Information, WarningTitle(), "Select an entry of the list first.");
}

TEST(FileManagerDialog, TemplatesArePrintedAndDeletedOneOrAllWithTheirStorageAndNoPoll)
{
    FileManager manager;
    manager.setStore([](emulator::FileStoreState &s) {
        s.files["labels"]["E_a.tspl.prn"] = "1";
        s.files["labels"]["E_b.tspl.prn"] = "2";
        s.files["labels"]["R_c.zpl.prn"] = "3";
    });
    manager.Open();
    manager.printer.ClearLogs();
    manager.button("btnGetAllTmp")->click();
    auto *list = manager.control<QTreeWidget>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // The storage column of the R_ row shows the text of ComboBox1's first entry.
    EXPECT_EQ(list->topLevelItem(2)->text(0), manager.control<QComboBox>("ComboBox1")->itemText(0));
    EXPECT_EQ(CmdSessionFlag, 0);

    TestClock clock(300);
    list->setCurrentItem(list->topLevelItem(2));
    // Unlike images, templates are printed under their full prefixed name.
    manager.button("btnPrintTmp")->click();
    list->setCurrentItem(list->topLevelItem(0));
    manager.button("btnDelCurTmp")->click();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    // Delete all sends only the two rows still listed after the single delete.
    manager.button("btnDelAllTmp")->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    const std::string expected =
        frame("getval \"labels\"") + frame("do \"print\" \"labels\" \"R_c.zpl.prn\"") +
        frame("do \"delete\" \"labels\" \"E_a.tspl.prn\"") + frame("do \"delete\" \"labels\" \"E_b.tspl.prn\"") +
        frame("do \"delete\" \"labels\" \"R_c.zpl.prn\"");
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    // Template commands are sent without waiting for an answer, so the clock records neither
    // sleeps nor pumps.
    EXPECT_TRUE(clock.Sleeps().isEmpty() && clock.Pumps().isEmpty()) << "no wait and no poll for an answer";
    EXPECT_EQ(manager.Store().prints, std::vector<std::string>({"labels R_c.zpl.prn"}));
    EXPECT_TRUE(manager.Store().files["labels"].empty());
    EXPECT_EQ(CmdSessionFlag, 0);
    EXPECT_TRUE(manager.boxes.Boxes().isEmpty());
}

TEST(FileManagerDialog, ARowNameThatWouldBreakItsCommandIsNotSent)
{
    FileManager manager;
    // A stored name holding a double quote, which would end the quoted argument of the delete
    // command early.
    manager.setStore([](emulator::FileStoreState &s) { s.files["labels"]["E_x\"y.prn"] = "1"; });
    manager.Open();
    manager.button("btnGetAllTmp")->click();
    auto *list = manager.control<QTreeWidget>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.button("btnDelCurTmp")->click();
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(manager.boxes.Boxes()[0].text,
              "The file name may not hold double quotes, commas or control characters.");
    // The name is checked before sending, so after ClearLogs nothing at all reaches the printer
    // and the row stays listed.
    EXPECT_EQ(manager.printer.Received(), "");
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

TEST(FileManagerDialog, AutoTemplatesAreOneLineAndTheSwitchSavesAndResets)
{
    FileManager manager;
    manager.setStore([](emulator::FileStoreState &s) {
        s.files["autoform"]["E_a.tspl.prn"] = "1";
        s.files["autoform"]["E_b.zpl.prn"] = "2";
    });
    manager.printer.WithState([](emulator::EmulatorState &s) { s.variables["autoform_switch"] = "on"; });
    manager.Open();
    manager.button("btnGetAutoTmp")->click();
    auto *list = manager.control<QListWidget>("lsbAutoTmp");
    ASSERT_EQ(list->count(), 1);
    // Both auto-templates become one list line, joined by a comma and shown without their storage
    // prefixes.
    EXPECT_EQ(list->item(0)->text(), "a.tspl.prn,b.zpl.prn");
    EXPECT_EQ(manager.button("btnSwitchAutoform")->text(), "Automatic label: on");

    list->setCurrentRow(0);
    manager.printer.ClearLogs();
    TestClock clock(300);
    // Printing the single line prints every auto-template under its prefixed name, in the order
    // they are listed.
    manager.button("btnPrintAutoTmp")->click();
    const std::string prints = frame("do \"print\" \"autoform\" \"E_a.tspl.prn\"") +
                               frame("do \"print\" \"autoform\" \"E_b.zpl.prn\"");
    EXPECT_EQ(manager.ReceivedAfter(prints.size()), prints);
    EXPECT_EQ(clock.Pumps(), QList<int>({PaintedWaitPump(100), PaintedWaitPump(100)})) << "100 ms after each";
    EXPECT_EQ(manager.Store().prints, std::vector<std::string>({"autoform E_a.tspl.prn", "autoform E_b.zpl.prn"}));

    // Deleting the line deletes every auto-template, 100 ms after each.
    manager.printer.ClearLogs();
    manager.button("btnDeleteAutoTmp")->click();
    const std::string deletes = frame("do \"delete\" \"autoform\" \"E_a.tspl.prn\"") +
                                frame("do \"delete\" \"autoform\" \"E_b.zpl.prn\"");
    EXPECT_EQ(manager.ReceivedAfter(deletes.size()), deletes);
    // The clock keeps recording across ClearLogs, so the first two pumps are the prints' and the
    // deletes' pumps start at index 2.
    EXPECT_EQ(clock.Pumps().mid(2), QList<int>({PaintedWaitPump(100), PaintedWaitPump(100)}));
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(manager.Store().files["autoform"].empty());
    EXPECT_TRUE(clock.Sleeps().isEmpty()) << "no answer is waited for";

    manager.printer.ClearLogs();
    manager.button("btnSwitchAutoform")->click();
    EXPECT_EQ(manager.button("btnSwitchAutoform")->text(), "Automatic label: off");
    // Turning the switch off sets the variable, saves the parameters and resets the printer, in
    // that order.
    const std::string expected = frame("setval \"autoform_switch\" \"off\"") + frame("do \"save_param\"") +
                                 frame("do \"reset_printer\"");
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    EXPECT_EQ(manager.State().variables.at("autoform_switch"), "off");
}

TEST(FileManagerDialog, TheReducedVariantSendsThePrintPositionAndKeepsToImages)
{
    FileManager manager;
    manager.setStore([](emulator::FileStoreState &s) { s.files["bitmaps"]["E_a.GRF"] = "1234"; });
    manager.Open(true);
    // The reduced variant keeps to images: the file type, the template buttons and the language
    // choice are unavailable.
    EXPECT_FALSE(manager.control<QComboBox>("cmbFileType")->isEnabled());
    EXPECT_FALSE(manager.button("btnGetAllTmp")->isEnabled());
    EXPECT_FALSE(manager.control<QComboBox>("cmbPPL")->isVisible());
    manager.button("btnGetAllImage")->click();
    auto *list = manager.control<QTreeWidget>("lvFonts");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    manager.control<QLineEdit>("edtPrintImagePosition")->setText("12");
    manager.printer.ClearLogs();
    manager.button("btnPrintImage")->click();
    manager.button("btnDelCurImage")->click();
    // The position typed in the edit is set on the printer before each print, and only then is the
    // image printed.
    const std::string expected = frame("setval \"pic_start_pos\" \"12\"") +
                                 frame("do \"print\" \"bitmaps\" \"a.GRF\"") +
                                 frame("do \"delete\" \"bitmaps\" \"E_a.GRF\"");
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    // Closing the reduced dialog outside any transfer also leaves the session closed.
    manager.dialog->close();
    EXPECT_EQ(CmdSessionFlag, 0);
}

TEST(FileManagerDialog, NoTextIsClippedOrLeftWithoutWordingInEitherLanguage)
{
    for (const char *language : {"1033", "2052"}) {
        for (bool reduced : {false, true}) {
            SCOPED_TRACE(std::string(language) + (reduced ? " reduced" : " general"));
            FileManager manager;
            manager.setStore([](emulator::FileStoreState &s) { s.files["labels"]["E_a.prn"] = "1"; });
            manager.Open(reduced, language);
            // Lets the shown dialog lay out before its texts are measured.
            QTest::qWait(50);
            for (const QString &key : TfrmDLFile::TextKeys()) {
                const QString text = UiText(key);
                EXPECT_FALSE(text.isEmpty()) << key.toStdString();
                EXPECT_FALSE(IsUnwordedText(text)) << key.toStdString();
            }
            EXPECT_TRUE(ClippedTexts(manager.dialog.get()).isEmpty()) << ClippedTexts(manager.dialog.get()).join("\n").toStdString();
            // Switches to another file type so the controls shown for it are measured too.
            manager.control<QComboBox>("cmbFileType")->setCurrentIndex(reduced ? 0 : 1);
            QTest::qWait(50);
            EXPECT_TRUE(ClippedTexts(manager.dialog.get()).isEmpty()) << ClippedTexts(manager.dialog.get()).join("\n").toStdString();
            // TARQ_GRAB_DIR=<folder> keeps a picture of each window for a look.
            if (qEnvironmentVariableIsSet("TARQ_GRAB_DIR"))
                manager.dialog->grab().save(QDir(qEnvironmentVariable("TARQ_GRAB_DIR"))
                                                .filePath(QString("file-manager-%1%2.png")
                                                              .arg(language, reduced ? "-reduced" : "")));
        }
    }
}

TEST(FileManagerDialog, AnEmptyPathDoesNothingExceptForAutoTemplates)
{
    FileManager manager;
    manager.Open();
    manager.printer.ClearLogs();
    for (int fileType : {ImageFileType, TemplateFileType}) {
        manager.control<QComboBox>("cmbFileType")->setCurrentIndex(fileType);
        // With no file chosen, an image or template download returns at once, without a box or any
        // exchange.
        manager.button("btnDLFile")->click();
    }
    EXPECT_TRUE(manager.boxes.Boxes().isEmpty());
    manager.control<QComboBox>("cmbFileType")->setCurrentIndex(AutoTemplateFileType);
    manager.boxes.AnswerOk();
    // An automatic template with no file chosen reports the missing file instead. The empty log
    // covers all three clicks, because the logs were cleared before the first one.
    manager.button("btnDLFile")->click();
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    expectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(), CommonText("_Err_FileNotExist"));
    EXPECT_EQ(manager.printer.Received(), "");
}
