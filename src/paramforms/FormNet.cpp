/*
 * Dialog for the printer's Ethernet settings: a DHCP combo and three rows of four octet edits. The
 * values live in a TextVarModel, and FormNetSettings carries out the key exchanges. The
 * constructor lays out the widgets and reads the printer synchronously. pushValues and pullValues
 * copy between the model and the widgets, and applyStates enables each octet by the model's
 * disabled set, which DhcpChanged updates.
 */
#include "FormNet.h"

#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "FormNetSettings.h"
#include "LanguageFont.h"
#include "TextVarParamDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The read runs inside the constructor, so the dialog is already filled before it is first shown.
TFormNet::TFormNet(QWidget *parent) : QDialog(parent)
{
    setObjectName("TFormNet");
    ApplyLanguageFont(this); // before the controls exist, so every size is measured in it
    build();
    connect(cmbDHCP, &QComboBox::activated, this, [this] { cmbDHCPChange(); });
    connect(btnSet, &QPushButton::clicked, this, [this] { btnSetClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    FormCreate();
}

// Makes four edits named prefix1 to prefix4; leaving any of them runs CheckValue on that edit.
QList<QLineEdit *> TFormNet::addOctets(const QString &prefix)
{
    QList<QLineEdit *> octets;
    for (int i = 1; i <= 4; ++i) {
        auto *edit = MakeNamed<QLineEdit>(this, prefix + QString::number(i));
        ApplyEditRule(edit, OctetEdit);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { CheckValue(edit); });
        octets << edit;
    }
    return octets;
}

void TFormNet::build()
{
    lblDHCP = MakeLabel(this, "lblDHCP");
    lblIPAddress = MakeLabel(this, "lblIPAddress");
    lblSubnet = MakeLabel(this, "lblSubnet");
    lblDefautGateway = MakeLabel(this, "lblDefautGateway");
    cmbDHCP = MakeNamed<QComboBox>(this, "cmbDHCP");
    cmbDHCP->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    txtIP = addOctets("txtIP");
    txtSubnet = addOctets("txtSubnet");
    txtGateway = addOctets("txtGateway");
    btnSet = MakeNamed<QPushButton>(this, "btnSet");
    btnClose = MakeNamed<QPushButton>(this, "btnClose");

    // The DHCP combo spans columns 1 to 7. The octets sit in the odd columns 1, 3, 5 and 7, with
    // dot labels in columns 2, 4 and 6 between them.
    auto *grid = new QGridLayout;
    grid->addWidget(lblDHCP, 0, 0);
    grid->addWidget(cmbDHCP, 0, 1, 1, 7, Qt::AlignLeft);
    const struct {
        QLabel *label;
        const QList<QLineEdit *> &octets;
    } rows[] = {{lblIPAddress, txtIP}, {lblSubnet, txtSubnet}, {lblDefautGateway, txtGateway}};
    int row = 1;
    for (const auto &address : rows) {
        grid->addWidget(address.label, row, 0);
        for (int i = 0; i < address.octets.size(); ++i) {
            if (i > 0)
                grid->addWidget(MakeLabel(this, QString(), "."), row, 2 * i);
            grid->addWidget(address.octets.at(i), row, 2 * i + 1);
        }
        ++row;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSet);
    buttons->addWidget(btnClose);
    auto *top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->addLayout(grid);
    top->addLayout(buttons);
}

// Shows the defaults first and then, with both buttons disabled, reads the printer only if the
// port opens. A port that fails to open leaves readDone_ false, so Set stays disabled.
void TFormNet::FormCreate()
{
    setWindowTitle(CaptionText("Lang_All_00210172_12"));
    lblDHCP->setText(CaptionText("FormParaSet_Fep6_lblDHCP"));
    lblIPAddress->setText(CaptionText("FormParaSet_Fep6_lblIPAddress"));
    lblSubnet->setText(CaptionText("FormParaSet_Fep6_lblSubnet"));
    lblDefautGateway->setText(CaptionText("FormParaSet_Fep6_lblDefautGateway"));
    btnSet->setText(CaptionText("_Set"));
    btnClose->setText(CaptionText("_Close"));

    ethernetModel_ = IsEthernetModel(CurrentPrinter.CurrentModel);
    PrepareEthernetModel(model_, ethernetModel_);
    pushValues();
    setBusy(true);
    if (CmdOpenPort()) {
        readDone_ = ReadEthernetSettings(model_);
        CmdClosePort();
    }
    pushValues();
    applyStates();
    setBusy(false);
}

// The combo is refilled only when its item count differs, so a push does not clear and rebuild it
// each time.
void TFormNet::pushValues()
{
    const QStringList items = model_.controls.value("cmbDHCP").items;
    if (cmbDHCP->count() != items.size()) {
        cmbDHCP->clear();
        cmbDHCP->addItems(items);
    }
    cmbDHCP->setCurrentIndex(model_.Index("cmbDHCP"));
    for (QLineEdit *edit : txtIP + txtSubnet + txtGateway) {
        edit->setText(model_.Text(edit->objectName()));
        edit->setCursorPosition(0);
    }
}

void TFormNet::pullValues()
{
    model_.Select("cmbDHCP", cmbDHCP->currentIndex());
    for (QLineEdit *edit : txtIP + txtSubnet + txtGateway)
        model_.SetText(edit->objectName(), edit->text());
}

void TFormNet::applyStates()
{
    for (QLineEdit *edit : txtIP + txtSubnet + txtGateway)
        edit->setEnabled(!model_.disabled.contains(edit->objectName()));
}

void TFormNet::setBusy(bool busy)
{
    busy_ = busy;
    btnClose->setEnabled(!busy);
    btnSet->setEnabled(!busy && readDone_);
}

// The combo choice is pulled first, so DhcpChanged sees it before the octet states are worked out
// again.
void TFormNet::cmbDHCPChange()
{
    pullValues();
    model_.DhcpChanged();
    applyStates();
}

// The model normalises the octet that was left through LeaveEdit, and the edit then shows the
// result.
void TFormNet::CheckValue(QLineEdit *edit)
{
    model_.SetText(edit->objectName(), edit->text());
    model_.LeaveEdit(edit->objectName());
    edit->setText(model_.Text(edit->objectName()));
}

// Repeats the guard of the disabled Set button. No push follows the write, so the edits keep what
// the user entered.
void TFormNet::btnSetClick()
{
    if (!ethernetModel_ || !readDone_)
        return;
    pullValues();
    setBusy(true);
    if (CmdOpenPort()) {
        WriteEthernetSettings(model_);
        CmdClosePort();
    }
    setBusy(false);
}

void TFormNet::reject()
{
    if (busy_)
        return; // closing waits for the printer exchange
    QDialog::reject();
}
