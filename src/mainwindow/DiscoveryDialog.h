#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

// The IP address the user picked in the discovery dialog; the opener clears
// it before showing the dialog.
extern QString ChosenIp;

// Network discovery: one scan (NetworkDiscovery) on the scan button, one row
// per printer that answered, the chosen row marked "[-]". Accepted only by OK.
class TForm13 : public QDialog {
public:
    explicit TForm13(QWidget *parent = nullptr);

    QTreeWidget *lvPortList;
    QPushButton *btnFW;
    QPushButton *btnOpen;
    QPushButton *btnClose;

    void btnFWClick();
    void lvPortListClick();
    void btnOpenClick();
    void btnCloseClick();

    // Escape and the window's close button do nothing while a scan runs.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();

    bool scanning_ = false;
};
