/*
 * Pins the dialogs' value helpers with tables of inputs and expected outputs, covering Bluetooth
 * names, command-set words, word tables, addresses, code-page captions, lengths, whole numbers and
 * the DPL tear-off line. One fixture test drives a TextVarModel prepared for the Quv dialog to
 * show how leaving the tear-off edit limits its value per model. The last test checks the counts
 * and uniqueness of the comma-separated model lists.
 */
#include "QuvTextVars.h"
#include "SmallRoutines.h"
#include "TextVarDialogFixture.h"
#include "TextVarModelLists.h"
#include "TextVarValues.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(TextVarValues, BluetoothNameLosesTheSuffixThePrinterAppends)
{
    const struct {
        const char *answer;
        const char *shown;
    } cases[] = {
        {"Label-1A2B", "Label"}, {"Lab-1A2B", "Lab"}, {"A-1234", "A"},
        {"AB1234", "AB1234"},    {"X-1AB", "X-1AB"},  {"", ""},
    };
    // A dash followed by four characters is cut: "Label-1A2B" gives "Label". "X-1AB" (three after
    // the dash) and "AB1234" (no dash) stay whole.
    for (const auto &c : cases)
        EXPECT_EQ(BluetoothNameShown(c.answer), c.shown) << c.answer;
}

TEST(TextVarValues, CommandSetWordsBothWays)
{
    // With false, "tsc" is shown as "tspl"; with true it stays "tsc".
    EXPECT_EQ(CommandSetShown("tsc", false), "tspl");
    EXPECT_EQ(CommandSetShown("tsc", true), "tsc");
    EXPECT_EQ(CommandSetShown("zpl", false), "zpl");
    // Only lower-case "tspl" maps back to "tsc". Upper-case words are just lowered, so "TSPL"
    // sends "tspl".
    EXPECT_EQ(CommandSetToSend("tspl"), "tsc");
    EXPECT_EQ(CommandSetToSend("TSPL"), "tspl");
    EXPECT_EQ(CommandSetToSend("TSC"), "tsc");
    EXPECT_EQ(CommandSetToSend("DPL"), "dpl");
}

TEST(TextVarValues, WordTablesReadUnknownWordsTheirOwnWay)
{
    // Each table places unknown words its own way: "?" gives 1 in PlatenOffOn and SensorSelect but
    // 0 in OffOn. MediaSensor ignores case, and WordAt(-1) gives empty text.
    EXPECT_EQ(TextVarWords::PowerUpThree.IndexOf("learn"), 2);
    EXPECT_EQ(TextVarWords::PowerUpThree.IndexOf("feed"), 1);
    EXPECT_EQ(TextVarWords::PlatenOffOn.IndexOf("?"), 1);
    EXPECT_EQ(TextVarWords::OffOn.IndexOf("?"), 0);
    EXPECT_EQ(TextVarWords::SensorSelect.IndexOf("?"), 1);
    EXPECT_EQ(TextVarWords::MediaSensor.IndexOf("BLACK MARK"), 0);
    EXPECT_EQ(TextVarWords::PowerUpTwo.WordAt(1), "calibation");
    EXPECT_EQ(TextVarWords::PrintMode.WordAt(-1), "");
}

TEST(TextVarValues, AddressesAndCodePages)
{
    EXPECT_EQ(SplitAddressAnswer("192.168.0.33"), (QStringList{"192", "168", "0", "33"}));
    // Anything but four dotted parts gives an empty list.
    EXPECT_EQ(SplitAddressAnswer("1.2.3"), QStringList());
    EXPECT_EQ(SplitMacAnswer("00:11:22:33:44:55"), (QStringList{"00", "11", "22", "33", "44", "55"}));
    const struct {
        QStringList octets;
        std::optional<QString> value;
    } addresses[] = {
        {{"192", "168", "0", "33"}, "192.168.0.33."},
        {{"0", "0", "0", "0"}, "0.0.0.0."},
        {{"255", "255", "255", "255"}, "255.255.255.255."},
        {{" 10", "0", "0", "1 "}, "10.0.0.1."},
        {{"", " ", "", ""}, std::nullopt},
        {{"192", " ", "0", "33"}, std::nullopt},
        {{"ab", "0", "0", "0"}, std::nullopt},
        {{"127", "0", "0", "256"}, std::nullopt},
        {{"1", "2", "3", "1234"}, std::nullopt},
        {{"-1", "2", "3", "4"}, std::nullopt},
        {{"1", "2", "3"}, std::nullopt},
    };
    // Blanks around an octet are trimmed, and each octet must be 0 to 255. Any empty, non-numeric,
    // out-of-range or missing octet gives nullopt; a valid value ends with a dot.
    for (const auto &a : addresses)
        EXPECT_EQ(AddressValue(a.octets), a.value) << a.octets.join('|').toStdString();
    // The code page is the number in the last parentheses, even when the caption holds others.
    EXPECT_EQ(CodePageOfCaption("Japanese Shift-JIS(932)"), "932");
    EXPECT_EQ(CodePageOfCaption("Latin 2 (Cyrillic II/Slavic)(852)"), "852");
}

