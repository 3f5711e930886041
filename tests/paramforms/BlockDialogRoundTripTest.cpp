#include "BlockDialogFixture.h"
#include "DialogTestHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <vector>

// Every block dialog against the printer, with the layouts written out here
// byte by byte: a Set without edits gives the printer's block back whole,
// also where a control cannot show the stored value; a Set after the user
// changed every control writes each field at its bytes, held to its range.

namespace {
// How a field is kept, as far as the test needs to know it.
enum class Kind {
    List,         // 1 byte: the item's index
    Flag,         // 1 byte radio group: 0 item 0, other values item 1
    InvertedFlag, // 1 byte radio group: 0 item 1, other values item 0; item 0 written 1
    Check,        // 1 byte check box: checked exactly when 1
    Kz8Paper,     // byte 59 of the Kz8 layout: item + 1
    MibPaper,     // byte 59 of the Mib layout: the item's index of four
    SensorType,   // byte 58 where it follows the paper type: black mark is 2
    NotOffered,   // Fu9's command set where the printer offers none: no selection
    Position,     // 1 byte, 0-89
    AntiStick,    // 1 byte, minutes 0-255
    Octet,        // 1 byte of an address
    Amplitude,    // 1 byte, 0-100
    Length400,    // 2 bytes of dots, shown in mm, 38-400
    Length500,    // 2 bytes of dots, shown in mm, 0-500
    LengthFree,   // 2 bytes of dots, shown in mm, no range
    Heat,         // 2 bytes, -50..50 in steps of 5
    Speed,        // 1 byte, the speed itself
    CodePage,     // 1 byte, the code page's number
    CharacterSet, // 1 byte, 0-15
    Name,         // 16 bytes, the printable run, written zero-filled
    Hax4Name,     // 16 bytes 10-25 holding the PIN at 20-23; the name is read from 10-19
    Pin,          // 4 bytes
    Voltage,      // 2 bytes, count of 3.3 V / 4096
};

// A field as the layout tables give it: control, first byte, kind and the
// dialogs that carry it ("all", "all but X" or names).
struct LaidOut {
    const char *control;
    int offset;
    Kind kind;
    const char *dialogs = "all";
};

const std::vector<LaidOut> LabelLayout = {
    {"cmbBaudRate", 4, Kind::List, "Mib9 Sak3 Sak3_Wavel"},
    {"txtBTName", 9, Kind::Name, "Fu9"},
    {"txtBTPWD", 20, Kind::Pin, "Fyx3"},
    {"txtBTPWD", 25, Kind::Pin, "Fu9"},
    {"chkSimplePairing", 31, Kind::Check, "Fu9"},
    {"cmbDensity", 34, Kind::List},
    {"cmbCodepage", 55, Kind::CodePage, "Mib9 Sak3 Sak3_Wavel Fu9 Hax6 Fyx3 Wob7"},
    {"cmbInternationalCharacter", 56, Kind::CharacterSet, "Mib9 Sak3 Sak3_Wavel Hax6 Fyx3 Wob7"},
    {"cmbJudgePaperMode", 58, Kind::List},
    {"cmbProtocolType", 61, Kind::NotOffered, "Fu9"},
    {"txtMarkMaxLength", 68, Kind::Length400, "Mib9"},
    {"txtMarkMaxLength", 68, Kind::Length500, "Sak3 Hax6 Quib"},
    {"txtLabelMaxLength", 70, Kind::Length400, "Mib9"},
    {"txtLabelMaxLength", 70, Kind::Length500, "Sak3 Hax6 Quib"},
    {"gpbPrintType", 76, Kind::Flag, "Sak3 Sak3_Wavel"},
    {"gpbAutoPosition", 83, Kind::Flag},
    {"cmbDHCP", 84, Kind::List, "Mib9 Sak3 Sak3_Wavel"},
    {"txtIP1", 88, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtIP2", 89, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtIP3", 90, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtIP4", 91, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtSubnet1", 92, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtSubnet2", 93, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtSubnet3", 94, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtSubnet4", 95, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtGateway1", 96, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtGateway2", 97, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtGateway3", 98, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"txtGateway4", 99, Kind::Octet, "Mib9 Sak3 Sak3_Wavel"},
    {"gpbReprintWhenError", 100, Kind::Flag},
    {"gpbSmallLabel", 101, Kind::Flag, "Mib9 Sak3 Sak3_Wavel Wob4 Hax6 Quib"},
    {"cmbParity", 105, Kind::List, "Mib9 Sak3 Sak3_Wavel"},
    {"cmbStopBits", 107, Kind::List, "Mib9 Sak3 Sak3_Wavel"},
    {"gpbPrintReprint", 113, Kind::Flag},
    {"txtStopPrint", 114, Kind::AntiStick},
    {"cmbHeatAdj", 130, Kind::Heat, "all but Sak3"},
    {"cmbPrintSpeed", 132, Kind::Speed, "all but Sak3"},
    {"gupBoxLidAction", 133, Kind::InvertedFlag, "Fu9"},
    {"txtLabelMinLength", 134, Kind::LengthFree, "Mib9"},
    {"txtLabelMinLength", 134, Kind::Length500, "Sak3 Hax6 Quib"},
    {"chkSimplePairing", 162, Kind::Check, "Fyx3"},
    {"txtBTName", 199, Kind::Name, "Fyx3"},
};

const std::vector<LaidOut> Kz8Layout = {
    {"cmbDensity", 34, Kind::List},
    {"cmbCodepage", 55, Kind::CodePage},
    {nullptr, 58, Kind::SensorType},
    {"cmbJudgePaperMode", 59, Kind::Kz8Paper},
    {"txtLabelMaxLength", 70, Kind::Length500, "Kz8 Kz8_Vam7"},
    {"gpbPrintType", 76, Kind::Flag},
    {"gpbAutoPosition", 83, Kind::Flag},
    {"cmbDHCP", 84, Kind::List, "Kz8 Kz8_Wavel"},
    {"txtIP1", 88, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtIP2", 89, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtIP3", 90, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtIP4", 91, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtSubnet1", 92, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtSubnet2", 93, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtSubnet3", 94, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtSubnet4", 95, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtGateway1", 96, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtGateway2", 97, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtGateway3", 98, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"txtGateway4", 99, Kind::Octet, "Kz8 Kz8_Wavel"},
    {"gpbReprintWhenError", 100, Kind::Flag},
    {"gpbSmallLabel", 101, Kind::Flag},
    {"txtStopPrint", 104, Kind::AntiStick},
    {"cmbPrintSpeed", 126, Kind::Speed, "Kz8_Wavel Kz8_Vam7"},
    {"cmbHeatAdj", 128, Kind::Heat, "Kz8_Wavel Kz8_Vam7"},
};

const std::vector<LaidOut> MibLayout = {
    {"cmbBaudRate", 4, Kind::List},
    {"cmbDensity", 34, Kind::List},
    {"cmbCodepage", 55, Kind::CodePage},
    {"cmbInternationalCharacter", 56, Kind::CharacterSet},
    {nullptr, 58, Kind::SensorType},
    {"cmbJudgePaperMode", 59, Kind::MibPaper},
    {"cmbProtocolType", 61, Kind::List},
    {"txtVoltageBetweenLabelGap", 62, Kind::Voltage},
    {"txtLabelMinLength", 64, Kind::Length400},
    {"txtValleyThresholdRate", 66, Kind::Amplitude},
    {"txtMarkMaxLength", 68, Kind::Length400},
    {"txtLabelMaxLength", 70, Kind::Length400},
    {"gpbAutoPosition", 82, Kind::Flag},
    {"cmbHeatAdj", 90, Kind::Heat},
    {"cmbPrintSpeed", 92, Kind::Speed},
};

// The name first: its write clears the PIN's bytes, which the PIN's row
// then fills.
const std::vector<LaidOut> Hax4Layout = {
    {"txtBTName", 10, Kind::Hax4Name},
    {"txtBTPWD", 20, Kind::Pin},
    {"cmbDensity", 34, Kind::List},
    {"cmbCodepage", 55, Kind::CodePage},
    {"cmbInternationalCharacter", 56, Kind::CharacterSet},
    {"cmbJudgePaperMode", 58, Kind::List},
    {"cmbProtocolType", 61, Kind::List},
    {"ComboBox1", 67, Kind::List},
    {"gpbAutoPosition", 82, Kind::Flag},
    {"cmbHeatAdj", 90, Kind::Heat},
    {"cmbPrintSpeed", 92, Kind::Speed},
};

const std::vector<LaidOut> MobileLayout = {
    {"txtPrintToStop", 8, Kind::Position},
    {"txtHOrigin", 12, Kind::Position},
    {"txtVOrigin", 14, Kind::Position},
    {"cmbBaudRate", 52, Kind::List, "Dov3 Dov3_Wavel"},
    {"cmbDensity", 57, Kind::List},
    {"cmbCodepage", 58, Kind::CodePage},
    {"cmbDetectMode", 60, Kind::List, "Ral5"},
    {"cmbBuzzerSound", 68, Kind::List, "Dov3 Dov3_Wavel"},
    {"cmbBackLight", 69, Kind::List, "Dov3 Dov3_Wavel"},
    {"gpbReprintWhenError", 76, Kind::Flag},
    {"cmbPrintSpeed", 78, Kind::Speed, "Ral5 Dov3_Wavel"},
    {"cmbSenserLoaction", 79, Kind::List, "Dov3 Dov3_Wavel"},
    {"gpbPrintReprint", 80, Kind::Flag},
    {"RadioGroup1", 81, Kind::Flag, "Dov3_Wavel"},
    {"txtStopPrint", 82, Kind::AntiStick},
    {"cmbHeatAdj", 84, Kind::Heat, "Ral5 Dov3_Wavel"},
    {"txtBTName", 215, Kind::Name, "Ral5"},
    {"txtBTPWD", 231, Kind::Pin, "Ral5"},
    {"chkSimplePairing", 236, Kind::Check, "Ral5"},
};

bool carries(const LaidOut &field, const QString &family)
{
    const QStringList words = QString(field.dialogs).split(' ');
    if (words.value(0) == "all")
        return !(words.value(1) == "but" && words.mid(2).contains(family));
    return words.contains(family);
}

// What a control shows: the item (lists, radio groups, check boxes: 1 when
// checked) or, when text is given, the list's or the edit's text.
struct Shown {
    int index = -1;
    const char *text = nullptr;
};
// What the user does: chooses an item, or types a text (a list's item text).
// Neither: the control cannot be changed.
struct UserChange {
    int index = -1;
    const char *text = nullptr;
};
// Stored bytes and what the control shows for them.
struct Stored {
    std::string bytes;
    Shown shown;
};

std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text += static_cast<char>(value);
    return text;
}

