#include "JolmParamDialog.h"
#include "TextVarDialogFixture.h"
#include "TextVarSettingsFile.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

namespace {
const std::map<std::string, std::string> Vesk2Printer = {
    {"dpi", "203"}, {"ppl", "tsc"},       {"density", "8"},          {"eth_dhcp", "off"},
    {"eth_ip", "10.1.2.3"}, {"tear_off", "-7"}, {"print_width", "832"}, {"bt_name", "Vesk"},
    {"bt_pwd", "9999"}, {"bt_mac", "00:11:22:33:44:55"},
};
} // namespace

struct SettingsFileTest : TextVarDialogTest {
    T_frmParaSet_Jolm *OpenVesk2(const QString &chosenFile)
    {
        SelectModel("Vesk2");
        SetVariables(Vesk2Printer);
        EXPECT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0);
        auto *jolm = dynamic_cast<T_frmParaSet_Jolm *>(Open(DialogId::ParaSetJolm));
        if (jolm != nullptr)
            jolm->chooseFile = [chosenFile](T_frmParaSet_Jolm::FileUse) { return chosenFile; };
        return jolm;
    }

    static void Click(QWidget *dialog, const char *button)
    {
        dialog->findChild<QAbstractButton *>(button)->click();
    }

    // Every control the file holds: index or text.
    static QStringList Values(const TextVarModel &model)
    {
        QStringList values;
        for (const SettingKey &key : JolmSettingKeys)
            values << QString(key.control) + "=" +
                          (key.kind == SettingKind::Index ? QString::number(model.Index(key.control))
                                                          : model.Text(key.control));
        return values;
    }
};

TEST_F(SettingsFileTest, ASavedFileLoadsBackEveryIndexAndTextButNeverHoldsThePin)
{
    const QString path = folder.ProgramDir() + "vesk2.ini";
    T_frmParaSet_Jolm *jolm = OpenVesk2(path);
    ASSERT_NE(jolm, nullptr);
    jolm->findChild<QComboBox *>("cmbHeatAdj")->setCurrentIndex(3);
    jolm->findChild<QLineEdit *>("txtDRowOffset")->setText("-4");
    boxes.AnswerOk();
    Click(jolm, "btnSave");
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().last().kind, BoxKind::Information);
    EXPECT_EQ(boxes.Boxes().last().text, UiText("_ParaSave_OK"));
    const QStringList saved = Values(jolm->Model());
    EXPECT_FALSE(ReadWholeFile(path).contains("txtBTPWD"));
    EXPECT_TRUE(ReadWholeFile(path).contains("txtDRowOffset=-4"));

    // Everything changed, then loaded back; the PIN keeps what it holds.
    jolm->findChild<QComboBox *>("cmbHeatAdj")->setCurrentIndex(0);
    jolm->findChild<QComboBox *>("cmbDHCP")->setCurrentIndex(0);
    jolm->findChild<QLineEdit *>("txtIP4")->setText("99");
    jolm->findChild<QLineEdit *>("txtZPrintWidth")->setText("50");
    jolm->findChild<QLineEdit *>("txtBTPWD")->setText("1111");
    Click(jolm, "btnLoad");
    EXPECT_EQ(Values(jolm->Model()).join('|').toStdString(), saved.join('|').replace("txtBTPWD=9999", "txtBTPWD=1111").toStdString());
    EXPECT_EQ(jolm->Model().Text("txtBTPWD"), "1111");
    EXPECT_EQ(jolm->findChild<QLineEdit *>("txtIP4")->text(), "3");
    EXPECT_TRUE(jolm->findChild<QLineEdit *>("txtIP4")->isEnabled()); // DHCP off again
    EXPECT_EQ(boxes.Boxes().size(), 1);

    // A file that carries a PIN still gives it.
    WriteIniValue(path, "params", "txtBTPWD", "2468");
    Click(jolm, "btnLoad");
    EXPECT_EQ(jolm->findChild<QLineEdit *>("txtBTPWD")->text(), "2468");
}

TEST_F(SettingsFileTest, ABadNameOrABadKeyChangesNothing)
{
    const QString good = folder.ProgramDir() + "good.ini";
    T_frmParaSet_Jolm *jolm = OpenVesk2(good);
    ASSERT_NE(jolm, nullptr);
    boxes.AnswerOk();
    Click(jolm, "btnSave");
    const QStringList shown = Values(jolm->Model());

    const struct {
        const char *key;
        const char *value;
    } damages[] = {{"cmbDensity", "99"}, {"cmbDHCP", "x"}, {"txtTearOff", "1-2x"}, {"txtIP1", "1234"}, {"txtBTName", "a b"}};
    for (const auto &damage : damages) {
        const QString bad = folder.ProgramDir() + "bad.ini";
        QFile::remove(bad);
        QFile::copy(good, bad);
        WriteIniValue(bad, "params", damage.key, damage.value);
        WriteIniValue(bad, "params", "cmbHeatAdj", "0"); // a good change that must not be applied
        jolm->chooseFile = [bad](T_frmParaSet_Jolm::FileUse) { return bad; };
        boxes.AnswerOk();
        Click(jolm, "btnLoad");
        EXPECT_EQ(boxes.Boxes().last().kind, BoxKind::Error) << damage.key;
        EXPECT_TRUE(boxes.Boxes().last().text.contains(damage.key)) << damage.key;
        EXPECT_EQ(Values(jolm->Model()).join('|').toStdString(), shown.join('|').toStdString()) << damage.key;
    }

    // A name with a blank is refused before anything is read or written.
    const QString blank = folder.ProgramDir() + "my settings.ini";
    jolm->chooseFile = [blank](T_frmParaSet_Jolm::FileUse) { return blank; };
    boxes.AnswerOk(2);
    Click(jolm, "btnSave");
    Click(jolm, "btnLoad");
    EXPECT_EQ(boxes.Boxes().last().text, UiText("msgASCIIFileName"));
    EXPECT_EQ(boxes.Boxes().at(boxes.Boxes().size() - 2).text, UiText("msgASCIIFileName"));
    EXPECT_FALSE(QFile::exists(blank));
    EXPECT_EQ(Values(jolm->Model()).join('|').toStdString(), shown.join('|').toStdString());
}
