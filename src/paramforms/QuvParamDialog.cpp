/*
 * Builds the widgets of the Quv parameter dialog on TextVarParamDialog, which supplies model_,
 * exchange_ and the control-adding helpers. The constructor prepares the model for the current
 * printer, sets the font, and builds two tab pages plus the Set and Close buttons. The first show
 * pushes the model's values into the controls and applies captions and states. It then defers
 * FormShow with a zero timer, so the port read comes after painting. Set writes every write row,
 * resets the printer and accepts the dialog.
 */
#include "QuvParamDialog.h"

#include "CommandChannel.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "PrinterCmd.h"
#include "QuvTextVars.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Maps widget object names to caption keys; applyCaptions uses this table on the first show.
constexpr TextVarCaption Captions[] = {
    {"", "_ParaSet"},
    {"tabsA", "_ParaSet"},
    {"tabsB", "_ParaSet"},
    {"lblBTName", "_BTName"},
    {"lblBTPWD", "_BTPWD"},
    {"lblBTNameLen", "FormParaSet_Jolm_lblBTNameLen"},
    {"lblBTPWDLen", "FormParaSet_Fep6_lblBTPWDLen"},
    {"gpbPrintType", "FormParaSet_Kz8_gpbPrintType"},
    {"gpbReprintWhenError", "FormParaSet_Fep6_gpbReprintWhenError"},
    {"g5", "FormParaSet_Jolm_i9"},
    {"gpbAutoPosition", "FormParaSet_Fep6_gpbAutoPosition"},
    {"gpbCOM", "FormParaSet_Fep6_gpbCOMPortSe"},
    {"lblDensity", "FormParaSet_Fep6_lblDensity"},
    {"gpbEthernetSetting", "FormParaSet_Fep6_gpbEthernetSetting"},
    {"lblDHCP", "FormParaSet_Fep6_lblDHCP"},
    {"lblIPAddress", "FormParaSet_Fep6_lblIPAddress"},
    {"lblSubnet", "FormParaSet_Fep6_lblSubnet"},
    {"lblDefautGateway", "FormParaSet_Fep6_lblDefautGateway"},
    {"gpbOther", "FormParaSet_Fep6_gpbOther"},
    {"gpbLanguage", "FormParaSet_Fep6_gpbLanguage"},
    {"lblJudgePaperMode", "FormParaSet_Fep6_lblJudgePaperMode"},
    {"lblHeatAdj", "FormParaSet_Kz8_lblHeatAdj"},
    {"lblPrintSpeed", "FormParaSet_Kz8_lblPrintSpeed"},
    {"lblProtocol", "FormParaSet_Jolm_lblProtocol"},
    {"RadioGroup1", "FormParaSet_Quv_SST"},
    {"lblDataBits", "FormParaSet_Jolm_lblDataBits"},
    {"lblBaudrate", "FormParaSet_Jolm_lblBaudRate"},
    {"lblStopBits", "FormParaSet_Jolm_lblStopBits"},
    {"lblParity", "FormParaSet_Jolm_lblParity"},
    {"lblCodepage", "FormParaSet_Jolm_lblCodepage"},
    {"lblTearOff", "FormParaSet_Jolm_lblTearOff"},
    {"lblPrintMode", "FormParaSet_Jolm_lblPrintMode"},
    {"lblReleasePaper", "Lang_All_00210024_11"},
    {"btnSet", "_Set"},
    {"btnClose", "_Close"},
};
} // namespace

T_frmParaSet_Quv::T_frmParaSet_Quv(QWidget *parent) : TextVarParamDialog("T_frmParaSet_Quv", QuvRules(), parent)
{
    PrepareQuvModel(model_);
    // The Bluetooth group's fixed title is the Bluetooth-set caption followed by the optional
    // caption in parentheses.
    model_.fixedTexts.insert("gpbBT", CaptionText("_BTSet") + " (" + CaptionText("_Optional") + ")");
    ApplyLanguageFont(this); // before the controls exist, so every size is measured in it
    build();
}