// Per kind: values the control cannot show exactly (a Set without edits
// must give them back), a value it shows as it is, the user's change and
// the bytes that change writes.
struct KindCase {
    Kind kind;
    std::vector<Stored> notShowable;
    Stored showable;
    UserChange change;
    std::string written;
    const char *left = nullptr; // an edit's text after its exit check
};

const std::vector<KindCase> &kindCases()
{
    static const std::vector<KindCase> cases = {
        {Kind::List, {{bytes({200}), {0}}}, {bytes({1}), {1}}, {0}, bytes({0})},
        {Kind::Flag, {{bytes({2}), {1}}, {bytes({255}), {1}}}, {bytes({1}), {1}}, {0}, bytes({0})},
        {Kind::InvertedFlag, {{bytes({2}), {0}}}, {bytes({0}), {1}}, {0}, bytes({1})},
        {Kind::Check, {{bytes({2}), {0}}}, {bytes({1}), {1}}, {0}, bytes({0})},
        {Kind::Kz8Paper, {{bytes({0}), {0}}, {bytes({4}), {0}}}, {bytes({2}), {1}}, {2}, bytes({3})},
        {Kind::MibPaper, {{bytes({200}), {0}}}, {bytes({1}), {1}}, {3}, bytes({3})},
        {Kind::SensorType, {{bytes({9}), {}}}, {bytes({1}), {}}, {}, bytes({2})},
        {Kind::NotOffered, {{bytes({7}), {-1}}}, {bytes({1}), {-1}}, {}, bytes({1})},
        {Kind::Position, {{bytes({150}), {-1, "150"}}}, {bytes({7}), {-1, "7"}}, {-1, "95"}, bytes({89}), "89"},
        {Kind::AntiStick, {{bytes({250}), {-1, "250"}}}, {bytes({7}), {-1, "7"}}, {-1, "300"}, bytes({255}), "255"},
        {Kind::Octet, {{bytes({200}), {-1, "200"}}}, {bytes({7}), {-1, "7"}}, {-1, "77"}, bytes({77}), "77"},
        {Kind::Amplitude, {{bytes({150}), {-1, "150"}}}, {bytes({7}), {-1, "7"}}, {-1, "150"}, bytes({100}), "100"},
        {Kind::Length400,
         {{bytes({0x45, 0x01}), {-1, "40"}}, {bytes({0x07, 0x00}), {-1, "0"}}},
         {bytes({0x40, 0x01}), {-1, "40"}},
         {-1, "600"},
         bytes({0x80, 0x0C}), // 400 mm
         "400"},
        {Kind::Length500,
         {{bytes({0x45, 0x01}), {-1, "40"}}},
         {bytes({0x40, 0x01}), {-1, "40"}},
         {-1, "600"},
         bytes({0xA0, 0x0F}), // 500 mm
         "500"},
        {Kind::LengthFree,
         {{bytes({0x45, 0x01}), {-1, "40"}}},
         {bytes({0x40, 0x01}), {-1, "40"}},
         {-1, "600"},
         bytes({0xC0, 0x12}), // 600 mm
         "600"},
        {Kind::Heat,
         {{bytes({3, 0}), {-1, "-50"}}, {bytes({0xFB, 0x01}), {-1, "-5"}}, {bytes({55, 0}), {-1, "-50"}}},
         {bytes({0xFB, 0xFF}), {-1, "-5"}},
         {-1, "-10"},
         bytes({0xF6, 0xFF})},
        {Kind::Speed, {{bytes({200}), {-1, "2"}}, {bytes({0}), {-1, "2"}}}, {bytes({3}), {-1, "3"}}, {-1, "2"},
         bytes({2})},
        {Kind::CodePage,
         {{bytes({6}), {0}}, {bytes({68}), {0}}, {bytes({99}), {0}}},
         {bytes({16}), {-1, "WPC1252"}},
         {-1, "WPC775"},
         bytes({33})},
        {Kind::CharacterSet, {{bytes({20}), {-1, "U.S.A."}}}, {bytes({9}), {-1, "Norway"}}, {-1, "China"},
         bytes({15})},
        {Kind::Name,
         {{std::string("AB\x01" "CDEFGHIJKLMN", 16), {-1, "AB"}}, {std::string("AB CD\0\0\0\0\0\0\0\0\0\0\0", 16), {-1, "AB"}}},
         {"PRINTERNAME12345", {-1, "PRINTERNAME12345"}}, // the whole field
         {-1, "XYZ"},
         std::string("XYZ\0\0\0\0\0\0\0\0\0\0\0\0\0", 16)},
        {Kind::Hax4Name,
         {{std::string("AB\x01" "DEFGHIJ" "4321" "\x05\x06", 16), {-1, "AB"}}},
         {"PRINTERABC" "4321" "\x05\x06", {-1, "PRINTERABC"}}, // the name's ten bytes, the PIN and two more
         {-1, "ABCDEFGHI"},
         std::string("ABCDEFGHI\0" "\0\0\0\0" "\0\0", 16)},
        {Kind::Pin, {{"4321", {-1, "4321"}}}, {"4321", {-1, "4321"}}, {-1, "5678"}, "5678"},
        {Kind::Voltage,
         {{bytes({0xE8, 0x03}), {-1, "0.8"}}, {bytes({0x00, 0x08}), {-1, "1.7"}}},
         {bytes({0xD9, 0x04}), {-1, "1"}}, // 1241: 1.0 V
         {-1, "1.65"},
         bytes({0x00, 0x08})}, // 2048
    };
    return cases;
}

