#pragma once

#include "AdvancedSettingsLayout.h"

#include <QDialog>

class QPushButton;

// The advanced-settings panel: a button for each advanced function the
// selected model has. Today one leads anywhere: the Ethernet settings of the
// Ethernet model (and, in developer mode, the developer button opens them
// too when the model is the Ethernet model).
class TfrmAdvancedSettings : public QDialog {
public:
    explicit TfrmAdvancedSettings(QWidget *parent = nullptr);

    QPushButton *btnSetBTFunction = nullptr;
    QPushButton *btnFactoryParaSet = nullptr;
    QPushButton *btnEthernetSetting = nullptr;

    // Opens the port, then the Ethernet dialog for the Ethernet model; the
    // port is closed again whatever opened.
    void btnFactoryParaSetClick();

private:
    void FormCreate();
    void setButtonsEnabled(bool enabled);

    QList<QPushButton *> buttons_;
};
