/*
 * Runs a batch firmware update over network printers. btnFWClick runs a discovery scan and adds
 * one row per printer address. PickPackage reads the chosen package into package_, and
 * btnDownloadClick checks it before startWorkers starts one TUpdateFWThread per row; all of them
 * share the stop_ flag. Each worker reports through a RowReport, which queues calls back to
 * TForm11 so that every widget change happens on the window's thread. PrinterFinished counts the
 * ends and reopens the controls after the last one. The scanning_, updating_ and closing_ flags
 * guard against re-entry, because the waits here keep handling events.
 */
#include "FormFWAllUpdate.h"

#include "BatchFirmwareUpdate.h"
#include "FirmwarePackage.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "MessageBoxes.h"
#include "OtaUpdate.h"
#include "SmallRoutines.h"
#include "TextRoutines.h"
#include "TransferDialogParts.h"
#include "Waits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
// These are column indices for lvPortList; listFailPort uses only the first two.
enum Column { NameColumn, AddressColumn, StatusColumn, ProgressColumn };
// After a successful scan the dialog keeps handling events for 500 ms, so late replies can still
// add rows.
constexpr int FinalScanWaitMs = 500;

QTreeWidget *makeList(QWidget *parent, const char *name, int columns)
{
    auto *list = MakeNamed<QTreeWidget>(parent, name);
    list->setColumnCount(columns);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

// Hands a worker's reports to the window's thread, in the order they come.
class RowReport : public BatchUpdateReport {
public:
    // row is the worker's index in lvPortList when the run started, and every report refers to
    // that index.
    RowReport(TForm11 *form, int row) : form_(form), row_(row) {}

    // A port-open failure carries no row, and it shows a message box rather than changing a row.
    void OpenFailed(int code) override
    {
        post([form = form_, code] { form->ShowOpenFailure(code); });
    }
    void Downloading() override
    {
        post([form = form_, row = row_] { form->SetRowStatus(row, BatchRowStatus::Downloading); });
    }
    void Progress(qint64 payloadPiecesSent) override
    {
        post([form = form_, row = row_, payloadPiecesSent] { form->SetRowProgress(row, payloadPiecesSent); });
    }
    void Finished(bool succeeded) override
    {
        post([form = form_, row = row_, succeeded] { form->PrinterFinished(row, succeeded); });
    }

private:
    // With form_ as the context and a queued connection, each call runs later in the form's
    // thread, in the order it was posted.
    template <typename Call>
    void post(Call call)
    {
        QMetaObject::invokeMethod(form_, std::move(call), Qt::QueuedConnection);
    }

    TForm11 *form_;
    int row_;
};
} // namespace

// stop_ is a reference to the form's flag, so the form must outlive the thread; the destructor and
// waitForWorkers make sure of that.
TUpdateFWThread::TUpdateFWThread(TForm11 *form, int row, const QString &address, const QString &name,
                                 const QByteArray &package, const std::atomic<bool> &stop)
    : form_(form), row_(row), address_(address), name_(name), package_(package), stop_(stop)
{
}

// The report lives on the worker's stack. UpdatePrinter blocks this thread until the printer is
// done or stop_ is seen.
void TUpdateFWThread::run()
{
    RowReport report(form_, row_);
    UpdatePrinter(address_, package_, stop_, report);
}

TForm11::TForm11(QWidget *parent) : QDialog(parent)
{
    setObjectName("TForm11");
    lvPortList = makeList(this, "lvPortList", 4);
    lvPortList->setMinimumHeight(160);
    btnFW = MakeNamed<QPushButton>(this, "btnFW");
    auto *scanRow = new QHBoxLayout;
    scanRow->addWidget(btnFW);
    scanRow->addStretch();

    gpbSelectFile = MakeNamed<QGroupBox>(this, "gpbSelectFile");
    // The download button is appended to the same row as the file picker.
    const FilePickRow fileRow = MakeFilePickRow(gpbSelectFile);
    lblSelectFile = fileRow.Label;
    txtFileName = fileRow.Field;
    Button2 = fileRow.Button;
    btnDownload = MakeNamed<QPushButton>(gpbSelectFile, "btnDownload");
    fileRow.Layout->addWidget(btnDownload);
    gpbSelectFile->setLayout(fileRow.Layout);

    lblPrinterFailList = MakeNamed<QLabel>(this, "lblPrinterFailList");
    lblPrinterFailList->setTextFormat(Qt::PlainText);
    listFailPort = makeList(this, "listFailPort", 2);
    listFailPort->setMinimumHeight(80);
    btnClose = MakeNamed<QPushButton>(this, "btnClose");
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvPortList, 2);
    layout->addLayout(scanRow);
    layout->addWidget(gpbSelectFile);
    layout->addWidget(lblPrinterFailList);
    layout->addWidget(listFailPort, 1);
    layout->addLayout(closeRow);

    connect(btnFW, &QPushButton::clicked, this, &TForm11::btnFWClick);
    connect(Button2, &QPushButton::clicked, this, &TForm11::Button2Click);
    connect(btnDownload, &QPushButton::clicked, this, &TForm11::btnDownloadClick);
    connect(btnClose, &QPushButton::clicked, this, &TForm11::btnCloseClick);
    FormCreate();
}

