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

bool tabShown(QWidget *dialog, const char *page)
{
    auto *pages = dialog->findChild<QTabWidget *>("pagecA");
    return pages->isTabVisible(pages->indexOf(dialog->findChild<QWidget *>(page)));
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
            EXPECT_EQ(tabShown(shown, "tabsUserParaB"), exchanged);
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
