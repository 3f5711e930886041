#include "AppPaths.h"
#include "IniFile.h"
#include "TextVarDialogFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace {
// What the dialogs need of a printer to read it whole; the rest goes unanswered.
const std::map<std::string, std::string> PlainPrinter = {
    {"dpi", "203"},      {"ppl", "tsc"},     {"version", "2.10"}, {"bt_mac", "00:11:22:33:44:55"},
    {"bt_name", "Label"}, {"bt_pwd", "1234"}, {"density", "3"},    {"code_page", "850"},
};

// Whether a control is shown; for a page of pagecA, whether its tab is.
bool isShown(QWidget *dialog, const char *name)
{
    auto *pages = dialog->findChild<QTabWidget *>("pagecA");
    QWidget *control = dialog->findChild<QWidget *>(name);
    const int page = pages->indexOf(control);
    return page >= 0 ? pages->isTabVisible(page) : control->isVisibleTo(dialog);
}
} // namespace

// The anti-stick row of both dialogs: exchanged when the printer has it (the
// capability, or the Jolm dialog's one model), a box only when the printer
// gives no answer, an answer no item names leaves the choice as it was, and
// Set writes back what was read unless the user chose an item.
TEST_F(TextVarDialogTest, AntiStickRowFollowsThePrintersAnswer)
{
    SetVariables(PlainPrinter);
    const struct {
        DialogId id;
        const char *model;
        bool capability;     // 0135000001
        const char *held;    // nullptr: the printer does not answer
        int chosen;          // the item the user picks; -1: none
        const char *shown;   // the choice and its tip then
        const char *tip;
        const char *written; // nullptr: neither read nor written
    } cases[] = {
        {DialogId::ParaSetQuv, "Model-Q200", true, "3", -1, "3", "Anti-stick:Once every 3 labels", "3"},
        {DialogId::ParaSetQuv, "Model-Q200", true, nullptr, -1, "Off", "Anti-stick:Off", "0"},
        {DialogId::ParaSetQuv, "Model-Q200", true, "200", -1, "Off", "Anti-stick:Off", "200"},
        {DialogId::ParaSetJolm, "Model-J200", true, "abc", -1, "Off", "Anti-stick:Off", "abc"},
        {DialogId::ParaSetJolm, "Model-J200", true, "200", 5, "5", "Anti-stick:Once every 5 labels", "5"},
        {DialogId::ParaSetJolm, "Model-J119", false, "7", -1, "7", "Anti-stick:Once every 7 labels", "7"},
        {DialogId::ParaSetQuv, "Model-Q200", false, "3", -1, "Off", "Anti-stick:Off", nullptr},
        {DialogId::ParaSetJolm, "Model-J200", false, "3", -1, "Off", "Anti-stick:Off", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + (c.held != nullptr ? c.held : "(no answer)"));
        SelectModel(c.model);
        ModelFeatureFlags.Perm0135000001 = c.capability ? 1 : 0;
        printer.WithState([&](emulator::EmulatorState &state) {
            if (c.held != nullptr)
                state.variables["stickers_times"] = c.held;
            else
                state.variables.erase("stickers_times");
        });
        if (c.held == nullptr)
            boxes.AnswerOk();
        ClearExchanges();
        const qsizetype boxesBefore = boxes.Boxes().size();
        TextVarParamDialog *shown = OpenAfterPort(c.id);
        ASSERT_NE(shown, nullptr);
        const std::vector<std::string> read = Sent("getval");
        const bool exchanged = c.written != nullptr;
        EXPECT_EQ(std::count(read.begin(), read.end(), "stickers_times"), exchanged ? 1 : 0);
        if (c.held == nullptr) {
            ASSERT_EQ(boxes.Boxes().size(), boxesBefore + 1);
            EXPECT_EQ(boxes.Boxes().last().kind, BoxKind::Information);
            EXPECT_EQ(boxes.Boxes().last().text, "Could not read Anti-stick.");
        }
        EXPECT_EQ(boxes.Boxes().size(), boxesBefore + (c.held == nullptr ? 1 : 0));
        auto *choice = shown->findChild<QComboBox *>("cmbReleasePaper");
        EXPECT_EQ(choice->isEnabled(), exchanged);
        EXPECT_EQ(shown->findChild<QLineEdit *>("txtSupport_ReleasePaper")->text(),
                  exchanged ? "Supported by this printer" : "Not supported by this printer");
        if (c.id == DialogId::ParaSetJolm) {
            EXPECT_EQ(isShown(shown, "tabsUserParaB"), exchanged);
        }
        if (c.chosen >= 0)
            Choose(shown, "cmbReleasePaper", c.chosen);
        EXPECT_EQ(choice->currentText(), c.shown);
        EXPECT_EQ(shown->findChild<QLineEdit *>("txtTip_ReleasePaper")->text(), c.tip);

        ClearExchanges();
        ClickSet(shown);
        std::vector<std::string> written;
        for (const std::string &setval : Sent("setval"))
            if (setval.rfind("stickers_times=", 0) == 0)
                written.push_back(setval);
        EXPECT_EQ(written, exchanged ? std::vector<std::string>{std::string("stickers_times=") + c.written}
                                     : std::vector<std::string>{});
    }
}

