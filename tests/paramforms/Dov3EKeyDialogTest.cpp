/*
 * Exercises the Dov3E key-based parameter dialog against a printer emulator on a loopback port.
 * The tests open the dialog and check which keys are read, in which class and order, what the
 * controls show, and what Set writes before the restart command. The fixture stores a value for
 * every key and selects the C model, and tests change the model, feature flags, stored keys or
 * emulator faults before opening. ScriptedBoxResponder answers and records message boxes, and
 * TestClock records the waits between reads. One test drives Dov3EKeySettings over a fake link
 * without a window; others check wording and fit in English and Chinese.
 */
#include "DialogTestHelpers.h"
#include "KeyDialogFixture.h"

#include "ClippedTexts.h"
#include "Dov3EKeyDialog.h"
#include "FakeLinkLibrary.h"
#include "HiddenModes.h"
#include "KeyPackets.h"
#include "LinkResults.h"
#include "SmallRoutines.h"
#include "TestClock.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
constexpr const char *Dov3E = "Dov3E";
constexpr const char *Dov3EC = "Dov3EC";
constexpr const char *OtherModel = "Model-L613"; // the third model of the dialog

// The constructor stores a readable value for each of the eleven keys, so every control gets a
// selection. It also selects a model and flag under which the first test sees all eleven keys
// read.
struct Dov3EDialogTest : KeyDialogTest {
    Dov3EDialogTest()
    {
        // Every key with a value its control shows.
        StoreKey(203, "\x08");
        StoreKey(202, "\x07");
        StoreKey(108, "\x02");
        StoreKey(404, "\x01");
        StoreKey(414, "\x03");
        StoreKey(208, "\xFB\xFF");
        StoreKey(236, "\x01");
        StoreKey(213, "\x01");
        StoreKey(206, "\x02");
        StoreKey(416, "\x05");
        // Key 238 is a little-endian word: 0x32, 0 is the learn length 50.
        StoreKey(238, std::string("\x32\0", 2));
        SelectModel(Dov3EC);
        ModelFeatureFlags.AntiStickSettable = 1;
    }

    T_frmParaSet_Dov3E *OpenDov3E() { return OpenKeyDialog<T_frmParaSet_Dov3E>(DialogId::ParaSetDov3E); }

    // Clicks Set and waits until the printer has this Set's restart; the
    // dialog has closed by then.
    void ClickSetAndWaitForRestart(T_frmParaSet_Dov3E *shown)
    {
        // The dialog closes once it has sent the restart, so it must already be hidden when that
        // command arrives.
        ClickSetAndWaitForDo(shown, "reset_printer");
        EXPECT_FALSE(shown->isVisible());
    }
};

// The setkeys as "key class value-bytes".
std::vector<std::string> setKeyLog(const std::vector<emulator::KeyAccess> &sets)
{
    // Each byte is printed as an unsigned number, so 0xFB reads as 251 and not -5.
    std::vector<std::string> log;
    for (const emulator::KeyAccess &set : sets) {
        std::string line = std::to_string(set.key) + " " + std::to_string(set.keyClass);
        for (char byte : set.value)
            line += " " + std::to_string(static_cast<unsigned char>(byte));
        log.push_back(line);
    }
    return log;
}
} // namespace

// The dialog must also come from the program's own factory under its id, with the object name that
// id maps to.
TEST_F(Dov3EDialogTest, TheProgramsFactoryOpensTheKeyDialog)
{
    std::unique_ptr<QDialog> made(ProgramDialogFactory::Make(DialogId::ParaSetDov3E, nullptr, {}));
    EXPECT_NE(dynamic_cast<T_frmParaSet_Dov3E *>(made.get()), nullptr);
    EXPECT_EQ(made->objectName(), DialogClassName(DialogId::ParaSetDov3E));
}

