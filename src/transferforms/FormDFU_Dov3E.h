#pragma once

#include "OtaUpdate.h"
#include "TransferDialogParts.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The language keys the dialog reads.
inline constexpr std::array<const char *, 12> OtaDialogTextKeys = {
    "FormDFU_Dov3E_Caption", "FormDFU_Dov3E_lblSelectFile", "FormDownloadFont_btnDownload",
    "FormDownloadFont_btnDownload1", "FormDownloadFont_lblProgressInfo", "FormDownloadFont_ErrIO",
    "FormDFU_Dov3E_ErrEmptyImage", "FormDFU_Dov3E_ErrImageTooBig", "_Close", "_Err_FileNotExist",
    "_Err_OpenPort", "_DownloadSuccess"};

// The over-the-air update dialog: the user picks a firmware image; Download
// puts the printer into update mode, asks its packet size and sends the
// image one packet per 10 ms tick, each answered by the printer, the window
// painting between them. SetMode(1) updates the WiFi module's firmware.
class TfrmDFU_Dov3E : public QDialog {
public:
    explicit TfrmDFU_Dov3E(QWidget *parent = nullptr);

    void SetMode(int mode) { mode_ = mode; }
    int Mode() const { return mode_; }

    void Button2Click();
    // What choosing a file in the open dialog does.
    void PickFile(const QString &path);
    void btnDownloadClick();
    void btnCloseClick();
    void InitLanguage();
    // Closing stops a running update first; it always closes the port.
    void reject() override;

    bool Running() const { return running_; }

    QLabel *lblSelectFile;
    QLineEdit *txtFileName;
    QPushButton *Button2;
    DownloadStopButton *btnDownload;
    QPushButton *btnClose;
    QProgressBar *proDLFont;
    QLabel *lblProgressInfo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runUpdate(const QByteArray &image);
    void sendPackets(OtaUpdater &updater);
    void showFailure(const OtaOutcome &outcome);
    void showProgress(const OtaUpdater &updater);
    void setBusy(bool busy);

    int mode_ = 0;
    QString progressTemplate_, errorText_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
    bool shown_ = false;
};