const KindCase &caseOf(Kind kind)
{
    for (const KindCase &c : kindCases())
        if (c.kind == kind)
            return c;
    ADD_FAILURE() << "no case for a kind";
    return kindCases().front();
}

struct DialogRun {
    DialogId id;
    const char *family;
    const std::vector<LaidOut> &layout;
    const char *model = "Pilv3"; // with Bluetooth, the command-set choice and the lid setting
};

const std::vector<DialogRun> &everyDialog()
{
    static const std::vector<DialogRun> runs = {
        {DialogId::ParaSetMib9, "Mib9", LabelLayout},          {DialogId::ParaSetSak3, "Sak3", LabelLayout},
        {DialogId::ParaSetSak3Wavel, "Sak3_Wavel", LabelLayout}, {DialogId::ParaSetFu9, "Fu9", LabelLayout},
        {DialogId::ParaSetWob4, "Wob4", LabelLayout},          {DialogId::ParaSetHax6, "Hax6", LabelLayout},
        {DialogId::ParaSetCyn1, "Cyn1", LabelLayout},          {DialogId::ParaSetFyx3, "Fyx3", LabelLayout},
        {DialogId::ParaSetQuib, "Quib", LabelLayout},          {DialogId::ParaSetWob7, "Wob7", LabelLayout},
        {DialogId::ParaSetKz8, "Kz8", Kz8Layout},              {DialogId::ParaSetKz8Wavel, "Kz8_Wavel", Kz8Layout},
        {DialogId::ParaSetKz8Vam7, "Kz8_Vam7", Kz8Layout},     {DialogId::ParaSetMib, "Mib", MibLayout},
        {DialogId::ParaSetHax4, "Hax4", Hax4Layout},           {DialogId::ParaSetRal5, "Ral5", MobileLayout},
        {DialogId::ParaSetDov3, "Dov3", MobileLayout},         {DialogId::ParaSetDov3Wavel, "Dov3_Wavel", MobileLayout},
    };
    return runs;
}

