#pragma once

#include "FirmwarePackage.h"
#include "TransferDialogParts.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
struct PackageStep;

// The language keys the dialog reads (besides the package status texts).
inline constexpr std::array<const char *, 18> PackageDialogTextKeys = {
    "FormDownloadFile_TSPL_Cpation",   "FormGDL_gpbSelectFile",    "FormDownloadFile_TSPL_lblImagesList",
    "FormDownloadFile_TSPL_btnDownload", "FormDownloadFile_TSPL_btnDownload1", "FormGDL_lblProgressInfo",
    "FormGDL_ErrIO",                   "FormGDL_ErrPackage",       "FormGDL_ErrPackageEmpty", "FormGDL_lvDetails_Col1",
    "FormGDL_lvDetails_Col2",          "FormGDL_lvDetails_Col3",   "FormGDL_lvDetails_Col4",
    "msgRP",                           "_Close",                   "_Err_FileNotExist",
    "_DownloadSuccess",                "_Err_ReadData"};

// The firmware package dialog: the user picks a package file, which is
// listed record by record; Download puts the printer into package mode
// (do "dfu") and sends the package one header or piece per 10 ms tick,
// the window painting between them.
class TfrmGDL : public QDialog {
public:
    explicit TfrmGDL(QWidget *parent = nullptr);

    void Button2Click();
    // What picking a file in the open dialog does: read and list it.
    void PickPackage(const QString &path);
    void btnDownloadClick();
    void btnCloseClick();
    void InitLanguage();
    // Closing stops a running transfer first; it always closes the port.
    void reject() override;

    bool Running() const { return running_; }

    QGroupBox *gpbSelectFile;
    QLabel *lblSelectFile;
    QLineEdit *txtFileName;
    QPushButton *Button2;
    DownloadStopButton *btnDownload;
    QPushButton *btnClose;
    QProgressBar *proDLFont;
    QLabel *lblProgressInfo;
    QTreeWidget *lvDetails;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool startDownload();
    void runTransfer();
    void finishTransfer(const PackageStep &last);
    void showProgress(qint64 sent);
    void showFailure(const PackageStep &last);

    QByteArray package_;
    PackageListing listing_;
    QString progressTemplate_, writeFailureText_, restartNote_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
    bool shown_ = false;
};
