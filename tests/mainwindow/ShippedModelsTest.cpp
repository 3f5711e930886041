#include "AppPaths.h"
#include "DialogFactory.h"
#include "EmulationStoreHandler.h"
#include "FamilyProtocols.h"
#include "FileStoreHandler.h"
#include "FunctionGating.h"
#include "ProgramDialogs.h"
#include "RecordingDialogFactory.h"
#include "RunningProgram.h"
#include "ScriptedBoxResponder.h"
#include "SelectedPrinter.h"
#include "TestClock.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The models the program ships (files/CompanyPrinterList_Label.txt) reach
// every function, every dialog and every path of the file and font managers,
// each through the program's own model lists and files: the gating shows the
// button, and the button, through the chooser or its opener, opens the
// dialog, which takes the path.

namespace {
QStringList shippedModels()
{
    TempProgramFolder folder;
    folder.CopyShippedFiles();
    InitAppPaths();
    return LoadDefaultModelList();
}

// What the emulated printer answers, where the way to the dialog asks it.
using PrinterSetup = std::function<void(emulator::PrinterEmulator &)>;

// The firmware-version check passes when the printer's reply cannot be read:
// the printer drops the connection after the question "ZZZGETVERSION" CR LF.
void versionCheckPasses(emulator::PrinterEmulator &printer)
{
    printer.DropConnectionAfter(15);
}

void updateMethod(emulator::PrinterEmulator &printer, const char *answer)
{
    printer.WithState([answer](emulator::EmulatorState &state) { state.variables["update_method"] = answer; });
}

struct Way {
    const char *dialog; // the class the button opens
    const char *model;  // a shipped model
    const char *button; // the main window's button
    PrinterSetup printer = {};
    QString chosenMethod = {}; // the update-method chooser's answer (empty: Cancel)
};

// Every dialog, and for the dialogs whose Parts name their models, those
// models.
const Way Ways[] = {
    {"T_frmParaSet_Kz8_Vam7", "Model-L119", "btnParameterSetting"},
    {"T_frmParaSet_Ral5", "Ral5", "btnParameterSetting"},
    {"T_frmParaSet_Ral2", "Ral2", "btnParameterSetting"},
    {"T_frmParaSet_Cyn1", "Model-L120", "btnParameterSetting"},
    {"T_frmParaSet_Wob7", "Model-L121", "btnParameterSetting"},
    {"T_frmParaSet_Quib", "Model-L122", "btnParameterSetting"},
    {"T_frmParaSet_Fyx3", "Model-L123", "btnParameterSetting"},
    {"T_frmParaSet_Fu9", "Model-L128", "btnParameterSetting"},
    {"T_frmParaSet_Hax4", "Model-L124", "btnParameterSetting"},
    {"T_frmParaSet_Quv", "Quv1", "btnParameterSetting"},
    {"T_frmParaSet_Wob4", "Model-L129", "btnParameterSetting"},
    {"T_frmParaSet_Dov3", "Dov3", "btnParameterSetting", versionCheckPasses},
    {"T_frmParaSet_Dov3_Wavel", "Dov3", "btnParameterSetting"},
    {"T_frmParaSet_Mib", "Mib5", "btnParameterSetting"},
    {"T_frmParaSet_Mib9", "Model-L125", "btnParameterSetting"},
    {"T_frmParaSet_Hax6", "Model-L126", "btnParameterSetting"},
    {"T_frmParaSet_Kz8", "Model-L127", "btnParameterSetting", versionCheckPasses},
    {"T_frmParaSet_Kz8_Wavel", "Model-L127", "btnParameterSetting"},
    {"T_frmParaSet_Dov3E", "Dov3E", "btnParameterSetting"},
    {"T_frmParaSet_Dov3E", "Dov3EC", "btnParameterSetting"},
    {"T_frmParaSet_Sak3", "Sak3", "btnParameterSetting", versionCheckPasses},
    {"T_frmParaSet_Sak3_Wavel", "Sak3", "btnParameterSetting"},
    {"T_frmParaSet_Jolm", "Jolm1", "btnParameterSetting"},
    {"T_frmParaSet_Jolm", "Jolm3", "btnParameterSetting"},
    {"T_frmParaSet_Jolm", "Vesk2", "btnParameterSetting"},
    {"TfrmAdvancedSettings", "Model-E101", "btnAdvancedSettings"},
    {"T_frmCommandTest", "Ral2BT", "btnCommandTest"},
    {"TfrmRfidSet", "Model-L110", "btnRfidSet"},
    {"T_frmScanTest", "Quv1", "btnScanTest"},
    {"T_frmPrinterStatus", "Jolm1", "Button4"},
    {"T_frmPrinterInformation", "Ral2", "btnPrinterInformation"},
    {"T_frmPrintTextLabel", "Ral2", "btnPrintText"},
    {"T_frmPrintTextLabelCpclRal2bt", "Mib5", "btnPrintText"},
    {"T_frmPrintText", "Orvy-Mowk2", "btnPrintText"},
    {"TForm25", "Model-L944", "btnPrintText",
     [](emulator::PrinterEmulator &printer) {
         printer.WithState([](emulator::EmulatorState &state) { state.keys[206] = std::string(1, '\0'); });
     }},
    {"TfrmDLUF", "Jolm1", "Button1"},
    {"TfrmDLFile_Jolm", "Jolm3", "Button2"},
    {"TfrmDLFile", "Jolm1", "Button2"},
    {"TfrmDLF", "Jolm1", "Button3"},
    {"TfrmDFU_Dov3E", "Ral2", "btnDFU", [](emulator::PrinterEmulator &printer) { updateMethod(printer, "BIN"); },
     "BIN 01"},
    {"TfrmDFU_Dov3E", "Model-L844", "btnWifiFirewateDownload"},
    {"TfrmGDL", "Jolm1", "btnDFU"},
    {"TfrmDownFirmwareSelType", "Ral2", "btnDFU"},
    {"TForm11", "Jolm1", "btnFWAllUpdate"},
};

// A printer list with every model of a table (once, in rows) on the
// emulator's address.
template <typename Table> QByteArray printerListOf(const Table &table, QStringList &rows)
{
    QByteArray list;
    for (const auto &way : table) {
        if (!rows.contains(way.model)) {
            rows << way.model;
            list += QByteArray(way.model) + "|NET|NET,127.0.0.1||\r\n";
        }
    }
    return list;
}
} // namespace