TEST_F(Dov3EDialogTest, TheCModelReadsEveryKeyAndWritesThemBackInOrder)
{
    // Runs the same read and write with class 1 and then class 0; only some keys follow the
    // default class.
    for (int keyClassDefault : {1, 0}) { // 0: factory mode
        SCOPED_TRACE(keyClassDefault);
        DebugModes.KeyClassDefault = keyClassDefault;
        // Clears the emulator's record of key accesses and frames, so each pass sees only its own.
        printer.WithState([](emulator::EmulatorState &s) {
            s.keyAccesses.clear();
            s.frames.clear();
        });
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        TestClock clock;
        T_frmParaSet_Dov3E *shown = OpenDov3E();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(combo(shown, "cmbPrintSpeed")->currentText(), "7");
        EXPECT_EQ(combo(shown, "cmbBaudRate")->currentText(), "19200");
        EXPECT_EQ(edit(shown, "txtPrintToStop")->text(), "-5");
        EXPECT_EQ(edit(shown, "txtMinStudyPaperLength")->text(), "50");
        EXPECT_EQ(combo(shown, "cmbRePrintSwitch")->currentText(), LangString("Lang_All_00210107_11"));
        EXPECT_EQ(combo(shown, "cmbCutters")->currentText(), UiText("FormParaSet_Kz8_open"));
        EXPECT_EQ(combo(shown, "cmbPaperMode")->currentText(), LangString("Lang_All_00210094_12"));
        EXPECT_EQ(combo(shown, "cmbReleasePaper")->currentText(), "5");
        for (const char *note : {"txtTip_CutterSwitch", "txtTip_RePrintSwitch", "txtTip_PaperMode",
                                 "txtSupport_ReleasePaper"})
            EXPECT_FALSE(edit(shown, note)->isVisible()) << note;
        EXPECT_EQ(edit(shown, "txtSupport_MinStudyPaperLength")->text(), "8~999" + LangString("Lang_All_00210105_11"));

        // The reads, their lengths and the 50 ms each waits for its reply:
        // the optional keys of the default class but the cutter and the learn length.
        const std::string d = std::to_string(keyClassDefault);
        // Keys 236, 206 and 416 are read in the default class and the rest in class 1; 208 and 238
        // are two bytes long.
        EXPECT_EQ(DescribeReads(State()),
                  (std::vector<std::string>{"203 1 /1", "202 1 /1", "108 1 /1", "404 1 /1", "414 1 /1", "208 1 /2",
                                            "236 " + d + " /1", "213 1 /1", "206 " + d + " /1", "416 " + d + " /1",
                                            "238 1 /2"}));
        // Eleven reads, each followed by one 50 ms wait that TestClock records.
        EXPECT_EQ(clock.Sleeps(), QList<int>(11, 50));

        ClickSetAndWaitForRestart(shown);
        EXPECT_EQ(clock.Sleeps().size(), 11); // a write waits for nothing
        // Set writes in a different order and class from the reads: 206 comes before 213, and 213
        // and 238, read in class 1, are written in the default class.
        EXPECT_EQ(setKeyLog(SetKeys()),
                  (std::vector<std::string>{"203 1 8", "202 1 7", "108 1 2", "404 1 1", "414 1 3", "208 1 251 255",
                                            "236 " + d + " 1", "206 " + d + " 2", "213 " + d + " 1",
                                            "416 " + d + " 5", "238 " + d + " 50 0"}));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Information);
        EXPECT_EQ(boxes.Boxes()[0].text, UiText("msgSRP"));
    }
    // Restores class 1 for the tests that follow.
    DebugModes.KeyClassDefault = 1;
}

