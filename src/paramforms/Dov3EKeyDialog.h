#pragma once

#include "Dov3EKeySettings.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

// The parameter dialog of the Dov3E printers: each setting under a printer
// key, read one key after the other on show and written on Set, which ends
// with the printer's restart. While the printer works the window keeps
// painting, and Set and Close wait.
class T_frmParaSet_Dov3E : public QDialog {
public:
    explicit T_frmParaSet_Dov3E(QWidget *parent);

    const Dov3EKeySettings &Settings() const { return settings_; }
    bool Busy() const { return busy_; }
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void FormShow();
    void InitLanguage();
    void btnSetClick();
    void txtPrintToStopExit();

    void pushValues();
    void pullValues();
    void setBusy(bool busy);

    Dov3EKeySettings settings_;
    QHash<QString, QComboBox *> combos_;
    QHash<QString, QLineEdit *> edits_; // the two edits and the notes
    QString acceptedPosition_;          // the position before the user's last change
    QPushButton *btnSet_ = nullptr;
    QPushButton *btnClose_ = nullptr;
    bool shown_ = false;
    bool busy_ = false;
};

QDialog *MakeDov3EKeyDialog(QWidget *parent);