// Choosing another command set refills the density items and the code pages
// and selects the printer's code page again when the set is its own language
// (else the first); a new head type or control prefix does the same for the
// set shown; a new paper type switches the sensor. Set sends what is shown.
TEST_F(TextVarDialogTest, ChangedListsRefillTheirFollowersAndSetSendsThem)
{
    AppPaths.OemCo = "Label_QuilletPruvin"; // the head-type row
    using Picks = std::vector<std::pair<const char *, int>>;
    const struct {
        DialogId id;
        const char *model;
        std::map<std::string, std::string> held; // over PlainPrinter
        Picks picks;                              // list and item, in order
        int densityItems;
        const char *density;
        int codePages;
        const char *codePage;
        std::vector<std::string> sent; // among the setvals
    } cases[] = {
        {DialogId::ParaSetQuv, "Model-Q200", {{"ppl", "zpl"}, {"density", "20"}, {"media_sensor", "gap"}},
         {{"cmbProtocol", 0}, {"cmbProtocol", 1}, {"cmbJudgePaperMode", 1}}, 31, "15", 22, "Latin(850)",
         {"ppl=zpl", "density=15", "code_page=850", "media_sensor=black mark", "sensor_select=reflective"}},
        {DialogId::ParaSetQuv, "Model-Q200", {{"media_sensor", "black mark"}, {"sensor_select", "reflective"}},
         {{"cmbProtocol", 1}, {"cmbJudgePaperMode", 0}}, 31, "15", 22, "USA(USA)",
         {"ppl=zpl", "density=15", "code_page=usa", "media_sensor=gap", "sensor_select=transmissive"}},
        {DialogId::ParaSetQuv, "Model-Q200", {{"code_page", "9999"}}, {{"cmbProtocol", 1}}, 31, "15", 22, "USA(USA)",
         {"ppl=zpl", "code_page=usa"}}, // a code page no list names, the lists refilled: what is shown
        {DialogId::ParaSetJolm,
         "Model-J200",
         {{"ppl", "zpl"}, {"code_page", "1252"}, {"media_sensor", "black mark"}, {"sensor_select", "reflective"}},
         {{"cmbProtocol", 0}, {"cmbJudgePaperMode", 0}}, 16, "7", 47, "USA(USA)",
         {"ppl=tsc", "density=7", "code_page=usa", "media_sensor=gap", "sensor_select=transmissive"}},
        {DialogId::ParaSetJolm, "Model-J107", {{"code_page", "1252"}, {"density", "12"}}, {{"cmbHeadType", 2}}, 16,
         "7", 47, "LatinI(1252)", {"ppl=tsc", "density=7", "code_page=1252", "tph_model=4"}},
        {DialogId::ParaSetJolm, "Model-J101", {{"ppl", "zpl"}, {"density", "20"}}, {{"cmbZPLControlCode", 1}}, 31,
         "15", 22, "Latin(850)", {"ppl=zpl", "density=15", "code_page=850", "control_prefix=\n\r"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        SelectModel(c.model);
        printer.WithState([](emulator::EmulatorState &state) { state.variables.clear(); });
        SetVariables(PlainPrinter);
        SetVariables(c.held);
        TextVarParamDialog *shown = OpenAfterPort(c.id);
        ASSERT_NE(shown, nullptr);
        for (const auto &[list, item] : c.picks)
            Choose(shown, list, item);
        auto *density = shown->findChild<QComboBox *>("cmbDensity");
        auto *codePage = shown->findChild<QComboBox *>("cmbCodepage");
        EXPECT_EQ(density->count(), c.densityItems);
        EXPECT_EQ(density->currentText(), c.density);
        EXPECT_EQ(codePage->count(), c.codePages);
        EXPECT_EQ(codePage->currentText(), c.codePage);

        ClearExchanges();
        ClickSet(shown);
        const std::vector<std::string> setvals = Sent("setval");
        for (const std::string &sent : c.sent)
            EXPECT_TRUE(contains(setvals, sent)) << sent;
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// What the model-type file's lists and the printer's capabilities make of
// both forms: the command-set items, the groups and pages shown, hidden or
// greyed out, and the variables left out; Set goes through without a box.
TEST_F(TextVarDialogTest, ModelTypeFileAndCapabilitiesShapeTheForms)
{
    const char *const keys[] = {"OnlyChinese", "NotHaveBT", "ProtocolDisable", "JolmParaSetProList", "HaveEPL"};
    using Names = std::vector<std::string>;
    const struct {
        DialogId id;
        const char *model;
        std::map<std::string, QString> lists; // model-type file keys; the others empty
        bool tabB;                            // capability 9902010002
        QStringList commandSets;
        Names shown;
        Names hidden;
        Names disabled;
        Names left;      // neither read nor written
        Names exchanged; // read and written
    } cases[] = {
        {DialogId::ParaSetQuv, "Model-Q200", {}, true, {"TSC", "ZPL"}, {"tabsB", "gpbLanguage"}, {}, {}, {},
         {"code_page"}},
        {DialogId::ParaSetQuv, "Model-Q200",
         {{"JolmParaSetProList", "TSPL,ZPL"}, {"HaveEPL", ",Model-Q200,"}, {"OnlyChinese", ",Model-Q200,"}}, false,
         {"TSPL", "ZPL", "EPL"}, {}, {"tabsB", "gpbLanguage"}, {}, {}, {"code_page"}},
        {DialogId::ParaSetQuv, "Quv1", {}, false, {"TSC", "ZPL", "EPL", "ESC"}, {}, {"tabsB"}, {"gpbPrintType"},
         {"sw_ribbon"}, {}},
        {DialogId::ParaSetJolm, "Model-J200", {}, false, {"TSC", "ZPL"}, {"tabsUserParaBt", "gpbLanguage"}, {}, {},
         {}, {"bt_name", "bt_pwd", "code_page", "ppl"}},
        {DialogId::ParaSetJolm, "Model-J200",
         {{"OnlyChinese", ",Model-J200,"}, {"NotHaveBT", ",Model-J200,"}, {"ProtocolDisable", ",Model-J200,"}}, false,
         {"TSC", "ZPL"}, {}, {"tabsUserParaBt", "gpbLanguage"}, {"cmbCodepage", "cmbProtocol"},
         {"bt_mac", "bt_name", "bt_pwd"}, {"code_page", "ppl"}},
        {DialogId::ParaSetJolm, "Model-J200", {{"JolmParaSetProList", "TSPL,ZPL"}, {"HaveEPL", ",Model-J200,"}},
         false, {"TSPL", "ZPL", "EPL"}, {}, {}, {}, {}, {"ppl"}},
        {DialogId::ParaSetJolm, "Vesk2", {{"HaveEPL", ",Vesk2,"}}, false, {"TSC", "ZPL", "DPL"}, {}, {}, {}, {}, {}},
        {DialogId::ParaSetJolm, "Model-J120", {}, false, {"TSC", "ZPL", "AUTO"}, {}, {}, {}, {}, {}},
        {DialogId::ParaSetJolm, "Quv1", {}, false, {"TSC", "ZPL", "EPL"}, {}, {}, {"gpbPrintType"}, {},
         {"sw_ribbon"}},
    };
    SetVariables(PlainPrinter);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(&c - cases));
        SelectModel(c.model);
        for (const char *key : keys)
            WriteIniValue(folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", key,
                          c.lists.contains(key) ? c.lists.at(key) : QString());
        ModelFeatureFlags.Perm9902010002 = c.tabB ? 1 : 0;
        ClearExchanges();
        TextVarParamDialog *shown = OpenAfterPort(c.id);
        ASSERT_NE(shown, nullptr);
        auto *commandSets = shown->findChild<QComboBox *>("cmbProtocol");
        QStringList items;
        for (int i = 0; i < commandSets->count(); ++i)
            items << commandSets->itemText(i);
        EXPECT_EQ(items, c.commandSets);
        for (const std::string &name : c.shown)
            EXPECT_TRUE(isShown(shown, name.c_str())) << name;
        for (const std::string &name : c.hidden)
            EXPECT_FALSE(isShown(shown, name.c_str())) << name;
        for (const std::string &name : c.disabled)
            EXPECT_FALSE(shown->findChild<QWidget *>(QString::fromStdString(name))->isEnabled()) << name;
        const Names read = Sent("getval");

        ClickSet(shown);
        const Names written = Sent("setval");
        for (const std::string &name : c.left) {
            EXPECT_FALSE(contains(read, name)) << name;
            EXPECT_FALSE(std::any_of(written.begin(), written.end(),
                                     [&](const std::string &w) { return w.rfind(name + "=", 0) == 0; }))
                << name;
        }
        for (const std::string &name : c.exchanged) {
            EXPECT_TRUE(contains(read, name)) << name;
            EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                    [&](const std::string &w) { return w.rfind(name + "=", 0) == 0; }))
                << name;
        }
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}
