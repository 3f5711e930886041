#pragma once

#include "DialogFactory.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks which firmware update method to use: "DFU 01" (update mode and the
// outside updater) or "BIN 01" (the over-the-air dialog). The opener may
// preset, and lock, a method; it reads the chosen code after the dialog
// closes.
class TfrmDownFirmwareSelType : public QDialog, public DialogWithOutcome {
public:
    explicit TfrmDownFirmwareSelType(QWidget *parent = nullptr);

    // Selects the method of the code; lock disables the combo. A code that is
    // not a method selects nothing.
    void PresetMethod(const QString &code, bool lock);
    void btnOkClick();
    void btnCancelClick();

    bool Chosen() const { return chosen_; }
    QString ChosenCode() const { return chosenCode_; }
    QString PresetCode() const { return presetCode_; }
    void TakeOutcome(DialogOutcome &outcome) const override;

    QLineEdit *edtLbl_DFirmwareType;
    QComboBox *cmbDownFirmwareType;
    QLineEdit *edtSupport_DFirmwareType;
    QPushButton *btnOk;
    QPushButton *btnCancel;

private:
    void FormCreate();
    void ShowSupportNote();

    QStringList methods_; // code=caption
    bool chosen_ = false;
    QString chosenCode_;
    QString presetCode_;
};