std::vector<LaidOut> fieldsOf(const DialogRun &run)
{
    std::vector<LaidOut> fields;
    for (const LaidOut &field : run.layout)
        if (carries(field, run.family))
            fields.push_back(field);
    return fields;
}

void place(std::string &block, int offset, const std::string &value)
{
    block.replace(static_cast<std::size_t>(offset), value.size(), value);
}

void expectShown(QWidget *dialog, const char *control, const Shown &shown)
{
    if (control == nullptr)
        return;
    SCOPED_TRACE(control);
    if (auto *list = dialog->findChild<QComboBox *>(control)) {
        if (shown.text != nullptr) {
            EXPECT_EQ(list->currentText().toStdString(), shown.text);
        } else {
            EXPECT_EQ(list->currentIndex(), shown.index);
        }
    } else if (auto *line = dialog->findChild<QLineEdit *>(control)) {
        EXPECT_EQ(line->text().toStdString(), shown.text);
    } else if (auto *check = dialog->findChild<QCheckBox *>(control)) {
        EXPECT_EQ(check->isChecked() ? 1 : 0, shown.index);
    } else {
        QRadioButton *button = item(dialog, control, shown.index);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isChecked());
    }
}

void change(QWidget *dialog, const char *control, const UserChange &change)
{
    if (control == nullptr || (change.index < 0 && change.text == nullptr))
        return;
    SCOPED_TRACE(control);
    if (auto *list = dialog->findChild<QComboBox *>(control)) {
        const int index = change.text != nullptr ? list->findText(change.text) : change.index;
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
    } else if (auto *line = dialog->findChild<QLineEdit *>(control)) {
        line->setText(change.text);
    } else if (auto *check = dialog->findChild<QCheckBox *>(control)) {
        check->setChecked(change.index == 1);
    } else {
        QRadioButton *button = item(dialog, control, change.index);
        ASSERT_NE(button, nullptr);
        button->setChecked(true);
    }
}