TEST_F(Dov3EDialogTest, ThePositionKeyByModel)
{
    // On OtherModel a negative position is stored one lower than shown: 0xFFFA (-6) shows -5, and
    // a typed -1 writes 0xFFFE (-2), while 99 is stored as is. The edit keeps two characters
    // there, cutting -55 to -5. On Dov3E it keeps three, so the filtered x leaves -55, written as
    // 0xFFC9.
    const struct {
        const char *model;
        std::string stored;
        const char *shown;
        const char *typed;
        const char *kept; // after the key filter and the length limit
        std::string written;
    } cases[] = {
        {OtherModel, "\xFA\xFF", "-5", "-55", "-5", "\xFA\xFF"},
        {OtherModel, std::string("\x63\0", 2), "99", "-1", "-1", "\xFE\xFF"},
        {Dov3E, "\xFB\xFF", "-5", "-5x5", "-55", "\xC9\xFF"},
        {Dov3EC, std::string("\x0A\0", 2), "10", "-5", "-5", "\xFB\xFF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.typed);
        SelectModel(c.model);
        StoreKey(208, c.stored);
        printer.WithState([](emulator::EmulatorState &s) { s.keyAccesses.clear(); });
        T_frmParaSet_Dov3E *shown = OpenDov3E();
        ASSERT_NE(shown, nullptr);
        QLineEdit *position = edit(shown, "txtPrintToStop");
        EXPECT_EQ(position->text(), c.shown);
        position->selectAll();
        // The key filter rejects the letter, so it does not even replace the selected text.
        QTest::keyClick(position, Qt::Key_X); // a letter over the selection leaves it as it was
        EXPECT_EQ(position->text(), c.shown);
        position->clear();
        QTest::keyClicks(position, c.typed);
        EXPECT_EQ(position->text(), c.kept);
        boxes.AnswerOk();
        ClickSetAndWaitForRestart(shown);
        std::string written;
        for (const emulator::KeyAccess &set : SetKeys())
            if (set.key == 208)
                written = set.value;
        EXPECT_EQ(written, c.written);
        // Storing what was written and reopening must give back the kept text, so each model's
        // conversion round-trips.
        StoreKey(208, c.written);
        shown = OpenDov3E(); // read back as typed
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(edit(shown, "txtPrintToStop")->text(), c.kept);
        shown->reject();
    }
}

// When the field is left, the position is clamped to -99..99. Text without a number, including a
// lone minus sign, becomes 0.
TEST(Dov3EKeySettings, ThePositionWhenLeft)
{
    const struct {
        const char *typed;
        const char *left;
    } cases[] = {{"", "0"}, {"  ", "0"}, {"-", "0"}, {"abc", "0"}, {"100", "99"}, {"-150", "-99"}, {"-5", "-5"}, {"99", "99"}};
    for (const auto &c : cases)
        EXPECT_EQ(Dov3EKeySettings::PrintToStopAfterExit(c.typed), c.left) << c.typed;
}

// A learn length outside 8..999, or one that is not a whole number, is refused at Set with an
// information box. The dialog stays open and the emulator receives nothing.
TEST_F(Dov3EDialogTest, ALearnLengthOutsideItsRangeIsRefusedWithNothingSent)
{
    T_frmParaSet_Dov3E *shown = OpenDov3E();
    ASSERT_NE(shown, nullptr);
    const QString expected = "Minimum learn length must be a whole number from 8 to 999.";
    for (const char *typed : {"7", "1000", "abc", ""}) {
        SCOPED_TRACE(typed);
        // Counts what the emulator has received so far, so any send in this pass shows.
        const std::size_t before = printer.Received().size();
        edit(shown, "txtMinStudyPaperLength")->setText(typed);
        ScriptedBoxResponder refused;
        refused.AnswerOk();
        shown->findChild<QAbstractButton *>("btnSet")->click();
        ASSERT_EQ(refused.Boxes().size(), 1);
        EXPECT_EQ(refused.Boxes()[0].kind, BoxKind::Information);
        EXPECT_EQ(refused.Boxes()[0].text, expected);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(printer.Received().size(), before);
    }
}

TEST_F(Dov3EDialogTest, ReadFailuresEndTheReadOrAreToldPerKey)
{
    const QString couldNotRead = LangString("Lang_All_00010011_11");
    // A dropped read of 203 or 208 ends the reading at that key with the common read error.
    // Dropped reads of 236 or 213 read on and name the row in a per-key message, while a dropped
    // 238 reads on but gives the common error. A silent or wrong-length answer gives no box, and
    // Set stays enabled in every case.
    const struct {
        const char *what;
        int key;
        emulator::KeyFault fault;
        std::vector<int> read;
        QStringList boxes;
    } cases[] = {
        {"density", 203, emulator::KeyFault::DropOnRead, {203}, {CommonText("_Err_ReadData")}},
        {"position", 208, emulator::KeyFault::DropOnRead, {203, 202, 108, 404, 414, 208},
         {CommonText("_Err_ReadData")}},
        {"reprint", 236, emulator::KeyFault::DropOnRead, {203, 202, 108, 404, 414, 208, 236, 213, 206, 416, 238},
         {ReplaceFirst(couldNotRead, "{0}", LangString("Lang_All_00210109_11"))}},
        {"cutter", 213, emulator::KeyFault::DropOnRead, {203, 202, 108, 404, 414, 208, 236, 213, 206, 416, 238},
         {ReplaceFirst(couldNotRead, "{0}", UiText("FormParaSet_Kz8_lblCutter"))}},
        {"learn length", 238, emulator::KeyFault::DropOnRead,
         {203, 202, 108, 404, 414, 208, 236, 213, 206, 416, 238}, {CommonText("_Err_ReadData")}},
        {"silent density", 203, emulator::KeyFault::Silent, {203, 202, 108, 404, 414, 208, 236, 213, 206, 416, 238},
         {}},
        {"short position", 208, emulator::KeyFault::WrongLength,
         {203, 202, 108, 404, 414, 208, 236, 213, 206, 416, 238}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        printer.WithState([&](emulator::EmulatorState &s) {
            s.keyAccesses.clear();
            // Faults only this case's key; the assignment replaces the faults of earlier passes.
            s.keyFaults.byKey = {{c.key, c.fault}};
        });
        ScriptedBoxResponder shownBoxes;
        // Answers exactly as many boxes as the case expects.
        shownBoxes.AnswerOk(static_cast<int>(c.boxes.size()));
        T_frmParaSet_Dov3E *shown = OpenDov3E();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(KeysOf(State().keyAccesses), c.read);
        QStringList texts;
        for (const RecordedBox &box : shownBoxes.Boxes())
            texts << box.text;
        EXPECT_EQ(texts, c.boxes);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->findChild<QWidget *>("btnSet")->isEnabled());
        // A failed density read, whether dropped or silent, leaves its list without a selection.
        if (c.key == 203) {
            EXPECT_EQ(combo(shown, "cmbDensity")->currentIndex(), -1);
        }
        // A failed position read, whether dropped or short, leaves the edit empty.
        if (c.key == 208) {
            EXPECT_EQ(edit(shown, "txtPrintToStop")->text(), "");
        }
        shown->reject();
    }
}

TEST_F(Dov3EDialogTest, APrinterThatAnswersNoKeySaysReadingFailedAndKeepsSetDisabled)
{
    // With no key answered, all eleven keys are still tried and one common read error is shown.
    // Set stays disabled while Close stays enabled.
    printer.WithState([](emulator::EmulatorState &s) { s.keys.clear(); }); // no key has an answer
    boxes.AnswerOk();
    T_frmParaSet_Dov3E *shown = OpenDov3E();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(KeysOf(State().keyAccesses), (std::vector<int>{203, 202, 108, 404, 414, 208, 236, 213, 206, 416, 238}));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].text, CommonText("_Err_ReadData"));
    EXPECT_FALSE(shown->findChild<QWidget *>("btnSet")->isEnabled());
    EXPECT_TRUE(shown->findChild<QWidget *>("btnClose")->isEnabled());
}

