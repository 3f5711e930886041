#pragma once

#include "BlockFieldCodec.h"
#include "PrtParaRows.h"
#include "Ral2KeySettings.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The parameter dialog of the Ral2 printers: printing, Bluetooth, Ethernet
// and Wi-Fi settings under printer keys, read on show and written on Set,
// which saves them in the printer and restarts it. The Wi-Fi page can ask
// the printer for the hotspots it sees. While the printer works the window
// keeps painting, and its inputs and Close wait.
class T_frmParaSet_Ral2 : public QDialog {
public:
    explicit T_frmParaSet_Ral2(QWidget *parent);

    const Ral2KeySettings &Settings() const { return settings_; }
    bool Busy() const { return busy_; }
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QWidget *buildPrintingPage();
    QWidget *buildBluetoothPage();
    QWidget *buildEthernetPage();
    QWidget *buildWifiPage();
    QLineEdit *addEdit(const QString &name, KeyFilter filter, int maxLength);
    QList<QLineEdit *> addEdits(const QString &name, int count, int maxLength);
    QList<QLineEdit *> addOctets(const QString &name);
    QComboBox *addCombo(const QString &name);

    void FormShow();
    void InitCaptions();
    void ArrangeLayout();
    void readPrinter();
    void btnSetClick();
    void btnWifiSTA_WifiName_ScanClick();
    void cmbDHCPChange();
    void cmbWifiDhcpChange();
    void cmbWifiModeChange();
    void updateDependentStates();
    // What typing and pasting may put into an edit.
    void filterTyping(QLineEdit *edit, KeyFilter filter, int maxLength);

    void pushValues();
    void pullValues();
    void setBusy(bool busy);

    Ral2KeySettings settings_;
    TObj_Ult_PrtParaManage rows_;
    QHash<QString, QComboBox *> combos_;
    QHash<QString, QList<QLineEdit *>> edits_; // one or several edits per value
    QCheckBox *chkSimplePairing_ = nullptr;
    QTabWidget *pages_ = nullptr;
    QWidget *printingPanel_ = nullptr;
    QPushButton *btnSet_ = nullptr;
    QPushButton *btnClose_ = nullptr;
    QPushButton *btnScan_ = nullptr;
    QHash<QLineEdit *, QString> acceptedTexts_; // each edit's text before the user's last change
    bool shown_ = false;
    bool busy_ = false;
};

QDialog *MakeRal2KeyDialog(QWidget *parent);
