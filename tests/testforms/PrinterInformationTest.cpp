/*
 * Tests the printer-information dialog, starting with the plain formatters for version bytes,
 * journey and counter values. The other tests cover what the dialog asks each kind of model and
 * what it shows. runInfoCases writes each case's model lists to the label INI, reloads the lists
 * and scripts the emulator's variables, line replies and do replies. It then selects the model and
 * shows the dialog, which reads every fact once during show. The checks cover the bytes sent, the
 * three values, the date row, closed connections, an enabled Close button, unclipped texts, and
 * both kinds of wait in order.
 */
#include "../mainwindow/RecordingDialogFactory.h"
#include "../mainwindow/SelectedPrinter.h"
#include "ClippedTexts.h"
#include "FirmwareModelLists.h"
#include "FormPrinterInformation.h"
#include "HiddenModes.h"
#include "PrinterInformation.h"
#include "ScriptedBoxResponder.h"
#include "TestClock.h"
#include "TestFormDialogs.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The text each formatter returns on failure, and also the dialog's read-error text in the
// expectations.
const QString ReadError = "Could not read data";

// A text-channel query frame as the printer receives it: Prefix, then the quoted name, then CRLF.
std::string getval(const char *name)
{
    return Prefix + "getval \"" + name + "\"\r\n";
}

// A do-command frame, with the same shape as getval.
std::string doFrame(const char *name)
{
    return Prefix + "do \"" + name + "\"\r\n";
}

// The first model of a compiled-in list, and a list of it alone.
QString firstOf(const char *list)
{
    return QString::fromUtf8(list).section(',', 1, 1);
}

// Wraps one model in commas, the same form as the compiled-in lists, so that it can stand alone in
// an INI list.
QString listOf(const QString &model)
{
    return "," + model + ",";
}

// Sets the locale for the scope.
struct LocaleScope {
    // Restores the C locale on exit, not whatever locale was set before.
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

// Switches the UI language and reloads both text tables, so texts built after this call use the
// new language.
void setLanguage(const char *lcid)
{
    AppPaths.UiLcid = lcid;
    LoadLanguageStrings();
    LoadCommonTexts();
}

// What the dialog shows: the three values, and whether both production-date labels are visible.
struct Shown {
    QString date, length, version;
    bool dateRow = false;
};

Shown shownBy(const T_frmPrinterInformation &dialog)
{
    return {dialog.lblProduceDateV->text(), dialog.lblPrintLengthV->text(), dialog.lblFirmwareVerV->text(),
            dialog.lblProduceDate->isVisible() && dialog.lblProduceDateV->isVisible()};
}
} // namespace

TEST(PrinterInformationFormats, VersionBytes)
{
    const struct {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {QByteArray("\x01\x02\x03", 3), "V 1.2.3"},
        {QByteArray("\x01\x02\x03\x04", 4), "V 1.2.3.Beta4"},
        {QByteArray("\x01\x02\x03\x00", 4), "V 1.2.3"},
        {QByteArray("\xFF\x00\x10", 3), "V 255.0.16"},
        {QByteArray("\x01\x02", 2), ReadError},
        {QByteArray(), ReadError},
    };
    // Three bytes show in decimal, so FF 00 10 gives V 255.0.16. A nonzero fourth byte adds
    // .BetaN, a zero fourth byte is dropped, and fewer than three bytes give the error.
    for (const auto &c : cases)
        EXPECT_EQ(FormatVersionBytes(c.bytes, ReadError), c.shown) << c.bytes.toHex().toStdString();
}