TEST(ShippedModels, EveryDialogIsReachedByAShippedModelThroughItsButton)
{
    const QStringList shipped = shippedModels();
    QSet<QString> reached;
    QStringList rows;
    RunningProgram program(printerListOf(Ways, rows));
    // A TSPL printer: it answers the protocol query and its language.
    emulator::AddFamilyProtocols(program.printer);
    program.printer.WithState([](emulator::EmulatorState &state) {
        state.protocolByte = 1;
        state.variables["ppl"] = "tsc";
    });
    for (const Way &way : Ways) {
        SCOPED_TRACE(std::string(way.dialog) + " by " + way.model + " through " + way.button);
        EXPECT_TRUE(shipped.contains(way.model));
        program.ClickRow(static_cast<int>(rows.indexOf(way.model)));
        ASSERT_EQ(CurrentPrinter.CurrentDisplayName.toStdString(), way.model);
        auto *button = program.window->findChild<QPushButton *>(way.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisibleTo(program.window.get()));

        if (way.printer)
            way.printer(program.printer);
        RecordingDialogFactory dialogs;
        const QString method = way.chosenMethod;
        dialogs.Action = [method](DialogId id) {
            return id == DialogId::DownFirmwareSelType && method.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
        };
        dialogs.HandBack = [method](DialogId) { return DialogOutcome{method}; };
        ScriptedBoxResponder boxes;
        button->click();
        ASSERT_FALSE(dialogs.Opened.isEmpty());
        EXPECT_EQ(dialogs.OpenedClasses().last().toStdString(), way.dialog);
        EXPECT_TRUE(boxes.Boxes().isEmpty());
        program.printer.DropConnectionAfter(0); // a drop the way did not meet stays with it
        reached << way.dialog;
    }
    // The table names every dialog the program has.
    for (DialogId id : AllDialogIds())
        EXPECT_TRUE(reached.contains(DialogClassName(id))) << DialogClassName(id).toStdString();
}

