#include "AdvancedSettingsLayout.h"
#include "AdvancedSettingsPanel.h"
#include "ClippedTexts.h"
#include "CurrentPrinter.h"
#include "HiddenModes.h"
#include "TextVarDialogFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace {
const QString EthernetModel = "Model-E101";

struct Placed {
    bool visible;
    QRect geometry;
};

std::map<QString, Placed> placesOf(const PanelLayout &layout)
{
    std::map<QString, Placed> places;
    for (const PlacedButton &button : layout.buttons)
        places[button.name] = {button.visible, button.geometry};
    return places;
}

// Developer mode for the length of a test.
struct DeveloperMode {
    explicit DeveloperMode(bool on) { DebugModes.DebugMode = on; }
    ~DeveloperMode() { DebugModes.DebugMode = false; }
};

struct AdvancedSettingsTest : TextVarDialogTest {
    std::unique_ptr<TfrmAdvancedSettings> OpenPanel()
    {
        std::unique_ptr<QDialog> made(ProgramDialogFactory::Make(DialogId::AdvancedSettings, nullptr, {}));
        auto *panel = dynamic_cast<TfrmAdvancedSettings *>(made.get());
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr)
            return nullptr;
        made.release();
        panel->show();
        return std::unique_ptr<TfrmAdvancedSettings>(panel);
    }

    // Clicks the button; the Ethernet dialog, when one opens, is looked at and closed.
    struct Opened {
        bool ethernetDialog = false;
        QString ip1;
        bool setEnabled = false;
        bool aDefaultButton = false; // Return in an edit would press it
    };
    Opened Click(QPushButton *button)
    {
        Opened opened;
        opened.ethernetDialog = InModalDialogOf("TFormNet", [button] { button->click(); }, [&opened](QDialog *form) {
            opened.ip1 = form->findChild<QLineEdit *>("txtIP1")->text();
            opened.setEnabled = form->findChild<QPushButton *>("btnSet")->isEnabled();
            for (const QPushButton *button : form->findChildren<QPushButton *>())
                opened.aDefaultButton |= button->isDefault() || button->autoDefault();
            form->reject();
        });
        return opened;
    }

    // Every connection closed again (at least that many made).
    bool AllClosed(std::size_t connections)
    {
        return printer.WaitForLogs(
            [connections](const std::vector<emulator::ConnectionLog> &logs) {
                if (logs.size() < connections)
                    return false;
                for (const auto &log : logs)
                    if (log.open)
                        return false;
                return true;
            },
            5000);
    }
};
} // namespace

TEST(AdvancedSettingsLayout, ButtonsFillTwoColumnsAndTheDeveloperGrid)
{
    const QRect first(30, 30, 192, 41);
    const struct {
        const char *what;
        QString model;
        bool debug;
        std::map<QString, QRect> shown; // the others are hidden
        QSize client;
    } cases[] = {
        {"another model: an empty panel", "Model-Q200", false, {}, {474, 172}},
        {"the Ethernet model", EthernetModel, false, {{"btnEthernetSetting", first}}, {474, 172}},
        {"developer mode, another model", "Model-Q200", true, {{"btnFactoryParaSet", QRect(6, 6, 192, 41)}}, {474, 172}},
        {"developer mode, the Ethernet model", EthernetModel, true,
         {{"btnEthernetSetting", first}, {"btnFactoryParaSet", QRect(6, 6, 192, 41)}}, {474, 172}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PanelLayout layout = LayOutAdvancedPanel(AdvancedPanelButtons(), c.model, c.debug);
        EXPECT_EQ(layout.client, c.client);
        ASSERT_EQ(layout.buttons.size(), 3);
        for (const auto &[name, placed] : placesOf(layout)) {
            const auto shown = c.shown.find(name);
            EXPECT_EQ(placed.visible, shown != c.shown.end()) << name.toStdString();
            if (shown != c.shown.end()) {
                EXPECT_EQ(placed.geometry, shown->second) << name.toStdString();
            }
        }
    }
}

TEST(AdvancedSettingsLayout, FurtherButtonsAlternateColumnsAndGrowThePanel)
{
    const QList<PanelButton> four = {
        {"b1", "", ",M,"}, {"b2", "", ",M,"}, {"b3", "", ",M,"}, {"b4", "", ",X,"}, {"b5", "", ",M,"}};
    const PanelLayout layout = LayOutAdvancedPanel(four, "M", false);
    const QList<QRect> expected = {QRect(30, 30, 192, 41), QRect(252, 30, 192, 41), QRect(30, 101, 192, 41),
                                   QRect(), QRect(252, 101, 192, 41)};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layout.buttons.at(i).visible, !expected.at(i).isNull()) << i;
        EXPECT_EQ(layout.buttons.at(i).geometry, expected.at(i)) << i;
    }
    EXPECT_EQ(layout.client, QSize(474, (4 / 2 + 2) * 41 + 90));

    const struct {
        int cell;
        QPoint topLeft;
    } grid[] = {{0, {6, 6}}, {1, {204, 6}}, {2, {402, 6}}, {3, {6, 53}}, {5, {402, 53}}};
    for (const auto &g : grid)
        EXPECT_EQ(DebugGridCell(g.cell), g.topLeft) << g.cell;
}