TEST(PrinterInformationFormats, LengthsRoundWithoutTheLocaleAndShowInIt)
{
    // The journey is a four-byte big-endian count. In millimetres, 1000 gives 1 m; in dot rows
    // each unit counts 3 mm, so 1234 gives 3.702 m. Two bytes are the high half, so 00 01 gives
    // 65536 mm, and FFFFFF9C is -100, giving -0.1 m. Inches multiply by 25.4 mm: 1001 gives
    // 25.4254, which rounds to 25.43. 5000000000 stays exact past 32 bits.
    const struct {
        const char *what;
        std::function<QString()> format;
        QString english;
        QString german;
    } cases[] = {
        {"journey in millimetres", [] { return FormatJourney(QByteArray("\0\0\x03\xE8", 4), true, ReadError); },
         "1 (m)", "1 (m)"},
        {"journey in dot rows", [] { return FormatJourney(QByteArray("\0\0\x03\xE8", 4), false, ReadError); },
         "3 (m)", "3 (m)"},
        {"journey, odd value", [] { return FormatJourney(QByteArray("\0\0\x04\xD2", 4), false, ReadError); },
         "3.702 (m)", "3,702 (m)"},
        {"journey, two bytes (the rest count as 0)", [] { return FormatJourney(QByteArray("\0\x01", 2), true, ReadError); },
         "65.536 (m)", "65,536 (m)"},
        {"journey, negative", [] { return FormatJourney(QByteArray("\xFF\xFF\xFF\x9C", 4), true, ReadError); },
         "-0.1 (m)", "-0,1 (m)"},
        {"journey, nothing came", [] { return FormatJourney(QByteArray(), true, ReadError); }, ReadError, ReadError},
        {"mileage in inches", [] { return FormatCounter("1000", CounterFormat::Inches, ReadError); }, "25.4m",
         "25,4m"},
        {"mileage, generation 2", [] { return FormatCounter("1000", CounterFormat::MillimetresTwoDec, ReadError); },
         "1m", "1m"},
        {"mileage rounded to 2 decimals", [] { return FormatCounter("1001", CounterFormat::Inches, ReadError); },
         "25.43m", "25,43m"},
        {"heat counter in millimetres", [] { return FormatCounter("123456", CounterFormat::Millimetres, ReadError); },
         "123.456m", "123,456m"},
        {"a big counter", [] { return FormatCounter("5000000000", CounterFormat::Millimetres, ReadError); },
         "5000000m", "5000000m"},
        {"a counter as it came", [] { return FormatCounter("12.5", CounterFormat::AsItCame, ReadError); }, "12.5m",
         "12.5m"},
        {"no counter came", [] { return FormatCounter("", CounterFormat::Inches, ReadError); }, "", ""},
        {"no counter came, as it came", [] { return FormatCounter("", CounterFormat::AsItCame, ReadError); }, "", ""},
        {"not a whole number", [] { return FormatCounter("12.5", CounterFormat::Millimetres, ReadError); }, ReadError,
         ReadError},
        {"text", [] { return FormatCounter("abc", CounterFormat::Inches, ReadError); }, ReadError, ReadError},
    };
    // Each case runs under US English and then German, so only the decimal separator may differ
    // and rounding must not depend on the locale.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
            EXPECT_EQ(c.format(), c.english);
        }
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(c.format(), c.german);
    }
}