// The destructor raises stop_ and then joins every thread, so no worker touches stop_ or form_
// after the form is gone.
TForm11::~TForm11()
{
    stop_ = true;
    for (const auto &worker : workers_)
        worker->wait();
}

void TForm11::FormCreate()
{
    setWindowTitle(UiText("FormBulkUpdates"));
    lblPrinterFailList->setText(UiText("FormDownloadUpdateFWLabel"));
    // The order must match BatchRowStatus (Ready, Downloading, Success, Fail), because a status
    // cast to int indexes this array.
    statusTexts_ = {UiText("FormDownloadStatus_Ready"), UiText("FormDownloadStatus_Downloading"),
                    UiText("FormDownloadStatus_Success"), UiText("FormDownloadStatus_Fail")};
    const QString nameCaption = UiText("FormPrinterName");
    lvPortList->setHeaderLabels({nameCaption, "IP", UiText("FormDownloadStatus"), UiText("FormDownloadProgerss")});
    listFailPort->setHeaderLabels({nameCaption, "IP"});
    btnFW->setText(UiText("FormDownloadScanPrinter"));
    gpbSelectFile->setTitle(UiText("FormGDL_gpbSelectFile"));
    lblSelectFile->setText(UiText("FormDownloadFile_TSPL_lblImagesList"));
    progressTemplate_ = UiText("FormGDL_lblProgressInfo");
    btnDownload->setText(UiText("FormDownloadFile_TSPL_btnDownload"));
    btnClose->setText(CommonText("_Close"));
}

void TForm11::showEvent(QShowEvent *event)
{
    // The language font and the icon are applied on every show, not only the first one.
    ApplyLanguageFont(this);
    LoadWindowIcon(this);
    QDialog::showEvent(event);
}

void TForm11::setControlsEnabled(bool enabled)
{
    // Button2 too: the package and its progress texts must not change under
    // a running update.
    for (QPushButton *button : {btnFW, Button2, btnDownload})
        button->setEnabled(enabled);
}

void TForm11::btnFWClick()
{
    // The scan is refused while a scan or an update is running.
    if (scanning_ || updating_)
        return;
    // The scan's waits handle events: nothing may start an update or a
    // second scan under it.
    scanning_ = true;
    setControlsEnabled(false);
    lvPortList->clear();
    // The callback adds a row for each discovery reply as it arrives, during the scan.
    const DiscoveryScanResult result =
        RunDiscoveryScan(ReadBatchDiscoverySettings(),
                         [this](const DiscoveryReply &reply) { addPrinterRow(BatchPrinterName(reply), reply.Ip); });
    // On failure the error text is shown at once, with no final wait.
    if (result.Ok)
        DelayWithMessages(FinalScanWaitMs);
    else
        ShowErrorBox(result.ErrorText);
    setControlsEnabled(true);
    scanning_ = false;
}

void TForm11::addPrinterRow(const QString &name, const QString &address)
{
    // One row per address: two workers must never send a printer two
    // firmware streams at once.
    for (int i = 0; i < lvPortList->topLevelItemCount(); ++i)
        if (lvPortList->topLevelItem(i)->text(AddressColumn) == address)
            return;
    auto *row = new QTreeWidgetItem(lvPortList);
    row->setText(NameColumn, name);
    row->setText(AddressColumn, address);
    // A new row starts as Ready, with an empty progress column.
    row->setText(StatusColumn, statusTexts_[static_cast<int>(BatchRowStatus::Ready)]);
    // Every listed printer is updated: the box shows that, and cannot say otherwise.
    row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
    // The check state is set only after user-checkable has been removed, so the box shows checked
    // and cannot be toggled.
    row->setCheckState(NameColumn, Qt::Checked);
}

void TForm11::Button2Click()
{
    // A file can be picked only after a scan has listed at least one printer.
    if (lvPortList->topLevelItemCount() == 0) {
        ShowErrorBox(UiText("FormDownloadScanPrinterTip"));
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty())
        PickPackage(path);
}

void TForm11::PickPackage(const QString &path)
{
    ShowFileName(txtFileName, path);
    // On a read failure both the field and package_ are cleared, so the package from an earlier
    // pick is not sent.
    if (!ReadFileBytes(path, package_)) {
        txtFileName->clear();
        package_.clear();
        ShowErrorBox(CommonText("_Err_FileNotExist"));
    }
}

void TForm11::btnDownloadClick()
{
    if (updating_ || scanning_)
        return;
    // Download stays disabled while the checks run. It is enabled again below unless workers
    // started, in which case setControlsEnabled governs it.
    btnDownload->setEnabled(false);
    listFailPort->clear();
    const QString path = txtFileName->text();
    // Only the path's existence is checked here; what is sent is package_ as it was read at pick
    // time.
    if (path.isEmpty() || !QFileInfo::exists(path))
        ShowErrorBox(CommonText("_Err_FileNotExist"));
    else if (lvPortList->topLevelItemCount() == 0)
        ShowErrorBox(UiText("FormDownloadScanPrinterTip"));
    else if (const QString fault = PackageFaultTextKey(ListPackage(package_)); !fault.isEmpty())
        ShowErrorBox(UiText(fault)); // a damaged or empty package would leave every printer in package mode
    else {
        startWorkers();
        return;
    }
    btnDownload->setEnabled(true);
}