TEST_F(Dov3EDialogTest, RowsThePrinterDoesNotOfferAreGreyedOutAndLeftAlone)
{
    SelectModel(OtherModel);
    // Without anti-stick settable on this model, the four optional rows and the learn length are
    // greyed out and their notes say they are not offered. Only the first six keys are read and
    // written.
    ModelFeatureFlags.AntiStickSettable = 0;
    T_frmParaSet_Dov3E *shown = OpenDov3E();
    ASSERT_NE(shown, nullptr);
    const QString notOffered = LangString("Lang_Pos_00010003_11");
    for (const char *row : {"cmbCutters", "cmbRePrintSwitch", "cmbPaperMode", "cmbReleasePaper"}) {
        EXPECT_FALSE(combo(shown, row)->isEnabled()) << row;
        EXPECT_EQ(combo(shown, row)->currentIndex(), -1) << row;
        QLineEdit *note = edit(shown, Dov3EKeySettings::NoteOf(row).toLatin1().constData());
        EXPECT_TRUE(note->isVisible()) << row;
        EXPECT_EQ(note->text(), notOffered);
    }
    QLineEdit *learnLength = edit(shown, "txtMinStudyPaperLength");
    EXPECT_FALSE(learnLength->isEnabled());
    EXPECT_TRUE(learnLength->isReadOnly());
    EXPECT_EQ(learnLength->text(), "");
    EXPECT_EQ(edit(shown, "txtSupport_MinStudyPaperLength")->text(), notOffered);
    EXPECT_EQ(KeysOf(State().keyAccesses), (std::vector<int>{203, 202, 108, 404, 414, 208}));
    boxes.AnswerOk();
    ClickSetAndWaitForRestart(shown);
    EXPECT_EQ(KeysOf(SetKeys()), (std::vector<int>{203, 202, 108, 404, 414, 208}));

    // The command library's capabilities offer them, the cutter aside.
    ModelFeatureFlags.Perm0125000001 = 1;
    ModelFeatureFlags.Perm0121000001 = 1;
    ModelFeatureFlags.Perm0140000001 = 1;
    printer.WithState([](emulator::EmulatorState &s) { s.keyAccesses.clear(); });
    shown = OpenDov3E();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(KeysOf(State().keyAccesses), (std::vector<int>{203, 202, 108, 404, 414, 208, 236, 206, 238}));
    EXPECT_FALSE(combo(shown, "cmbCutters")->isEnabled());
    EXPECT_EQ(combo(shown, "cmbCutters")->count(), 0);
    EXPECT_TRUE(combo(shown, "cmbPaperMode")->isEnabled());
    EXPECT_FALSE(edit(shown, "txtTip_PaperMode")->isVisible());
    shown->reject();
}