namespace {
struct InfoCase {
    const char *what;
    QString model; // the shown name, and the base name unless base says otherwise
    std::vector<std::pair<const char *, QString>> iniLists; // [ParameterSet] key, list
    // Emulator variables that getval answers, by name.
    std::vector<std::pair<std::string, std::string>> variables;
    std::vector<std::pair<std::string, std::string>> lines; // canned line replies
    // Replies to do commands, keyed by the command text.
    std::vector<std::pair<std::string, std::string>> doReplies;
    std::string bytes; // what the printer received
    Shown shown;
    QList<int> sleeps; // the waits, in order: plain ones
    QList<int> pumps;  // and those that keep the window painting
    // When set, it overrides CurrentModel and FeatureTestModel after Select, so the shown name and
    // the base name differ.
    QString base = {};
};

void runInfoCases(const std::vector<InfoCase> &cases)
{
    for (const InfoCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new selected-printer fixture per case; the model lists go into its files folder.
        SelectedPrinter link;
        for (const auto &[key, list] : c.iniLists)
            WriteIniValue(link.folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", key, list);
        // Must come after the INI writes and before Select, so this case's lists decide what the
        // model queries.
        LoadModelListsOfFiles();
        link.printer.WithState([&](emulator::EmulatorState &state) {
            for (const auto &[name, value] : c.variables)
                state.variables[name] = value;
            for (const auto &[line, reply] : c.lines)
                state.lineReplies[line] = reply;
            for (const auto &[name, reply] : c.doReplies)
                state.doReplies[name] = reply;
        });
        link.Select(c.model);
        if (!c.base.isEmpty())
            CurrentPrinter.CurrentModel = CurrentPrinter.FeatureTestModel = c.base;
        ScriptedBoxResponder boxes;
        TestClock clock(100); // real reply waits, the journey's cut short

        T_frmPrinterInformation dialog;
        dialog.show(); // reads everything once

        // Compares what the printer received with the case's query frames, in order.
        EXPECT_EQ(link.ReceivedAfter(c.bytes.size()), c.bytes);
        const Shown shown = shownBy(dialog);
        EXPECT_EQ(shown.date.toStdString(), c.shown.date.toStdString());
        EXPECT_EQ(shown.length.toStdString(), c.shown.length.toStdString());
        EXPECT_EQ(shown.version.toStdString(), c.shown.version.toStdString());
        EXPECT_EQ(shown.dateRow, c.shown.dateRow);
        EXPECT_TRUE(AllConnectionsClosed(link.printer));
        EXPECT_TRUE(dialog.btnClose->isEnabled());
        // No label text may be cut off in any case.
        EXPECT_EQ(ClippedTexts(&dialog), QStringList());
        EXPECT_EQ(clock.Sleeps(), c.sleeps);
        EXPECT_EQ(clock.Pumps(), c.pumps);
    }
}
} // namespace

TEST(PrinterInformation, ReadsEachFactByTheModelsQueryAndClosesThePort)
{
    // The queries depend on the model lists. Jolm1 sends three getvals with 100 ms waits, while an
    // unlisted model sends ZZZGETJOURNEY and ZZZGETVERSION with painting waits of 600 and 100 ms.
    // On Kel5, printer_version costs a 200 ms wait plus a 50 ms painting wait. Model-L322 in
    // Ral2_Mileage sends do get_counter heat, while Model-L301 there still asks for mileage, and
    // 10 inches shows 0.25m after rounding 0.254.
    runInfoCases({
        {"a GDS model: text channel throughout",
         "Jolm1",
         {},
         {{"factory_produce_time", "20260315"}, {"mileage", "1000"}, {"version", "J1.07"}},
         {},
         {},
         getval("factory_produce_time") + getval("mileage") + getval("version"),
         {"20260315", "25.4m", "J1.07", true},
         {100, 100, 100},
         {}},
        {"a version-bytes model: journey and version bytes",
         "Unlisted",
         {},
         {},
         {{"ZZZGETJOURNEY", std::string("\0\0\x03\xE8", 4)}, {"ZZZGETVERSION", "\x01\x02\x03"}},
         {},
         "ZZZGETJOURNEY\r\nZZZGETVERSION\r\n",
         {"", "3 (m)", "V 1.2.3", false},
         {},
         {PaintedWaitPump(600), PaintedWaitPump(100)}},
        {"a three-byte version is read as three bytes, whatever follows",
         "Unlisted",
         {},
         {},
         {{"ZZZGETJOURNEY", std::string("\0\0\x03\xE8", 4)}, {"ZZZGETVERSION", "\x01\x02\x03\x04"}},
         {},
         "ZZZGETJOURNEY\r\nZZZGETVERSION\r\n",
         {"", "3 (m)", "V 1.2.3", false},
         {},
         {PaintedWaitPump(600), PaintedWaitPump(100)}},
        {"journey in millimetres and a four-byte version",
         "Model-L523",
         {{"JourneyMM", ",Model-L523,"}},
         {},
         {{"ZZZGETJOURNEY", std::string("\0\0\x03\xE8", 4)}, {"ZZZGETVERSION", std::string("\x02\x00\x01\x07", 4)}},
         {},
         "ZZZGETJOURNEY\r\nZZZGETVERSION\r\n",
         {"", "1 (m)", "V 2.0.1.Beta7", false},
         {},
         {PaintedWaitPump(600), PaintedWaitPump(100)}},
        {"generation 2 counts the mileage in millimetres",
         "Model-L311",
         {{"GDS", ",Model-L311,"}},
         {{"version", "V2.10"}, {"mileage", "1000"}},
         {},
         {},
         getval("version") + getval("mileage") + getval("version"),
         {"", "1m", "V2.10", false},
         {100, 100, 100},
         {}},
        {"a raw production time (its zero bytes dropped) and the slow printer_version",
         "Kel5",
         {{"GetProduceDateByGDS", ",Kel5,"}},
         {{"factory_produce_time", std::string("2026\0\x30\x34\x31", 8)}, {"mileage", "1000"},
          {"printer_version", "K5 2.3"}},
         {},
         {},
         getval("factory_produce_time") + getval("mileage") + getval("printer_version"),
         {"2026041", "25.4m", "K5 2.3", true},
         {100, 200},
         {PaintedWaitPump(50)}},
        {"the heat counter as a number",
         "Model-L322",
         {{"Ral2_Mileage", ",Model-L322,"}},
         {},
         {{"ZZZGETVERSION", "\x01\x02\x03"}},
         {{"get_counter heat", std::string("\x40\xE2\x01\x00", 4)}},
         doFrame("get_counter heat") + "ZZZGETVERSION\r\n",
         {"", "123.456m", "V 1.2.3", false},
         {100},
         {PaintedWaitPump(100)}},
        {"printer_version models ask it with the plain wait, before the GDS version",
         firstOf(FirmwareModelLists.InfoPrinterVersionModels),
         {{"GDS", listOf(firstOf(FirmwareModelLists.InfoPrinterVersionModels))}},
         {{"mileage", "1000"}, {"printer_version", "P1.07"}, {"version", "G2.00"}},
         {},
         {},
         getval("mileage") + getval("printer_version"),
         {"", "25.4m", "P1.07", false},
         {100, 100},
         {}},
        {"a probe model's counter is shown as it came",
         firstOf(FirmwareModelLists.InfoVersionProbeModels),
         {{"Ral2_Mileage", listOf(firstOf(FirmwareModelLists.InfoVersionProbeModels))}},
         {{"version", "V2.10"}},
         {{"ZZZGETVERSION", "\x01\x02\x03"}},
         {{"get_counter heat", "1234.5"}},
         getval("version") + doFrame("get_counter heat") + "ZZZGETVERSION\r\n",
         {"", "1234.5m", "V 1.2.3", false},
         {100, 100},
         {PaintedWaitPump(100)}},
        {"a millimetre counter by the base name comes before the shown name's counter as it came",
         firstOf(FirmwareModelLists.InfoVersionProbeModels),
         {{"Ral2_Mileage", listOf(firstOf(FirmwareModelLists.InfoVersionProbeModels))}},
         {{"version", "V1.00"}},
         {{"ZZZGETVERSION", "\x01\x02\x03"}},
         {{"get_counter heat", "123456"}},
         getval("version") + doFrame("get_counter heat") + "ZZZGETVERSION\r\n",
         {"", "123.456m", "V 1.2.3", false},
         {100, 100},
         {PaintedWaitPump(100)},
         firstOf(FirmwareModelLists.InfoMeterCounterModels)},
        {"the base name alone in Ral2_Mileage reads the mileage in inches, whatever the shown name's counter",
         firstOf(FirmwareModelLists.InfoHeatCounterModels),
         {{"Ral2_Mileage", listOf(firstOf(FirmwareModelLists.InfoMeterCounterModels))}},
         {{"mileage", "1000"}},
         {{"ZZZGETVERSION", "\x01\x02\x03"}},
         {{"get_counter heat", "5000"}},
         getval("mileage") + "ZZZGETVERSION\r\n",
         {"", "25.4m", "V 1.2.3", false},
         {100},
         {PaintedWaitPump(100)},
         firstOf(FirmwareModelLists.InfoMeterCounterModels)},
        {"no production-date row for InfoNoDateModels",
         "Model-L301",
         {{"GetProduceDateByGDS", ",Model-L301,"}, {"Ral2_Mileage", ",Model-L301,"}},
         {{"mileage", "10"}},
         {{"ZZZGETVERSION", "\x01\x02\x03"}},
         {},
         getval("mileage") + "ZZZGETVERSION\r\n",
         {"", "0.25m", "V 1.2.3", false},
         {100},
         {PaintedWaitPump(100)}},
    });
}

// A text-channel query without a reply leaves its row empty; the journey
// counter, the version bytes and a production date of the wrong length show
// the read error, and so does a counter that is no whole number.
TEST(PrinterInformation, AMissingReplyShowsAnEmptyRowAndTheShowGoesOn)
{
    // A two-byte version reply gives the error, just as the non-numeric counter does. Model-L322
    // keeps its date row visible while the row shows the error for the missing date.
    runInfoCases({
        {"mileage not answered",
         "Ral2",
         {},
         {{"factory_produce_time", "2026"}},
         {{"ZZZGETVERSION", "\x01\x02\x03"}},
         {},
         getval("mileage") + "ZZZGETVERSION\r\n",
         {"", "", "V 1.2.3", false},
         {100},
         {PaintedWaitPump(100)}},
        {"numeric heat counter not answered, production date too short",
         "Model-L322",
         {{"GetProduceDateByGDS", ",Model-L322,"}, {"Ral2_Mileage", ",Model-L322,"}},
         {},
         {},
         {},
         getval("factory_produce_time") + doFrame("get_counter heat") + "ZZZGETVERSION\r\n",
         {ReadError, "", ReadError, true},
         {100, 100},
         {PaintedWaitPump(100)}},
        {"a probe model's counter as it came, not answered",
         firstOf(FirmwareModelLists.InfoVersionProbeModels),
         {{"Ral2_Mileage", listOf(firstOf(FirmwareModelLists.InfoVersionProbeModels))}},
         {{"version", "V2.10"}},
         {{"ZZZGETVERSION", "\x01\x02\x03"}},
         {},
         getval("version") + doFrame("get_counter heat") + "ZZZGETVERSION\r\n",
         {"", "", "V 1.2.3", false},
         {100, 100},
         {PaintedWaitPump(100)}},
        {"a GDS model's mileage and version not answered",
         "Jolm1",
         {},
         {{"factory_produce_time", "20260315"}},
         {},
         {},
         getval("factory_produce_time") + getval("mileage") + getval("version"),
         {"20260315", "", "", true},
         {100, 100, 100},
         {}},
        {"heat counter text that is not a number",
         "Model-L315",
         {{"Ral2_Mileage", ",Model-L315,"}},
         {},
         {{"ZZZGETVERSION", "\x01\x02"}},
         {{"get_counter heat", "12a"}},
         doFrame("get_counter heat") + "ZZZGETVERSION\r\n",
         {"", ReadError, ReadError, false},
         {100},
         {PaintedWaitPump(100)}},
    });
}

TEST(PrinterInformation, APortThatDoesNotOpenGivesItsBoxAndEmptyValues)
{
    SelectedPrinter link;
    link.Select("Unlisted");
    // With every connection refused, the dialog shows exactly one error box and asks nothing.
    link.printer.RefuseConnections(true);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    T_frmPrinterInformation dialog;
    dialog.show();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("Could not open the port:3"));
    const Shown shown = shownBy(dialog);
    // All three values stay empty, and no connection was ever recorded.
    EXPECT_EQ(shown.length + shown.version + shown.date, "");
    EXPECT_TRUE(link.printer.Connections().empty());
}

