#include "AppPaths.h"
#include "DialogFactory.h"
#include "FamilyProtocols.h"
#include "FunctionGating.h"
#include "RecordingDialogFactory.h"
#include "RunningProgram.h"
#include "ScriptedBoxResponder.h"
#include "SelectedPrinter.h"

#include <QDialog>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

// The models the program ships (files/CompanyPrinterList_Label.txt) reach
// every function and every dialog, each through the program's own model
// lists and files: the gating shows the button, and the button, through the
// chooser or its opener, opens the dialog.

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

// A printer list with every model of the table (once, in rows) on the
// emulator's address.
QByteArray printerListOfTheTable(QStringList &rows)
{
    QByteArray list;
    for (const Way &way : Ways) {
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
    RunningProgram program(printerListOfTheTable(rows));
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
