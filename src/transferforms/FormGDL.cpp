/*
 * Sends a firmware package to the current printer over the TSPL port. Picking a file reads it into
 * package_ and lists its records, along with the intactness and piece count in listing_. Download
 * checks the listing, sends the Dfu command and opens the port. runTransfer then drives a
 * PackageSender on the window's thread, using waits that keep the window responsive, and checks
 * stopRequested_ between steps. finishTransfer closes the port and reports the outcome. One button
 * toggles between download and stop. Closing during a transfer only raises flags, and the close is
 * carried out once the transfer ends.
 */
#include "FormGDL.h"

#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "MessageBoxes.h"
#include "PackageSender.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "TextRoutines.h"
#include "TransferDialogParts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

TfrmGDL::TfrmGDL(QWidget *parent) : QDialog(parent)
{
    setObjectName("TfrmGDL");
    gpbSelectFile = MakeNamed<QGroupBox>(this, "gpbSelectFile");
    const FilePickRow fileRow = MakeFilePickRow(gpbSelectFile);
    lblSelectFile = fileRow.Label;
    txtFileName = fileRow.Field;
    Button2 = fileRow.Button;
    gpbSelectFile->setLayout(fileRow.Layout);

    lvDetails = MakeNamed<QTreeWidget>(this, "lvDetails");
    lvDetails->setColumnCount(4);
    lvDetails->setRootIsDecorated(false);
    lvDetails->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvDetails->setMinimumHeight(120);
    proDLFont = MakeNamed<QProgressBar>(this, "proDLFont");
    proDLFont->setTextVisible(false);
    lblProgressInfo = MakeNamed<QLabel>(this, "lblProgressInfo");
    lblProgressInfo->setTextFormat(Qt::PlainText);
    // The progress bar and its label stay hidden until a download begins.
    proDLFont->hide();
    lblProgressInfo->hide();
    btnDownload = MakeNamed<DownloadStopButton>(this, "btnDownload");
    btnClose = MakeNamed<QPushButton>(this, "btnClose");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblProgressInfo);
    buttons->addStretch();
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gpbSelectFile);
    layout->addWidget(lvDetails, 1);
    layout->addWidget(proDLFont);
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, &TfrmGDL::Button2Click);
    connect(btnDownload, &QPushButton::clicked, this, &TfrmGDL::btnDownloadClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmGDL::btnCloseClick);
}

void TfrmGDL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The icon, the captions and the font are set up on the first show only.
    if (shown_)
        return;
    shown_ = true;
    LoadWindowIcon(this);
    InitLanguage();
    ApplyLanguageFont(this);
}

void TfrmGDL::InitLanguage()
{
    setWindowTitle(UiText("FormDownloadFile_TSPL_Cpation"));
    gpbSelectFile->setTitle(UiText("FormGDL_gpbSelectFile"));
    lblSelectFile->setText(UiText("FormDownloadFile_TSPL_lblImagesList"));
    // The button carries two captions, one for download and one for stop, and switches between
    // them with ShowDownload and ShowStop.
    btnDownload->SetCaptions(UiText("FormDownloadFile_TSPL_btnDownload"), UiText("FormDownloadFile_TSPL_btnDownload1"));
    progressTemplate_ = UiText("FormGDL_lblProgressInfo");
    writeFailureText_ = UiText("FormGDL_ErrIO");
    lvDetails->setHeaderLabels({UiText("FormGDL_lvDetails_Col1"), UiText("FormGDL_lvDetails_Col2"),
                                UiText("FormGDL_lvDetails_Col3"), UiText("FormGDL_lvDetails_Col4")});
    btnClose->setText(CommonText("_Close"));
    restartNote_ = UiText("msgRP");
}

void TfrmGDL::Button2Click()
{
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty())
        PickPackage(path);
}

void TfrmGDL::PickPackage(const QString &path)
{
    ShowFileName(txtFileName, path);
    lvDetails->clear();
    // On a read failure listing_ is emptied, so Download then refuses.
    if (!ReadFileBytes(path, package_)) {
        txtFileName->clear();
        listing_ = {};
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return;
    }
    // Records are listed even when the package is damaged; the fault is reported after the list is
    // shown.
    listing_ = ListPackage(package_);
    for (const PackageRecord &record : listing_.Records) {
        auto *row = new QTreeWidgetItem(lvDetails);
        row->setText(0, record.Name);
        row->setText(1, QString::number(record.PayloadLength));
        row->setText(2, record.Version);
        row->setText(3, QString::number(record.Type));
    }
    proDLFont->hide();
    lblProgressInfo->hide();
    if (!listing_.Intact)
        ShowErrorBox(UiText(PackageFaultTextKey(listing_)));
}

void TfrmGDL::btnDownloadClick()
{
    // While the stop caption shows, a running transfer is asked to stop. With no transfer running,
    // the button goes back to download and the port is closed.
    if (btnDownload->StopShown()) {
        if (running_) {
            stopRequested_ = true; // the transfer ends before its next step
            return;
        }
        btnDownload->ShowDownload();
        TsplPortClose();
        return;
    }
    if (startDownload())
        runTransfer();
}