TEST_F(Dov3EDialogTest, APrinterThatCannotBeReachedAtSetGetsNothingAndNoSuccessIsShown)
{
    T_frmParaSet_Dov3E *shown = OpenDov3E();
    ASSERT_NE(shown, nullptr);
    // Connections are refused only after the read, so only Set meets the unreachable printer.
    printer.RefuseConnections(true);
    const std::size_t before = printer.Received().size();
    boxes.AnswerOk();
    shown->findChild<QAbstractButton *>("btnSet")->click();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    // The error text must start with the open-port message and a colon; what follows is not
    // checked.
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(CommonText("_Err_OpenPort") + ":"))
        << boxes.Boxes()[0].text.toStdString();
    EXPECT_TRUE(shown->isVisible()); // the user's settings stay for another try
    printer.RefuseConnections(false);
    EXPECT_EQ(printer.Received().size(), before);
    EXPECT_TRUE(SetKeys().empty());
}

// Drives the settings without a window over a fake link, with item 1 picked in every list.
TEST_F(KeyDialogTest, AFailedReprintWriteSkipsTheOptionalKeysButNotTheRestart)
{
    SelectModel(Dov3EC);
    ModelFeatureFlags.AntiStickSettable = 1;
    Dov3EKeySettings settings;
    settings.InitState();
    settings.InitLanguage();
    for (const char *list : {"cmbDensity", "cmbPrintSpeed", "cmbBaudRate", "cmbBuzzerSound", "cmbBackLight",
                             "cmbRePrintSwitch", "cmbPaperMode", "cmbCutters", "cmbReleasePaper"})
        settings.controls[list].index = 1;
    settings.controls["txtPrintToStop"].texts = {"3"};
    settings.controls["txtMinStudyPaperLength"].texts = {"40"};

    // A link whose write of the reprint key fails: the six keys before it go out.
    FakeLinkLibrary link(LinkLanguage::Tspl);
    // The first six writes succeed and the seventh, key 236, fails.
    for (int i = 0; i < 6; ++i)
        link.QueueResult("WriteData", 0);
    link.QueueResult("WriteData", LinkCode::WriteFailed);
    boxes.AnswerOk(2);
    // Set still reports Written after one optional key has failed.
    EXPECT_EQ(settings.btnSetClick(), Dov3EKeySettings::WriteResult::Written);

    QByteArray expected;
    // Each expected packet is built in class 1.
    const auto set = [&](int keyId, const QByteArray &value) { expected += BuildSetKeyPacket(1, keyId, value); };
    set(203, "\x01");
    set(202, "\x06");
    set(108, "\x01");
    set(404, "\x01");
    set(414, "\x01");
    set(208, QByteArray("\x03\0", 2));
    set(236, QByteArray("\0", 1)); // item 1: "0=Off"
    set(238, QByteArray("\x28\0", 2));
    // After the failure, 206, 213 and 416 are left out, while 238 and the restart command still
    // go. The failed 236 packet is still among the written bytes.
    expected += "\x1B\x1C& V1 do \"reset_printer\"\r\n";
    EXPECT_EQ(link.Written(), expected);
    ASSERT_EQ(boxes.Boxes().size(), 2);
    // The first box is the per-key write failure naming the reprint row; the second is the restart
    // message.
    EXPECT_EQ(boxes.Boxes()[0].text,
              ReplaceFirst(LangString("Lang_All_00010013_11"), "{0}", LangString("Lang_All_00210109_11")));
    EXPECT_EQ(boxes.Boxes()[1].text, UiText("msgSRP"));
}