TEST(ShippedModels, EveryFunctionButtonIsShownForAShippedModel)
{
    SelectedPrinter program;
    QSet<QString> shown;
    for (const QString &model : LoadDefaultModelList()) {
        program.Select(model);
        const GatingInput input = CurrentGatingInput();
        const FunctionGating gating = GateFunctionButtons(input);
        for (const GatedButton &gated : gating.Buttons)
            if (gated.Visible)
                shown << FunctionButtonName(gated.Button);
        const WindowButtons window = DecideWindowButtons(input);
        if (window.DfuVisible)
            shown << "btnDFU";
        if (window.FwAllUpdateVisible)
            shown << "btnFWAllUpdate";
    }
    QStringList missing;
    for (int button = 0; button <= static_cast<int>(FunctionButton::btnRfidSet); ++button)
        if (!shown.contains(FunctionButtonName(static_cast<FunctionButton>(button))))
            missing << FunctionButtonName(static_cast<FunctionButton>(button));
    for (const char *windowButton : {"btnDFU", "btnFWAllUpdate"})
        if (!shown.contains(windowButton))
            missing << windowButton;
    EXPECT_EQ(missing.join(' ').toStdString(), "");
}

namespace {
// Opens the program's own dialog as its maker makes it, hands it to the
// test's steps while it is shown, and closes it. Installed for its lifetime.
class DialogDriver : public DialogFactory {
public:
    explicit DialogDriver(std::function<void(QDialog &)> steps) : steps_(std::move(steps))
    {
        SetDialogFactory(this);
    }
    ~DialogDriver() override { SetDialogFactory(nullptr); }

    int Run(DialogId id, QWidget *parent, const DialogSetup &setup) override
    {
        Opened << DialogClassName(id);
        const std::unique_ptr<QDialog> dialog(ProgramDialogFactory::Make(id, parent, setup));
        if (dialog == nullptr)
            return QDialog::Rejected;
        dialog->show();
        steps_(*dialog);
        dialog->close();
        return QDialog::Rejected;
    }