void expectSameBytes(const std::string &written, const std::string &expected)
{
    ASSERT_EQ(written.size(), 256u);
    for (std::size_t i = 1; i < 254; ++i)
        EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(written[i])),
                  static_cast<int>(static_cast<unsigned char>(expected[i])))
            << "byte " << i;
}

struct BlockRoundTripTest : BlockDialogTest {
    BlockRoundTripTest()
    {
        // The test's model has every optional part of every dialog.
        for (const char *key : {"Ral5WithBT", "Hax4_ParameterSetting_WithBT", "Hax4_ParameterSetting_WithProtocol"})
            WriteIniValue(folder.FilesDir() + AppPaths.ModelTypeIniName, "ParameterSet", key, ",Pilv3,");
    }

    // Opens the dialog on the block, checks what its controls show, lets
    // the user's changes happen and sends Set; the block the printer got.
    std::string SetOn(const DialogRun &run, const std::string &stored, const std::function<void(QWidget *)> &user)
    {
        SelectModel(run.model);
        printer.WithState([&](emulator::EmulatorState &state) { state.paramBlock = stored; });
        BlockParamDialog *shown = Open(run.id);
        if (shown == nullptr)
            return {};
        user(shown);
        boxes.AnswerOk();
        const bool restarts = FindBlockDialog(run.id)->restartAfterWrite;
        ClickSet(shown, restarts ? 2 : 1);
        const emulator::EmulatorState state = State();
        EXPECT_FALSE(state.blockExchange.writes.empty());
        if (state.blockExchange.writes.empty())
            return {};
        EXPECT_TRUE(state.blockExchange.writes.back().Taken()); // first byte and sum right
        EXPECT_EQ(boxes.Boxes().back().text, CommonText("_ParaSet_OK"));
        return state.blockExchange.writes.back().block;
    }