void TForm11::startWorkers()
{
    waitForWorkers(); // the workers of a run before have reported their end already
    workers_.clear();
    // The run's state is reset only after the old threads have been joined, so no old report can
    // count toward this run.
    finished_ = 0;
    stop_ = false;
    updating_ = true;
    setControlsEnabled(false);
    // One worker is made per row now in the list, each given its row index and address.
    for (int row = 0; row < lvPortList->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = lvPortList->topLevelItem(row);
        workers_.push_back(std::make_unique<TUpdateFWThread>(this, row, item->text(AddressColumn),
                                                             item->text(NameColumn), package_, stop_));
    }
    // Every worker exists before any of them starts. Their reports are queued until control
    // returns to the event loop, so PrinterFinished compares against the full count.
    for (const auto &worker : workers_)
        worker->start();
}

void TForm11::SetRowStatus(int row, BatchRowStatus status)
{
    QTreeWidgetItem *item = lvPortList->topLevelItem(row);
    // A row index that is out of range is ignored.
    if (item == nullptr)
        return;
    item->setText(StatusColumn, statusTexts_[static_cast<int>(status)]);
    // Entering Downloading clears any progress left from an earlier run.
    if (status == BatchRowStatus::Downloading)
        item->setText(ProgressColumn, QString());
}

void TForm11::SetRowProgress(int row, qint64 payloadPiecesSent)
{
    QTreeWidgetItem *item = lvPortList->topLevelItem(row);
    if (item == nullptr)
        return;
    // The total is the package size divided by PackagePieceSize, rounded up. For example, ten full
    // pieces plus one byte gives 11. The template takes the total in {1} and the pieces sent in
    // {2}.
    const QString total = QString::number(CeilDiv(package_.size(), PackagePieceSize));
    item->setText(ProgressColumn, ReplaceFirst(ReplaceFirst(progressTemplate_, "{1}", total), "{2}",
                                               QString::number(payloadPiecesSent)));
}

void TForm11::ShowOpenFailure(int code)
{
    ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", code));
}

void TForm11::PrinterFinished(int row, bool succeeded)
{
    // A failed printer is also copied into listFailPort, by name and address.
    SetRowStatus(row, succeeded ? BatchRowStatus::Success : BatchRowStatus::Fail);
    if (!succeeded) {
        if (const QTreeWidgetItem *item = lvPortList->topLevelItem(row)) {
            auto *failed = new QTreeWidgetItem(listFailPort);
            failed->setText(NameColumn, item->text(NameColumn));
            failed->setText(AddressColumn, item->text(AddressColumn));
        }
    }
    // The run ends only when finished_ reaches the number of workers. Earlier ends just update
    // their rows.
    if (++finished_ < static_cast<int>(workers_.size()))
        return;
    updating_ = false;
    // During a close no box is shown and the controls stay disabled, as reject left them.
    if (!closing_) {
        ShowInfoBox(UiText("FormDownloadDownloadEndTip"));
        setControlsEnabled(true);
    }
}

void TForm11::waitForWorkers()
{
    auto allEnded = [this] {
        for (const auto &worker : workers_)
            if (!worker->isFinished())
                return false;
        return true;
    };
    // A local event loop keeps the window painting and delivers the workers' queued reports while
    // this method waits.
    QEventLoop loop;
    // The finished connections are queued and use the loop as their context, so they go away when
    // the loop is destroyed on return.
    for (const auto &worker : workers_)
        connect(
            worker.get(), &QThread::finished, &loop,
            [&] {
                if (allEnded())
                    loop.quit();
            },
            Qt::QueuedConnection);
    // If every worker has already ended, no finished signal will come, so exec would never return;
    // it is skipped.
    if (!allEnded())
        loop.exec();
    // wait makes sure each thread has fully left run, not just emitted finished.
    for (const auto &worker : workers_)
        worker->wait();
    // The loop may end on one worker's end before the last reports of
    // another were handled; they were all handed over before the ends.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TForm11::btnCloseClick()
{
    reject();
}

void TForm11::reject()
{
    // A close during a scan, or a second close while one is already under way, is ignored.
    if (scanning_ || closing_)
        return;
    // Workers stop between pieces; the window keeps painting until they end.
    closing_ = true;
    stop_ = true;
    setControlsEnabled(false);
    btnClose->setEnabled(false);
    // reject returns only after every worker has ended. Any PrinterFinished handled during this
    // wait sees closing_ and skips the end box.
    waitForWorkers();
    QDialog::reject();
}

void TForm11::closeEvent(QCloseEvent *event)
{
    // The title-bar close follows the same rule as reject: it is ignored during a scan or while a
    // close is already under way.
    if (scanning_ || closing_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
