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
    T_frmParaSet_Jolm *OpenVesk2(const QString &chosenFile, const std::map<std::string, std::string> &answers = {})
    {
        SelectModel("Vesk2");
        SetVariables(Vesk2Printer);
        SetVariables(answers);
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
    } damages[] = {{"cmbDensity", "99"},   {"cmbDHCP", "x"},         {"txtTearOff", "12345"},
                   {"txtIP1", "1234"},     {"txtBTName", "Lab\"el"}, {"txtBTName", "ElevenChars"},
                   {"cmbProtocol", "-2"}};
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

// A file saved with no anti-stick choice (-1) loads as no choice, and Set
// then leaves the printer's anti-stick setting as it is.
TEST_F(SettingsFileTest, AFileWithoutAnAntiStickChoiceWritesNoAntiStick)
{
    ModelFeatureFlags.Perm0135000001 = 1; // the anti-stick row
    const QString path = folder.ProgramDir() + "nochoice.ini";
    T_frmParaSet_Jolm *jolm = OpenVesk2(path, {{"stickers_times", "3"}});
    ASSERT_NE(jolm, nullptr);
    auto *choice = jolm->findChild<QComboBox *>("cmbReleasePaper");
    EXPECT_TRUE(choice->isEnabled());
    EXPECT_EQ(choice->currentText(), "3");
    boxes.AnswerOk();
    Click(jolm, "btnSave");
    WriteIniValue(path, "params", "cmbReleasePaper", "-1");
    Click(jolm, "btnLoad");
    EXPECT_EQ(choice->currentIndex(), -1);

    ClearExchanges();
    ClickSet(jolm);
    const std::vector<std::string> written = Sent("setval");
    EXPECT_TRUE(contains(written, "density=8"));
    EXPECT_TRUE(std::none_of(written.begin(), written.end(),
                             [](const std::string &sent) { return sent.rfind("stickers_times=", 0) == 0; }));
    EXPECT_EQ(boxes.Boxes().size(), 1); // Save's
}

// What Save writes, Load takes back: texts the printer supplies are checked
// only for what could break the file or a frame, not by the edits' key
// filters (a Bluetooth name "Label 01" once came back as a key that does not fit).
TEST_F(SettingsFileTest, ANameThePrinterSuppliedLoadsBackAsItWasSaved)
{
    const QString path = folder.ProgramDir() + "names.ini";
    SetAnsiCodePage(1252);
    T_frmParaSet_Jolm *jolm = OpenVesk2(path, {{"bt_name", "Label 01"}});
    ASSERT_NE(jolm, nullptr);
    QLineEdit *name = jolm->findChild<QLineEdit *>("txtBTName");
    EXPECT_EQ(name->text(), "Label 01");
    QLineEdit *tearOff = jolm->findChild<QLineEdit *>("txtTearOff");
    tearOff->setText("+15"); // as the printer answered it
    const QString names[] = {"Label 01", QString::fromUtf8("Lab\xC3\xA9l"), " Lab ", "'Lab'"};
    for (const QString &shown : names) {
        SCOPED_TRACE(shown.toStdString());
        name->setText(shown);
        boxes.AnswerOk();
        Click(jolm, "btnSave");
        name->setText("other");
        tearOff->setText("0");
        Click(jolm, "btnLoad");
        EXPECT_EQ(name->text(), shown);
        EXPECT_EQ(tearOff->text(), "+15");
        ASSERT_FALSE(boxes.Boxes().isEmpty());
        EXPECT_EQ(boxes.Boxes().last().text, UiText("_ParaSave_OK")); // no box from Load
    }
}

// A file above 1 MiB is no settings file: Load and Save refuse it with a box
// before they read it, and leave it and the dialog as they were.
TEST_F(SettingsFileTest, AFileAboveOneMebibyteIsNeitherReadNorWritten)
{
    const QString big = folder.ProgramDir() + "big.ini";
    T_frmParaSet_Jolm *jolm = OpenVesk2(big);
    ASSERT_NE(jolm, nullptr);
    const QStringList shown = Values(jolm->Model());
    const auto fill = [&](qint64 size) {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray line(63, ';');
        line += '\n';
        for (qint64 written = 0; written < size; written += line.size())
            file.write(line.left(static_cast<int>(std::min<qint64>(line.size(), size - written))));
    };
    fill(1048577);
    const QByteArray before = ReadWholeFile(big);
    ASSERT_EQ(before.size(), 1048577);
    const std::string refusal = "This file is larger than 1 MiB and cannot be a settings file of this dialog. "
                                "It was neither read nor written:\n" +
                                big.toStdString();
    boxes.AnswerOk(2);
    Click(jolm, "btnLoad");
    Click(jolm, "btnSave");
    ASSERT_EQ(boxes.Boxes().size(), 2);
    for (const RecordedBox &box : boxes.Boxes()) {
        EXPECT_EQ(box.kind, BoxKind::Error);
        EXPECT_EQ(box.text.toStdString(), refusal);
    }
    EXPECT_EQ(ReadWholeFile(big), before);
    EXPECT_EQ(Values(jolm->Model()).join('|').toStdString(), shown.join('|').toStdString());

    // 1 MiB itself is read: this one holds no key, which Load says.
    fill(1048576);
    boxes.AnswerOk();
    Click(jolm, "btnLoad");
    ASSERT_EQ(boxes.Boxes().size(), 3);
    EXPECT_TRUE(boxes.Boxes().last().text.startsWith(UiText("FormParaSet_Jolm_ErrLoadFile")));
}
