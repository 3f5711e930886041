#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TForm11;

// The language keys the dialog reads.
inline constexpr std::array<const char *, 20> BatchUpdateDialogTextKeys = {
    "FormBulkUpdates", "FormDownloadUpdateFWLabel", "FormDownloadScanPrinterTip",
    "FormDownloadStatus_Ready", "FormDownloadStatus_Fail", "FormDownloadStatus_Success",
    "FormDownloadStatus_Downloading", "FormDownloadDownloadEndTip", "FormPrinterName",
    "FormDownloadStatus", "FormDownloadProgerss", "FormDownloadScanPrinter",
    "FormGDL_gpbSelectFile", "FormDownloadFile_TSPL_lblImagesList", "FormGDL_lblProgressInfo",
    "FormDownloadFile_TSPL_btnDownload", "FormGDL_ErrPackage", "FormGDL_ErrPackageEmpty", "_Close",
    "_Err_FileNotExist"};

enum class BatchRowStatus { Ready, Downloading, Success, Fail };

// One printer's update on a thread of its own, with its own printer object;
// it hands every change of the window to the window's thread.
class TUpdateFWThread : public QThread {
public:
    TUpdateFWThread(TForm11 *form, int row, const QString &address, const QString &name, const QByteArray &package,
                    const std::atomic<bool> &stop);

protected:
    void run() override;

private:
    TForm11 *form_;
    int row_;
    QString address_;
    QString name_;
    QByteArray package_;
    const std::atomic<bool> &stop_;
};

// The batch firmware update: a scan finds the network printers (one row per
// address), the user picks a firmware package, and Download sends it to
// every listed printer at once, one worker each. Closing while workers run
// stops them and waits for their end.
class TForm11 : public QDialog {
public:
    explicit TForm11(QWidget *parent = nullptr);
    ~TForm11() override;

    void btnFWClick();
    void Button2Click();
    // What picking a file in the open dialog does: read it.
    void PickPackage(const QString &path);
    void btnDownloadClick();
    void btnCloseClick();
    void reject() override;

    // An update runs until every printer has finished.
    bool Running() const { return updating_; }

    QTreeWidget *lvPortList;
    QPushButton *btnFW;
    QGroupBox *gpbSelectFile;
    QLabel *lblSelectFile;
    QLineEdit *txtFileName;
    QPushButton *Button2;
    QPushButton *btnDownload;
    QLabel *lblPrinterFailList;
    QTreeWidget *listFailPort;
    QPushButton *btnClose;

    // What the workers hand over; run on the window's thread, in order.
    void SetRowStatus(int row, BatchRowStatus status);
    void SetRowProgress(int row, qint64 payloadPiecesSent);
    void ShowOpenFailure(int code);
    void PrinterFinished(int row, bool succeeded);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void addPrinterRow(const QString &name, const QString &address);
    void startWorkers();
    void waitForWorkers();
    void setControlsEnabled(bool enabled);

    QByteArray package_;
    QString progressTemplate_;
    std::array<QString, 4> statusTexts_;
    int finished_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<std::unique_ptr<TUpdateFWThread>> workers_;
    bool updating_ = false;
    bool scanning_ = false;
    bool closing_ = false;
};