    QStringList Opened;

private:
    std::function<void(QDialog &)> steps_;
};

// The dialogs' makers registered as main() registers them, for the lifetime.
struct ProgramDialogMakers {
    ProgramDialogMakers() { RegisterProgramDialogs(); }
    ~ProgramDialogMakers() { ClearDialogMakers(); }
};

std::string frame(const std::string &body)
{
    return Prefix + body + "\r\n";
}

// A path inside the file or font manager: the printer answers its language
// ("ppl"), the button opens the dialog of the shipped model, and a button of
// the dialog (on the first row of `list`, when there is one) sends the
// path's own commands; the list then shows what that path reads.
struct PathWay {
    const char *path;
    const char *model;
    const char *button; // the main window's button
    const char *dialog;
    const char *ppl;
    const char *action; // the dialog's button
    std::string sent;   // the first bytes the printer receives for it
    const char *list;
    const char *listed; // the names the list shows afterwards
};

const PathWay PathWays[] = {
    // A model outside the emulation lists takes the native path whatever the printer answers.
    {"file manager: images", "Jolm1", "Button2", "TfrmDLFile", "tsc", "btnGetAllImage",
     frame("getval \"bitmaps\""), "lvFonts", "logo.GRF"},
    // A model of the lists takes it on a printer that answers a language the lists do not emulate.
    {"file manager: templates", "Model-L401", "Button2", "TfrmDLFile", "epl", "btnGetAllTmp",
     frame("getval \"labels\""), "ListView1", "label.tspl.prn"},
    {"file manager: auto-templates", "Model-L401", "Button2", "TfrmDLFile", "epl", "btnGetAutoTmp",
     frame("getval \"autoform\"") + frame("getval \"autoform_switch\""), "lsbAutoTmp", "auto.tspl.prn"},
    {"file manager: TSPL images", "Model-L401", "Button2", "TfrmDLFile", "tsc", "btnGetAllImage", "~!F\r\n",
     "lvFonts", "logo.BMP"},
    {"file manager: ZPL images", "Model-L401", "Button2", "TfrmDLFile", "zpl", "btnGetAllImage",
     "^XA\r\n^HWE:*.GRF\r\n^XZ\r\n", "lvFonts", "LOGO.GRF"},
    {"file manager: DPL images", "Model-L401", "Button2", "TfrmDLFile", "dpl", "btnGetAllImage", "\x02WG\r\n",
     "lvFonts", "logo.BMP"},
    {"file manager: TSPL templates", "Model-L401", "Button2", "TfrmDLFile", "tsc", "btnGetAllTmp", "~!F\r\n",
     "ListView1", "label.BAS"},
    {"file manager: TSPL auto-templates", "Model-L401", "Button2", "TfrmDLFile", "tsc", "btnGetAutoTmp",
     "~!F\r\n" + frame("getval \"autoform_switch\""), "lsbAutoTmp", "label.BAS"},
    // The font manager lists the fonts when shown; the first one is deleted.
    {"font manager: TSPL", "Model-L401", "Button3", "TfrmDLF", "tsc", "btnDeleteCurFont", "KILL E,\"a.ttf\"\r\n",
     "lvFonts", "b.ttf"},
    {"font manager: ZPL", "Model-L401", "Button3", "TfrmDLF", "zpl", "btnDeleteCurFont",
     "^XA\r\n^IDE:A.TTF\r\n^XZ\r\n", "lvFonts", "B.TTF"},
    {"font manager: DPL", "Model-L401", "Button3", "TfrmDLF", "dpl", "btnDeleteCurFont", "\x02xES51a\r\r\n",
     "lvFonts", "S51b.ttf"},
};

// What the printer stores for every path: native files, and files of each
// emulated language.
void storeFiles(emulator::EmulatorState &state, const char *ppl)
{
    state.variables["ppl"] = ppl;
    state.variables["control_codes"] = "standard";
    state.fileStore = {};
    state.fileStore.files["bitmaps"] = {{"E_logo.GRF", "1"}};
    state.fileStore.files["labels"] = {{"E_label.tspl.prn", "1"}};
    state.fileStore.files["autoform"] = {{"E_auto.tspl.prn", "1"}};
    state.emulationStore = {};
    state.emulationStore.tsplFiles = {{"logo.BMP", "1"}, {"label.BAS", "1"}, {"a.ttf", "1"}, {"b.ttf", "1"}};
    state.emulationStore.zplFiles = {{"LOGO.GRF", "1"}, {"A.TTF", "1"}, {"B.TTF", "1"}};
    state.emulationStore.dplImages = {{"logo", "1"}};
    state.emulationStore.dplFonts = {{"S51a", "1"}, {"S51b", "1"}};
}

void selectFirstRow(QDialog &dialog, const char *list)
{
    if (auto *tree = dialog.findChild<QTreeWidget *>(list); tree != nullptr && tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    if (auto *box = dialog.findChild<QListWidget *>(list); box != nullptr && box->count() > 0)
        box->setCurrentRow(0);
}

// The names a list shows, joined by commas.
std::string listedNames(const QDialog &dialog, const char *list)
{
    QStringList names;
    if (const auto *tree = dialog.findChild<QTreeWidget *>(list))
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            names << tree->topLevelItem(row)->text(1);
    else if (const auto *box = dialog.findChild<QListWidget *>(list))
        for (int row = 0; row < box->count(); ++row)
            names << box->item(row)->text();
    else
        ADD_FAILURE() << "no list " << list;
    return names.join(',').toStdString();
}
} // namespace

TEST(ShippedModels, EveryPathOfTheFileAndFontManagersIsTakenByAShippedModel)
{
    const QStringList shipped = shippedModels();
    TestClock clock(300);
    const ProgramDialogMakers makers;
    QStringList rows;
    RunningProgram program(printerListOf(PathWays, rows));
    emulator::AddFamilyProtocols(program.printer);
    emulator::AddFileStore(program.printer);
    emulator::AddEmulationStore(program.printer);
    program.printer.WithState([](emulator::EmulatorState &state) { state.protocolByte = 1; });
    for (const PathWay &way : PathWays) {
        SCOPED_TRACE(std::string(way.path) + " by " + way.model + " (" + way.ppl + ")");
        EXPECT_TRUE(shipped.contains(way.model));
        program.printer.WithState([&](emulator::EmulatorState &state) { storeFiles(state, way.ppl); });
        program.ClickRow(static_cast<int>(rows.indexOf(way.model)));
        ASSERT_EQ(CurrentPrinter.CurrentDisplayName.toStdString(), way.model);
        auto *button = program.window->findChild<QPushButton *>(way.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisibleTo(program.window.get()));

        std::string received;
        std::string listed;
        DialogDriver driver([&](QDialog &dialog) {
            selectFirstRow(dialog, way.list);
            auto *action = dialog.findChild<QPushButton *>(way.action);
            ASSERT_NE(action, nullptr);
            program.printer.ClearLogs();
            action->click();
            program.printer.WaitForReceived(way.sent.size(), 3000);
            received = program.printer.Received().substr(0, way.sent.size());
            listed = listedNames(dialog, way.list);
        });
        ScriptedBoxResponder boxes;
        button->click();
        EXPECT_EQ(driver.Opened.join(' ').toStdString(), way.dialog);
        EXPECT_EQ(received, way.sent);
        EXPECT_EQ(listed, way.listed);
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
}