TEST_F(Dov3EDialogTest, EveryTextIsWordedAndFitsInBothLanguages)
{
    // Checks English (1033) and Chinese (2052), for a model with every row and for one with rows
    // not offered. No shown text may be unworded or keep a {0} placeholder, and none may be
    // clipped.
    for (const char *lcid : {"1033", "2052"}) {
        UseLanguage(lcid);
        for (const char *model : {Dov3EC, OtherModel}) {
            SelectModel(model);
            T_frmParaSet_Dov3E *shown = OpenDov3E();
            ASSERT_NE(shown, nullptr);
            const QStringList texts = shownTexts(shown);
            for (const QString &text : texts) {
                EXPECT_FALSE(IsUnwordedText(text)) << text.toStdString();
                EXPECT_FALSE(text.contains("{0}")) << text.toStdString();
            }
            // Every row's label ends with its colon.
            for (auto *label : shown->findChildren<QLabel *>())
                EXPECT_TRUE(label->text().endsWith(':') || label->text().endsWith(QChar(0xFF1A)))
                    << label->objectName().toStdString() << " " << label->text().toStdString();
            EXPECT_EQ(ClippedTexts(shown).join('\n').toStdString(), "") << lcid << " " << model;
            // Saves one picture per language and model.
            SaveDialogPicture(shown, QString("T_frmParaSet_Dov3E-") + model + "-" + lcid);
            shown->reject();
        }
    }
}

TEST_F(Dov3EDialogTest, TheLengthAndPositionLabelsReadWithTheirColons)
{
    const struct {
        const char *lcid;
        const char *learnLength;
        const char *position;
    } languages[] = {
        {"1033", "Minimum learn length:", "Print-to-stop distance:"},
        {"2052", "最小学习长度：", "打印停止距离："},
    };
    for (const auto &language : languages) {
        UseLanguage(language.lcid);
        T_frmParaSet_Dov3E *shown = OpenDov3E();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->findChild<QLabel *>("lblMinStudyPaperLength")->text(), QString::fromUtf8(language.learnLength));
        EXPECT_EQ(shown->findChild<QLabel *>("lblPrintToStop")->text(), QString::fromUtf8(language.position));
        shown->reject();
    }
}

TEST_F(Dov3EDialogTest, TheWindowPaintsBetweenTheKeysAndSetAndCloseWait)
{
    // The dialog is made by the factory and shown without a modal loop, so the test's timer fires
    // while the keys are read.
    dialog.reset(ProgramDialogFactory::Make(DialogId::ParaSetDov3E, nullptr, {}));
    auto *shown = static_cast<T_frmParaSet_Dov3E *>(dialog.get());
    int busyTicks = 0;
    QTimer ticks;
    // On every 5 ms tick while the dialog is busy, Set and Close must be disabled, and reject must
    // not close the dialog.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!shown->Busy())
            return;
        ++busyTicks;
        EXPECT_FALSE(shown->findChild<QAbstractButton *>("btnSet")->isEnabled());
        EXPECT_FALSE(shown->findChild<QAbstractButton *>("btnClose")->isEnabled());
        shown->reject(); // closing waits for the exchange
        EXPECT_TRUE(shown->isVisible());
    });
    ticks.start(5);
    shown->show();
    // Waits until all eleven keys have been accessed and the dialog is no longer busy.
    ASSERT_TRUE(WaitUntil([&] { return State().keyAccesses.size() >= 11 && !shown->Busy(); }));
    // At least one tick fell during the exchange, so events were handled between keys.
    EXPECT_GT(busyTicks, 0);
    EXPECT_TRUE(shown->findChild<QAbstractButton *>("btnSet")->isEnabled());
}
