#pragma once

#include "PrtParaRows.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The printer-information dialog: production date, print length and
// firmware version of the selected printer, read once when it is shown.
class T_frmPrinterInformation : public QDialog {
public:
    explicit T_frmPrinterInformation(QWidget *parent = nullptr);

    void btnCloseClick();

    QFrame *pnlPrinterInformation;
    QLabel *lblProduceDate, *lblProduceDateV;
    QLabel *lblPrintLength, *lblPrintLengthV;
    QLabel *lblFirmwareVer, *lblFirmwareVerV;
    QPushButton *btnClose;
    TObj_Ult_PrtParaManage Rows;
    bool ShowProduceDate = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildRows();
    void setTexts();
    // Widths from the texts, then the rows, the panel and the button.
    void layOut();

    bool shown_ = false;
};
