#pragma once

#include "TextVarParamDialog.h"

#include <functional>

class QLabel;
class QStatusBar;
class QTimer;

// The Jolm series' parameter dialog: shown first, it reads every setting as a
// printer variable 10 ms later with its progress in the status bar (Set,
// Load and Save wait meanwhile); Set writes them back, saves them in the
// printer and restarts it. For the Vesk2 model it converts lengths between
// millimetres and dots, sends the DPL tear-off, and saves its settings to a
// file and loads them back.
class T_frmParaSet_Jolm : public TextVarParamDialog {
public:
    explicit T_frmParaSet_Jolm(QWidget *parent);

    // Asks for the settings file (an empty name: the user cancelled). The
    // program's asks with a file dialog; tests put their own.
    enum class FileUse { Save, Load };
    std::function<QString(FileUse)> chooseFile;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QWidget *buildPrintingPage();
    QWidget *buildEthernetPage();
    QWidget *buildSerialPage();
    QWidget *buildBluetoothPage();
    QWidget *buildAntiStickPage();
    QWidget *buildZplPage();
    void addLengthRow(class QGridLayout *grid, const char *name, QWidget *parent);
    // Six read-only edits of a MAC address.
    QWidget *macRow(const QString &prefix, QWidget *parent);

    void ReadAllGuarded();
    void SetStatusText(const QString &text);
    void btnSetClick();
    void btnSaveClick();
    void btnLoadClick();
    // The chosen file's name, after the name and size checks (their boxes);
    // empty when there is none.
    QString checkedFile(FileUse use);

    QLabel *status_ = nullptr;
    QTimer *timerA_ = nullptr;
    QTimer *timerB_ = nullptr;
    QTimer *tmA_ = nullptr;
    bool shown_ = false;
};