bool TfrmGDL::startDownload()
{
    if (txtFileName->text().isEmpty() || !QFileInfo::exists(txtFileName->text())) {
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return false;
    }
    // A damaged or empty package would put the printer into package mode for nothing.
    if (!listing_.Intact) {
        ShowErrorBox(UiText(PackageFaultTextKey(listing_)));
        return false;
    }
    // The Dfu command is issued before the port is opened.
    CmdDo(PrinterCMD::Dfu);
    CurrentPrinter.LastPortResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    // Results 0 and 5 both count as an open port. Any other code is reported, and nothing is sent.
    if (CurrentPrinter.LastPortResult != 0 && CurrentPrinter.LastPortResult != 5) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", CurrentPrinter.LastPortResult));
        return false;
    }
    proDLFont->show();
    lblProgressInfo->show();
    btnDownload->ShowStop();
    // The piece count is clamped to INT_MAX because QProgressBar takes an int range.
    proDLFont->setRange(0, static_cast<int>(std::min<qint64>(listing_.TotalPieces, INT_MAX)));
    showProgress(0);
    return true;
}

void TfrmGDL::runTransfer()
{
    // stopRequested_ is cleared at the start, so an old request cannot end a new transfer.
    running_ = true;
    stopRequested_ = false;
    Button2->setEnabled(false); // a new package must not replace the one being sent
    GlobalTsplPackageLink link;
    PackageSender sender(package_, link, WaitKeepingWindow);
    bool polling = false;
    // The stop predicate is checked between steps, and the step callback runs after each step to
    // update the progress.
    const PackageStep last = RunPackageSender(
        sender, WaitKeepingWindow, [this] { return stopRequested_; },
        [&] {
            showProgress(sender.PiecesSent());
            // Once the sender is polling for the final status, stop is no longer offered and the
            // button stays disabled. The polling flag makes this switch happen only once.
            if (sender.PollingFinalStatus() && !polling) {
                polling = true;
                btnDownload->ShowDownload();
                btnDownload->setEnabled(false); // until the printer's answer is in
            }
        });
    // The controls are restored before finishTransfer, because its message boxes may block.
    running_ = false;
    Button2->setEnabled(true);
    btnDownload->setEnabled(true);
    finishTransfer(last);
}

void TfrmGDL::finishTransfer(const PackageStep &last)
{
    switch (last.Kind) {
    case PackageStepKind::Stopped:
        btnDownload->ShowDownload();
        TsplPortClose();
        // A close that came in during the transfer was deferred; it is carried out here, now that
        // running_ is false.
        if (closeRequested_)
            reject();
        break;
    case PackageStepKind::Succeeded: {
        TsplPortClose();
        QString text = CommonText("_DownloadSuccess");
        // Models named in the UpdateRestart list also get the restart note appended.
        if (IsInCommaList(CurrentPrinter.CurrentModel, ParamSetList("UpdateRestart")))
            text += "\r\n" + restartNote_;
        ShowInfoBox(text);
        break;
    }
    // Every kind other than Stopped and Succeeded is reported as a failure.
    default:
        showFailure(last);
        if (closeRequested_)
            reject();
        break;
    }
}

void TfrmGDL::showFailure(const PackageStep &last)
{
    switch (last.Failure) {
    case PackageFailure::WriteFailed:
        ShowErrorBox(LinkFailureText(writeFailureText_, last.Result));
        break;
    case PackageFailure::NoStatus:
        ShowErrorBox(CommonText("_Err_ReadData"));
        break;
    case PackageFailure::Damaged:
        ShowErrorBox(UiText("FormGDL_ErrPackage"));
        break;
    default: {
        const QString key = PackageStatusTextKey(last.Status);
        // When the status has no text key, the box is shown with an empty message.
        ShowErrorBox(key.isEmpty() ? QString() : UiText(key));
        break;
    }
    }
}

void TfrmGDL::showProgress(qint64 sent)
{
    // The value is clamped to the bar's maximum, so a count past the total leaves the bar full.
    proDLFont->setValue(static_cast<int>(std::min<qint64>(sent, proDLFont->maximum())));
    // With 120 pieces in total and 30 sent, {1} becomes 120 and {2} becomes 30.
    lblProgressInfo->setText(ReplaceFirst(ReplaceFirst(progressTemplate_, "{1}", QString::number(listing_.TotalPieces)),
                                          "{2}", QString::number(sent)));
}

void TfrmGDL::btnCloseClick()
{
    reject();
}

void TfrmGDL::reject()
{
    // During a transfer reject only raises both flags. The transfer then stops, and finishTransfer
    // calls reject again.
    if (running_) {
        stopRequested_ = closeRequested_ = true;
        return;
    }
    // The port is closed on every real close, whether or not anything was sent.
    TsplPortClose();
    QDialog::reject();
}
