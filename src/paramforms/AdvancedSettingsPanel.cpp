/*
 * Builds one hidden push button per entry of AdvancedPanelButtons. FormCreate then shows and
 * places each one from LayOutAdvancedPanel for the current model and developer mode. The factory
 * and Ethernet buttons both call btnFactoryParaSetClick. It opens the port, runs the Ethernet
 * dialog for the Ethernet model, and closes the port when it had opened.
 */
#include "AdvancedSettingsPanel.h"

#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "FormNet.h"
#include "FormNetSettings.h"
#include "HiddenModes.h"
#include "LanguageFont.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "TextVarRows.h"

#include <QPushButton>

TfrmAdvancedSettings::TfrmAdvancedSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName("TfrmAdvancedSettings");
    ApplyLanguageFont(this);
    for (const PanelButton &button : AdvancedPanelButtons()) {
        auto *control = MakeNamed<QPushButton>(this, button.name);
        control->setText(CaptionText(button.captionKey));
        control->hide();
        buttons_ << control;
    }
    // These three pointers depend on AdvancedPanelButtons keeping its order: Bluetooth, factory,
    // Ethernet.
    btnSetBTFunction = buttons_.at(0);
    btnFactoryParaSet = buttons_.at(1);
    btnEthernetSetting = buttons_.at(2);
    for (QPushButton *action : {btnFactoryParaSet, btnEthernetSetting})
        connect(action, &QPushButton::clicked, this, [this] { btnFactoryParaSetClick(); });
    FormCreate();
}

void TfrmAdvancedSettings::FormCreate()
{
    setWindowTitle(CaptionText("Lang_All_00210172_14"));
    const PanelLayout layout = LayOutAdvancedPanel(AdvancedPanelButtons(), CurrentPrinter.CurrentModel, IsDebugMode());
    // Layout entry i matches buttons_ entry i, because both come from the same list in the same
    // order.
    for (int i = 0; i < buttons_.size(); ++i) {
        const PlacedButton &placed = layout.buttons.at(i);
        buttons_.at(i)->setVisible(placed.visible);
        if (placed.visible)
            buttons_.at(i)->setGeometry(placed.geometry);
    }
    setFixedSize(layout.client);
}

void TfrmAdvancedSettings::setButtonsEnabled(bool enabled)
{
    for (QPushButton *button : buttons_)
        button->setEnabled(enabled);
}

void TfrmAdvancedSettings::btnFactoryParaSetClick()
{
    const int opened = TsplPortOpen(CurrentPrinter.CurrentPort);
    CurrentPrinter.LastPortResult = opened;
    // Results 0 and 5 both count as an open port, and only then is the port closed afterwards.
    const bool isOpen = opened == 0 || opened == 5;
    if (!isOpen) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", opened));
        // In developer mode a failed open still goes on to the dialog, with no close afterwards.
        if (!IsDebugMode())
            return;
    }
    // No second exchange starts while this one (or the Ethernet dialog's read) runs.
    setButtonsEnabled(false);
    if (IsEthernetModel(CurrentPrinter.CurrentModel)) {
        TFormNet form(this);
        DisarmDefaultButtons(&form);
        form.raise();
        form.exec();
    }
    if (isOpen)
        TsplPortClose();
    setButtonsEnabled(true);
}