TEST(TextVarValues, LengthsBetweenMillimetresAndDots)
{
    const struct {
        const char *mm;
        const char *resolution;
        const char *dots;
    } cases[] = {
        {"104", "300", "1227"}, {"104", "203", "832"}, {"104", "600", "2454"}, {"-15", "300", "-177"},
        {"-15", "203", "-120"}, {"0", "300", "0"},     {"", "300", ""},
    };
    // Each pair must convert both ways, so 104 mm is 832 dots at 203 and 1227 at 300, and empty
    // text stays empty.
    for (const auto &c : cases) {
        EXPECT_EQ(MillimetresToDots(c.mm, c.resolution), c.dots) << c.mm << " " << c.resolution;
        EXPECT_EQ(DotsToMillimetres(c.dots, c.resolution), c.mm) << c.dots << " " << c.resolution;
    }
    // Dots go back to whole millimetres, so both 1230 at 300 and 839 at 203 give 104.
    EXPECT_EQ(DotsToMillimetres("1230", "300"), "104");
    EXPECT_EQ(DotsToMillimetres("839", "203"), "104"); // whole millimetres
    EXPECT_EQ(MillimetresToDots("1-2", "300"), std::nullopt);
}

TEST(TextVarValues, WholeNumbersOnly)
{
    // A lone sign, a plus, a decimal point, a double or inner dash and empty text are all refused;
    // leading zeros pass.
    for (const char *bad : {"-", "1-2", "", "+5", "1.5", "--1"})
        EXPECT_EQ(WholeNumber(bad), std::nullopt) << bad;
    EXPECT_EQ(WholeNumber("-20"), -20);
    EXPECT_EQ(WholeNumber("007"), 7);
}

TEST(TextVarValues, DplTearOffLine)
{
    const struct {
        const char *codes;
        int dots;
        QByteArray line;
    } cases[] = {
        {"standard", -20, QByteArray("\x02KcPJ-20\r\n")},
        {"alternate", 15, QByteArray("~KcPJ+15\r\n")},
        {"alternate-2", 0, QByteArray("~KcPJ+0\r\n")},
        {"standard", 300, QByteArray("\x02KcPJ+240\r\n")},
        {"", -300, QByteArray("\0KcPJ-240\r\n", 11)},
    };
    // "standard" starts the line with byte 2, and "alternate" words with a tilde. Dots are held to
    // ±240 (300 gives +240) and always carry a sign.
    for (const auto &c : cases)
        EXPECT_EQ(DplTearOffLine(c.codes, c.dots), c.line) << c.codes << " " << c.dots;
}

TEST_F(TextVarDialogTest, TearOffLeftAbove150IsHeldToTheModelsRange)
{
    // Puts Model-Q90 on the IsTealOff90 list.
    WriteIniValue(folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", "IsTealOff90", ",Model-Q90,");
    const struct {
        const char *model;
        const char *typed;
        const char *left;
    } cases[] = {
        {"Model-Q200", "150", "120"}, {"Model-Q200", "-150", "-120"}, {"Model-Q90", "150", "90"},
        {"Model-Q90", "-", "-"},      {"Model-Q200", "", "0"},        {"Model-Q200", "33", "33"},
    };
    // Each case prepares a new model. Per the cases, 150 leaves 120 (90 on Model-Q90), a lone "-"
    // stays, empty becomes 0 and 33 is kept.
    for (const auto &c : cases) {
        SelectModel(c.model);
        TextVarModel model;
        PrepareQuvModel(model);
        model.SetText("txtTearOff", c.typed);
        model.LeaveEdit("txtTearOff");
        EXPECT_EQ(model.Text("txtTearOff"), c.left) << c.model << " " << c.typed;
    }
}

TEST(TextVarModelLists, PlaceholderListsKeepTheirSizes)
{
    const TextVarModelListsData &L = TextVarModelLists;
    const struct {
        const char *list;
        int size;
    } lists[] = {
        {L.QuvNoBluetoothModels, 2}, {L.QuvRibbonModels, 3},        {L.JolmZplPrefixModels, 3},
        {L.JolmEdit1EditionModels, 2}, {L.JolmHeadTypeModels, 5},   {L.JolmMacRowModels, 7},
        {L.JolmAutoCommandSetModels, 17},
    };
    // Each list, split on commas without empty parts, must have the given count and no duplicates.
    for (const auto &entry : lists) {
        const QStringList models = QString(entry.list).split(',', Qt::SkipEmptyParts);
        EXPECT_EQ(models.size(), entry.size) << entry.list;
        EXPECT_EQ(QSet<QString>(models.begin(), models.end()).size(), entry.size) << entry.list;
    }
    // The two models without Bluetooth have the ribbon choice too.
    for (const QString &model : QString(L.QuvNoBluetoothModels).split(',', Qt::SkipEmptyParts))
        EXPECT_TRUE(IsInCommaList(model, L.QuvRibbonModels)) << model.toStdString();
}
