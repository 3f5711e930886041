#include "FormDLFile.h"

#include "ClippedTexts.h"
#include "CommandChannel.h"
#include "DialogFactory.h"
#include "DownloadState.h"
#include "MonoBitmapFile.h"
#include "PictureReaders.h"
#include "ScriptedBoxResponder.h"
#include "TransferFormDialogs.h"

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
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr int P = BlockPacketSize;

QByteArray fileOf(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 253);
    return bytes;
}

std::string frame(const std::string &body)
{
    return Prefix + body + "\r\n";
}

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
    FileManager()
    {
        emulator::AddFileStore(printer);
        CurrentPrinter.CurrentModel = "Model-L528";
        FreeSpace = 0;
        CmdSessionFlag = 0;
    }
    void Open(bool reduced = false, const QString &language = "1033")
    {
        AppPaths.UiLcid = language;
        LoadCommonTexts();
        if (reduced)
            dialog = std::make_unique<TfrmDLFile_Jolm>();
        else
            dialog = std::make_unique<TfrmDLFile>();
        dialog->show();
    }
    ~FileManager() { dialog.reset(); }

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
    bool waitUntilIdle(int timeoutMs = 15000)
    {
        return QTest::qWaitFor([&] { return !dialog->IsSending() && button("btnDLFile")->isEnabled(); }, timeoutMs);
    }
    emulator::FileStoreState Store() { return State().fileStore; }
    std::size_t packetCount() { return Store().packets.size(); }
    void setStore(const std::function<void(emulator::FileStoreState &)> &change)
    {
        printer.WithState([&](emulator::EmulatorState &s) { change(s.fileStore); });
    }

    ScriptedBoxResponder boxes;
    std::unique_ptr<TfrmDLFile> dialog;
};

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
    EXPECT_EQ(manager.control<QLabel>("lblSpace_File")->text(), "Free: 2,097,152 bytes, used: 0 bytes");
    EXPECT_EQ(CmdSessionFlag, 1) << "the session of the show stays open";
    const QByteArray source = fileOf(2 * P + 1);
    manager.choose(TemplateFileType, "label.prn", source);
    manager.control<QComboBox>("cmbPPL")->setCurrentIndex(0);
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.button("btnDLFile")->click();
    EXPECT_EQ(manager.button("btnDLFile")->text(), "Cancel");
    EXPECT_FALSE(manager.button("btnGetAllImage")->isEnabled()) << "no second exchange during the transfer";
    ASSERT_TRUE(manager.waitUntilIdle());

    const std::string expected = frame("do \"download\" \"labels\" \"E_label.zpl.prn\"") + packetsOf(source, 3) +
                                 frame("getval \"labels\"") + frame("getval \"use_capacity\"") +
                                 frame("getval \"remain_capacity\"");
    EXPECT_EQ(manager.printer.Received(), expected);
    const emulator::FileStoreState store = manager.Store();
    ASSERT_EQ(store.packets.size(), 3u);
    for (const emulator::ReceivedPacket &packet : store.packets) {
        EXPECT_TRUE(packet.accepted);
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
    EXPECT_EQ(list->topLevelItem(0)->text(1), "label.zpl.prn");
    EXPECT_EQ(manager.control<QProgressBar>("ProgressBar2")->value(), 3);
    EXPECT_EQ(manager.control<QLabel>("Label1")->text(), "3");
    EXPECT_EQ(manager.control<QLabel>("Label2")->text(), " KB / 3 KB");
    EXPECT_EQ(manager.control<QLabel>("lblSpace_File")->text(), "Free: 2,095,103 bytes, used: 2,049 bytes");
}

TEST(FileManagerDialog, AnImageIsConvertedAndSentAsRowsOfDotsWithinTheWidthOfTheResolution)
{
    BlackWhitePicture picture;
    StartPicture(picture, 1248, 3);
    for (int x = 0; x < 1248; x += 3)
        picture.SetBlack(x, 1, true);
    const QByteArray bitmap = EncodeMonoBitmap(picture, 1248, 3);
    struct Case {
        const char *dpi;
        bool sent;
    };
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

TEST(FileManagerDialog, APreambleNotAnsweredOkSendsNoPacket)
{
    for (const char *answer : {"NO", "O", ""}) {
        SCOPED_TRACE(answer);
        FileManager manager;
        manager.setStore([&](emulator::FileStoreState &s) { s.preambleAnswer = answer; });
        manager.Open();
        manager.choose(TemplateFileType, "t.prn", fileOf(100));
        manager.boxes.AnswerOk();
        manager.button("btnDLFile")->click();
        ASSERT_TRUE(manager.waitUntilIdle());
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        expectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(), "The printer did not accept the data.");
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
    for (const Case &c : {Case{"2048 bytes free", 2048, true}, Case{"no capacity answer", 1 << 20, false}}) {
        SCOPED_TRACE(c.name);
        FileManager manager;
        manager.setStore([&](emulator::FileStoreState &s) {
            s.capacity = c.capacity;
            s.capacityAnswers = c.capacityAnswers;
        });
        manager.Open();
        manager.choose(TemplateFileType, "t.prn", fileOf(2049));
        manager.printer.ClearLogs();
        manager.boxes.AnswerOk();
        manager.button("btnDLFile")->click();
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        expectBox(manager.boxes.Boxes()[0], BoxKind::Error, WarningTitle(),
                  "The printer has not enough free memory for this file.");
        EXPECT_EQ(manager.printer.Received(), "");
        EXPECT_EQ(CmdSessionFlag, 0);
        EXPECT_EQ(manager.button("btnDLFile")->text(), "Download");
    }
}
