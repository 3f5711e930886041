/*
 * Drives the file manager dialog (TfrmDLFile) against an emulated printer whose "ppl" variable
 * selects TSPL, ZPL or DPL. Each test checks the exact bytes that a download, print, list or
 * delete sends, and what the emulator then stores. EmulatingFileManager sets the current model and
 * the emulator variables before it opens the dialog, so the dialog's first exchanges already see
 * the chosen language. A test chooses a file, downloads it, and then reads back the emulation
 * store, the listed names, the waits recorded by the test clock, the message boxes and
 * CmdSessionFlag. Most steps clear the printer's logs first, so each comparison covers only that
 * step.
 */
#include "FormDLFile.h"

#include "ClippedTexts.h"
#include "DialogOnEmulator.h"
#include "EmulationPaths.h"
#include "MonoBitmapFile.h"
#include "PictureReaders.h"
#include "TransferTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {
// What an image download asks before it sends the image.
const std::string DpiQuery = Frame("getval \"dpi\"");

// The file manager on a printer of the emulation lists that answers "ppl"
// (and "control_codes"). The base model is the shown one unless given.
struct EmulatingFileManager : DialogOnEmulator<TfrmDLFile> {
    // baseModel lets the shown name differ from the model the dialog looks up. codes sets the
    // emulator's control_codes variable, and language is handed on to Open.
    EmulatingFileManager(const char *model, const char *ppl, const char *codes = "standard",
                         const char *baseModel = nullptr, const char *language = "1033")
    {
        // A null baseModel means the shown model is also the current one.
        CurrentPrinter.CurrentModel = baseModel != nullptr ? baseModel : model;
        CurrentPrinter.CurrentDisplayName = model;
        // The variables are set before Open, so they are already in place for whatever the dialog
        // asks while it opens.
        printer.WithState([&](emulator::EmulatorState &s) {
            s.variables["ppl"] = ppl;
            s.variables["control_codes"] = codes;
        });
        Open(language);
    }
    // Sets the type combo first. It then writes the bytes under name into the temporary folder and
    // hands that path to the dialog. Accepting a file can show a refusal box, so a caller that
    // expects one queues its answer before calling.
    void choose(int fileType, const QString &name, const QByteArray &bytes)
    {
        control<QComboBox>("cmbFileType")->setCurrentIndex(fileType);
        dialog->AcceptChosenFile(folder.WriteFile(name, bytes));
    }
    // Downloads the chosen file; true once the download has ended.
    bool download()
    {
        // The OK is queued before the click so the "Download finished" box gets its answer. The
        // wait ends once btnGetAllImage is enabled again, or fails after 15 s.
        boxes.AnswerOk();
        button("btnDLFile")->click();
        return QTest::qWaitFor([&] { return button("btnGetAllImage")->isEnabled(); }, 15000);
    }
    QStringList names(const char *list) const
    {
        // Collects column 1 (the name column) of each top-level row, in display order.
        QStringList texts;
        auto *view = control<QTreeWidget>(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts << view->topLevelItem(i)->text(1);
        return texts;
    }
    void selectImage(const QString &name)
    {
        auto *view = control<QTreeWidget>("lvFonts");
        // The match is exact and only in column 1. ASSERT_EQ inside a void helper only returns
        // from the helper, so the calling test carries on after a failure here.
        const QList<QTreeWidgetItem *> found = view->findItems(name, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        view->setCurrentItem(found[0]);
    }
    // Returns a copy of the emulation store as it is now; call it again after an action to see
    // that action's effect.
    emulator::EmulationStoreState Store() { return State().emulationStore; }

    // Tests compare only the Pumps() and Sleeps() entries added after a size they recorded,
    // because opening and earlier steps add entries as well.
    TestClock clock{300};
};

QByteArray bitmapOf(const BlackWhitePicture &picture)
{
    // Encodes the picture as a 1-bit bitmap file at its own width and height.
    return EncodeMonoBitmap(picture, picture.width, picture.height);
}

BlackWhitePicture pictureOf(int width, int height)
{
    BlackWhitePicture picture;
    StartPicture(picture, width, height);
    // Only the top-left and bottom-right dots are set, so the first row and the last row both
    // carry a black dot at opposite ends.
    picture.SetBlack(0, 0, true);
    picture.SetBlack(width - 1, height - 1, true);
    return picture;
}
} // namespace

TEST(FileManagerEmulation, ATsplPrinterGetsTheImageWithItsBitmapHeaderAndPrintsAndKillsIt)
{
    EmulatingFileManager manager("Model-L401", "tsc");
    // The expected download below is built from this same 10 x 9 picture by ImageDownloadBytes, so
    // the test does not restate the image bytes.
    const BlackWhitePicture picture = pictureOf(10, 9);
    manager.choose(ImageFileType, "logo.bmp", bitmapOf(picture));
    EXPECT_TRUE(manager.control<QLineEdit>("txtPrintWidth")->isVisible());
    EXPECT_EQ(manager.control<QLabel>("tipPrintWidth")->text(), "mm");
    // The logs and the pump count are taken after the file is chosen, so only the download itself
    // is compared.
    manager.printer.ClearLogs();
    const qsizetype pumpsBefore = manager.clock.Pumps().size();
    ASSERT_TRUE(manager.download());

    // The expected bytes are the dpi query, then the image bytes under logo.BMP (the extension is
    // upper-cased), then the ~!F list request that follows the download.
    const std::string expected =
        DpiQuery + ImageDownloadBytes(Emulation::Tspl, "logo.BMP", picture, {}, {}).toStdString() + "~!F\r\n";
    EXPECT_EQ(manager.receivedFor(expected), expected);
    EXPECT_EQ(manager.Store().tsplFiles.at("logo.BMP").size(), 62u + 18u);
    // A wait pumps until more than its time has passed.
    EXPECT_EQ(manager.clock.Pumps().mid(pumpsBefore), QList<int>({2000 + 1})) << "the image list waits for the printer";
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(manager.boxes.Boxes()[0].text, "Download finished");
    // The list read after the download shows the stored name.
    EXPECT_EQ(manager.names("lvFonts"), QStringList({"logo.BMP"}));
    EXPECT_EQ(manager.button("btnDLFile")->text(), "Download");
    EXPECT_EQ(CmdSessionFlag, 0);

    manager.selectImage("logo.BMP");
    // The X and Y values entered here appear as 15,25 in the PUTBMP line.
    manager.control<QLineEdit>("txtXPosition")->setText("15");
    manager.control<QLineEdit>("txtYPosition")->setText("25");
    manager.printer.ClearLogs();
    manager.button("btnPrintImage")->click();
    const std::string print = "SIZE 100mm,80mm\r\nDIRECTION 0\r\nCLS\r\nPUTBMP 15,25,\"logo.BMP\"\r\nPRINT 1,1\r\n";
    EXPECT_EQ(manager.receivedFor(print), print);
    EXPECT_EQ(CmdSessionFlag, 0) << "a raw print closes the port";

    manager.printer.ClearLogs();
    // Delete-all sends one KILL for each listed image, which empties both the store and the list.
    manager.button("btnDelAllImage")->click();
    const std::string kill = "KILL E,\"logo.BMP\"\r\n";
    EXPECT_EQ(manager.receivedFor(kill), kill);
    EXPECT_TRUE(manager.Store().tsplFiles.empty());
    EXPECT_TRUE(manager.names("lvFonts").isEmpty());
}

TEST(FileManagerEmulation, AZplPrinterGetsTheImageAsHexTextAtEitherResolution)
{
    // Both resolutions must produce the same command and payload, so the dpi answer does not
    // change the ZPL image.
    for (const char *dpi : {"203", "300"}) {
        SCOPED_TRACE(dpi);
        // A model of the ZPL list only: its images keep ".GRF".
        EmulatingFileManager manager("Model-L416", "zpl");
        manager.printer.WithState([&](emulator::EmulatorState &s) { s.variables["dpi"] = dpi; });
        const BlackWhitePicture picture = pictureOf(100, 50);
        manager.choose(ImageFileType, "logo.bmp", bitmapOf(picture));
        // The print-width field is hidden for ZPL, while the TSPL case shows it.
        EXPECT_FALSE(manager.control<QLineEdit>("txtPrintWidth")->isVisible());
        manager.printer.ClearLogs();
        ASSERT_TRUE(manager.download());
        // 100 dots make 13 bytes a row (100 / 8 rounded up); 50 rows give 650 bytes, sent as 1300
        // hex characters after this head.
        const std::string head = DpiQuery + "~DGE:logo.GRF,650,13,";
        const std::string received = manager.receivedFor(head + std::string(1300, '0'));
        EXPECT_EQ(received.substr(0, head.size()), head);
        // The payload starts with a 4-byte header and pads the rows to eight-row blocks (56 rows
        // here). The store holds only the 650 bytes of the 50 real rows that follow the header.
        EXPECT_EQ(manager.Store().zplFiles.at("logo.GRF"), BuildImagePayload(picture).mid(4, 650).toStdString());
        EXPECT_EQ(manager.names("lvFonts"), QStringList({"logo.GRF"}));
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        EXPECT_EQ(manager.boxes.Boxes()[0].text, "Download finished");

        // The image is picked by its stored .GRF name, which is the name the print command
        // recalls.
        manager.selectImage("logo.GRF");
        manager.printer.ClearLogs();
        manager.button("btnPrintImage")->click();
        const std::string print = "^XA^PW600^LL480^POI^FO100,100^XGE:logo.GRF^FS^XZ";
        EXPECT_EQ(manager.receivedFor(print), print);
    }
}

TEST(FileManagerEmulation, ADplPrinterTakesItsControlCodesFourDigitFieldsAndShorterNames)
{
    EmulatingFileManager manager("Model-L401", "dpl", "alternate-2");
    const BlackWhitePicture picture = pictureOf(16, 4);
    // With ".bmp" this name is 19 characters and is taken. The next one, at 20, is refused with
    // the too-long text, its 17 replaced by 16.
    manager.choose(ImageFileType, "a-name-of-19-ch.bmp", bitmapOf(picture));
    EXPECT_FALSE(manager.control<QLineEdit>("txtFilePath")->text().isEmpty()) << "19 characters are taken";
    // The refusal box needs an answer queued before the file is chosen.
    manager.boxes.AnswerOk();
    manager.choose(ImageFileType, "a-name-of-20-chr.bmp", bitmapOf(picture));
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(manager.boxes.Boxes()[0].text, UiText("_Error_1102").replace("17", "16"));
    EXPECT_EQ(manager.control<QLabel>("tipPrintHeight")->text(), "m");

    manager.choose(ImageFileType, "logo.bmp", bitmapOf(picture));
    manager.printer.ClearLogs();
    ASSERT_TRUE(manager.download());
    // The download head names the image by its stem alone, logo.
    const std::string head = DpiQuery + "^D~IEBlogo|";
    EXPECT_EQ(manager.receivedFor(head), head);
    // The emulator keeps the bitmap file itself, so it starts with BM. The full download is the
    // head, those bytes, then ~WG.
    const std::string bitmap = manager.Store().dplImages.at("logo");
    EXPECT_EQ(bitmap.substr(0, 2), "BM");
    const std::string expected = head + bitmap + "~WG\r\n";
    EXPECT_EQ(manager.receivedFor(expected), expected);
    // The list still shows the name with .BMP, and selection and printing use that name.
    EXPECT_EQ(manager.names("lvFonts"), QStringList({"logo.BMP"}));

    manager.selectImage("logo.BMP");
    manager.control<QLineEdit>("txtPrintWidth")->setText("100");
    manager.control<QLineEdit>("txtPrintHeight")->setText("80");
    manager.control<QLineEdit>("txtXPosition")->setText("20");
    manager.control<QLineEdit>("txtYPosition")->setText("30");
    manager.printer.ClearLogs();
    manager.button("btnPrintImage")->click();
    // Width 100 and height 80 go out as the four-digit fields 1000 and 0800. The Y and X positions
    // 30 and 20 appear as 0030 and 0020 ahead of the stem.
    const std::string print = "~m\r\n~KcLW1000;CL0800\r\n~L\r\n1Y1100000300020logo\r\nE|\r\n";
    EXPECT_EQ(manager.receivedFor(print), print);

    // A width of 1000 mm is 10000 tenths: five digits, refused before anything is sent.
    manager.control<QLineEdit>("txtPrintWidth")->setText("1000");
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.button("btnPrintImage")->click();
    // The three boxes are the refused name, the finished download and this field error.
    ASSERT_EQ(manager.boxes.Boxes().size(), 3);
    EXPECT_EQ(manager.boxes.Boxes()[2].text, UiText("FormDLF_ErrDplField"));
    // The short wait gives any stray bytes time to arrive before the test checks that none did.
    QTest::qWait(100);
    EXPECT_EQ(manager.printer.Received(), "");

    manager.printer.ClearLogs();
    // Deleting the current image names it by its stem, and the store is left empty.
    manager.button("btnDelCurImage")->click();
    const std::string deleted = "~xEGlogo|\r\n";
    EXPECT_EQ(manager.receivedFor(deleted), deleted);
    EXPECT_TRUE(manager.Store().dplImages.empty());
}

TEST(FileManagerEmulation, ATsplPrinterGetsTemplatesAsBasicFilesAndRunsThem)
{
    // A model of the short list that offers templates.
    EmulatingFileManager manager("Model-L401", "tsc");
    const QByteArray label = "SIZE 50 mm,30 mm\r\nPRINT 1\r\n";
    // label.prn goes to the printer as label.BAS.
    manager.choose(TemplateFileType, "label.prn", label);
    manager.control<QComboBox>("cmbPPL")->setCurrentIndex(3);
    manager.printer.ClearLogs();
    const qsizetype pumpsBefore = manager.clock.Pumps().size();
    ASSERT_TRUE(manager.download());
    // The template travels as a BASIC file between DOWNLOAD and EOP, and the ~!F list request
    // follows it.
    const std::string expected = "DOWNLOAD E,\"label.BAS\"\r\n" + label.toStdString() + "\r\nEOP\r\n~!F\r\n";
    EXPECT_EQ(manager.receivedFor(expected), expected);
    // 2000 ms after the download, then the list's 100 ms.
    EXPECT_EQ(manager.clock.Pumps().mid(pumpsBefore), QList<int>({2000 + 1, 100 + 1}));
    EXPECT_EQ(manager.Store().tsplFiles.at("label.BAS"), label.toStdString());
    EXPECT_EQ(manager.names("ListView1"), QStringList({"label.BAS"}));
    // The TSPL path writes plain commands, so the file store receives no block packets.
    EXPECT_TRUE(manager.State().fileStore.packets.empty()) << "no block packets";
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(manager.boxes.Boxes()[0].text, "Download finished");

    auto *templates = manager.control<QTreeWidget>("ListView1");
    templates->setCurrentItem(templates->topLevelItem(0));
    manager.printer.ClearLogs();
    manager.button("btnPrintTmp")->click();
    const std::string run = "RUN \"label.BAS\"\r\n";
    EXPECT_EQ(manager.receivedFor(run), run);

    // The auto-template line holds every template; printing it runs them all,
    // 100 ms after each, and closes the port after the last.
    manager.printer.WithState([](emulator::EmulatorState &s) { s.emulationStore.tsplFiles["other.BAS"] = "x"; });
    // Reading the auto-templates gathers every .BAS name in the store into one comma-joined line,
    // including other.BAS, which was put there directly.
    manager.button("btnGetAutoTmp")->click();
    auto *autoTemplates = manager.control<QListWidget>("lsbAutoTmp");
    ASSERT_EQ(autoTemplates->count(), 1);
    EXPECT_EQ(autoTemplates->item(0)->text(), "label.BAS,other.BAS");
    autoTemplates->setCurrentRow(0);
    manager.printer.ClearLogs();
    const qsizetype printPumps = manager.clock.Pumps().size();
    manager.button("btnPrintAutoTmp")->click();
    const std::string runs = "RUN \"label.BAS\"\r\nRUN \"other.BAS\"\r\n";
    EXPECT_EQ(manager.receivedFor(runs), runs);
    EXPECT_EQ(manager.clock.Pumps().mid(printPumps), QList<int>({PaintedWaitPump(100), PaintedWaitPump(100)}));
    // The store records the earlier run from btnPrintTmp first, then the two runs of the
    // auto-template line.
    EXPECT_EQ(manager.Store().prints, std::vector<std::string>({"RUN label.BAS", "RUN label.BAS", "RUN other.BAS"}));
    EXPECT_EQ(CmdSessionFlag, 0);

    // Deleting the line kills every auto-template, each line with its 100 ms reply wait.
    manager.printer.ClearLogs();
    const qsizetype deleteSleeps = manager.clock.Sleeps().size();
    manager.button("btnDeleteAutoTmp")->click();
    const std::string kills = "KILL E,\"label.BAS\"\r\nKILL E,\"other.BAS\"\r\n";
    EXPECT_EQ(manager.receivedFor(kills), kills);
    EXPECT_EQ(manager.clock.Sleeps().mid(deleteSleeps), QList<int>({100, 100}));
    EXPECT_EQ(autoTemplates->count(), 0);
    EXPECT_TRUE(manager.Store().tsplFiles.empty());
    // Running and killing the auto-templates add no box to the one the download showed.
    EXPECT_EQ(manager.boxes.Boxes().size(), 1) << "no box but the download's";
}

TEST(FileManagerEmulation, ATsplPrinterListsItsBasicFilesAsTemplatesAndKillsOneOrAll)
{
    EmulatingFileManager manager("Model-L401", "tsc");
    manager.printer.WithState([](emulator::EmulatorState &s) {
        // d.bas shows that the .BAS match is case-sensitive. Like logo.BMP, it stays out of the
        // list and survives the kills.
        s.emulationStore.tsplFiles = {
            {"a.BAS", "1"}, {"b.BAS", "2"}, {"c.BAS", "3"}, {"logo.BMP", "4"}, {"d.bas", "5"}};
    });
    manager.printer.ClearLogs();
    const qsizetype listPumps = manager.clock.Pumps().size();
    manager.button("btnGetAllTmp")->click();
    EXPECT_EQ(manager.receivedFor("~!F\r\n"), "~!F\r\n");
    EXPECT_EQ(manager.clock.Pumps().mid(listPumps), QList<int>({PaintedWaitPump(100)}));
    EXPECT_EQ(Joined(manager.names("ListView1")), "a.BAS, b.BAS, c.BAS") << "only names holding .BAS";
    EXPECT_EQ(CmdSessionFlag, 0);

    auto *templates = manager.control<QTreeWidget>("ListView1");
    templates->setCurrentItem(templates->topLevelItem(1));
    manager.printer.ClearLogs();
    const qsizetype killSleeps = manager.clock.Sleeps().size();
    // The current row, b.BAS, is killed first; delete-all then kills the rest in list order.
    manager.button("btnDelCurTmp")->click();
    manager.button("btnDelAllTmp")->click();
    const std::string kills = "KILL E,\"b.BAS\"\r\nKILL E,\"a.BAS\"\r\nKILL E,\"c.BAS\"\r\n";
    EXPECT_EQ(manager.receivedFor(kills), kills);
    EXPECT_EQ(manager.clock.Sleeps().mid(killSleeps), QList<int>({100, 100, 100}));
    EXPECT_TRUE(manager.names("ListView1").isEmpty());
    EXPECT_EQ(manager.Store().tsplFiles, (std::map<std::string, std::string>{{"d.bas", "5"}, {"logo.BMP", "4"}}));
    EXPECT_EQ(CmdSessionFlag, 0);
    // Listing and killing show no box at all.
    EXPECT_TRUE(manager.boxes.Boxes().isEmpty());
}

TEST(FileManagerEmulation, ATsplPrinterOutsideTheShortListTakesPacketsUnderTheBasicName)
{
    // Shown as Model-L412, which stands in the first list but not in the
    // short one (its base model offers templates): its templates travel in
    // block packets, stored as BASIC files all the same.
    for (const char *listWord : {"labels", "autoform"}) {
        SCOPED_TRACE(listWord);
        // The dialog shows Model-L412 but looks up Model-L401.
        EmulatingFileManager manager("Model-L412", "tsc", "standard", "Model-L401");
        const QByteArray label = "SIZE 50 mm,30 mm\r\nPRINT 1\r\n";
        // "labels" goes with the template type and "autoform" with the auto-template type. Each
        // word also names the file-store list the file lands in.
        manager.choose(std::string(listWord) == "labels" ? TemplateFileType : AutoTemplateFileType, "label.prn", label);
        manager.control<QComboBox>("cmbPPL")->setCurrentIndex(3);
        manager.printer.ClearLogs();
        ASSERT_TRUE(manager.download());
        // The do-download frame names the list and E_label.BAS. The whole file then follows as one
        // block packet, built with index 0 and a packet size of 1024.
        const std::string preamble = Frame("do \"download\" \"" + std::string(listWord) + "\" \"E_label.BAS\"");
        const std::string expected = preamble + BuildBlockPacket(label, 0, 1024, ThreadSenderPadding).toStdString();
        EXPECT_EQ(manager.receivedFor(expected), expected);
        const std::map<std::string, std::string> stored = manager.State().fileStore.files[listWord];
        EXPECT_EQ(stored, (std::map<std::string, std::string>{{"E_label.BAS", label.toStdString()}}));
        EXPECT_TRUE(manager.Store().tsplFiles.empty()) << "no DOWNLOAD line";
        ASSERT_EQ(manager.boxes.Boxes().size(), 1);
        EXPECT_EQ(manager.boxes.Boxes()[0].text, "Download finished");
    }
}

TEST(FileManagerEmulation, ThePrintSizeFieldsAreNotClippedInEitherLanguage)
{
    for (const char *language : {"1033", "2052"}) {
        SCOPED_TRACE(language);
        // 1033 and 2052 are the two interface languages checked; the DPL layout is the one that
        // shows the print-size fields.
        EmulatingFileManager manager("Model-L401", "dpl", "standard", nullptr, language);
        // A short wait lets the layout settle before visibility and clipping are checked.
        QTest::qWait(50);
        ASSERT_TRUE(manager.control<QLineEdit>("txtYPosition")->isVisible());
        EXPECT_TRUE(ClippedTexts(manager.dialog.get()).isEmpty())
            << ClippedTexts(manager.dialog.get()).join("\n").toStdString();
        // TARQ_GRAB_DIR=<folder> keeps a picture of each window for a look.
        if (qEnvironmentVariableIsSet("TARQ_GRAB_DIR"))
            manager.dialog->grab().save(QDir(qEnvironmentVariable("TARQ_GRAB_DIR"))
                                            .filePath(QString("file-manager-dpl-%1.png").arg(language)));
    }
}
