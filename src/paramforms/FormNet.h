#pragma once

#include "TextVarModel.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Ethernet settings of the Ethernet model: DHCP, IP address, subnet mask
// and gateway. It reads them when it is created; Set writes them and the
// dialog stays open. Set is offered only after a complete read, so a printer
// that could not be read never gets the form's defaults; an address with a
// blank octet is left out of the write.
class TFormNet : public QDialog {
public:
    explicit TFormNet(QWidget *parent = nullptr);

    QLabel *lblDHCP = nullptr;
    QLabel *lblIPAddress = nullptr;
    QLabel *lblSubnet = nullptr;
    QLabel *lblDefautGateway = nullptr;
    QComboBox *cmbDHCP = nullptr;
    QList<QLineEdit *> txtIP;      // txtIP1 ... txtIP4
    QList<QLineEdit *> txtSubnet;  // txtSubnet1 ... txtSubnet4
    QList<QLineEdit *> txtGateway; // txtGateway1 ... txtGateway4
    QPushButton *btnSet = nullptr;
    QPushButton *btnClose = nullptr;

    void btnSetClick();
    void cmbDHCPChange();
    // The exit check of an octet that was left: 0 ... 255, blank stays blank.
    void CheckValue(QLineEdit *edit);
    // Closes, unless the printer is being read or written.
    void reject() override;

private:
    void build();
    void FormCreate();
    QList<QLineEdit *> addOctets(const QString &prefix);
    void pushValues();
    void pullValues();
    void applyStates();
    void setBusy(bool busy);

    TextVarModel model_;
    bool ethernetModel_ = false;
    bool readDone_ = false;
    bool busy_ = false;
};