    std::string PatternBlock()
    {
        StoreBlock();
        return State().paramBlock;
    }
};
} // namespace

TEST_F(BlockRoundTripTest, ASetWithoutEditsGivesEveryStoredByteBack)
{
    std::vector<DialogRun> runs = everyDialog();
    runs.push_back({DialogId::ParaSetWob7, "Wob7", LabelLayout, "Holt9"}); // its language settings greyed out
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const DialogRun &run = runs[r];
        SCOPED_TRACE(std::string(run.family) + " on " + run.model);
        std::string stored = PatternBlock();
        const std::vector<LaidOut> fields = fieldsOf(run);
        // Each dialog takes the next of a kind's values, so all of them are met.
        const auto valueOf = [&](const LaidOut &field) {
            const std::vector<Stored> &values = caseOf(field.kind).notShowable;
            return values[r % values.size()];
        };
        for (const LaidOut &field : fields)
            place(stored, field.offset, valueOf(field).bytes);
        const std::string written = SetOn(run, stored, [&](QWidget *dialog) {
            for (const LaidOut &field : fields)
                expectShown(dialog, field.control, valueOf(field).shown);
        });
        expectSameBytes(written, stored);
    }
}

TEST_F(BlockRoundTripTest, EveryControlTheUserChangesIsWrittenAtItsBytes)
{
    for (const DialogRun &run : everyDialog()) {
        SCOPED_TRACE(run.family);
        std::string stored = PatternBlock();
        const std::vector<LaidOut> fields = fieldsOf(run);
        for (const LaidOut &field : fields)
            place(stored, field.offset, caseOf(field.kind).showable.bytes);
        std::string expected = stored;
        for (const LaidOut &field : fields)
            place(expected, field.offset, caseOf(field.kind).written);
        QWidget *edited = nullptr;
        const std::string written = SetOn(run, stored, [&](QWidget *dialog) {
            edited = dialog;
            for (const LaidOut &field : fields)
                expectShown(dialog, field.control, caseOf(field.kind).showable.shown);
            for (const LaidOut &field : fields)
                change(dialog, field.control, caseOf(field.kind).change);
        });
        expectSameBytes(written, expected);
        // The exit checks ran before the write, and the edits show what was written.
        for (const LaidOut &field : fields) {
            if (caseOf(field.kind).left != nullptr) {
                EXPECT_EQ(edit(edited, field.control)->text().toStdString(), caseOf(field.kind).left) << field.control;
            }
        }
    }
}
