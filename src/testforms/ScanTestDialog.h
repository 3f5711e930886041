#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The scanner test: triggers the printer's scanner up to ten times, one
// attempt per timer tick, and prints what it read as a label. The opener has
// opened the port; every attempt opens it again and closes it.
class T_frmScanTest : public QDialog {
public:
    explicit T_frmScanTest(QWidget *parent = nullptr);

    QGroupBox *grpTestParam = nullptr;
    QLabel *lblPrintWidth = nullptr;
    QLineEdit *edtPrintWidth = nullptr;
    QLabel *lblPrintWidthUnit = nullptr;
    QLabel *lblPrintHeight = nullptr;
    QLineEdit *edtPrintHeight = nullptr;
    QLabel *lblPrintHeightUnit = nullptr;
    QPushButton *btnScanTest = nullptr;
    QTimer *tmrScanTest = nullptr;

    void btnScanTestClick();
    void tmrScanTestTimer();
    // Whether a test is running (from Start until printed or given up).
    bool Running() const { return running_; }
    // Closes, unless a test is running.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void finish();

    int attempts_ = 0;
    bool running_ = false;
    bool shown_ = false;
};