TEST_F(AdvancedSettingsTest, TheEthernetButtonOpensTheEthernetDialogAndThePortIsClosedAfterwards)
{
    SelectModel(EthernetModel);
    SetVariables({{"eth_dhcp", "off"}, {"eth_ip", "10.0.0.1"}});
    auto panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), "Advanced settings");
    EXPECT_TRUE(panel->btnEthernetSetting->isVisible());
    EXPECT_FALSE(panel->btnFactoryParaSet->isVisible());
    EXPECT_FALSE(panel->btnSetBTFunction->isVisible());
    EXPECT_EQ(panel->btnEthernetSetting->geometry(), QRect(30, 30, 192, 41));
    EXPECT_EQ(panel->size(), QSize(474, 172));

    // The Ethernet dialog reads with the panel painting and its buttons disabled.
    std::optional<bool> buttonEnabled;
    QTimer::singleShot(0, panel.get(), [&] { buttonEnabled = panel->btnEthernetSetting->isEnabled(); });
    const Opened opened = Click(panel->btnEthernetSetting);
    ASSERT_TRUE(buttonEnabled.has_value());
    EXPECT_FALSE(*buttonEnabled);
    EXPECT_TRUE(opened.ethernetDialog);
    EXPECT_EQ(opened.ip1, "10");
    EXPECT_TRUE(opened.setEnabled);
    EXPECT_FALSE(opened.aDefaultButton) << "Return in an address edit would press Set";
    EXPECT_TRUE(AllClosed(1));
    EXPECT_EQ(Sent("getval"), (std::vector<std::string>{"eth_dhcp", "eth_ip", "eth_mask", "eth_gateway"}));
    EXPECT_TRUE(panel->btnEthernetSetting->isEnabled());
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(AdvancedSettingsTest, AFailedOpenShowsItsBoxAndOpensNoDialog)
{
    SelectModel(EthernetModel);
    auto panel = OpenPanel();
    printer.RefuseConnections(true);
    boxes.AnswerOk();
    const Opened opened = Click(panel->btnEthernetSetting);
    EXPECT_FALSE(opened.ethernetDialog);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes().at(0).title, "Error");
    EXPECT_TRUE(boxes.Boxes().at(0).text.startsWith("Could not open the port:" +
                                                    QString::number(CurrentPrinter.LastPortResult)));
    EXPECT_NE(CurrentPrinter.LastPortResult, 0);
}

TEST_F(AdvancedSettingsTest, InDeveloperModeTheDeveloperButtonOpensAndClosesThePortForAnotherModel)
{
    DeveloperMode developer(true);
    SelectModel("Model-Q200");
    auto panel = OpenPanel();
    EXPECT_TRUE(panel->btnFactoryParaSet->isVisible());
    EXPECT_EQ(panel->btnFactoryParaSet->geometry(), QRect(6, 6, 192, 41));
    EXPECT_EQ(panel->btnFactoryParaSet->text(), "Ethernet settings");
    const Opened opened = Click(panel->btnFactoryParaSet);
    EXPECT_FALSE(opened.ethernetDialog);
    EXPECT_EQ(CurrentPrinter.LastPortResult, 0);
    EXPECT_TRUE(AllClosed(1)); // the port it opened is closed again
    EXPECT_EQ(printer.Received(), "");
}

TEST_F(AdvancedSettingsTest, NothingIsClippedInEitherLanguage)
{
    const struct {
        QString model;
        bool developer;
        const char *button;
    } panels[] = {{EthernetModel, false, "btnEthernetSetting"}, {"Model-Q200", true, "btnFactoryParaSet"}};
    for (const auto &p : panels) {
        DeveloperMode developer(p.developer);
        SelectModel(p.model);
        for (const char *lcid : {"1033", "2052"}) {
            UseLanguage(lcid);
            auto panel = OpenPanel();
            const QString caption = panel->findChild<QPushButton *>(p.button)->text();
            EXPECT_FALSE(caption.isEmpty());
            EXPECT_FALSE(caption.startsWith("Text "));
            EXPECT_EQ(ClippedTexts(panel.get()).join('\n').toStdString(), "") << lcid << " " << p.button;
            SaveDialogPicture(panel.get(), QString("TfrmAdvancedSettings-") + p.button + "-" + lcid);
        }
    }
}