void T_frmParaSet_Quv::build()
{
    QVBoxLayout *top = nullptr;
    QTabWidget *pages = startForm(top);
    pages->addTab(buildPageA(), QString());
    pages->addTab(buildPageB(), QString());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Buttons go in a row added after the pages, so they sit below them, pushed right by the
    // stretch.
    btnSet_ = addButton("btnSet", this);
    btnClose_ = addButton("btnClose", this);
    buttons->addWidget(btnSet_);
    buttons->addWidget(btnClose_);
    top->addLayout(buttons);
    connect(btnSet_, &QPushButton::clicked, this, [this] { btnSetClick(); });
    // Close goes through reject().
    connect(btnClose_, &QPushButton::clicked, this, [this] { reject(); });
}

QWidget *T_frmParaSet_Quv::buildPageA()
{
    auto *page = new QWidget;
    page->setObjectName("tabsA");
    auto *rows = new QVBoxLayout(page);
    auto *columns = new QHBoxLayout;
    rows->addLayout(columns);
    // Three columns are added left to right: Bluetooth and radio groups, then network, then other
    // settings.
    QVBoxLayout *left = addColumn(columns, page);
    QVBoxLayout *middle = addColumn(columns, page);
    QVBoxLayout *right = addColumn(columns, page);

    left->addWidget(addBluetoothGroup(page));
    addRadioGroups(left, page);
    left->addStretch();
    middle->addWidget(addEthernetGroup(page));
    middle->addWidget(addSerialGroup("gpbCOM", page));
    middle->addStretch();
    auto *other = new QGroupBox(page);
    other->setObjectName("gpbOther");
    addOtherRows(other);
    right->addWidget(other);
    right->addStretch();
    // The language row is the form's lowest, so a model without it
    // ("OnlyChinese") has a lower form with the buttons moved up.
    rows->addWidget(addLanguageGroup(page), 0, Qt::AlignLeft);
    return page;
}

QWidget *T_frmParaSet_Quv::buildPageB()
{
    auto *page = new QWidget;
    page->setObjectName("tabsB");
    auto *grid = new QGridLayout(page);
    // One grid row holds label, list and support note. The tip below spans all three columns, and
    // the stretch row under it pushes everything up.
    placeRow(grid, addLabel("lblReleasePaper", page), addCombo("cmbReleasePaper", page),
             addNote("txtSupport_ReleasePaper", page));
    grid->addWidget(addNote("txtTip_ReleasePaper", page), grid->rowCount(), 0, 1, 3);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

void T_frmParaSet_Quv::showEvent(QShowEvent *event)
{
    TextVarParamDialog::showEvent(event);
    // showEvent runs on every show; only the first one sets up the controls and reads the printer.
    if (shown_)
        return;
    shown_ = true;
    pushValues();
    applyCaptions(Captions);
    applyStates();
    // Busy is cleared here, then set again by FormShow for the length of the exchange.
    setBusy(false);
    // The read runs once the form has painted.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void T_frmParaSet_Quv::FormShow()
{
    setBusy(true);
    // When the port does not open, nothing is read and no read error is shown. The controls still
    // get the model's prepared values.
    if (CmdOpenPort()) {
        model_.readDone = exchange_.Read(QuvReadRows());
        CmdClosePort();
        // Runs after the read so the address rows follow the DHCP value that came back.
        model_.DhcpChanged();
        if (!model_.readDone)
            ShowErrorBox(CommonText("_Err_ReadData"));
    }
    showReadValues();
    setBusy(false);
    // Set even after a failed read; it marks that the show's read has ended.
    readEnded_ = true;
}

void T_frmParaSet_Quv::btnSetClick()
{
    // readyToSet decides whether a write may start at all.
    if (!readyToSet())
        return;
    setBusy(true);
    // When the port does not open, nothing is written and no reset is sent, but the dialog still
    // closes as accepted.
    if (CmdOpenPort()) {
        exchange_.Write(QuvWriteRows());
        CmdClosePort();
        // The reset is sent after the port used for writing has been closed.
        CmdDo(PrinterCMD::ResetPrinter);
    }
    setBusy(false);
    done(QDialog::Accepted);
}