TEST(PrinterInformation, OpensThroughTheProgramsFactoryWithTextsInBothLanguages)
{
    SelectedPrinter link;
    // Registers the test dialogs so the program's factory can build this one by its id.
    RegisterTestFormDialogs();
    link.Select("Model-L309"); // the mileage caption
    // 1033 and 2052 are the two languages checked; each caption must be a loaded text, neither
    // empty nor starting with "Text ".
    for (const char *lcid : {"1033", "2052"}) {
        SCOPED_TRACE(lcid);
        setLanguage(lcid);
        std::unique_ptr<QDialog> made(ProgramDialogFactory::Make(DialogId::PrinterInformation, nullptr, {}));
        auto *dialog = dynamic_cast<T_frmPrinterInformation *>(made.get());
        ASSERT_NE(dialog, nullptr);
        for (const QLabel *caption : {dialog->lblProduceDate, dialog->lblPrintLength, dialog->lblFirmwareVer}) {
            EXPECT_FALSE(caption->text().isEmpty());
            EXPECT_FALSE(caption->text().startsWith("Text ")) << caption->text().toStdString();
        }
        EXPECT_FALSE(dialog->windowTitle().isEmpty());
        EXPECT_FALSE(dialog->btnClose->text().isEmpty());
        // Model-L309 makes the length caption the lblMilleageTotal text.
        EXPECT_EQ(dialog->lblPrintLength->text(), UiText("lblMilleageTotal"));
    }
}

TEST(PrinterInformation, EnglishAndChineseHoldEveryKeyItReads)
{
    // Reads the INI shipped with the program, so every key the dialog reads must exist in both
    // language sections.
    const QString path = QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini";
    for (const char *section : {"1033", "2052"})
        for (const char *key : PrinterInformationTextKeys)
            EXPECT_FALSE(ReadIniString(path, section, key).isEmpty()) << section << " " << key;
}

TEST(PrinterInformation, DeveloperModeKeepsTheRowsAtTheirDesignedPlaces)
{
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        SelectedPrinter link;
        link.Select("Unlisted"); // no production-date row
        // DebugMode is global, so it is reset at the end of each pass.
        DebugModes.DebugMode = developer;
        ScriptedBoxResponder boxes;
        T_frmPrinterInformation dialog;
        dialog.show();
        EXPECT_FALSE(dialog.lblProduceDate->isVisible());
        EXPECT_FALSE(dialog.lblProduceDateV->isVisible());
        EXPECT_TRUE(dialog.lblPrintLength->isVisible());
        // Arranged, the print length moves up into the empty row.
        EXPECT_EQ(dialog.lblPrintLength->y() > dialog.lblProduceDate->y(), developer);
        EXPECT_LT(dialog.lblPrintLength->y(), dialog.lblFirmwareVer->y());
        DebugModes.DebugMode = false;
    }
}
